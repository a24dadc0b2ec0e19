// The menu: shows the stored best score, records itself as the last scene, opens the game from its play button.
#include "UI/MenuController.h"

#include <string>

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Engine/TextLabel.h"
#include "Save/SaveSystem.h"

namespace UI {

void MenuController::start() {
    if (_bestScoreText != nullptr) _bestScoreText->setText(std::to_string(Save::SaveSystem::LoadBestScore()));
    Save::SaveSystem::SaveActiveScene(app().scenes().activeSceneIndex());
}

void MenuController::ClickPlayButton() { app().scenes().loadScene("GameScene"); }

}  // namespace UI
