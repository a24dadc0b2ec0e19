// The tween manager: creation, the per-frame advance, sequences, loops, completion and killing.
#include "Engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The routines' tolerance: a tween ends in the same frame as a Wait of its length started with it.
constexpr double kTimeTolerance = 1e-6;

// Swing of a punch at fraction f of its time: `vibrato` half swings that die away linearly and end at 0.
float punchCurve(float f, int vibrato, float elasticity) {
    // Both ends give exactly 0, so the node is back at its start value whatever sine rounding
    // would leave there.
    if (f <= 0.0f || f >= 1.0f) return 0.0f;
    float s = std::sin(kPi * static_cast<float>(vibrato > 0 ? vibrato : 1) * f);
    // Elasticity scales just the swings against the punch. With vibrato 4 and elasticity 0.5, f =
    // 0.125 gives 1 * 0.875 = 0.875, and f = 0.375 gives -1 * 0.5 * 0.625 = -0.3125.
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - f);
}

// Null when the node is gone; the builders then return an empty handle, on which the chained
// setters do nothing.
TweenManager* managerOf(NodeRef node) {
    Node* n = node.get();
    return n ? &n->app().tweens() : nullptr;
}

// For tweens that name no node and so cannot find their application through one.
TweenManager* currentManager() {
    Application* app = Application::current();
    if (!app) {
        Log::error("A tween was made while no application exists; it does nothing.");
        return nullptr;
    }
    return &app->tweens();
}

}  // namespace

// ---- Builders -------------------------------------------------------------------------------------

Tween TweenManager::create(Kind kind, NodeRef target, float seconds) {
    // Ended slots are reused before the list grows. A handle is a slot index plus a generation, so
    // an old handle to a reused slot no longer matches.
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Data& d = _slots[slot];
    // The generation has to survive the reset below. killData has already raised it, so handles to
    // the slot's former tween stay stale.
    const std::uint32_t generation = d.generation;
    d = Data{};
    d.generation = generation;
    d.alive = true;
    d.kind = kind;
    d.ease = defaultEase();
    d.bornFrame = _time.frameCount;
    // Negative, NaN and infinite lengths become 0, and a tween of length 0 reaches its end in the
    // first step that moves it.
    d.duration = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    const bool nodeTween = kind != Kind::FLOAT && kind != Kind::COLOR && kind != Kind::VECTOR && kind != Kind::CALL &&
                           kind != Kind::SEQUENCE;
    // `node` is what the tween animates, while `target` is what it is tied to. A value tween, call
    // or sequence has at most a target, and target() can later change that without touching
    // `node`.
    if (nodeTween) d.node = target;
    d.target = target;
    // Generation 0 means that no node was given. A node that was given but has since died still
    // counts as a target, so the tween is found orphaned instead of running on untied.
    d.hasTarget = target.generation() != 0;
    // Tweens are advanced in the order they were made, so of two that write the same value the
    // later one wins.
    _active.push_back(slot);
    return Tween(this, slot, generation);
}

// Relies on parameters called `node` and `seconds` in the method that uses it. Only the end value
// is stored here; the start value is read when motion begins, after any delay.
#define ENGINE_NODE_TWEEN(KIND, VALUE)                            \
    TweenManager* m = managerOf(node);                            \
    if (!m) return {};                                            \
    Tween t = m->create(TweenManager::Kind::KIND, node, seconds); \
    m->data(t)->to = VALUE;                                       \
    return t

Tween Tween::move(NodeRef node, Vector3 to, float seconds) { ENGINE_NODE_TWEEN(MOVE, to); }
Tween Tween::moveLocal(NodeRef node, Vector3 to, float seconds) { ENGINE_NODE_TWEEN(MOVE_LOCAL, to); }
// The extra parentheses keep the commas inside the braces from splitting the value into several
// macro arguments.
Tween Tween::moveX(NodeRef node, float to, float seconds) { ENGINE_NODE_TWEEN(MOVE_X, (Vector3{to, 0.0f, 0.0f})); }
Tween Tween::moveY(NodeRef node, float to, float seconds) { ENGINE_NODE_TWEEN(MOVE_Y, (Vector3{0.0f, to, 0.0f})); }
Tween Tween::moveZ(NodeRef node, float to, float seconds) { ENGINE_NODE_TWEEN(MOVE_Z, (Vector3{0.0f, 0.0f, to})); }
Tween Tween::rotate(NodeRef node, Vector3 to, float seconds) { ENGINE_NODE_TWEEN(ROTATE, to); }
Tween Tween::rotateLocal(NodeRef node, Vector3 to, float seconds) { ENGINE_NODE_TWEEN(ROTATE_LOCAL, to); }
Tween Tween::scale(NodeRef node, Vector3 to, float seconds) { ENGINE_NODE_TWEEN(SCALE, to); }
Tween Tween::scale(NodeRef node, float to, float seconds) { ENGINE_NODE_TWEEN(SCALE, (Vector3{to, to, to})); }

