// Benchmarks of the save made at every turn end, on the SQLite store in a folder of this machine.
//
// BM_TurnEndSave: a game in its middle whose live state has just changed (as at the end of a turn),
// kept and written: the comparison with the kept record, the new record, its JSON and one committed,
// synced write. It runs inside a frame, so it should stay well under a frame's 16.7 ms (aim: 1 ms).
// BM_UnchangedGameCheck: the same call in a frame in which nothing changed, as in almost every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Game/Manager.h"
#include "Platform/KeyValueStore.h"
#include "Save/SaveSystem.h"
#include "Scenes/GameAssets.h"
#include "Vocabulary/Data.h"

namespace {

using Frontends::Headless::HeadlessFrontend;

struct QuietLog {
    QuietLog() {
        Engine::Log::setSink([](Engine::LogLevel, std::string_view) {});
    }
    ~QuietLog() { Engine::Log::resetSink(); }
};

// Fourteen dice on the board, a double group at rest, the next one beside it.
Save::Data MidGame() {
    Save::Data data;
    data.diceMatrix = std::make_shared<Dice::IntGrid>(5, 5);
    const int values[5][5] = {{1, 2, 0, 4, 5}, {3, 0, 5, 0, 2}, {0, 1, 0, 3, 0}, {2, 0, 4, 0, 1}, {4, 5, 0, 2, 0}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) data.diceMatrix->at(r, c) = values[r][c];
    data.currentDiceList = {1, 0};
    data.nextDiceList = {2};
    data.scroolBarAmount = 240;
    data.score = 310;
    data.adsCount = 1;
    return data;
}

// The game manager of a mid-game at rest, on the frontend's store (a fresh folder on this machine's disk).
Game::Manager& StartMidGame(HeadlessFrontend& frontend) {
    std::string why;
    if (!frontend.prepare(why)) std::abort();
    frontend.store().setBool("FirstMode", false);
    Save::SaveSystem::SaveData(MidGame());
    frontend.start();
    for (int i = 0; i < 600 && frontend.assets().diceData.DiceStat() != Dice::DiceState::IDLE; ++i) frontend.step();
    frontend.steps(10);
    Engine::Node* node = frontend.app().scene().find("GameManager");
    Game::Manager* manager = node ? node->getComponent<Game::Manager>() : nullptr;
    if (!manager) std::abort();
    return *manager;
}

void BM_TurnEndSave(benchmark::State& state) {
    QuietLog quiet;
    HeadlessFrontend frontend({});
    Game::Manager& manager = StartMidGame(frontend);
    int& score = frontend.assets().scoreData.Score;
    for (auto _ : state) {
        ++score;  // a turn's points: the kept record is out of date
        manager.KeepWholeGame();
    }
    if (Save::SaveSystem::LoadData().score != score) state.SkipWithError("the last save did not reach the store");
}
BENCHMARK(BM_TurnEndSave)->Unit(benchmark::kMicrosecond);

void BM_UnchangedGameCheck(benchmark::State& state) {
    QuietLog quiet;
    HeadlessFrontend frontend({});
    Game::Manager& manager = StartMidGame(frontend);
    for (auto _ : state) manager.KeepWholeGame();
}
BENCHMARK(BM_UnchangedGameCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
