// Tweens and tween sequences: animate node placement, floats and colours over game time with an ease.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Engine/Ease.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {

class Application;
class Node;
class TweenManager;

/// How a looping tween starts each loop again.
enum class LoopType { Restart, Yoyo };

/// Handle and chained builder of one tween or sequence:
///
///   Tween::move(node, to, 0.3f).ease(Ease::OutBounce).onComplete([this] { ... });
///   Tween::sequence(node).append(Tween::scale(node, 1.2f, 0.1f)).appendInterval(0.2f)
///        .append(Tween::scale(node, 1.0f, 0.1f)).loops(-1);
///
/// Timing: a tween advances in the tween phase of every frame after the one in which it was created
/// (so a 0.3 s tween created in an update() of frame k at 0.1 s a frame completes in frame k + 3, like a
/// Wait(0.3f) started there; at any frame time it ends in the frame of a Wait of its length). Start values
/// are taken when the tween begins (after its delay). A tween with a target node is killed without
/// completing when that node is destroyed or despawned, also inside a sequence.
/// Rotation tweens take the shortest way per Euler angle and land exactly on the target angles.
/// A tween without a named ease uses defaultEase() as it was when the tween was created.
///
/// A handle is a weak reference: methods on a handle whose tween has ended (completed or killed) do nothing.
/// Handles must not outlive the application.
class Tween {
public:
    Tween() = default;