#undef ENGINE_NODE_TWEEN

// Here `to` holds the size of the swing, not an end value: apply adds it, scaled by punchCurve, to
// the start value. The curve takes the plain time fraction, so the ease has no effect on a punch.
#define ENGINE_PUNCH_TWEEN(KIND)                                  \
    TweenManager* m = managerOf(node);                            \
    if (!m) return {};                                            \
    Tween t = m->create(TweenManager::Kind::KIND, node, seconds); \
    auto* d = m->data(t);                                         \
    d->to = punch;                                                \
    d->vibrato = vibrato;                                         \
    d->elasticity = std::clamp(elasticity, 0.0f, 1.0f);           \
    d->ease = Ease::Linear;                                       \
    return t

Tween Tween::punchRotation(NodeRef node, Vector3 punch, float seconds, int vibrato, float elasticity) {
    ENGINE_PUNCH_TWEEN(PUNCH_ROTATION);
}
Tween Tween::punchScale(NodeRef node, Vector3 punch, float seconds, int vibrato, float elasticity) {
    ENGINE_PUNCH_TWEEN(PUNCH_SCALE);
}
Tween Tween::punchPosition(NodeRef node, Vector3 punch, float seconds, int vibrato, float elasticity) {
    ENGINE_PUNCH_TWEEN(PUNCH_POSITION);
}

#undef ENGINE_PUNCH_TWEEN

// The value is written through the pointer until the tween ends, so it must live at least that
// long. Calling target() with the owning node ends the tween once that node is gone.
Tween Tween::to(float* value, float to, float seconds) {
    TweenManager* m = currentManager();
    if (!m || !value) return {};
    Tween t = m->create(TweenManager::Kind::FLOAT, {}, seconds);
    m->data(t)->floatPtr = value;
    m->data(t)->to.x = to;
    return t;
}

// Both functions are required. The getter is read once, when motion begins, and the setter is then
// called with each new value.
Tween Tween::to(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds) {
    TweenManager* m = currentManager();
    if (!m || !getter || !setter) return {};
    Tween t = m->create(TweenManager::Kind::FLOAT, {}, seconds);
    auto* d = m->data(t);
    d->getFloat = std::move(getter);
    d->setFloat = std::move(setter);
    d->to.x = to;
    return t;
}

Tween Tween::to(Color* value, Color to, float seconds) {
    TweenManager* m = currentManager();
    if (!m || !value) return {};
    Tween t = m->create(TweenManager::Kind::COLOR, {}, seconds);
    m->data(t)->colorPtr = value;
    m->data(t)->toColor = to;
    return t;
}

Tween Tween::to(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float seconds) {
    TweenManager* m = currentManager();
    if (!m || !getter || !setter) return {};
    Tween t = m->create(TweenManager::Kind::COLOR, {}, seconds);
    auto* d = m->data(t);
    d->getColor = std::move(getter);
    d->setColor = std::move(setter);
    d->toColor = to;
    return t;
}

Tween Tween::to(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float seconds) {
    TweenManager* m = currentManager();
    if (!m || !getter || !setter) return {};
    Tween t = m->create(TweenManager::Kind::VECTOR, {}, seconds);
    auto* d = m->data(t);
    d->getVector = std::move(getter);
    d->setVector = std::move(setter);
    d->to = to;
    return t;
}

// The callback is kept as onComplete, so a later onComplete() on the handle replaces it. A kill
// without completion drops the call.
Tween Tween::delayedCall(float seconds, std::function<void()> callback) {
    TweenManager* m = currentManager();
    if (!m) return {};
    Tween t = m->create(TweenManager::Kind::CALL, {}, seconds);
    m->data(t)->onComplete = std::move(callback);
    return t;
}

// With a node, the sequence belongs to that node's application and ends with the node; if the node
// is already gone, the result is an empty handle. Without one, the current application is used.
// The length starts at 0 and grows as members are placed.
Tween Tween::sequence(NodeRef target) {
    TweenManager* m = target.generation() != 0 ? managerOf(target) : currentManager();
    if (!m) return {};
    return m->create(TweenManager::Kind::SEQUENCE, target, 0.0f);
}

// Like the other setters, this does nothing on an empty or ended handle and returns itself for
// chaining.
Tween& Tween::ease(Ease e) {
    if (auto* d = _m ? _m->data(*this) : nullptr) d->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (auto* d = _m ? _m->data(*this) : nullptr) {
        d->delay = seconds > 0.0f ? seconds : 0.0f;
        // Before motion has begun, the wait starts afresh with the new delay. Afterwards the new
        // delay is merely stored and counts from the next restart().
        if (!d->started) d->delayLeft = d->delay;
    }
    return *this;
}

