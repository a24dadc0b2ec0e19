// Frames in which nothing starts or ends must not allocate: counted by replacing the global allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/Tween.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

// g++ sees free() on memory from this very operator new and warns of a mismatch that is not one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Spinner : public Engine::Component {
public:
    void update() override { node().setLocalRotation(node().localRotation() + Engine::Vector3{0.0f, 0.0f, 1.0f}); }
};

TEST(FrameAllocations, NoneWhileTweensAndRoutinesRunWithoutStartingOrEnding) {
    Engine::Application app;
    app.camera().setScreenSize(100, 100);
    std::vector<Engine::NodeRef> nodes;
    for (int i = 0; i < 50; ++i) {
        Engine::Node& n = app.createNode("N");
        n.addComponent<Spinner>();
        n.addComponent<Engine::Sprite>();
        n.addComponent<Engine::BoxCollider2D>();
        nodes.push_back(n.ref());
        Engine::Tween::move(n.ref(), {10.0f, 0.0f, 0.0f}, 100.0f);
    }
    const Engine::NodeRef r = nodes[0];
    Engine::Tween::sequence(r)
        .append(Engine::Tween::scale(r, 2.0f, 50.0f))
        .appendInterval(10.0f)
        .append(Engine::Tween::scale(r, 1.0f, 50.0f))
        .loops(-1);
    // Short endless loops turn over several times below: a new loop starts nothing and ends nothing. Their
    // handlers hold more than fits inside a std::function, so copying one to call it would allocate.
    const Engine::NodeRef h = nodes[2];
    struct Bulky {
        int* counter;
        double padding[4];
        void operator()() const { ++*counter; }
    };
    int turns = 0;
    Engine::Tween::sequence(h)
        .append(Engine::Tween::scale(h, 0.8f, 0.05f).onComplete(Bulky{&turns, {}}))
        .appendInterval(0.02f)
        .appendCallback(Bulky{&turns, {}})
        .loops(-1)
        .onStepComplete(Bulky{&turns, {}})
        .onUpdate(Bulky{&turns, {}});
    Engine::Tween::moveY(nodes[3], 1.0f, 0.05f).loops(-1, Engine::LoopType::Yoyo).onStepComplete(Bulky{&turns, {}});
    auto waiting = [](int& ticks) -> Engine::Routine {
        for (;;) {
            co_await Engine::Wait(1000.0f);
            ++ticks;
        }
    };
    int ticks = 0;
    nodes[1]->getComponent<Spinner>()->startRoutine(waiting(ticks));
    // A finger resting on the screen keeps the input and pointer phases busy too.
    app.input().fingerDown(0, {50.0f, 50.0f});
    for (int i = 0; i < 3; ++i) app.step(1.0f / 60.0f);  // starts, first advances, list squeezes

    // The counter itself must see allocations, or the check below could never fail.
    allocations = 0;
    counting = true;
    int* volatile probe = new int(1);  // volatile: the pair may not be elided
    delete probe;
    counting = false;
    ASSERT_EQ(allocations, 1);

    allocations = 0;
    counting = true;
    for (int i = 0; i < 30; ++i) app.step(1.0f / 60.0f);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_GT(turns, 30 + 6 * 3) << "the short loops must have turned over during the counted frames";
    EXPECT_EQ(app.tweens().activeCount(), 53);
}

}  // namespace
