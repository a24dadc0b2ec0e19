// Tweens: eases, timing, completion and killing, rotation by the shortest way, sequences and named animations.
#include "EngineFixture.h"

#include "Engine/Animations.h"
#include "Engine/Ease.h"
#include "Engine/Log.h"
#include "Engine/Tween.h"

namespace EngineTest {
namespace {

using Engine::Ease;
using Engine::Node;
using Engine::NodeRef;
using Engine::Tween;
using Engine::Vector3;
using ::testing::ElementsAre;

// ---- Eases -----------------------------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    // Normalized time; values outside 0 to 1 are legal and clamped, as the last two rows show: -1
    // gives 0 and 2 gives 1.
    float t;
    float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MatchesTheCurve) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Engine::evaluateEase(c.ease, c.t), c.expected, 1e-5f) << Engine::easeName(c.ease) << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Midpoints, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InSine, 0.5f, 0.29289323f}, EaseCase{Ease::OutQuad, -1.0f, 0.0f},  // clamped
                      EaseCase{Ease::OutQuad, 2.0f, 1.0f}));

TEST(Eases, EveryCurveStartsAtZeroEndsAtOneAndIsNamed) {
    // Covers the whole enum only while the values run from 0 without gaps and InOutBounce stays
    // the last one.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        // Compared exactly: a raw exponential such as 2^(10t - 10) gives about 0.001 at t = 0, and
        // a tween has to end on its target without a remainder.
        EXPECT_EQ(Engine::evaluateEase(e, 0.0f), 0.0f) << Engine::easeName(e);
        EXPECT_EQ(Engine::evaluateEase(e, 1.0f), 1.0f) << Engine::easeName(e);
        EXPECT_EQ(Engine::easeFromName(Engine::easeName(e)), e);
    }
    // Names are matched without regard to case, hyphens or underscores; an unknown one gives an
    // empty optional.
    EXPECT_EQ(Engine::easeFromName("out-bounce"), Ease::OutBounce);
    EXPECT_EQ(Engine::easeFromName("in_quart"), Ease::InQuart);
    EXPECT_EQ(Engine::easeFromName("INEXPO"), Ease::InExpo);
    EXPECT_FALSE(Engine::easeFromName("out-wobble").has_value());
}

// ---- Single tweens ---------------------------------------------------------------------------------

class Tweens : public Fixture {
protected:
    // The default ease is global, not part of the app, so a test that changes it would otherwise
    // alter the tests after it.
    void TearDown() override { Engine::setDefaultEase(Ease::OutQuad); }
    Node& node(const char* name = "N") { return app.createNode(name); }
};

TEST_F(Tweens, MovesOverItsDurationWithItsEaseAndCompletesOnce) {
    Node& n = node();
    int completed = 0;
    Tween::move(n, {8.0f, 4.0f, -1.5f}, 0.5f).ease(Ease::Linear).onComplete([&] { ++completed; });
    app.step(0.125f);
    // 0.125 s of 0.5 s is a quarter of the way: 8, 4 and -1.5 become 2, 1 and -0.375.
    EXPECT_TRUE(Engine::approximately(n.position(), {2.0f, 1.0f, -0.375f}));
    frames(3);
    EXPECT_EQ(n.position(), (Vector3{8.0f, 4.0f, -1.5f}));
    EXPECT_EQ(completed, 1);
    frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndCanBeChangedForLaterTweens) {
    EXPECT_EQ(Engine::defaultEase(), Ease::OutQuad);
    Node& a = node("A");
    // The ease is fixed when the tween is made, so A keeps OutQuad although the default changes
    // before the first frame. Halfway, A is at 1 - 0.5 * 0.5 = 0.75 and B, made afterwards, at
    // 0.5.
    Tween::moveX(a.ref(), 1.0f, 0.5f);
    Engine::setDefaultEase(Ease::Linear);
    Node& b = node("B");
    Tween::moveX(b.ref(), 1.0f, 0.5f);
    frames(2);
    EXPECT_FLOAT_EQ(a.position().x, 0.75f);
    EXPECT_FLOAT_EQ(b.position().x, 0.5f);
}