Tween& Tween::loops(int n, LoopType type) {
    if (auto* d = _m ? _m->data(*this) : nullptr) {
        // Any negative count means "for ever" and is stored as -1; 0 is taken as a single play.
        d->loops = n < 0 ? -1 : (n == 0 ? 1 : n);
        d->loopType = type;
        if (d->kind == TweenManager::Kind::SEQUENCE && type == LoopType::Yoyo) {
            Log::warning("Sequences loop by restarting; Yoyo is played as Restart.");
            d->loopType = LoopType::Restart;
        }
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> handler) {
    if (auto* d = _m ? _m->data(*this) : nullptr) d->onComplete = std::move(handler);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> handler) {
    if (auto* d = _m ? _m->data(*this) : nullptr) d->onStepComplete = std::move(handler);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> handler) {
    if (auto* d = _m ? _m->data(*this) : nullptr) d->onUpdate = std::move(handler);
    return *this;
}

// Changes only what the tween is tied to. A node tween goes on animating its own node and still
// ends when that node dies; an empty reference removes the tie.
Tween& Tween::target(NodeRef node) {
    if (auto* d = _m ? _m->data(*this) : nullptr) {
        d->target = node;
        d->hasTarget = node.generation() != 0;
    }
    return *this;
}

// ---- Sequences ------------------------------------------------------------------------------------

namespace {

bool sequenceCheck(bool ok) {
    if (!ok) Log::error("append, join, insert and intervals work only on a sequence made by Tween::sequence().");
    return ok;
}

}  // namespace

// Set the tween's delay and loops before placing it, because its length is measured once, here.
// From now on the sequence moves it and advance passes it by.
Tween& Tween::insert(float atSeconds, Tween tween) {
    auto* d = _m ? _m->data(*this) : nullptr;
    if (!d) return *this;
    if (!sequenceCheck(d->kind == TweenManager::Kind::SEQUENCE)) return *this;
    // A handle from another application's manager is refused, since its slot number would mean a
    // different tween here.
    auto* member = tween._m == _m ? _m->data(tween) : nullptr;
    if (!member || member->inSequence || tween == *this) {
        // An empty handle, as a builder returns for a dead node, is skipped without an error.
        if (tween._m) Log::error("A tween can be placed in one sequence only, once, and only while it exists.");
        return *this;
    }
    if (member->loops < 0) {
        Log::warning("A tween that loops for ever cannot be placed in a sequence; it plays once there.");
        member->loops = 1;
    }
    member->inSequence = true;
    const float at = atSeconds > 0.0f ? atSeconds : 0.0f;
    // Placed at 0.5, a tween with delay 0.2, duration 1 and 2 loops has length 2.2 and stretches a
    // shorter sequence to 2.7.
    d->members.push_back({static_cast<std::int64_t>(tween._slot), at, _m->totalLength(*member), {}, false, 0.0f});
    d->lastJoinAt = at;
    d->duration = std::max(d->duration, at + d->members.back().length);
    return *this;
}

// The current length is the end of the latest-ending member, which need not be the one placed
// last. insert reports a tween that is not a sequence.
Tween& Tween::append(Tween tween) {
    auto* d = _m ? _m->data(*this) : nullptr;
    if (!d) return *this;
    return insert(d->duration, tween);
}

// Starts together with the member placed last. After appending 1 second and joining 2 seconds both
// begin at 0, and the next append begins at 2.
Tween& Tween::join(Tween tween) {
    auto* d = _m ? _m->data(*this) : nullptr;
    if (!d) return *this;
    const float at = d->lastJoinAt;
    insert(at, tween);
    d = _m->data(*this);
    if (d) d->lastJoinAt = at;
    return *this;
}

Tween& Tween::appendInterval(float seconds) {
    auto* d = _m ? _m->data(*this) : nullptr;
    if (!d || !sequenceCheck(d->kind == TweenManager::Kind::SEQUENCE)) return *this;
    const float length = seconds > 0.0f ? seconds : 0.0f;
    // Slot -1 marks an entry without a tween. It begins at the present end, so a join after it
    // starts with the interval: after 2 seconds plus an interval of 1, join gives 2 and append
    // gives 3.
    d->members.push_back({-1, d->duration, length, {}, false, 0.0f});
    d->lastJoinAt = d->duration;
    d->duration += length;
    return *this;
}

Tween& Tween::appendCallback(std::function<void()> callback) {
    auto* d = _m ? _m->data(*this) : nullptr;
    if (!d || !sequenceCheck(d->kind == TweenManager::Kind::SEQUENCE)) return *this;
    // Has no length, so a tween appended next gets the same start time. The callback still runs
    // before that tween's first step, because members are played in the order they were placed.
    d->members.push_back({-1, d->duration, 0.0f, std::move(callback), false, 0.0f});
    d->lastJoinAt = d->duration;
    return *this;
}

// ---- Control --------------------------------------------------------------------------------------

void Tween::kill(bool complete) {
    if (auto* d = _m ? _m->data(*this) : nullptr) {
        d->dropped = d->inSequence;  // killed from outside: its sequence plays it no more
        // Passing false for `natural` means that onComplete runs only if completion was asked for.
        _m->end(_slot, complete, false);
    }
}

void Tween::pause() {
    if (auto* d = _m ? _m->data(*this) : nullptr) d->paused = true;
}

void Tween::play() {
    if (auto* d = _m ? _m->data(*this) : nullptr) d->paused = false;
}

// Works only on a tween that has not ended. The delay runs again and the loop count returns to 0,
// but the start values read the first time are kept.
void Tween::restart() {
    if (auto* d = _m ? _m->data(*this) : nullptr) {
        _m->rewind(_slot);
        d->paused = false;
    }
}

bool Tween::isPlaying() const {
    const auto* d = _m ? _m->data(*this) : nullptr;
    return d && !d->paused;
}

bool Tween::isActive() const { return _m && _m->data(*this); }

// Length of one loop without the delay; for a sequence, the span up to its latest member's end.
float Tween::duration() const {
    const auto* d = _m ? _m->data(*this) : nullptr;
    return d ? d->duration : 0.0f;
}

// Time within the current loop, not counting the delay, since each finished loop is subtracted.
float Tween::elapsed() const {
    const auto* d = _m ? _m->data(*this) : nullptr;
    return d ? static_cast<float>(d->elapsed) : 0.0f;
}

// ---- Manager --------------------------------------------------------------------------------------

TweenManager::TweenManager(const Time& time) : _time(time) {
    // Room for some tweens from the start, so that neither list has to grow while few are in use.
    _active.reserve(64);
    _free.reserve(64);
}

TweenManager::~TweenManager() = default;

// Every access through a handle passes here: it must belong to this manager, and its slot must be
// alive with the same generation. The pointer is meant for immediate use, as a user call may end
// the tween or add slots.
TweenManager::Data* TweenManager::data(const Tween& t) {
    if (t._m != this || t._slot >= _slots.size()) return nullptr;
    Data& d = _slots[t._slot];
    return d.alive && d.generation == t._generation ? &d : nullptr;
}

const TweenManager::Data* TweenManager::data(const Tween& t) const {
    if (t._m != this || t._slot >= _slots.size()) return nullptr;
    const Data& d = _slots[t._slot];
    return d.alive && d.generation == t._generation ? &d : nullptr;
}

float TweenManager::totalLength(const Data& d) const {
    // An endless tween counts as one loop. Delay 0.5, duration 1 and 3 loops give 3.5, the delay
    // being counted once because later loops skip it.
    const int loops = d.loops < 0 ? 1 : d.loops;
    return d.delay + d.duration * static_cast<float>(loops);
}

// Runs once, when the delay is over or when a waiting tween is completed, so a tween starts from
// wherever earlier motion has left the value.
void TweenManager::takeStartValues(Data& d) {
    Node* n = d.node.get();
    switch (d.kind) {
        case Kind::MOVE:
        case Kind::MOVE_X:
        case Kind::MOVE_Y:
        case Kind::MOVE_Z:
            if (n) d.from = n->position();
            break;
        case Kind::MOVE_LOCAL:
        case Kind::PUNCH_POSITION:
            if (n) d.from = n->localPosition();
            break;
        case Kind::ROTATE:
            if (n) d.from = n->rotation();
            break;
        case Kind::ROTATE_LOCAL:
        case Kind::PUNCH_ROTATION:
            if (n) d.from = n->localRotation();
            break;
        case Kind::SCALE:
        case Kind::PUNCH_SCALE:
            if (n) d.from = n->localScale();
            break;
        case Kind::FLOAT: d.from.x = d.floatPtr ? *d.floatPtr : d.getFloat(); break;
        case Kind::COLOR: d.fromColor = d.colorPtr ? *d.colorPtr : d.getColor(); break;
        case Kind::VECTOR: d.from = d.getVector(); break;
        case Kind::CALL:
        case Kind::SEQUENCE: break;
    }
    // Angles are moved by a difference per axis instead of a plain blend of the two readings;
    // apply adds the fitting part of it to the start.
    if (d.kind == Kind::ROTATE || d.kind == Kind::ROTATE_LOCAL)
        d.by = {deltaAngle(d.from.x, d.to.x), deltaAngle(d.from.y, d.to.y), deltaAngle(d.from.z, d.to.z)};
    d.started = true;
}

// Sets the value for fraction f of one loop, from the stored start and end alone. Playing, playing
// backwards, rewinding (f = 0) and completing (f = 1) can therefore all share it.
void TweenManager::apply(std::uint32_t slot, float f) {
    Data& d = _slots[slot];
    if (d.kind == Kind::SEQUENCE) {
        applySequence(slot, static_cast<double>(f) * d.duration);
        return;
    }
    if (d.kind == Kind::CALL) return;
    const bool end = f >= 1.0f;
    const float e = end ? 1.0f : evaluateEase(d.ease, f);
    Node* n = d.node.get();
    // Land exactly on the target at the end, whatever the float arithmetic of the curve.
    const Vector3 v = end ? d.to : lerp(d.from, d.to, e);
    switch (d.kind) {
        case Kind::MOVE:
            if (n) n->setPosition(v);
            break;
        case Kind::MOVE_LOCAL:
            if (n) n->setLocalPosition(v);
            break;
        case Kind::MOVE_X:
            if (n) {
                // The position is read afresh and one axis replaced, so moveX, moveY and moveZ can
                // run on a node at the same time.
                Vector3 p = n->position();
                p.x = end ? d.to.x : lerp(d.from.x, d.to.x, e);
                n->setPosition(p);
            }
            break;
        case Kind::MOVE_Y:
            if (n) {
                Vector3 p = n->position();
                p.y = end ? d.to.y : lerp(d.from.y, d.to.y, e);
                n->setPosition(p);
            }
            break;
        case Kind::MOVE_Z:
            if (n) {
                Vector3 p = n->position();
                p.z = end ? d.to.z : lerp(d.from.z, d.to.z, e);
                n->setPosition(p);
            }
            break;
        case Kind::ROTATE:
            if (n) n->setRotation(end ? d.to : d.from + d.by * e);
            break;
        case Kind::ROTATE_LOCAL:
            if (n) n->setLocalRotation(end ? d.to : d.from + d.by * e);
            break;
        case Kind::SCALE:
            if (n) n->setLocalScale(v);
            break;
        case Kind::PUNCH_ROTATION:
            // At f = 1 the curve is 0, which puts the rotation back to its start; `to` is not a
            // place to land on here.
            if (n) n->setLocalRotation(d.from + d.to * punchCurve(f, d.vibrato, d.elasticity));
            break;
        case Kind::PUNCH_SCALE:
            if (n) n->setLocalScale(d.from + d.to * punchCurve(f, d.vibrato, d.elasticity));
            break;
        case Kind::PUNCH_POSITION:
            if (n) n->setLocalPosition(d.from + d.to * punchCurve(f, d.vibrato, d.elasticity));
            break;
        case Kind::FLOAT: {
            const float x = end ? d.to.x : lerp(d.from.x, d.to.x, e);
            if (d.floatPtr) *d.floatPtr = x;
            else if (d.setFloat) d.setFloat(x);
            break;
        }
        case Kind::COLOR: {
            const Color c = end ? d.toColor : lerp(d.fromColor, d.toColor, e);
            if (d.colorPtr) *d.colorPtr = c;
            else if (d.setColor) d.setColor(c);
            break;
        }
        case Kind::VECTOR:
            if (d.setVector) d.setVector(v);
            break;
        case Kind::CALL:
        case Kind::SEQUENCE: break;
    }
}

void TweenManager::callKept(std::uint32_t slot, std::function<void()> Data::*handler) {
    // Moved out rather than copied (a copy may allocate, on every frame or loop); put back afterwards unless
    // the call ended the tween or gave it another handler.
    std::function<void()> call = std::move(_slots[slot].*handler);
    const std::uint32_t generation = _slots[slot].generation;
    call();
    Data& after = _slots[slot];
    if (after.generation == generation && !(after.*handler)) after.*handler = std::move(call);
}

void TweenManager::applySequence(std::uint32_t slot, double to) {
    // Members are played in the order they were placed; each is moved on to where the sequence now is.
    // Indices, not references: a completion may add members elsewhere or kill this sequence.
    for (std::size_t i = 0; i < _slots[slot].members.size(); ++i) {
        Data& seq = _slots[slot];
        if (!seq.alive) return;
        Member& m = seq.members[i];
        // The tolerance lets a member begin in the frame in which rounding leaves the sequence
        // just short of its start.
        if (m.done || to + kTimeTolerance < m.at) continue;
        // For a member at 1.0 with length 0.5, a sequence going from 0.9 to 1.2 gives local 0.2
        // and a step of 0.2. Going on to 1.6 gives local 0.5 and a step of 0.3.
        const double local = std::clamp(to - m.at, 0.0, static_cast<double>(m.length));
        const bool reachedEnd = local + kTimeTolerance >= m.length;
        if (m.slot < 0) {
            if (reachedEnd) {
                m.done = true;
                if (m.callback) {
                    // Moved out while it runs (it may add members, which moves the list) and put back for the next
                    // loop.
                    std::function<void()> call = std::move(m.callback);
                    const std::uint32_t generation = seq.generation;
                    call();
                    Data& after = _slots[slot];
                    if (after.generation == generation && i < after.members.size() && !after.members[i].callback)
                        after.members[i].callback = std::move(call);
                }
            }
            continue;
        }
        const auto memberSlot = static_cast<std::uint32_t>(m.slot);
        const double dt = local - m.local;
        m.local = local;
        if (reachedEnd) m.done = true;
        Data& md = _slots[memberSlot];
        if (!md.alive) continue;
        if (orphaned(md)) {
            // The member is left out of this and later loops, while the sequence keeps its timing
            // and plays the others.
            md.dropped = true;
            killData(memberSlot);
            continue;
        }
        const bool ended = step(memberSlot, dt);
        // The stored length is used up but the tween still runs, for example because its loops
        // were raised after it was placed. It is put at its end and its onComplete runs.
        if (reachedEnd && !ended && _slots[memberSlot].alive) end(memberSlot, true, false);
    }
}

// Moves one tween on by `seconds` and returns true once it has ended. advance calls it for free
// tweens and applySequence for members.
bool TweenManager::step(std::uint32_t slot, double seconds) {
    {
        Data& d = _slots[slot];
        if (d.delayLeft > 0.0) {
            d.delayLeft -= seconds;
            if (d.delayLeft > kTimeTolerance) return false;
            // Time beyond the delay goes into the motion: a delay of 0.5 with two steps of 0.3
            // leaves 0.1 second of movement in the second step.
            seconds = d.delayLeft < 0.0 ? -d.delayLeft : 0.0;
            d.delayLeft = 0.0;
        }
        if (!d.started) takeStartValues(d);
        d.elapsed += seconds;
    }
    // One pass for each loop finished in this step, then one for the rest. Restarting loops of 0.2
    // given a step of 0.5 end twice, with their callbacks each time, and then stand at 0.1, half
    // way through the third.
    for (;;) {
        Data& d = _slots[slot];
        if (!d.alive) return true;
        // The second, fourth and further even loops of a Yoyo retrace the same eased path from end
        // to start.
        const bool backwards = d.loopType == LoopType::Yoyo && (d.loopsDone % 2 == 1);
        if (d.duration > 0.0f && d.elapsed + kTimeTolerance < d.duration) {
            if (d.kind == Kind::SEQUENCE) {
                applySequence(slot, d.elapsed);
            } else {
                const auto f = static_cast<float>(d.elapsed / d.duration);
                apply(slot, backwards ? 1.0f - f : f);
            }
            if (_slots[slot].alive && _slots[slot].onUpdate) callKept(slot, &Data::onUpdate);
            return !_slots[slot].alive;
        }
        // One loop is over.
        apply(slot, backwards ? 0.0f : 1.0f);
        // The setter, a member's callback or a handler may have ended this tween, so the slot is
        // looked up again after each such call.
        if (!_slots[slot].alive) return true;
        if (_slots[slot].onUpdate) callKept(slot, &Data::onUpdate);
        if (!_slots[slot].alive) return true;
        _slots[slot].loopsDone += 1;
        if (_slots[slot].onStepComplete) callKept(slot, &Data::onStepComplete);
        Data& d2 = _slots[slot];
        if (!d2.alive) return true;
        if (d2.loops >= 0 && d2.loopsDone >= d2.loops) {
            end(slot, false, true);  // the last loop is over: a natural end, so onComplete runs
            return true;
        }
        // Another loop: a zero-length loop runs once per frame so that "for ever" cannot hang the frame.
        if (d2.duration <= 0.0f) {
            d2.elapsed = 0.0;
            if (d2.loopType == LoopType::Restart) rewind(slot);
            return false;
        }
        // The overshoot goes into the next loop, so loops do not drift with the frame length. The
        // tolerance can end a loop slightly early, hence the lower limit of 0.
        d2.elapsed = std::max(0.0, d2.elapsed - d2.duration);
        if (d2.loopType == LoopType::Restart) {
            // rewind clears the time and the loop count and sets the delay again, so the first two
            // are saved around it. The delay is then cleared because it belongs before the first
            // loop only.
            const double carry = d2.elapsed;
            const int loopsDone = d2.loopsDone;
            rewind(slot);
            Data& d3 = _slots[slot];
            d3.elapsed = carry;
            d3.loopsDone = loopsDone;
            d3.delayLeft = 0.0;
        }
    }
}

// Puts a tween back to its beginning, and a sequence with all its members, nested ones included.
// No handlers are called.
void TweenManager::rewind(std::uint32_t slot) {
    Data& d = _slots[slot];
    d.elapsed = 0.0;
    d.loopsDone = 0;
    d.delayLeft = d.delay;
    if (d.kind == Kind::SEQUENCE) {
        // Later members first, so that where several animate one value the first member's start wins.
        for (std::size_t i = d.members.size(); i-- > 0;) {
            Member& m = _slots[slot].members[i];
            m.done = false;
            m.local = 0.0;
            if (m.slot >= 0) {
                const auto ms = static_cast<std::uint32_t>(m.slot);
                Data& md = _slots[ms];
                // A member killed from outside (its node despawned, or by its handle) stays out of later loops.
                if (md.dropped) {
                    m.done = true;
                    continue;
                }
                // A member that ended in the last loop is brought back to life here; its slot was
                // kept because the sequence still owns it.
                md.alive = true;
                rewind(ms);
            }
        }
        _slots[slot].seqTime = 0.0f;
        return;
    }
    // A tween that has not begun has no start values yet, so there is nothing to put back.
    if (d.started) apply(slot, 0.0f);
}

// Ends a tween without placing its value or calling a handler. The slot stays listed until advance
// releases it.
void TweenManager::killData(std::uint32_t slot) {
    Data& d = _slots[slot];
    if (!d.alive) return;
    d.alive = false;
    // Makes every handle to this tween stale at once; 0 is skipped when the counter wraps round.
    if (++d.generation == 0) d.generation = 1;
    if (d.kind == Kind::SEQUENCE)
        for (const Member& m : d.members)
            if (m.slot >= 0) killData(static_cast<std::uint32_t>(m.slot));
}

// With `complete`, the value is first put at the end of the loop now running, and a sequence plays
// its remaining members and callbacks. With `natural`, step has already done that. onComplete runs
// in either case; a plain kill drops it.
void TweenManager::end(std::uint32_t slot, bool complete, bool natural) {
    Data& d = _slots[slot];
    if (!d.alive) return;
    if (complete) {
        if (!d.started) {
            d.delayLeft = 0.0;
            // A tween completed during its delay still needs its start values before apply can use
            // them.
            takeStartValues(d);
        }
        if (orphaned(d)) complete = false;  // nothing left to put at its end
    }
    if (complete) {
        const bool backwards = d.loopType == LoopType::Yoyo && (d.loopsDone % 2 == 1);
        apply(slot, backwards ? 0.0f : 1.0f);
        // The setter or a callback called by apply may already have ended this tween; going on
        // would end it a second time.
        if (!_slots[slot].alive) return;
    }
    // Ended before the handler runs: a handler that kills or restarts this tween, or destroys its node,
    // finds it over.
    std::function<void()> handler;
    if (complete || natural) handler = std::move(_slots[slot].onComplete);
    const bool member = _slots[slot].inSequence;
    killData(slot);
    if (!handler) return;
    handler();
    // A sequence plays its members again on its next loop (or restart); the handler goes with them.
    // The slot is still this member's: slots are released only after the tween phase.
    if (member && !_slots[slot].onComplete) _slots[slot].onComplete = std::move(handler);
}

// Gives back the slots of an ended tween and, through a sequence, those of its members, which no
// longer have entries of their own in the list.
void TweenManager::release(std::uint32_t slot) {
    Data& d = _slots[slot];
    if (d.kind == Kind::SEQUENCE)
        for (const Member& m : d.members)
            if (m.slot >= 0) release(static_cast<std::uint32_t>(m.slot));
    // Drop the handlers now rather than when the slot is reused: they may hold resources.
    d.onComplete = nullptr;
    d.onStepComplete = nullptr;
    d.onUpdate = nullptr;
    d.getFloat = nullptr;
    d.setFloat = nullptr;
    d.getColor = nullptr;
    d.setColor = nullptr;
    d.getVector = nullptr;
    d.setVector = nullptr;
    d.members.clear();
    d.node = {};
    d.target = {};
    // inSequence stays set: a member's own stale entry later in the list must not be released twice.
    _free.push_back(slot);
}

// The tween phase of a step: first move each running free tween, then tidy the list.
void TweenManager::advance(float seconds) {
    _advancing = true;
    // Fixed before the walk, because handlers may add tweens at the end of the list.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _active[i];
        Data& d = _slots[slot];
        if (!d.alive || d.inSequence || d.paused) continue;
        // Made during this frame: it starts moving in the next one.
        if (d.bornFrame >= _time.frameCount) continue;
        // A tween whose node is gone ends quietly, without onComplete.
        if (orphaned(d)) {
            killData(slot);
            continue;
        }
        step(slot, seconds);
    }
    _advancing = false;
    // Stable squeeze of the list; slots of ended tweens go back to the free list only here, so that no
    // slot is reused while the walk above might still meet it.
    std::size_t out = 0;
    // Covers the whole list this time, including tweens added during the walk; those still running
    // keep their order.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        Data& d = _slots[slot];
        if (d.inSequence) {
            continue;  // owned by its sequence from now on
        }
        if (!d.alive) {
            release(slot);
            continue;
        }
        _active[out++] = slot;
    }
    _active.resize(out);
}

