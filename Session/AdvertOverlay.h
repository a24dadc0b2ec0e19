// The house adverts in a frontend's window: their clock, their cards' hold on the pointer and their picture.
#pragma once

#include "Engine/Math.h"
#include "Platform/HouseAdvertService.h"
#include "Render/AdvertArt.h"
#include "Render/DrawList.h"

namespace Engine {
class Application;
}

namespace Session {

class PointerRouter;

/// Owns the house advert service the game is given, and sits between the window's pointer and the game:
/// while a card shows, presses, releases and the back key go to the card and the game sees none of them.
class AdvertOverlay {
public:
    /// The service to hand to the game.
    Platform::HouseAdvertService& service() { return _service; }
    const Platform::HouseAdvertService& service() const { return _service; }

    /// Starts over with `settings` (the design data's); nothing shows, nothing is ready before its delay.
    void configure(const Platform::HouseAdvertService::Settings& settings) {
        _service = Platform::HouseAdvertService(settings);
    }

    /// After each engine step of `app`: moves the adverts' time on by `seconds` and lays them out for the
    /// scene part of the frame as its camera sees it. When a card has come up since the last call, every
    /// finger the game holds is cancelled through `router` (a drag must not go on under the card).
    void step(float seconds, Engine::Application& app, Render::PixelRect scene, PointerRouter& router);

    /// Seconds of game time from the last step until the adverts change by time alone (see
    /// HouseAdvertService::secondsUntilDue).
    double secondsUntilDue() const { return _service.secondsUntilDue(); }
    /// Whether the pointer and the back key belong to a card now.
    bool holdsInput() const { return _service.isCardShown(); }
    /// A press or release at `scenePixels`; true when a card took it (do not pass it to the game).
    bool pointer(bool down, Engine::Vector2 scenePixels) { return _service.handlePointer(scenePixels, down); }
    /// The back key; true when a card took it.
    bool backKey() { return _service.handleBackKey(); }

    /// What the renderer draws for the adverts now. The banner shows on the game's screen only: the
    /// menu keeps its bottom edge for its toast (the banner stays asked for, and returns with the game).
    Render::AdvertPicture picture() const;

private:
    Platform::HouseAdvertService _service;
    bool _cardWasShown = false;
    bool _onGameScreen = false;
};

}  // namespace Session
