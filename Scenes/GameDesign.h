// The design data of the scenes (board, dice, layout), read from the JSON design files.
#pragma once

#include <array>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Math.h"
#include "Scenes/AdvertsDesign.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/EffectsDesign.h"
#include "Scenes/TutorialDesign.h"
#include "Vocabulary/DieValues.h"

namespace Scenes {

/// The board: its size, where it stands and how the cells look.
struct BoardDesign {
    int rows = 5;
    int cols = 5;
    Engine::Vector3 centre;
    float cellPitch = 0.0f;  ///< distance between the centres of neighbouring cells
    float cellSize = 0.0f;   ///< side of a cell's square (and of its collider)
    Engine::Color activeHintColor;
    Engine::Color inactiveHintColor;
    Engine::Color panelColor;
    float panelMargin = 0.0f;
    float panelZ = 0.0f;

    /// The world position of the centre of cell (row, col): row 0 at the top, column 0 at the left.
    Engine::Vector3 cellPosition(int row, int col) const;
};

/// Where the dice groups stand and how they move.
struct SpawnDesign {
    Engine::Vector3 currentDicePosition;
    Engine::Vector3 nextDicePosition;
    float currentDiceScale = 0.0f;
    float nextDiceScale = 0.0f;
    float spawnTime = 0.3f;
    Engine::Vector3 firstChildPosition;
    Engine::Vector3 secondChildPosition;
    Engine::Vector2 areaSize;  ///< the spawn area's collider, centred on the spawn point
};

/// The dice: speeds, times and looks.
struct DiceDesign {
    float moveSpeed = 0.0f;
    float rotateTime = 0.0f;
    float diceMoveTime = 0.0f;
    float templateScale = 1.0f;
    float size = 0.0f;
    std::array<Engine::Color, Dice::TemplateCount> colors{};  ///< by template index (value − 1)
    Engine::Color pipColor;
    float sevenScaleTo = 1.0f;  ///< the 7's "Scale" pulse: peak scale, time of one half, loops
    float sevenScaleTime = 0.0f;
    int sevenScaleLoops = 1;
};

/// The interface's own colours, apart from the dice's, each by the role it plays. The first four
/// must be in the design data; the others keep these values where it leaves them out. A role with
/// an opacity below 1 is written ["#RRGGBB", opacity].
struct InterfaceColors {
    Engine::Color action;       ///< the main button of a screen or panel ("PLAY", "CONTINUE", the tick)
    Engine::Color alternative;  ///< the other buttons and the advert badge
    Engine::Color highlight;    ///< the combo texts, the best score, a new best and its confetti burst
    Engine::Color progress;     ///< the radial progress bar's fill
    Engine::Color text = Engine::Color::fromHex(0xFFFFFF);            ///< text on the dark ground and on buttons
    Engine::Color textRim = Engine::Color::fromHex(0x15172E);         ///< the rim of texts drawn over the board
    Engine::Color ink = Engine::Color::fromHex(0x2A2F5E);             ///< text and marks on a card
    Engine::Color card = Engine::Color::fromHex(0xF7F4FF);            ///< the game's panels and the undo button
    Engine::Color sheet = Engine::Color::fromHex(0x1B1E3C);           ///< the menu's panels
    Engine::Color quiet = Engine::Color::fromHex(0xFFFFFF, 0.12f);    ///< the answer a question does not urge ("QUIT")
    Engine::Color dim = Engine::Color::fromHex(0x000000, 0.55f);      ///< the screen behind an open panel
    Engine::Color art = Engine::Color::fromHex(0xFFFFFF);             ///< drawn art shown in its own colours
    Engine::Color idleArt = Engine::Color::fromHex(0xFFFFFF, 0.35f);  ///< the exchange icon while it cannot act
    Engine::Color ringIcon = Engine::Color::fromHex(0xFFFFFF, 0.3f);  ///< the icon inside the progress ring
    Engine::Color arrow = Engine::Color::fromHex(0xFFFFFF, 0.5f);     ///< the turn arrow round a double group
    Engine::Color titleCaption = Engine::Color::fromHex(0xFFFFFF, 0.7f);   ///< the caption over the menu's best score
    Engine::Color caption = Engine::Color::fromHex(0xFFFFFF, 0.6f);        ///< small captions, headings and hints
    Engine::Color hudCaption = Engine::Color::fromHex(0xFFFFFF, 0.55f);    ///< the caption of the next group
    Engine::Color toastText = Engine::Color::fromHex(0xFFFFFF, 0.8f);      ///< the undo offer's sentence
    Engine::Color menuToast = Engine::Color::fromHex(0x11132A, 0.85f);     ///< behind the menu's short messages
    Engine::Color answerToast = Engine::Color::fromHex(0x11132A, 0.88f);   ///< behind the answers to idle controls
    Engine::Color messageBand = Engine::Color::fromHex(0x11132A, 0.9f);    ///< behind "no space left"
    Engine::Color loadingTrack = Engine::Color::fromHex(0xFFFFFF, 0.15f);  ///< the loading bar's empty track
    Engine::Color loadingFill = Engine::Color::fromHex(0x7FE3B0);          ///< the loading bar's fill
    Engine::Color flash = Engine::Color::fromHex(0xFFFFFF);                ///< the screen's flash at an explosion
};

/// Everything else the game scene places: camera, bar, arrow, buttons, labels.
struct LayoutDesign {
    float orthographicSize = 8.0f;
    Engine::Vector3 cameraPosition;
    int screenWidth = 0;  ///< the reference screen in pixels (the headless frontend's screen)
    int screenHeight = 0;
    Engine::Color backgroundTop;
    Engine::Color backgroundBottom;
    Engine::Vector3 progressBarPosition;
    float progressBarRadius = 0.0f;
    Engine::Vector3 arrowPosition;
    float arrowSize = 0.0f;
    Engine::Vector3 poolPosition;
    float buttonSize = 0.0f;
    Engine::Vector3 pauseButtonPosition;
    Engine::Vector3 backButtonPosition;
    Engine::Vector3 changeButtonPosition;
    float changeButtonSize = 0.0f;
    float buttonPressScale = 1.0f;  ///< "Down" scales a button to this, "Up" back to 1
    float buttonPressTime = 0.0f;
    Engine::Vector3 scoreLabelPosition;
    Engine::Vector3 bestScoreLabelPosition;
    Engine::Vector3 scoreTextPosition;  ///< where the first floating score text rises from
};

/// All design data of the game's scenes.
struct GameDesign {
    BoardDesign board;
    SpawnDesign spawn;
    DiceDesign dice;
    LayoutDesign layout;
    InterfaceColors interfaceColors;
    EffectsDesign effects;
    TutorialDesign tutorial;
    AdvertsDesign adverts;

    /// Reads the design from one JSON document (all files merged); false with a one-line reason
    /// naming the key when a value is missing, of the wrong type or out of its range.
    static bool fromJson(const nlohmann::json& document, GameDesign& out, std::string& error);

    /// Merges `files` in order (later files override earlier ones), then `overrides`, and reads the
    /// result; false with a reason naming the file or key at fault.
    static bool fromFiles(std::span<const DesignFile> files, const nlohmann::json& overrides, GameDesign& out,
                          std::string& error);

    /// Merges `files` in order into one JSON document; false with a reason naming the file at fault.
    static bool mergeFiles(std::span<const DesignFile> files, nlohmann::json& out, std::string& error);
};

}  // namespace Scenes