// True when the tie or the animated node existed once and is now gone. A tween that was given
// neither does not become an orphan.
bool TweenManager::orphaned(const Data& d) const {
    if (d.hasTarget && !d.target.get()) return true;
    return d.node.generation() != 0 && !(d.node == d.target) && !d.node.get();  // most often the same node
}

bool TweenManager::matches(const Data& d, const Node& node, bool descendants) const {
    auto hits = [&](const NodeRef& ref) {
        const Node* n = ref.get();
        return n && (n == &node || (descendants && n->isChildOf(&node)));
    };
    return (d.hasTarget && hits(d.target)) || hits(d.node);
}

// Gathers handles for killTweensOf. A sequence that matches is taken whole; in one that does not,
// single members can be taken while the rest plays on.
void TweenManager::collectMatching(std::uint32_t slot, const Node& node, bool descendants, std::vector<Tween>& out) {
    Data& d = _slots[slot];
    if (matches(d, node, descendants)) {
        // A member that has already played its part in this loop is dead now, but would come back with the
        // next loop: it is dropped all the same.
        if (d.inSequence) d.dropped = true;
        if (d.alive) out.push_back(Tween(this, slot, d.generation));
        return;
    }
    if (d.kind == Kind::SEQUENCE)
        for (const Member& m : d.members)
            if (m.slot >= 0) collectMatching(static_cast<std::uint32_t>(m.slot), node, descendants, out);
}

