// The design data of the guided first game: the cells each step marks, and how the marks and hand look.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Math.h"
#include "Vocabulary/Index.h"

namespace Scenes {

struct BoardDesign;

/// The tutorial's steps, read from the "tutorial" object of the design (tutorial.json). A design
/// without that object (or with null there) has no tutorial: the game then runs on the first start too.
struct TutorialDesign {
    /// Per step, in step order, the cells its dice must fill (the children of that step's mask).
    std::vector<std::vector<Dice::Index>> masks;
    Engine::Color markColor;
    float markZ = -0.2f;  ///< world z of the marks: above the cells, under the dice
    float handSize = 1.0f;
    Engine::Color handColor;
    /// Per step, the short caption shown while the step waits for the player (fewer: later steps have none).
    std::vector<std::string> captions;
    Engine::Vector3 captionPosition{0.0f, 5.55f, -4.5f};
    float captionSize = 0.36f;  ///< cap height of the caption's letters

    /// Whether the design has a tutorial at all.
    bool enabled() const { return !masks.empty(); }

    /// Reads the "tutorial" object of `document` for a board of `board`'s size; false with a one-line
    /// reason naming the key when a value is missing, of the wrong type or off the board.
    static bool fromJson(const nlohmann::json& document, const BoardDesign& board, TutorialDesign& out,
                         std::string& error);
};

}  // namespace Scenes