TEST_F(Tweens, DelayWaitsAndStartValuesAreTakenWhenTheTweenBegins) {
    Node& n = node();
    Tween::moveX(n.ref(), 10.0f, 0.25f).ease(Ease::Linear).delay(0.25f);
    app.step(0.125f);
    EXPECT_EQ(n.position().x, 0.0f);
    n.setPosition({6.0f, 0.0f, 0.0f});  // moved before the tween begins: it starts from here
    app.step(0.125f);
    // Half of the tween after the delay has ended: 6 + (10 - 6) / 2 = 8. A start value taken at
    // creation would give 5.
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 8.0f);
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 10.0f);
}

TEST_F(Tweens, KillStopsWithoutCompletingUnlessAskedTo) {
    Node& n = node();
    int completed = 0;
    Tween t = Tween::moveX(n.ref(), 8.0f, 0.5f).ease(Ease::Linear).onComplete([&] { ++completed; });
    app.step(0.125f);
    t.kill();
    frames(4);
    EXPECT_FLOAT_EQ(n.position().x, 2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.isActive());

    Tween u = Tween::moveX(n.ref(), -4.0f, 0.5f).onComplete([&] { ++completed; });
    app.step(0.125f);
    // kill(true) jumps to the end value and runs onComplete before it returns; no frame is stepped
    // in between.
    u.kill(true);
    EXPECT_FLOAT_EQ(n.position().x, -4.0f);
    EXPECT_EQ(completed, 1);
    u.kill(true);  // over: nothing
    EXPECT_EQ(completed, 1);

    // Killed from its own handler after the last loop, before it could end by itself: still no completion.
    Tween w;
    int loopsEnded = 0;
    // `w` is captured by reference while still empty; the assignment fills it before the first
    // frame can run the handler.
    w = Tween::moveX(n.ref(), 1.0f, 0.125f)
            .loops(2)
            .onStepComplete([&] {
                if (++loopsEnded == 2) w.kill();
            })
            .onComplete([&] { ++completed; });
    // Two frames end both loops, and the third would show a late completion. `completed` is still
    // 1 from `u`.
    frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(w.isActive());
}

TEST_F(Tweens, PausePlayAndRestart) {
    Node& n = node();
    Tween t = Tween::moveX(n.ref(), 8.0f, 0.5f).ease(Ease::Linear);
    app.step(0.125f);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    // Paused time does not count: 0.375 s pass, yet the next frame after play() goes on from 0.125
    // s to 0.25 s, which gives x = 4.
    frames(3);
    EXPECT_FLOAT_EQ(n.position().x, 2.0f);
    t.play();
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 4.0f);
    // restart() puts the start value back at once, without waiting for a frame.
    t.restart();
    EXPECT_FLOAT_EQ(n.position().x, 0.0f);
    frames(4);
    EXPECT_FLOAT_EQ(n.position().x, 8.0f);
}

TEST_F(Tweens, DestroyingTheNodeKillsItsTweensWithoutCompleting) {
    Node& n = node();
    int completed = 0;
    Tween t = Tween::scale(n.ref(), 2.0f, 0.5f).onComplete([&] { ++completed; });
    app.step(0.125f);
    n.destroy();
    EXPECT_FALSE(t.isActive());
    frames(5);
    EXPECT_EQ(completed, 0);
}

TEST_F(Tweens, NodeDestroyedInsideItsOwnTweenCompletionIsSafe) {
    Node& n = node();
    NodeRef ref = n.ref();
    int otherCompleted = 0;
    // Ends at 0.25 s and destroys the node while the two tweens below still run. The ref is
    // captured by value, as a Node reference would dangle afterwards.
    Tween::moveX(ref, 1.0f, 0.25f).onComplete([this, ref] { app.destroy(ref); });
    Tween::scale(ref, 2.0f, 0.5f).onComplete([&] { ++otherCompleted; });  // still running when the node goes
    Tween seq =
        Tween::sequence(ref).append(Tween::moveY(ref, 1.0f, 0.5f)).appendCallback([this, ref] { app.destroy(ref); });
    frames(2);
    EXPECT_FALSE(ref);
    frames(4);
    EXPECT_EQ(otherCompleted, 0);
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(app.tweens().activeCount(), 0);
}

