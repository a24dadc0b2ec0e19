// The keys a scenario can read and a dump prints: one table of {key, getter, description}.
#include "Sim/DumpKeys.h"

#include <cmath>
#include <functional>

#include "Dice/DiceComponent.h"
#include "Engine/Application.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Platform/KeyValueStore.h"
#include "Scenes/GameAssets.h"
#include "Scenes/PanelNodes.h"
#include "Scenes/SceneSetup.h"
#include "Scenes/ScoreNodes.h"
#include "Scenes/TutorialNodes.h"
#include "Score/ScoreTextsController.h"
#include "Sim/EffectsProbe.h"
#include "Sim/GameProbe.h"
#include "Sim/ScenarioValues.h"
#include "UI/BonusCanvasController.h"

namespace Sim {

namespace {

using nlohmann::json;

// An absent group gives an empty array, not null, just like a group without children. The pairs
// follow child order and take in every child, so an index here matches the one in GroupValues only
// while each child carries a DiceComponent.
json GroupPositions(Engine::NodeRef group) {
    json positions = json::array();
    if (Engine::Node* node = group.get())
        for (Engine::Node* child : node->children())
            positions.push_back(json::array({Rounded(child->position().x), Rounded(child->position().y)}));
    return positions;
}

// Values come in child order. A child without a DiceComponent is skipped and leaves no gap, so the
// result can be shorter than the list of children.
json GroupValues(Engine::NodeRef group) {
    json values = json::array();
    if (Engine::Node* node = group.get()) {
        for (Engine::Node* child : node->children())
            if (auto* die = child->getComponent<Dice::DiceComponent>()) values.push_back(die->Id());
    }
    return values;
}

// The switch has no default, which lets a compiler warn when the enum gains a value that has no
// name here. Expectations compare against these strings, so renaming one changes what a scenario
// must write.
const char* PlaylistStateName(Platform::PlaylistState state) {
    switch (state) {
        case Platform::PlaylistState::STOPPED: return "STOPPED";
        case Platform::PlaylistState::PLAYING: return "PLAYING";
        case Platform::PlaylistState::PAUSED: return "PAUSED";
    }
    // Reached only by a value none of the cases names; the dump then still gets a string.
    return "?";
}

// Built like PlaylistStateName: one case per enumerator and a fallback after the switch, so the
// getter always has text to return.
const char* ShowingName(Platform::ScriptedAdvertService::Showing showing) {
    switch (showing) {
        case Platform::ScriptedAdvertService::Showing::NONE: return "NONE";
        case Platform::ScriptedAdvertService::Showing::INTERSTITIAL: return "INTERSTITIAL";
        case Platform::ScriptedAdvertService::Showing::REWARDED: return "REWARDED";
    }
    return "?";
}

// Turns the value matrix into nested arrays, row first, so the value at row 1, column 2 is found
// at [1][2]. Zeros are kept, because dropping them would shift the columns after them.
json Board(const ProbeRead& r) {
    const Dice::IntGridPtr& grid = r.assets().diceMatrixInt.Matrix();
    // With no matrix the key reads as null, which an expectation can tell apart from a board full
    // of zeros.
    if (!grid) return nullptr;
    json rows = json::array();
    for (int row = 0; row < grid->rows(); ++row) {
        json values = json::array();
        for (int col = 0; col < grid->cols(); ++col) values.push_back(grid->at(row, col));
        rows.push_back(values);
    }
    return rows;
}

// Every stored key; a stored record is JSON text, and showing it as a value lets expectations reach
// its fields.
json Store(const ProbeRead& r) {
    // Starting from an object rather than a default json value makes an empty store read as {} and
    // not as null.
    json store = json::object();
    for (const Platform::StoredEntry& entry : r.frontend.store().entries()) {
        // The alternatives are tried by exact type, so an int is never taken for a bool. Whatever
        // is neither int nor bool must be a string: std::get throws std::bad_variant_access
        // otherwise, so a further stored type needs its own branch before the last one.
        if (const int* i = std::get_if<int>(&entry.value)) {
            store[entry.key] = *i;
        } else if (const bool* b = std::get_if<bool>(&entry.value)) {
            store[entry.key] = *b;
        } else {
            // The third argument of json::parse turns exceptions off, so malformed text comes back
            // as a discarded value, the same mark that is set by hand for text nested too deep.
            // Both cases then share one fallback.
            const std::string& text = std::get<std::string>(entry.value);
            // Nested too deep to walk safely, it shows as the text it is.
            json parsed =
                NestsWithin(text, kDeepestNesting) ? json::parse(text, nullptr, false) : json(json::value_t::discarded);
            // Any text that parses is shown as its JSON value, not only records: a stored string
            // 12 becomes the number 12, while a plain word such as abc does not parse and stays a
            // string.
            store[entry.key] = parsed.is_discarded() ? json(text) : parsed;
        }
    }
    return store;
}

// The cells whose sprite shows the hint tint (`hint`) or whose collider is open (not `hint`).
json Cells(const ProbeRead& r, bool hint) {
    // One walk serves both the hint and openCells keys. Results come row by row and, within a row,
    // by column, so a list of expected cells has to be written in that order.
    json out = json::array();
    const Engine::Color active = r.assets().cellSettings.ActiveHintColor();
    const auto& cells = r.cells();
    for (size_t row = 0; row < cells.size(); ++row) {
        for (size_t col = 0; col < cells[row].size(); ++col) {
            Engine::Node* cell = cells[row][col].get();
            // A cell whose node is gone is left out. The indices come from the loops and not from
            // the output's length, so the cells after it keep their true row and column.
            if (cell == nullptr) continue;
            bool hit = false;
            if (hint) {
                auto* sprite = cell->getComponent<Engine::Sprite>();
                // The tint is compared with a small tolerance because colour channels are floats,
                // and an exact comparison could miss a tint that differs only by rounding. A cell
                // without a sprite counts as not tinted.
                hit = sprite != nullptr && Engine::approximately(sprite->tint(), active, 1e-4f);
            } else {
                auto* collider = cell->getComponent<Engine::Collider2D>();
                // Both the collider's own switch and its node's activity count, so a collider on
                // an inactive cell reads as closed even if the component itself is enabled.
                hit = collider != nullptr && collider->isActiveAndEnabled();
            }
            if (hit) out.push_back(json::array({static_cast<int>(row), static_cast<int>(col)}));
        }
    }
    return out;
}

// Dice taken from the pool that are neither on the board, in a group, nor flying anywhere.
json StrayDice(const ProbeRead& r) {
    // Each spawned die is excused by the first reason that holds: a board cell, a parent group or
    // a running tween. With 9 dice spawned, 5 on the board, 2 in the current group and 1 being
    // tweened, the result is 1.
    Engine::Application& app = r.app();
    Scenes::GameAssets& assets = r.assets();
    int stray = 0;
    // Without the pool there are no dice to account for, so the count is 0 and not null.
    if (!app.pools().hasPool("DicePool")) return stray;
    const Dice::IntGridPtr& grid = assets.diceMatrixInt.Matrix();
    // Either pointer is null when that group does not exist, which the parent test in the loop has
    // to allow for.
    Engine::Node* current = assets.diceData.CurrentDiceGroup().get();
    Engine::Node* next = assets.diceData.NextDiceGroup().get();
    for (const Engine::NodeRef& ref : app.pools().pool("DicePool").spawned()) {
        Engine::Node* die = ref.get();
        if (die == nullptr) continue;
        // A die is on the board only if some cell has a non-zero value and the node matrix refers
        // to this very die there. A reference left in a cell whose value is 0 does not count. The
        // loops end at the first match, and a missing grid leaves this false.
        bool onBoard = false;
        for (int row = 0; grid && row < grid->rows() && !onBoard; ++row)
            for (int col = 0; col < grid->cols() && !onBoard; ++col)
                onBoard = grid->at(row, col) != 0 && assets.diceMatrixTr.GetDice(Dice::Index(row, col)) == ref;
        // The null test on the parent matters: without it, a die with no parent would equal a
        // missing group's null pointer and pass as being in a group.
        const bool inGroup = die->parent() != nullptr && (die->parent() == current || die->parent() == next);
        // Any tween on the die excuses it, whatever it animates, so a die leaving the board or a
        // group is not reported in the middle of its move.
        if (!onBoard && !inGroup && app.tweens().countOf(*die) == 0) ++stray;
    }
    return stray;
}

// Null stands for a missing node or one without a label. Visibility is not tested, so a hidden
// label still gives its text; ShownLabels is the reader that leaves hidden ones out.
json LabelText(const ProbeRead& r, const char* name) {
    const Engine::Node* node = r.app().find(name);
    const auto* label = node ? node->getComponent<Engine::TextLabel>() : nullptr;
    if (label == nullptr) return nullptr;
    return label->text();
}

// What the exchange, game-over and pause panels show.
json Panels(const ProbeRead& r) {
    const Engine::Scene& scene = r.app().scene();
    // A node that is not in the scene reads as false, the same as one that is hidden, so these
    // entries cannot tell the two apart. Activity is judged through the whole hierarchy, so a
    // panel under an inactive parent is not shown.
    auto shown = [&scene](const char* name) {
        const Engine::Node* node = scene.find(name);
        return node != nullptr && node->isActiveInHierarchy();
    };
    // Unlike the shown entries, a missing label gives null here. The text is read even while its
    // panel is hidden, so an expectation on it should also check that the panel is shown.
    auto text = [&scene](const char* name) -> json {
        const Engine::Node* node = scene.find(name);
        const auto* label = node != nullptr ? node->getComponent<Engine::TextLabel>() : nullptr;
        return label != nullptr ? json(label->text()) : json(nullptr);
    };
    json out = json::object();
    out["change"] = shown(Scenes::ChangePanelNodeName);
    out["changeOverlay"] = shown(Scenes::ChangeOverlayNodeName);
    out["marker"] = shown(Scenes::ChangeSelectMarkerNodeName);
    // The entry is absent, not null, when the marker does not exist. The position is local, so it
    // is relative to the marker's parent, and it is given even while the marker is hidden.
    if (const Engine::Node* marker = scene.find(Scenes::ChangeSelectMarkerNodeName))
        out["markerAt"] = json::array({Rounded(marker->localPosition().x), Rounded(marker->localPosition().y)});
    out["countBadge"] = shown(Scenes::ChangeCountAreaNodeName);
    out["countText"] = text(Scenes::ChangeCountTextNodeName);
    out["adsBadge"] = shown(Scenes::ChangeAdsIconNodeName);
    // Only the alpha of the tint is reported, and the entry is left out when the button or its
    // sprite is missing.
    if (const Engine::Node* icon = r.nodes().changeButton.get())
        if (const auto* sprite = icon->getComponent<Engine::Sprite>()) out["changeTint"] = Rounded(sprite->tint().a);
    out["gameOverBackdrop"] = shown(Scenes::GameOverBackdropNodeName);
    out["gameOver"] = shown(Scenes::GameOverPanelNodeName);
    out["score"] = text(Scenes::GameOverScoreTextNodeName);
    out["bestScore"] = text(Scenes::GameOverBestScoreTextNodeName);
    out["pause"] = shown(Scenes::PausePanelNodeName);
    return out;
}

// The pointing hand: shown or not, where it is, and its uniform scale.
json Hand(const ProbeRead& r) {
    const Engine::Node* hand = r.app().find(Scenes::TutorialHandNodeName);
    // Null means that the node does not exist. A hand that exists but is hidden still gives its
    // position and scale, with shown set to false.
    if (hand == nullptr) return nullptr;
    // The x scale stands for all axes, which holds only as long as the hand is scaled uniformly.
    return json{{"shown", hand->isActiveInHierarchy()},
                {"x", Rounded(hand->position().x)},
                {"y", Rounded(hand->position().y)},
                {"z", Rounded(hand->position().z)},
                {"scale", Rounded(hand->localScale().x)}};
}

// Each in-world button's scale: its "Down" and "Up" animations press and release it.
json Buttons(const ProbeRead& r) {
    json out = json::object();
    const Scenes::GameSceneNodes& nodes = r.nodes();
    const std::pair<const char*, Engine::NodeRef> buttons[] = {
        {"PAUSE", nodes.pauseButton}, {"BACK", nodes.backButton}, {"CHANGE", nodes.changeButton}};
    // A missing button leaves its name out of the object. Only the x scale is read, so a button
    // pressed to 0.9 on x reads as 0.9 whatever its y scale is.
    for (const auto& [name, ref] : buttons)
        if (Engine::Node* button = ref.get()) out[name] = Rounded(button->localScale().x);
    return out;
}

// How opaque each in-world button is drawn: a control that cannot act now is dimmed.
json ButtonAlphas(const ProbeRead& r) {
    json out = json::object();
    const Scenes::GameSceneNodes& nodes = r.nodes();
    // This button is found by its node name while the other three come from the scene's node list,
    // so renaming the node drops GOTIT from the result.
    const Engine::Node* gotIt = r.app().find("GotItButton");
    const std::pair<const char*, const Engine::Node*> buttons[] = {{"PAUSE", nodes.pauseButton.get()},
                                                                   {"BACK", nodes.backButton.get()},
                                                                   {"CHANGE", nodes.changeButton.get()},
                                                                   {"GOTIT", gotIt}};
    // A name appears only if both the button and its sprite exist; an absent name therefore does
    // not mean an opacity of 0.
    for (const auto& [name, button] : buttons)
        if (button != nullptr)
            if (const auto* sprite = button->getComponent<Engine::Sprite>()) out[name] = Rounded(sprite->tint().a);
    return out;
}

json ScoreTexts(const ProbeRead& r) {
    json out = json::array();
    Engine::Application& app = r.app();
    if (!app.pools().hasPool("ScoreTextPool")) return out;
    for (const Engine::NodeRef& ref : app.pools().pool("ScoreTextPool").spawned()) {
        const Engine::Node* text = ref.get();
        // The labels are taken by place, child 0 for the combo and child 1 for the points, so a
        // text with fewer than two children is skipped before either is touched. Reordering those
        // children would swap the two texts.
        if (text == nullptr || text->childCount() < 2) continue;
        const auto* combo = text->child(0)->getComponent<Engine::TextLabel>();
        const auto* points = text->child(1)->getComponent<Engine::TextLabel>();
        json comboText = nullptr;
        // A combo label keeps its text while switched off, so its own active flag decides whether
        // the text or null is reported.
        if (combo != nullptr && text->child(0)->activeSelf()) comboText = combo->text();
        // The points come first although they are the second child, and the last number is the
        // text's position itself, where Floating gives the height gained.
        out.push_back(
            json::array({points ? json(points->text()) : json(nullptr), comboText, Rounded(text->position().y)}));
    }
    return out;
}

json Floating(const ProbeRead& r) {
    json out = json::array();
    Engine::Application& app = r.app();
    if (!app.pools().hasPool(Score::ScoreTextsController::POOLNAME)) return out;
    // Rises are measured from the template's height, so expectations do not depend on where the
    // texts start: with a base of 2.5, a text at 3.1 has a rise of 0.6.
    const float base = r.assets().scoreTextTemplate.position.y;
    for (const Engine::NodeRef& ref : app.pools().pool(Score::ScoreTextsController::POOLNAME).spawned()) {
        const Engine::Node* text = ref.get();
        // The same place rule as in ScoreTexts: both children must exist before child 0 and child
        // 1 are read.
        if (text == nullptr || text->childCount() < 2) continue;
        const Engine::Node* combo = text->child(0);
        const auto* comboLabel = combo->getComponent<Engine::TextLabel>();
        const auto* points = text->child(1)->getComponent<Engine::TextLabel>();
        out.push_back(
            json{{"points", points != nullptr ? json(points->text()) : json(nullptr)},
                 {"combo", comboLabel != nullptr && combo->activeSelf() ? json(comboLabel->text()) : json(nullptr)},
                 {"rise", Rounded(text->position().y - base)}});
    }
    return out;
}

// The text of every shown label by node name: active, enabled, not faded out by a canvas group above
// it nor by its own colour (as the renderer draws them). A name that several shown labels share (the floating texts'
// "Points", say) maps to their texts in scene order.
json ShownLabels(const Engine::Scene& scene) {
    json out = json::object();
    // A std::function is used because the lambda has to call itself. The alpha is passed by value,
    // so a canvas group dims its own subtree and leaves siblings untouched.
    std::function<void(const Engine::Node&, float)> visit = [&](const Engine::Node& node, float alpha) {
        if (!node.isActiveInHierarchy()) return;
        // Nested groups multiply: a group at 0.5 inside another at 0.5 passes 0.25 down to its
        // children.
        if (const auto* group = node.getComponent<Engine::CanvasGroup>()) alpha *= group->alpha();
        // Returning here skips the whole subtree, since no factor below can bring a zero back up.
        if (alpha <= 0.0f) return;
        const auto* label = node.getComponent<Engine::TextLabel>();
        if (label != nullptr && label->isActiveAndEnabled() && label->color().a > 0.0f) {
            // Indexing with a new name creates a null slot, and that null marks the first label of
            // this name, since a stored text is a string and never null.
            json& slot = out[node.name()];
            if (slot.is_null()) {
                slot = label->text();
            } else {
                // The second label of a name turns the single text into a list, and later ones are
                // appended: 9 alone stays a string, then 9 and 18 become a list of two. An
                // expectation must therefore allow for the type changing with the number of labels
                // shown.
                if (!slot.is_array()) slot = json::array({slot});
                slot.push_back(label->text());
            }
        }
        // A node is handled before its children and the children in their order, which is what
        // puts shared names in scene order.
        for (const Engine::Node* child : node.children()) visit(*child, alpha);
    };
    for (const Engine::Node* root : scene.roots()) visit(*root, 1.0f);
    return out;
}

using Read = const ProbeRead&;
// The second field of each row. A getter that goes through app(), assets() or nodes() needs this
// mark, as it uses them without asking whether a game runs.
constexpr bool kGame = true;  // null while no game runs
// Rows marked so read only from the frontend and the probe, never through the application, the
// assets or the scene nodes.
constexpr bool kAlways = false;

// To add a key: one row here (and its line in docs/scenarios.md's table, which a test holds to this one).
const DumpKey kKeys[] = {
    {"scene", kGame, [](Read r) -> json { return r.app().scenes().activeSceneIndex(); },
     "the active scene: 0 loading, 1 menu, 2 game"},
    {"gameState", kGame, [](Read r) -> json { return std::string(Game::StateName(r.assets().gameState.Stat)); },
     "the game's state by name"},
    {"diceState", kGame,
     [](Read r) -> json { return std::string(Dice::DiceStateName(r.assets().diceData.DiceStat())); },
     "the dice group's state by name"},
    {"rotation", kGame,
     [](Read r) -> json { return std::string(Dice::DiceRotationName(r.assets().rotateData.DiceRotation())); },
     "the double group's orientation by name"},
    {"board", kGame, Board, "the value grid, [row][col], 0 for an empty cell"},
    {"current", kGame, [](Read r) { return GroupValues(r.assets().diceData.CurrentDiceGroup()); },
     "the values of the current group's dice"},
    {"next", kGame, [](Read r) { return GroupValues(r.assets().diceData.NextDiceGroup()); },
     "the values of the next group's dice"},
    {"currentPositions", kGame, [](Read r) { return GroupPositions(r.assets().diceData.CurrentDiceGroup()); },
     "[x, y] of each die of the current group"},
    {"nextPositions", kGame, [](Read r) { return GroupPositions(r.assets().diceData.NextDiceGroup()); },
     "[x, y] of each die of the next group"},
    {"score", kGame, [](Read r) -> json { return r.assets().scoreData.Score; }, "the score"},
    {"bestScore", kGame, [](Read r) -> json { return r.assets().scoreData.BestScore; }, "the best score"},
    {"progress", kGame, [](Read r) -> json { return r.assets().scroolBarAmount.Value(); }, "the progress bar's amount"},
    {"changeCount", kGame, [](Read r) -> json { return r.assets().changeCount.Value(); }, "the exchanges at hand"},
    {"adsCount", kGame, [](Read r) -> json { return r.assets().adsCount.Value(); }, "the advert count"},
    {"groupAngle", kGame,
     [](Read r) -> json {
         // The group can be absent between turns or before the first deal, so the angle is null
         // then rather than 0, which is a real angle.
         Engine::Node* group = r.assets().diceData.CurrentDiceGroup().get();
         return group != nullptr ? json(Rounded(group->rotation().z)) : json(nullptr);
     },
     "the current group's angle in degrees"},
    {"arrow", kGame,
     [](Read r) -> json {
         Engine::Node* arrow = r.nodes().arrow.get();
         if (arrow == nullptr) return nullptr;
         // The angle is given even while the arrow is hidden, so a turn can be checked apart from
         // its visibility.
         return json{{"shown", arrow->isActiveInHierarchy()}, {"angle", Rounded(arrow->rotation().z)}};
     },
     "the double group's turn arrow: {\"shown\", \"angle\"}"},
    {"buttons", kGame, Buttons, "the scale of the PAUSE, BACK and CHANGE in-world buttons"},
    {"buttonAlpha", kGame, ButtonAlphas,
     "the opacity of the PAUSE, BACK, CHANGE and GOTIT buttons (dimmed: cannot act)"},
    {"hint", kGame, [](Read r) { return Cells(r, true); }, "the cells tinted as hints, [row, col] each"},
    {"openCells", kGame, [](Read r) { return Cells(r, false); }, "the cells whose collider is open, [row, col] each"},
    {"spawnedDice", kGame,
     [](Read r) -> json {
         Engine::Application& app = r.app();
         // A pool that does not exist yet counts as 0 dice, in line with strayDice.
         return app.pools().hasPool("DicePool") ? app.pools().pool("DicePool").spawnedCount() : 0;
     },
     "the dice taken from the pool"},
    {"strayDice", kGame, StrayDice, "the dice from the pool that are neither on the board, in a group, nor flying"},
    {"banner", kAlways, [](Read r) -> json { return r.frontend.adverts().isBannerShown(); },
     "whether the banner advert shows"},
    {"scoreText", kGame, [](Read r) { return LabelText(r, Scenes::ScoreTextNodeName); },
     "the top panel's score text (it counts up to the score)"},
    {"bestScoreText", kGame, [](Read r) { return LabelText(r, Scenes::BestScoreTextNodeName); },
     "the top panel's best score text"},
    {"arc", kGame,
     [](Read r) -> json {
         const Engine::Node* middle = r.nodes().progressBarMiddle.get();
         const auto* sprite = middle ? middle->getComponent<Engine::Sprite>() : nullptr;
         // The parameter is read from the sprite under its exact name, so it has to be spelled as
         // where it is set. A missing node or sprite gives null.
         return sprite != nullptr ? json(sprite->getInt("_Arc2")) : json(nullptr);
     },
     "the progress bar sprite's \"_Arc2\" parameter"},
    {"scoreTexts", kGame, ScoreTexts, "the floating score texts alive, oldest first: [points, combo or null, height]"},
    {"confetti", kGame,
     [](Read r) -> json {
         const Engine::Node* confetti = r.app().find(Scenes::ConfettiNodeName);
         // Only the node's own switch is read, so an inactive parent does not change the answer.
         return confetti != nullptr ? json(confetti->activeSelf()) : json(nullptr);
     },
     "whether the confetti is on"},
    {"advert", kAlways, [](Read r) -> json { return ShowingName(r.frontend.adverts().showing()); },
     "the advert card shown: NONE, INTERSTITIAL or REWARDED"},
    {"interstitialShown", kAlways, [](Read r) -> json { return r.frontend.adverts().interstitialShowCount(); },
     "how many interstitial adverts were shown"},
    {"rewardedShown", kAlways, [](Read r) -> json { return r.frontend.adverts().rewardedShowCount(); },
     "how many rewarded adverts were shown"},
    {"music", kAlways, [](Read r) -> json { return PlaylistStateName(r.frontend.audio().playlistState()); },
     "the playlist: STOPPED, PLAYING or PAUSED"},
    {"time", kAlways, [](Read r) -> json { return std::round(r.frontend.gameSeconds() * 10000.0) / 10000.0; },
     "game seconds since the first start"},
    {"frame", kAlways, [](Read r) -> json { return r.frontend.frames(); }, "frames since the first start"},
    {"store", kAlways, Store, "every stored key and its value (a stored record as its JSON)"},
    {"sounds", kAlways, [](Read r) { return r.probe.record(GameProbe::Record::SOUNDS, r.consume); },
     "record: the sound groups played"},
    {"events", kAlways, [](Read r) { return r.probe.record(GameProbe::Record::EVENTS, r.consume); },
     "record: the channels raised, as \"Owner.Channel\""},
    {"eventArgs", kAlways, [](Read r) { return r.probe.record(GameProbe::Record::EVENT_ARGS, r.consume); },
     "record: the arguments of the channels that carry game facts, e.g. "
     "`[\"DiceCollectController.ScoreIncreased\", 9, 1]`"},
    {"log", kAlways, [](Read r) { return r.probe.record(GameProbe::Record::LOG, r.consume); }, "record: the log lines"},
    {"panels", kGame, Panels,
     "which panels are shown (`change`, `gameOverBackdrop`, `gameOver`, `pause`) and what the game-over panel's "
     "labels say"},
    {"maskIndex", kGame, [](Read r) -> json { return r.assets().maskIndex.Value(); },
     "the index of the tutorial's mask"},
    {"demoMode", kGame, [](Read r) -> json { return r.assets().demoMode.Value; }, "whether the tutorial's mode is on"},
    {"tutorial", kGame,
     [](Read r) -> json {
         const Engine::NodeRef& demo = r.nodes().demoMode;
         // The reference is tested first, so a destroyed node gives false and is not dereferenced.
         return demo && demo->isActiveInHierarchy();
     },
     "whether the guided first game's node is alive and active"},
    {"hand", kGame, Hand, "the pointing hand: {\"shown\", \"x\", \"y\", \"z\", \"scale\"}"},
    {"quitRequested", kGame, [](Read r) -> json { return r.app().isQuitRequested(); },
     "whether the game has asked the application to end (the menu's quit)"},
    {"services", kAlways, [](Read r) { return ServicesState(r.frontend); },
     "the outward services: the last share, the links opened, the leaderboard and the reminder"},
    {"menu", kGame, [](Read r) { return MenuState(r.app()); },
     "the menu as shown (best score text, toast, leaderboard overlay, switches); null outside the menu"},
    {"lightning", kGame, [](Read r) -> json { return LightningState(r.app()).size(); },
     "the number of lightning lines alive"},
    {"lightningLines", kGame, [](Read r) { return LightningState(r.app()); },
     "the lightning lines alive, oldest first: [start, end] points"},
    {"labels", kGame, [](Read r) { return ShownLabels(r.app().scene()); },
     "the text of every shown label by node name, e.g. `labels.TopPanelScoreText`, `labels.ChangeCountText`; a name "
     "shared by several shown labels gives their texts as a list"},
    {"floating", kGame, Floating,
     "the floating score texts alive, oldest first, each {\"points\", \"combo\" (null when hidden), \"rise\" (height "
     "above the first text's place)}"},
    {"panel", kGame,
     [](Read r) -> json {
         const Engine::Node* panel = r.app().scene().find(Scenes::ChangePanelNodeName);
         // This agrees with the change entry of panels, since both look up the same node and test
         // the same activity; a missing panel reads as closed.
         return panel != nullptr && panel->isActiveInHierarchy();
     },
     "whether the exchange panel is open"},
    {"changeButton", kGame,
     [](Read r) -> json {
         const Engine::Node* owner = r.nodes().gameMode.get();
         const auto* bonus = owner != nullptr ? owner->getComponent<UI::BonusCanvasController>() : nullptr;
         // The component must exist and be active and enabled before it is asked, so a disabled
         // controller gives false whatever its own rule would answer.
         return bonus != nullptr && bonus->isActiveAndEnabled() && bonus->IsChangeButtonUsableNow();
     },
     "whether a release over the exchange button would act now: in play, an exchange or advert at hand, the group "
     "resting"},
};

}  // namespace

// Widening to double comes before the scaling, so the float noise is rounded away: 0.1f widens to
// about 0.1000000015, scales to about 1000.000015, rounds to 1000 and returns as 0.1. Without
// this, dumps would print the noise and exact comparisons with written decimals would fail.
double Rounded(float value) { return std::round(static_cast<double>(value) * 10000.0) / 10000.0; }

// These accessors ask the frontend at each call and keep nothing, so a getter reads whatever the
// frontend holds at that moment.
Engine::Application& ProbeRead::app() const { return frontend.app(); }
Scenes::GameAssets& ProbeRead::assets() const { return frontend.assets(); }
const Scenes::GameSceneNodes& ProbeRead::nodes() const { return frontend.scenes().gameNodes(); }
const std::vector<std::vector<Engine::NodeRef>>& ProbeRead::cells() const { return frontend.scenes().cells(); }

// The span views the static table, so it stays valid for the whole run, and its order is the order
// of the rows.
std::span<const DumpKey> DumpKeys() { return kKeys; }

// Only the part before the first dot picks the row: labels.TopPanelScoreText finds labels. Without
// a dot, find returns npos and the whole path is the name. The rest of the path is not checked
// here.
const DumpKey* FindDumpKey(std::string_view path) {
    const std::string_view head = path.substr(0, path.find('.'));
    // The match is exact and case-sensitive and the first row wins, so a second row with the same
    // name would never be found.
    for (const DumpKey& key : kKeys)
        if (key.key == head) return &key;
    // Null tells the caller that no row has this name; a found pointer leads into the static table
    // and must not be freed.
    return nullptr;
}

}  // namespace Sim
