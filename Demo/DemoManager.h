// The tutorial's manager: starts the guided first game from its fixed start record.
#pragma once

#include "Game/BaseManager.h"

namespace Demo {

/// Loads the tutorial's start record when the scene starts it; saving on pause and quit is the base's,
/// so an interrupted tutorial is kept as the game.
class DemoManager : public Game::BaseManager {
public:
    using Design = Game::BaseManager::Design;

    explicit DemoManager(Design design) : BaseManager(design) {}

    /// Starts the tutorial game.
    void start() override;

    /// The tutorial's start record: PLAY, an empty board, the double (2, 1) current, a single 1 next,
    /// an empty bar (360), score 0, no exchange and no rewarded advert.
    static Save::Data StartRecord();

private:
    void StartNewGameHandler();
};

}  // namespace Demo