struct TurnCase {
    // Degrees about z. The expected halfway is from + d / 2, with d the difference to - from
    // brought into -180 to 180: for 10 to 350, 340 becomes -20 and halfway is 0.
    float from, to, halfway;
};

class ShortestTurn : public Fixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurn, TakesTheShortWayAndLandsOnTheTarget) {
    const TurnCase c = GetParam();
    Node& n = app.createNode("Turned");
    n.setRotation({0.0f, 0.0f, c.from});
    Tween::rotate(n.ref(), {0.0f, 0.0f, c.to}, 0.25f).ease(Ease::Linear);
    app.step(0.125f);
    EXPECT_NEAR(n.rotation().z, c.halfway, 1e-4f);
    app.step(0.125f);
    // The end is the target as given, not an equivalent angle: 0 to 270 turns through -45 but ends
    // on 270, not -90.
    EXPECT_EQ(n.rotation().z, c.to);
}

INSTANTIATE_TEST_SUITE_P(Angles, ShortestTurn,
                         ::testing::Values(TurnCase{0.0f, -90.0f, -45.0f},
                                           TurnCase{0.0f, 270.0f, -45.0f},  // a quarter turn back, not three
                                           TurnCase{-270.0f, -360.0f, -315.0f}, TurnCase{10.0f, 350.0f, 0.0f},
                                           TurnCase{170.0f, -170.0f, 180.0f}, TurnCase{45.0f, 45.0f, 45.0f}));

TEST_F(Tweens, LocalRotationOfAChildTurnsWhileItsParentTurns) {
    Node& parent = node("P");
    Node& child = app.createNode("C", parent.ref());
    Tween::rotate(parent.ref(), {0.0f, 0.0f, -90.0f}, 0.25f);
    Tween::rotate(child.ref(), child.rotation(), 0.25f);  // keep its world orientation
    frames(2);
    EXPECT_FLOAT_EQ(parent.rotation().z, -90.0f);
    EXPECT_NEAR(child.rotation().z, 0.0f, 1e-4f);
    // The child's world angle is held at 0 while the parent reaches -90, so its local angle must
    // be 0 - (-90) = 90.
    EXPECT_NEAR(child.localRotation().z, 90.0f, 1e-4f);
}

TEST_F(Tweens, PunchRotationSwingsAboutTheStartAndSettlesOnIt) {
    Node& n = node();
    n.setLocalRotation({0.0f, 0.0f, 30.0f});
    Tween::punchRotation(n.ref(), {-15.0f, -15.0f, 0.0f}, 0.5f, 10, 1.0f);
    float largest = 0.0f;
    bool swungBothWays = false;
    float previous = 0.0f;
    // 31 steps of 1/64 s stop one step short of 0.5 s; the 32nd, after the checks, ends the punch.
    // 1/64 is exact in binary, so no rounding shifts the end.
    for (int i = 0; i < 31; ++i) {
        app.step(1.0f / 64.0f);
        const float x = n.localRotation().x;
        largest = std::max(largest, std::fabs(x));
        if (previous * x < 0.0f) swungBothWays = true;
        // Zero samples are skipped so that a swing such as 3, 0, -2 still counts as a change of
        // sign.
        if (x != 0.0f) previous = x;
    }
    EXPECT_GT(largest, 5.0f);
    EXPECT_LE(largest, 15.0f);
    EXPECT_TRUE(swungBothWays);
    app.step(1.0f / 64.0f);
    EXPECT_EQ(n.localRotation(), (Vector3{0.0f, 0.0f, 30.0f}));
}

