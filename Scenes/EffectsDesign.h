// Design data of the lightning lines, the menu's layout and the outward services (store ids, texts).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Math.h"

namespace Scenes {

/// How a lightning line looks (the line template's settings).
struct LightningDesign {
    Engine::Color color = Engine::Color::fromHex(0xBFE8FF);
    float width = 0.09f;
    float flickerRate = 24.0f;  ///< new kinks per second
};

/// The texts and store identifiers of the app-info asset, and the leaderboard of the game services.
struct AppInfoDesign {
    std::vector<std::string> descriptions{"Your dice are waiting. One more merge?",
                                          "Can you fold a new best score today?",
                                          "Three in a row makes magic. Come back and play!"};
    std::string storeLinkAndroid = "https://play.google.com/store/apps/details?id=com.pipfold.game";
    std::string appIdAndroid = "com.pipfold.game";
    std::string storeLinkIos = "https://apps.apple.com/app/pipfold/id1000000000";
    std::string appIdIos = "1000000000";
    std::string leaderboardId = "pipfold.best_score";
};

/// Where the menu places its parts (world units of the menu's camera).
struct MenuDesign {
    Engine::Vector3 titlePosition{0.0f, 5.2f, 0.0f};
    Engine::Vector3 bestScorePosition{0.0f, 2.8f, 0.0f};
    Engine::Vector3 playButtonPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector2 playButtonSize{3.0f, 1.2f};
    Engine::Vector3 howToPlayPosition{0.0f, -0.9f, 0.0f};
    Engine::Vector2 howToPlaySize{3.0f, 0.8f};
    Engine::Vector3 quitButtonPosition{-3.5f, 7.1f, 0.0f};  ///< shown only where the game can quit itself
    Engine::Vector3 appButtonsPosition{0.0f, -2.2f, 0.0f};  ///< centre of the leaderboard, share and star row
    float appButtonSpacing = 1.8f;
    float appButtonSize = 1.2f;
    Engine::Vector3 switchesPosition{0.0f, -4.0f, 0.0f};  ///< the first switch row (music); the others below
    float switchSpacing = 1.2f;
    Engine::Vector2 switchSize{1.6f, 0.8f};
    float switchHandleSize = 0.64f;
    float switchHandleOffset = 0.08f;
    float switchSpeed = 2.0f;
    Engine::Color switchOnColor = Engine::Color::fromHex(0x7BD88F);
    Engine::Color switchOffColor = Engine::Color::fromHex(0xB8BCD6);
    Engine::Color switchBackground = Engine::Color::fromHex(0x3A4078);
    Engine::Vector3 toastPosition{0.0f, -7.35f, -1.0f};
    float toastTime = 2.0f;
    std::string leaderboardCaption;  ///< says which games the leaderboard lists; none: no caption
};

/// How a scoring moment answers: floating texts that grow with the combo, a shake and a flash for big ones.
struct PayoffDesign {
    float growthPerDoubling = 0.12f;  ///< a floating text's extra scale for each doubling of the multiplier
    float maxGrowth = 1.35f;          ///< the largest scale a floating text grows to
    int shakeFromMultiplier = 4;      ///< a multiplier from which the board shakes (a chain of three merges)
    float shakeAmplitude = 0.12f;     ///< world units, at the start of the shake
    float shakeTime = 0.3f;
    int flashFromMultiplier = 10;  ///< a multiplier from which the screen flashes (an explosion)
    float flashAlpha = 0.35f;
    float flashTime = 0.35f;
};

/// Everything of this file's sections.
struct EffectsDesign {
    LightningDesign lightning;
    PayoffDesign payoff;
    AppInfoDesign appInfo;
    MenuDesign menu;

    /// Reads the "lightning", "payoff", "appInfo" and "menu" sections of `document`; an absent section or value
    /// keeps its default. False with a one-line reason naming the key for a value of the wrong type,
    /// out of range, or a store link or id that could not be opened safely.
    static bool fromJson(const nlohmann::json& document, EffectsDesign& out, std::string& error);
};

}  // namespace Scenes
