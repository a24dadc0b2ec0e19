// The lightning lines of an explosion: one per die taken in, all from the pivot, gone at the clear.
#include <gtest/gtest.h>

#include <vector>

#include "BaseSO/FloatValue.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/LightninghEffectController.h"
#include "Engine/Application.h"
#include "Engine/LineRenderer.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/NodeTemplate.h"
#include "Vocabulary/CellSettings.h"

namespace {

using Dice::DiceCollectController;
using Dice::Index;

// Drives the controller purely through the static channels of DiceCollectController: a test raises
// a channel, then reads the outcome from the pool's spawned nodes. No frame is stepped, so each
// effect has to be there as soon as raise returns.
class LightningTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The matrix has to be created before SetDice can fill its cells; the loops cover the same
        // 5 by 5 as the settings.
        matrix.CreateDiceMatrix();
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                Engine::Node& die = app.createNode("Die");
                // Columns run along x and rows run down y, so cell (2,1) lies at (1,-2,-1.5). The
                // expected line ends in the tests use the same mapping.
                die.setPosition({static_cast<float>(c), static_cast<float>(-r), -1.5f});
                matrix.SetDice({r, c}, die.ref());
            }
        }
        line.name = "Line";
        // Every pooled line gets its LineRenderer here, and lines() relies on that when it uses
        // the component without a null check.
        line.build = [](Engine::Node& n) { n.addComponent<Engine::LineRenderer>().setJagged(true); };
        start = app.createNode("Start").ref();
        Engine::Node& holder = app.createNode("Effect");
        // The design keeps pointers to the fixture's template and matrix, so both must outlive the
        // controller's use of them.
        controller = &holder.addComponent<Dice::LightninghEffectController>(
            Dice::LightninghEffectController::Design{start, &line, &matrix});
        effectNode = holder.ref();
    }

    Engine::NodePool& pool() { return app.pools().pool(Dice::LightninghEffectController::POOLNAME); }

    // The [start, end] world positions of every spawned line.
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> lines() {
        std::vector<std::pair<Engine::Vector3, Engine::Vector3>> out;
        // Results come in the pool's spawned order, which the tests match against the order of the
        // cells in the raised list.
        for (Engine::NodeRef ref : pool().spawned()) {
            auto* renderer = ref->getComponent<Engine::LineRenderer>();
            out.emplace_back(renderer->startPosition(), renderer->endPosition());
        }
        return out;
    }

    Engine::Application app;
    Cell::CellSettings settings{5, 5};
    BaseSO::FloatValue moveTime;
    // Takes the addresses of settings and moveTime, which are therefore declared above it.
    Dice::DiceMatrixTr matrix{&settings, &moveTime};
    Engine::NodeTemplate line;
    Engine::NodeRef start;
    Engine::NodeRef effectNode;
    Dice::LightninghEffectController* controller = nullptr;
};

// Three 7s (pivot (2,2), others (2,3) and (2,1)) with five dice around them.
const std::vector<Index> kExplosion = {{2, 2}, {2, 3}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 3}};

TEST_F(LightningTest, OneLinePerDieTakenInAllFromThePivotInFront) {
    // The 3 says how many leading cells are the matched dice, the pivot first among them. The
    // remaining 8 - 3 = 5 cells are the dice taken in, and only those get a line.
    DiceCollectController::LightningLineCreated.raise(kExplosion, 3);

    // The start node takes x and y from pivot (2,2) but has a z of its own, -3.6 against the
    // dice's -1.5.
    EXPECT_EQ(start->position(), (Engine::Vector3{2.0f, -2.0f, -3.6f}));
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 5u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Index cell = kExplosion[i + 3];
        EXPECT_EQ(drawn[i].first, start->position());
        EXPECT_EQ(drawn[i].second, (Engine::Vector3{float(cell.col), float(-cell.row), -1.5f})) << "line " << i;
    }
    // The line follows its die when the die is drawn in.
    matrix.GetDice({3, 3})->setPosition({2.5f, -2.5f, -2.5f});
    EXPECT_EQ(lines()[4].second, (Engine::Vector3{2.5f, -2.5f, -2.5f}));
}

TEST_F(LightningTest, ClearTakesEveryLineAwayAndTheNextExplosionDrawsOnlyItsOwn) {
    DiceCollectController::LightningLineCreated.raise(kExplosion, 3);
    DiceCollectController::LightningLineDestroy.raise();
    EXPECT_EQ(pool().spawnedCount(), 0);

    // A second explosion of the chain, pivot (0,0), takes in two dice.
    DiceCollectController::LightningLineCreated.raise({{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}}, 3);
    // Exactly two lines also proves that none of the first explosion's five came back with them.
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(start->position(), (Engine::Vector3{0.0f, 0.0f, -3.6f}));
    EXPECT_EQ(drawn[0].second, (Engine::Vector3{2.0f, 0.0f, -1.5f}));
    EXPECT_EQ(drawn[1].second, (Engine::Vector3{0.0f, -2.0f, -1.5f}));
    // The first explosion made five lines; the second takes two of them, leaving 2 spawned and 3
    // despawned. Building new ones instead would bring the sum to 7.
    EXPECT_EQ(pool().spawnedCount() + pool().despawnedCount(), 5) << "lines are reused from the pool";
}

TEST_F(LightningTest, AnExplosionThatTakesInNothingDrawsNoLineAndClearsNothing) {
    // The list is as long as the matched count, so no cell is left over to draw to.
    DiceCollectController::LightningLineCreated.raise({{2, 2}, {2, 3}, {2, 1}}, 3);
    EXPECT_EQ(pool().spawnedCount(), 0);
    // A clear with no lines out must be harmless too.
    DiceCollectController::LightningLineDestroy.raise();
    EXPECT_EQ(pool().spawnedCount(), 0);
}

TEST_F(LightningTest, InactiveControllerHearsNothing) {
    effectNode->setActive(false);
    DiceCollectController::LightningLineCreated.raise(kExplosion, 3);
    EXPECT_EQ(pool().spawnedCount(), 0);
    effectNode->setActive(true);
    DiceCollectController::LightningLineCreated.raise(kExplosion, 3);
    // Five, not ten: the explosion raised while the node was inactive is not made up for later,
    // and switching the node back on leaves the controller hearing each raise once.
    EXPECT_EQ(pool().spawnedCount(), 5);
}

}  // namespace