TEST_F(Tweens, ValueAndColorTweens) {
    float value = 1.0f;
    Engine::Color color = Engine::Color::black();
    // Tweens through a raw pointer, so `value` has to outlive the tween; it ends within the test.
    Tween::to(&value, 3.0f, 0.25f).ease(Ease::Linear);
    Tween::to([&] { return color; }, [&](Engine::Color c) { color = c; }, Engine::Color::white(), 0.25f)
        .ease(Ease::Linear);
    app.step(0.125f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    app.step(0.125f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(color, Engine::Color::white());
}

TEST_F(Tweens, LoopsAndYoyo) {
    Node& n = node();
    int steps = 0, completed = 0;
    // An odd count of yoyo loops ends on the target: 0 to 4, back to 0, and to 4 again, 0.25 s
    // each.
    Tween::moveX(n.ref(), 4.0f, 0.25f)
        .ease(Ease::Linear)
        .loops(3, Engine::LoopType::Yoyo)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completed; });
    frames(2);
    EXPECT_FLOAT_EQ(n.position().x, 4.0f);
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 2.0f);  // on its way back
    frames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(n.position().x, 4.0f);
}

// A tween, a delayed call, a sequence's closing callback and a delayed tween, all made in one update together
// with a Wait of the same length, must end in the frame in which the Wait resumes: game code waits for the
// one and reads what the other has put in place. Float sums of short frames must not make them a frame late.
struct PaceCase {
    float dt;
    float seconds;
};

// Found by GoogleTest through the parameter's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.seconds << " s at " << c.dt << " s a frame"; }

class TweenPace : public Fixture, public ::testing::WithParamInterface<PaceCase> {};

// Writes through a reference when it resumes, so the application and `frame` must outlive the
// routine.
Engine::Routine markAfter(float seconds, const Engine::Application& app, std::int64_t& frame) {
    co_await Engine::Wait(seconds);
    frame = app.time().frameCount;
}

TEST_P(TweenPace, EndsInTheFrameOfAWaitOfTheSameLength) {
    const PaceCase c = GetParam();
    Recorder& r = recorded("R");
    Node& n = app.createNode("Moved");
    std::int64_t waited = 0, moved = 0, called = 0, sequenced = 0, delayed = 0;
    r.onUpdate = [&] {
        r.onUpdate = nullptr;
        r.startRoutine(markAfter(c.seconds, app, waited));
        Tween::moveX(n.ref(), 1.0f, c.seconds).onComplete([&] { moved = app.time().frameCount; });
        Tween::delayedCall(c.seconds, [&] { called = app.time().frameCount; });
        Tween::sequence(n.ref())
            .appendInterval(c.seconds * 0.5f)
            .append(Tween::moveY(n.ref(), 1.0f, c.seconds * 0.5f))
            .appendCallback([&] { sequenced = app.time().frameCount; });
        // A zero duration leaves the delay alone to decide the frame.
        Tween::moveZ(n.ref(), 1.0f, 0.0f).delay(c.seconds).onComplete([&] { delayed = app.time().frameCount; });
    };
    // 0 stands for not yet resumed; the limit keeps a wait that never ends from hanging the run.
    // The longest case, 2.2 s at 1/60 s, needs about 132 frames.
    for (int i = 0; i < 1000 && !waited; ++i) app.step(c.dt);
    ASSERT_NE(waited, 0);
    frames(3, c.dt);  // so that a late one shows its frame
    EXPECT_EQ(moved, waited);
    EXPECT_EQ(called, waited);
    EXPECT_EQ(sequenced, waited);
    EXPECT_EQ(delayed, waited);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, TweenPace,
                         ::testing::Values(PaceCase{0.1f, 0.3f}, PaceCase{1.0f / 60.0f, 0.5f},
                                           PaceCase{1.0f / 60.0f, 0.75f}, PaceCase{1.0f / 60.0f, 1.0f},
                                           PaceCase{1.0f / 60.0f, 2.2f}, PaceCase{1.0f / 30.0f, 1.5f}));

