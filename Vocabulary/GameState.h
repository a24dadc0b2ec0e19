// The game state shared by the managers, panels and drag: what the board is doing right now.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

/// What the game scene is doing; stored in saved games by its number.
enum class State : std::int32_t {
    PLAY = 0,      // dice groups can be dragged; the pause, back and exchange buttons react
    PAUSE = 1,     // the pause panel is open
    CHANGE = 2,    // the exchange panel is open
    GAMEOVER = 3,  // the next dice group fits nowhere; the game-over sequence runs
};

/// The enumerator's name ("PLAY", ...), or "?" for a number outside the enumeration.
constexpr std::string_view StateName(State state) {
    switch (state) {
        case State::PLAY: return "PLAY";
        case State::PAUSE: return "PAUSE";
        case State::CHANGE: return "CHANGE";
        case State::GAMEOVER: return "GAMEOVER";
    }
    return "?";
}

/// True when `value` is the number of one of the states (used to validate loaded records).
constexpr bool IsState(std::int32_t value) { return value >= 0 && value <= 3; }

/// The one game-state asset of the game scene.
class GameState {
public:
    State Stat = State::PLAY;
};

}  // namespace Game