// Returns how many were ended here. A matching sequence counts as one, and a tween that an earlier
// completion has already ended is not counted.
int TweenManager::killTweensOf(const Node& node, bool descendants, bool complete) {
    int killed = 0;
    // Collect first (sequences within sequences too): completing one may start or kill others.
    std::vector<Tween> doomed;
    for (std::uint32_t slot : _active) {
        const Data& d = _slots[slot];
        if (!d.alive || d.inSequence) continue;  // members are reached through their sequence
        collectMatching(slot, node, descendants, doomed);
    }
    for (Tween& t : doomed)
        if (data(t)) {
            end(t._slot, complete, false);
            ++killed;
        }
    return killed;
}

// An orphaned sequence takes its members with it; otherwise just the members that lost their node
// are dropped.
void TweenManager::dropOrphans(std::uint32_t slot) {
    Data& d = _slots[slot];
    if (orphaned(d)) {
        if (d.inSequence) d.dropped = true;
        killData(slot);
        return;
    }
    if (d.kind == Kind::SEQUENCE)
        for (const Member& m : d.members)
            if (m.slot >= 0) dropOrphans(static_cast<std::uint32_t>(m.slot));
}

// Does between advances what advance would do on its next walk, so that orphans no longer count as
// running.
void TweenManager::killOrphans() {
    for (std::uint32_t slot : _active) {
        const Data& d = _slots[slot];
        if (d.alive && !d.inSequence) dropOrphans(slot);
    }
}