// ---- Sequences -------------------------------------------------------------------------------------

TEST_F(Tweens, SequencePlaysAppendedTweensAndIntervalsInOrderAndLoops) {
    Node& n = node();
    const NodeRef r = n.ref();
    int loopsDone = 0, completed = 0, firstDone = 0;
    Tween seq = Tween::sequence(r)
                    .append(Tween::moveX(r, 10.0f, 0.25f).ease(Ease::Linear).onComplete([&] { ++firstDone; }))
                    .appendInterval(0.25f)
                    .append(Tween::moveX(r, 0.0f, 0.25f).ease(Ease::Linear))
                    .loops(2)
                    .onStepComplete([&] { ++loopsDone; })
                    .onComplete([&] { ++completed; });
    // Length of one loop, 3 * 0.25 s; loops(2) does not count into it.
    EXPECT_FLOAT_EQ(seq.duration(), 0.75f);
    // One x per frame of 0.125 s, six frames a loop: two moving out, two in the interval, two
    // moving back, then the same again.
    const float expected[] = {5, 10, 10, 10, 5, 0, 5, 10, 10, 10, 5, 0};
    for (float x : expected) {
        app.step(0.125f);
        EXPECT_FLOAT_EQ(n.position().x, x) << "at " << app.time().time;
    }
    EXPECT_EQ(loopsDone, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(firstDone, 2) << "a member completes, and runs its handler, in every loop";
    EXPECT_FALSE(seq.isActive());
}

TEST_F(Tweens, SequenceJoinPlaysTogetherAndCallbacksRunInPlace) {
    Node& n = node();
    const NodeRef r = n.ref();
    Calls order;
    // join() starts y together with x, so both are halfway after one frame. At 0.25 s both end and
    // the callback runs; the scale ends at 0.375 s, and the sequence completes right after it.
    Tween::sequence(r)
        .append(Tween::moveX(r, 4.0f, 0.25f).ease(Ease::Linear).onComplete([&] { order.push_back("x"); }))
        .join(Tween::moveY(r, 8.0f, 0.25f).ease(Ease::Linear).onComplete([&] { order.push_back("y"); }))
        .appendCallback([&] { order.push_back("call"); })
        .append(Tween::scale(r, 2.0f, 0.125f).onComplete([&] { order.push_back("scale"); }))
        .onComplete([&] { order.push_back("done"); });
    app.step(0.125f);
    EXPECT_FLOAT_EQ(n.position().x, 2.0f);
    EXPECT_FLOAT_EQ(n.position().y, 4.0f);
    frames(2);
    EXPECT_THAT(order, ElementsAre("x", "y", "call", "scale", "done"));
}

TEST_F(Tweens, SequenceWithEndlessLoopsKeepsRestartingUntilKilled) {
    Node& n = node();
    const NodeRef r = n.ref();
    Tween seq = Tween::sequence(r).append(Tween::scale(r, 2.0f, 0.25f).ease(Ease::Linear)).loops(-1);
    // 41 frames are 5.125 s, or 20 loops of 0.25 s and half of another, so the scale is 1.5. It
    // would stay at 2 if a loop started from where the last one ended.
    frames(41);
    EXPECT_TRUE(seq.isActive());
    EXPECT_FLOAT_EQ(n.localScale().x, 1.5f);
    seq.kill(true);
    EXPECT_FLOAT_EQ(n.localScale().x, 2.0f);
}

TEST_F(Tweens, SequenceOperationsOnAPlainTweenAreRefused) {
    Engine::LogCapture log;
    Node& n = node();
    Tween t = Tween::moveX(n.ref(), 1.0f, 0.25f);
    t.appendInterval(1.0f);
    EXPECT_TRUE(log.contains("sequence", Engine::LogLevel::ERROR));
    EXPECT_FLOAT_EQ(t.duration(), 0.25f);
}

// ---- Named animations ------------------------------------------------------------------------------

TEST_F(Tweens, NamedAnimationsRestartByIdKillingTheRunningInstance) {
    Node& button = node("Button");
    auto& anims = button.addComponent<Engine::Animations>();
    int downCompleted = 0;
    // The function is kept and run at each restart, so every instance gets a new tween that starts
    // from the node's present scale.
    anims.define("Down", [&](Node& n) {
        return Tween::scale(n.ref(), 0.5f, 0.5f).ease(Ease::Linear).onComplete([&] { ++downCompleted; });
    });
    anims.define("Up", [](Node& n) { return Tween::scale(n.ref(), 1.0f, 0.25f).ease(Ease::Linear); });

    EXPECT_TRUE(anims.restart("Down"));
    frames(2);
    EXPECT_FLOAT_EQ(button.localScale().x, 0.75f);
    EXPECT_TRUE(anims.restart("Down"));  // again: the first instance ends without completing
    EXPECT_EQ(app.tweens().countOf(button), 1);
    frames(4);
    EXPECT_FLOAT_EQ(button.localScale().x, 0.5f);
    EXPECT_EQ(downCompleted, 1);
    EXPECT_TRUE(Engine::restartAnimation(button, "Up"));  // starts from where the node is now
    app.step(0.125f);
    EXPECT_FLOAT_EQ(button.localScale().x, 0.75f);
    app.step(0.125f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    EXPECT_FALSE(anims.restart("Left"));
    EXPECT_FALSE(Engine::restartAnimation(button, "Left"));
}

TEST_F(Tweens, AnimationOfAnotherNodeMovesThatNodeAndDiesWithEither) {
    Node& panel = node("Panel");
    Node& inner = app.createNode("Inner", panel.ref());
    auto& anims = panel.addComponent<Engine::Animations>();
    // Ignores the node it is given and moves another one, so the animation depends on two nodes:
    // the holder and the target. `inner` is captured by reference and must exist whenever the
    // function runs.
    anims.define("Open", [&inner](Node&) { return Tween::moveLocal(inner.ref(), {0.0f, 2.0f, 0.0f}, 0.25f); });
    anims.restart("Open");
    frames(2);
    EXPECT_EQ(inner.localPosition(), (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(panel.localPosition(), (Vector3{})) << "binding the animation to its node must not retarget it";

    anims.define("Close", [&inner](Node&) { return Tween::moveLocal(inner.ref(), {}, 0.25f); });
    anims.restart("Close");
    app.step(0.125f);
    inner.destroy();
    EXPECT_FALSE(anims.isPlaying("Close")) << "the animated node is gone";
    Node& other = node("Other");
    anims.define("Far", [&other](Node&) { return Tween::moveX(other.ref(), 5.0f, 0.25f); });
    anims.restart("Far");
    // No frame has run since the restart, so any movement of `other` after this would come from an
    // animation that outlived its holder.
    panel.destroy();
    app.step(0.125f);
    EXPECT_EQ(other.position().x, 0.0f) << "the animation dies with the node that holds it";
}

TEST_F(Tweens, AnimatorTriggerAndAutoPlayUseTheSameAnimations) {
    Node& label = node("Label");
    // Inactive from the start, so that auto-play has to wait for the activation below, while a
    // trigger still runs its animation at once.
    label.setActive(false);
    auto& animator = label.addComponent<Engine::Animator>();
    int played = 0;
    animator.define("Play", [&](Node& n) {
        ++played;
        return Tween::moveY(n.ref(), 1.0f, 0.25f);
    });
    animator.define(
        "Pulse", [](Node& n) { return Tween::scale(n.ref(), 1.1f, 0.25f).loops(-1, Engine::LoopType::Yoyo); }, true);
    EXPECT_TRUE(animator.setTrigger("Play"));
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(animator.isPlaying("Pulse"));
    label.setActive(true);
    EXPECT_TRUE(animator.isPlaying("Pulse"));
}

}  // namespace
}  // namespace EngineTest
