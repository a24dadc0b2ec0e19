// Engine benchmarks: one frame over a busy scene, handle lookups and point queries.
#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"

namespace {

// Adds 90 to the z rotation for each second of frame time, so 1.5 when deltaTime is 1/60. The
// rotation read back is the one it wrote last, so the turn builds up from frame to frame and the
// group is never at rest.
class Spinner : public Engine::Component {
public:
    void update() override {
        Engine::Vector3 r = node().localRotation();
        r.z += 90.0f * app().time().deltaTime;
        node().setLocalRotation(r);
    }
};

// A board-sized scene: groups of nodes with sprites, labels, colliders and updating components, a share
// of them tweening for ever.
void buildScene(Engine::Application& app, int groups, int tweening) {
    app.camera().setScreenSize(1080, 1920);
    app.camera().setOrthographicSize(8.0f);
    for (int g = 0; g < groups; ++g) {
        Engine::Node& group = app.createNode("Group");
        // Five columns, 1.5 apart: group 7 is column 2, row 1, at (0, -1.5). More groups only add
        // rows upward.
        group.setPosition({static_cast<float>(g % 5) * 1.5f - 3.0f, static_cast<float>(g / 5) * 1.5f - 3.0f, 0.0f});
        group.addComponent<Spinner>();
        group.addComponent<Engine::BoxCollider2D>(Engine::Vector2{1.38f, 1.38f});
        for (int c = 0; c < 2; ++c) {
            Engine::Node& child = app.createNode("Die", group.ref());
            child.setLocalPosition({c == 0 ? -0.5f : 0.5f, 0.0f, -1.5f});
            child.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{1.0f, 1.0f},
                                               Engine::Color::fromHex(0xF25F5C));
            child.addComponent<Engine::TextLabel>("3");
            // Endless yoyo loops keep the number of running tweens steady however many iterations
            // are timed.
            if (g < tweening)
                Engine::Tween::scale(child.ref(), 1.2f, 0.5f)
                    .loops(-1, Engine::LoopType::Yoyo)
                    .ease(Engine::Ease::InOutQuad);
        }
        // One round lasts 0.9 s: up 0.3, a pause, and back to the y read here, so repeats do not
        // drift.
        if (g < tweening)
            Engine::Tween::sequence(group.ref())
                .append(Engine::Tween::moveY(group.ref(), group.position().y + 0.3f, 0.4f))
                .appendInterval(0.1f)
                .append(Engine::Tween::moveY(group.ref(), group.position().y, 0.4f))
                .loops(-1);
    }
}

void BM_Frame(benchmark::State& state) {
    Engine::Application app;
    const int groups = static_cast<int>(state.range(0));
    // Half the groups tween: for 100 groups, 50 sequences and 100 child scales.
    buildScene(app, groups, groups / 2);
    // The finger goes down at the centre of the 1080 x 1920 screen and is never lifted, so the
    // timed frames run with a touch held.
    app.input().fingerDown(0, {540.0f, 960.0f});
    // An untimed first step keeps one-off work out of the figures.
    app.step(1.0f / 60.0f);
    for (auto _ : state) app.step(1.0f / 60.0f);
    state.counters["nodes"] = static_cast<double>(app.scene().nodeCount());
    state.counters["tweens"] = app.tweens().activeCount();
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(300);

void BM_NodeRefLookup(benchmark::State& state) {
    Engine::Application app;
    std::vector<Engine::NodeRef> refs;
    for (int i = 0; i < 1000; ++i) refs.push_back(app.createNode("N").ref());
    // Destroys 334 of the 1000 nodes but keeps their refs, so the timed loop asks for destroyed
    // nodes as well as live ones.
    for (int i = 0; i < 1000; i += 3) app.destroy(refs[static_cast<std::size_t>(i)]);
    for (auto _ : state) {
        int alive = 0;
        for (const Engine::NodeRef& r : refs) alive += r.get() ? 1 : 0;
        benchmark::DoNotOptimize(alive);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(refs.size()));
}
BENCHMARK(BM_NodeRefLookup);

void BM_OverlapPoint(benchmark::State& state) {
    Engine::Application app;
    buildScene(app, 100, 0);
    float x = -3.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(app.physics().overlapPoint(x, 0.0f, ""));
        // Walks x from -3 in steps of 0.37 up to 3.29, then starts again. The points fall both
        // inside the 1.38 wide boxes and in the gaps between them, such as -2.26.
        x = x > 3.0f ? -3.0f : x + 0.37f;
    }
}
BENCHMARK(BM_OverlapPoint);

}  // namespace

BENCHMARK_MAIN();