// No onComplete runs. The list itself is left as it is, and the next advance releases the slots.
void TweenManager::killAll() {
    for (std::uint32_t slot : _active) killData(slot);
}

// Time until some tween needs a step: 0 when one is moving already, kNeverDue when all are paused
// or there are none.
double TweenManager::secondsUntilDue() const {
    double due = kNeverDue;
    for (std::uint32_t slot : _active) {
        const Data& d = _slots[slot];
        if (!d.alive || d.inSequence || d.paused) continue;
        // Shortened by the tolerance that step allows: a call with 0.3 left gives 0.299999, and a
        // step of that length still completes it.
        due = std::min(due, std::max(0.0, dueOf(d) - kTimeTolerance));
        if (due == 0.0) break;
    }
    return due;
}

double TweenManager::dueOf(const Data& d) const {
    const double delay = std::max(0.0, d.delayLeft);
    // A call has nothing to do until its time is up; anything else with a handler of every step, and
    // every node or value tween, moves as soon as its delay is over.
    if (d.kind == Kind::CALL && !d.onUpdate) return delay + std::max(0.0, d.duration - d.elapsed);
    if (d.kind != Kind::SEQUENCE || d.onUpdate || delay > 0.0) return delay;
    // A sequence rests between its members: in an interval, or before a member placed later. At the
    // end of its loop it completes or begins the next one.
    const double t = d.elapsed;
    double due = std::max(0.0, static_cast<double>(d.duration) - t);
    // The earliest need among the unfinished members counts. With an interval of 2 followed by a
    // move of 1, a sequence at 0.5 gives 1.5 from the interval, 1.5 from the move's start and 2.5
    // from its own end, so 1.5.
    for (const Member& m : d.members) {
        if (m.done) continue;
        if (t + kTimeTolerance < m.at) {
            due = std::min(due, m.at - t);
            continue;
        }
        const Data* member = m.slot >= 0 ? &_slots[static_cast<std::size_t>(m.slot)] : nullptr;
        if (member && member->alive) due = std::min(due, dueOf(*member));
        else due = std::min(due, std::max(0.0, m.at + m.length - t));  // an interval, a callback, or a killed member
    }
    return due;
}

// A sequence counts as one however many members it has, and paused tweens count too.
int TweenManager::activeCount() const {
    int n = 0;
    for (std::uint32_t slot : _active) {
        const Data& d = _slots[slot];
        n += (d.alive && !d.inSequence) ? 1 : 0;
    }
    return n;
}

// Looks at a sequence's own target only; members that animate the node within another sequence are
// not counted, though killTweensOf reaches them.
int TweenManager::countOf(const Node& node) const {
    int n = 0;
    for (std::uint32_t slot : _active) {
        const Data& d = _slots[slot];
        if (d.alive && !d.inSequence && matches(d, node, false)) ++n;
    }
    return n;
}

}  // namespace Engine
