// The floating score texts.
#include "Score/ScoreTextsController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Dice/DiceCollectController.h"
#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/NodeTemplate.h"
#include "Engine/TextLabel.h"

namespace Score {

namespace {
constexpr int kComboChild = 0;
constexpr int kPointsChild = 1;

// A node without a text label or an animator is passed over, so a template that has only one of
// the two still works.
void Show(Engine::Node& label, std::string text) {
    if (auto* textLabel = label.getComponent<Engine::TextLabel>()) textLabel->setText(std::move(text));
    if (auto* animator = label.getComponent<Engine::Animator>())
        animator->setTrigger(ScoreTextsController::PLAYTRIGGER);
}
}  // namespace

ScoreTextsController::ScoreTextsController(Design design)
    : _scoreTexts(design._scoreTexts), _growthPerDoubling(design._growthPerDoubling), _maxGrowth(design._maxGrowth) {}

// The template's own place is the base of the stack; `ShowScoreTextHandle` raises `_position` from
// there and `DeSpawnScoreText` lowers it again.
void ScoreTextsController::start() { _position = _scoreTexts->position; }

void ScoreTextsController::onEnable() {
    subscribe(Dice::DiceCollectController::ScoreIncreased, this, &ScoreTextsController::ShowScoreTextHandle);
}

void ScoreTextsController::ShowScoreTextHandle(int amount, int multiplier) {
    const Engine::NodeRef tr = app().pools().pool(POOLNAME).spawn(*_scoreTexts, _position, _scoreTexts->rotation);
    // More than one child means that both child 0 and child 1 exist, so the two `child` calls
    // below need no check of their own.
    if (Engine::Node* text = tr.get(); text != nullptr && text->childCount() > kPointsChild) {
        // The floor of 1 keeps zero and negative multipliers out of the logarithm. A multiplier of
        // 8 gives 3 doublings, so a growth of 0.1 makes the text 1.3 times the template's size,
        // unless `_maxGrowth` is lower.
        const float doublings = std::log2(static_cast<float>(std::max(multiplier, 1)));
        // Worked out from the template's scale, not the node's, so that a reused text does not
        // grow further with each use.
        text->setLocalScale(std::min(_maxGrowth, 1.0f + _growthPerDoubling * doublings) * _scoreTexts->localScale.x);
        Show(*text->child(kPointsChild), "+" + std::to_string(amount * multiplier));
        Engine::Node& combo = *text->child(kComboChild);
        if (multiplier >= 2) {
            combo.setActive(true);
            Show(combo, "COMBO X" + std::to_string(multiplier));
        } else {
            // Hidden explicitly, because a pooled node may have shown a combo in an earlier use.
            combo.setActive(false);
        }
    }
    // Raised even when the labels could not be filled, since the routine started next takes the
    // same step off again.
    _position.y += STACKSTEP;
    startRoutine(DeSpawnScoreText(tr));
}

// `tr` is taken by value: the coroutine keeps its own reference over the wait, after the caller's
// has gone.
Engine::Routine ScoreTextsController::DeSpawnScoreText(Engine::NodeRef tr) {
    co_await Engine::Wait(LIFETIME);
    app().pools().pool(POOLNAME).despawn(tr);
    _position.y -= STACKSTEP;
}

}  // namespace Score