    // Node placement (the node is the target).
    /// World position to `to`.
    static Tween move(NodeRef node, Vector3 to, float seconds);
    /// Local position to `to`.
    static Tween moveLocal(NodeRef node, Vector3 to, float seconds);
    /// World x, y or z alone.
    static Tween moveX(NodeRef node, float to, float seconds);
    static Tween moveY(NodeRef node, float to, float seconds);
    static Tween moveZ(NodeRef node, float to, float seconds);
    /// World rotation (Euler degrees) to `to`, shortest way per angle.
    static Tween rotate(NodeRef node, Vector3 to, float seconds);
    /// Local rotation (Euler degrees) to `to`, shortest way per angle.
    static Tween rotateLocal(NodeRef node, Vector3 to, float seconds);
    /// Swings the local rotation about where it starts by up to `punch` degrees, `vibrato` swings, and settles
    /// back exactly on the start. Elasticity 1 swings as far back as forth, 0 only forth.
    static Tween punchRotation(NodeRef node, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
    /// The same punch on the local scale and local position.
    static Tween punchScale(NodeRef node, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
    static Tween punchPosition(NodeRef node, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
    /// Local scale to `to`, or to (s, s, s).
    static Tween scale(NodeRef node, Vector3 to, float seconds);
    static Tween scale(NodeRef node, float to, float seconds);

    // Values (bind them to a node with target() so they die with it).
    static Tween to(float* value, float to, float seconds);
    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds);
    static Tween to(Color* value, Color to, float seconds);
    static Tween to(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float seconds);
    static Tween to(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float seconds);
    /// Calls `callback` after `seconds`.
    static Tween delayedCall(float seconds, std::function<void()> callback);

    /// An empty sequence; `target` (optional) kills it when that node is destroyed. Uses the target's
    /// application, or Application::current() without one.
    static Tween sequence(NodeRef target = {});

    // Builder: each returns the same handle.
    /// The easing curve.
    Tween& ease(Ease e);
    /// Seconds to wait before starting (the start values are taken after it).
    Tween& delay(float seconds);
    /// Runs `n` times (-1: for ever); onComplete runs after the last.
    Tween& loops(int n, LoopType type = LoopType::Restart);
    /// Called once when the tween completes (not when it is killed without completing).
    Tween& onComplete(std::function<void()> handler);
    /// Called after each loop (including the last).
    Tween& onStepComplete(std::function<void()> handler);
    /// Called after every advance.
    Tween& onUpdate(std::function<void()> handler);
    /// Binds the tween's life to a node (besides the node it animates, which it never changes).
    Tween& target(NodeRef node);

    // Sequences (on a handle from Tween::sequence(); on any other handle they log an error and do nothing).
    /// Places `tween` after everything appended so far; the tween now belongs to the sequence.
    Tween& append(Tween tween);
    /// Places `tween` to start together with the last appended (or joined) one.
    Tween& join(Tween tween);
    /// Adds a pause of `seconds` at the end.
    Tween& appendInterval(float seconds);
    /// Adds a call at the end.
    Tween& appendCallback(std::function<void()> callback);
    /// Places `tween` at `atSeconds` from the sequence's start.
    Tween& insert(float atSeconds, Tween tween);

    // Control.
    /// Stops the tween; with complete = true it first jumps to its end values and runs onComplete.
    void kill(bool complete = false);
    /// Jumps to the end values, runs onComplete and ends the tween (loops -1: ends at the end of the current loop).
    void complete() { kill(true); }
    /// Holds the tween where it is.
    void pause();
    /// Resumes a paused tween.
    void play();
    /// Back to the start values and the start of the delay, then plays.
    void restart();
    /// Whether the tween exists and is not paused.
    bool isPlaying() const;
    /// Whether the tween exists (neither completed nor killed).
    bool isActive() const;
    /// Seconds the tween lasts (one loop, without delay).
    float duration() const;
    /// Seconds elapsed in the current loop.
    float elapsed() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(TweenManager* m, std::uint32_t slot, std::uint32_t generation)
        : _m(m), _slot(slot), _generation(generation) {}
    TweenManager* _m = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// All tweens of one application (engine internal, reached through Application::tweens()).
class TweenManager {
public:
    explicit TweenManager(const struct Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every playing tween by `seconds` and runs completions (the tween phase of the frame).
    void advance(float seconds);
    /// Kills every tween whose target is `node` or (with descendants) below it, without completing.
    int killTweensOf(const Node& node, bool descendants = true, bool complete = false);
    /// Kills every tween without completing.
    void killAll();
    /// Seconds of game time from now until a playing tween next does something: 0 while one moves
    /// (it changes its values every frame), the delay left of one that waits to begin, the time left of
    /// a delayed call; kNeverDue when none plays.
    double secondsUntilDue() const;
    /// Number of tweens alive (sequence members are not counted apart).
    int activeCount() const;
    /// Number of tweens alive that target `node`.
    int countOf(const Node& node) const;
    /// Kills, without completing, every tween whose target node no longer exists (after a destruction).
    void killOrphans();

private:
    friend class Tween;
    enum class Kind : std::uint8_t {
        MOVE,
        MOVE_LOCAL,
        MOVE_X,
        MOVE_Y,
        MOVE_Z,
        ROTATE,
        ROTATE_LOCAL,
        SCALE,
        PUNCH_ROTATION,
        PUNCH_SCALE,
        PUNCH_POSITION,
        FLOAT,
        COLOR,
        VECTOR,
        CALL,
        SEQUENCE
    };
    struct Member {
        std::int64_t slot;  // -1: a callback or an interval
        float at;
        float length;
        std::function<void()> callback;
        bool done = false;
        double local = 0.0;  // time already played of this member in the current loop
    };
    struct Data {
        std::uint32_t generation = 1;
        bool alive = false;
        bool paused = false;
        bool started = false;  // start values taken
        bool inSequence = false;
        bool dropped = false;  // a member killed from outside its sequence: later loops leave it out
        Kind kind = Kind::CALL;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int loopsDone = 0;
        std::int64_t bornFrame = 0;
        float duration = 0.0f;
        float delay = 0.0f;
        // Time in double, like the routines' clock, so that a tween ends in the frame of a Wait of its length.
        double delayLeft = 0.0;
        double elapsed = 0.0;
        NodeRef node;    // the node animated (node tweens only)
        NodeRef target;  // the node the tween's life is bound to
        bool hasTarget = false;
        Vector3 from, to, by;
        Color fromColor, toColor;
        float* floatPtr = nullptr;
        Color* colorPtr = nullptr;
        int vibrato = 10;
        float elasticity = 1.0f;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Color()> getColor;
        std::function<void(Color)> setColor;
        std::function<Vector3()> getVector;
        std::function<void(Vector3)> setVector;
        std::function<void()> onComplete, onStepComplete, onUpdate;
        std::vector<Member> members;  // sequences
        float lastJoinAt = 0.0f;
        float seqTime = 0.0f;  // sequences: time reached in the current loop
    };

    Tween create(Kind kind, NodeRef target, float seconds);
    Data* data(const Tween& t);
    const Data* data(const Tween& t) const;
    void takeStartValues(Data& d);
    void apply(std::uint32_t slot, float progress);  // progress 0..1 of one loop, before easing
    void applySequence(std::uint32_t slot, double to);
    void killData(std::uint32_t slot);
    bool orphaned(const Data& d) const;  // its node or its bound target is gone
    bool matches(const Data& d, const Node& node, bool descendants) const;
    void collectMatching(std::uint32_t slot, const Node& node, bool descendants, std::vector<Tween>& out);
    void dropOrphans(std::uint32_t slot);
    bool step(std::uint32_t slot, double seconds);  // true when the tween ended in this step
    // natural: the last loop is over (onComplete runs); complete: jump to the end first (onComplete runs).
    void end(std::uint32_t slot, bool complete, bool natural);
    // Calls one of the tween's handlers without copying it, and keeps it unless the call ended or replaced it.
    void callKept(std::uint32_t slot, std::function<void()> Data::*handler);
    void release(std::uint32_t slot);
    void rewind(std::uint32_t slot);
    float totalLength(const Data& d) const;
    // Seconds from now until a playing tween next moves or calls something.
    double dueOf(const Data& d) const;

    const struct Time& _time;
    std::deque<Data> _slots;  // a deque keeps references valid while completions create tweens
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level tweens in creation order
    bool _advancing = false;
};

}  // namespace Engine
