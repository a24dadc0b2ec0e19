// Reads the lightning lines, the menu and the outward services as JSON for scenarios.
#include "Sim/EffectsProbe.h"

#include <cmath>

#include "Dice/LightninghEffectController.h"
#include "Engine/Application.h"
#include "Engine/CanvasGroup.h"
#include "Engine/LineRenderer.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/SceneManager.h"
#include "Engine/TextLabel.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Platform/LocalGameServices.h"
#include "Platform/StoredLocalNotifications.h"
#include "Scenes/MenuScenes.h"
#include "Scenes/SceneIndex.h"
#include "Sim/DumpKeys.h"
#include "UI/ToggleController.h"

namespace Sim {

namespace {

using nlohmann::json;

// Builds three independent JSON snapshots for the key table: the outward services, the menu and
// the lightning lines. Each function reads afresh from the frontend or application it is given and
// keeps nothing between calls. A label, reminder or menu that is not there comes out as null, so a
// scenario can tell it from an empty text, while missing lightning is an empty list. Positions and
// alphas pass through Rounded so that they compare equal to plain decimals.
json Point(Engine::Vector3 p) { return json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

const char* RepeatName(Platform::RepeatInterval repeat) {
    switch (repeat) {
        case Platform::RepeatInterval::NONE: return "NONE";
        case Platform::RepeatInterval::EVERY_MINUTE: return "EVERY_MINUTE";
        case Platform::RepeatInterval::EVERY_HOUR: return "EVERY_HOUR";
        case Platform::RepeatInterval::EVERY_DAY: return "EVERY_DAY";
        case Platform::RepeatInterval::EVERY_WEEK: return "EVERY_WEEK";
    }
    return "?";
}

// Looks at the node's own switch and its own canvas group only, so a fade or an inactive parent
// further up is not counted. Inactive gives 0 whatever the group says, and a node without a group
// counts as fully opaque.
json Alpha(Engine::NodeRef ref) {
    const Engine::Node* node = ref.get();
    if (node == nullptr || !node->activeSelf()) return 0.0;
    const auto* group = node->getComponent<Engine::CanvasGroup>();
    return group != nullptr ? Rounded(group->alpha()) : 1.0;
}

// Null when the node or its toggle is missing. Otherwise isOn and switching are given side by
// side, so a scenario can wait for switching to turn false before it checks the handle's place.
json Switch(Engine::Application& app, const char* name) {
    Engine::Node* node = app.find(name);
    if (node == nullptr) return nullptr;
    const auto* toggle = node->getComponent<UI::ToggleController>();
    if (toggle == nullptr) return nullptr;
    // The parts are searched from the switch's node and not from the application, because the
    // menu's three switches are all read by these same child names.
    const Engine::Node* handle = node->find("Handle");
    const Engine::Node* onIcon = node->find("OnIcon");
    const Engine::Node* offIcon = node->find("OffIcon");
    // A missing handle reads as x 0, the same as one resting at 0, whereas a missing icon reads as
    // null.
    return json{{"isOn", toggle->isOn},
                {"switching", toggle->isSwitching()},
                {"x", handle != nullptr ? Rounded(handle->localPosition().x) : 0.0},
                {"onAlpha", onIcon != nullptr ? Alpha(onIcon->ref()) : json(nullptr)},
                {"offAlpha", offIcon != nullptr ? Alpha(offIcon->ref()) : json(nullptr)}};
}

}  // namespace

json ServicesState(HeadlessFrontend& frontend) {
    json out;
    const Platform::ClipboardShareService& share = frontend.share();
    // The count decides and not the text, so null means that nothing has been shared yet, and a
    // share of an empty text still shows as a string.
    out["shared"] = share.sharedCount() > 0 ? json(share.lastText()) : json(nullptr);
    out["sharedCount"] = share.sharedCount();
    out["links"] = frontend.links().opened();
    Platform::LocalGameServices& services = frontend.gameServices();
    // The best score belongs to the leaderboard used last, so it may change when another
    // leaderboard is used.
    out["leaderboard"] = json{{"signedIn", services.isInitialized()},
                              {"shown", services.shownCount()},
                              {"best", services.bestScore(services.lastLeaderboardId())}};
    if (auto pending = frontend.notifications().pending()) {
        // Given relative to the frontend's clock, so an expectation needs no absolute time: due at
        // 5000 with the clock at 4100 gives 900, and the number shrinks as the clock runs on.
        out["reminder"] = json{{"dueIn", pending->dueAt - frontend.clockSeconds()},
                               {"repeat", RepeatName(pending->repeat)},
                               {"title", pending->content.title},
                               {"body", pending->content.body},
                               {"category", pending->content.categoryIdentifier},
                               {"smallIcon", pending->content.smallIcon},
                               {"largeIcon", pending->content.largeIcon}};
    } else {
        out["reminder"] = nullptr;
    }
    return out;
}

json MenuState(Engine::Application& app) {
    // Tested first, so that outside the menu the whole value is null and not an object full of
    // nulls.
    if (app.scenes().activeSceneIndex() != Scenes::MenuSceneIndex) return nullptr;
    json out;
    const Engine::Node* best = app.find(Scenes::MenuBestScoreNodeName);
    const auto* bestText = best != nullptr ? best->getComponent<Engine::TextLabel>() : nullptr;
    out["bestScoreText"] = bestText != nullptr ? json(bestText->text()) : json(nullptr);
    const Engine::Node* toast = app.find(Scenes::MenuToastNodeName);
    const auto* toastText = toast != nullptr ? toast->getComponentInChildren<Engine::TextLabel>() : nullptr;
    // The toast's text counts only while the toast is switched on; a hidden one reads as null even
    // if its label still holds the last message.
    out["toast"] =
        toast != nullptr && toast->activeSelf() && toastText != nullptr ? json(toastText->text()) : json(nullptr);
    const Engine::Node* board = app.find(Scenes::MenuLeaderboardPanelNodeName);
    const Engine::Node* boardBest = board != nullptr ? board->find("Best") : nullptr;
    const auto* boardText = boardBest != nullptr ? boardBest->getComponent<Engine::TextLabel>() : nullptr;
    // The same rule for the leaderboard: the text of its Best label doubles as the sign that the
    // panel is open, and null means closed or absent.
    out["leaderboard"] =
        board != nullptr && board->activeSelf() && boardText != nullptr ? json(boardText->text()) : json(nullptr);
    out["switches"] = json{{"music", Switch(app, Scenes::MenuMusicSwitchNodeName)},
                           {"sound", Switch(app, Scenes::MenuSoundSwitchNodeName)},
                           {"notify", Switch(app, Scenes::MenuNotifySwitchNodeName)}};
    return out;
}

json LightningState(Engine::Application& app) {
    json out = json::array();
    if (!app.pools().hasPool(Dice::LightninghEffectController::POOLNAME)) return out;
    for (const Engine::NodeRef& ref : app.pools().pool(Dice::LightninghEffectController::POOLNAME).spawned()) {
        const Engine::Node* line = ref.get();
        const auto* renderer = line != nullptr ? line->getComponent<Engine::LineRenderer>() : nullptr;
        // Lines without a renderer are skipped, so the lightning key, which is the size of this
        // list, counts only the lines that can be drawn.
        if (renderer == nullptr) continue;
        out.push_back(json::array({Point(renderer->startPosition()), Point(renderer->endPosition())}));
    }
    return out;
}

}  // namespace Sim
