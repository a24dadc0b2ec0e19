// The house adverts drawn over the scene: the banner strip, the interstitial card and the rewarded card.
#pragma once

#include <string>

#include "Engine/Math.h"
#include "Render/DrawList.h"
#include "Render/Font.h"

namespace Render {

/// What the advert service shows, in pixels of the scene part of the frame (y down from its top-left).
struct AdvertPicture {
    enum class Card { NONE, INTERSTITIAL, REWARDED };
    struct Box {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };

    bool banner = false;
    Box bannerBox;
    Card card = Card::NONE;
    Box cardBox;
    Engine::Vector2 closeCentre;
    float closeRadius = 0.0f;
    /// Pixels of one world unit: the art's sizes follow the game's.
    float unit = 60.0f;
    float countdown = 0.0f;
    float secondsLeft = 0.0f;
    bool closeEnabled = false;
    bool rewardEarned = false;
    std::string bannerText;
    std::string title;
    std::string text;  ///< the card's line (the rewarded card's "earned" line once the reward is earned)
};

/// Adds the banner (when shown) and the card (when one is up, over a dimmed backdrop) to `out`, over
/// everything listed so far, shifted by the frame's scene rectangle. Text needs `font` (none: no text).
/// Every running countdown moves the picture (its ring turns each frame), so a frame with a running
/// countdown never hashes like the frame before it.
void drawAdverts(const AdvertPicture& picture, Font* font, DrawList& out);

}  // namespace Render
