// The tutorial's manager.
#include "Demo/DemoManager.h"

namespace Demo {

// Feeds a fixed record, built anew on each call, through the base's LoadGame, so the tutorial
// starts by loading.
void DemoManager::start() { StartNewGameHandler(); }

Save::Data DemoManager::StartRecord() {
    Save::Data data;
    data.gameState = Game::State::PLAY;
    // Entries are zero-based: 1 stands for a die of value 2, 0 for value 1.
    data.currentDiceList = {1, 0};
    data.nextDiceList = {0};
    data.scroolBarAmount = 360;
    data.score = 0;
    data.changeCount = 0;
    data.adsCount = 0;
    return data;
}

void DemoManager::StartNewGameHandler() { LoadGame(StartRecord()); }

}  // namespace Demo
