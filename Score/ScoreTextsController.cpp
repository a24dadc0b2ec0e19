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
#include "Engine/Tween.h"

namespace Score {

namespace {
// Turns each score gain into a floating text stacked above those still alive. A gain first pushes
// out old texts until the new one fits under the ceiling, then spawns from the pool, joins the
// list and starts a timed removal. A text can thus leave in two ways, and its id tells the timer
// whether it is still there.
constexpr int kComboChild = 0;
constexpr int kPointsChild = 1;

void Show(Engine::Node& label, std::string text) {
    if (auto* textLabel = label.getComponent<Engine::TextLabel>()) textLabel->setText(std::move(text));
    if (auto* animator = label.getComponent<Engine::Animator>())
        animator->setTrigger(ScoreTextsController::PLAYTRIGGER);
}
}  // namespace

ScoreTextsController::ScoreTextsController(Design design)
    : _scoreTexts(design._scoreTexts), _growthPerDoubling(design._growthPerDoubling), _maxGrowth(design._maxGrowth),
      _ceiling(design._ceiling), _reach(design._reach) {}

void ScoreTextsController::start() { _base = _scoreTexts->position; }

Engine::Vector3 ScoreTextsController::PlaceOf(int step) const {
    return _base + Engine::Vector3{0.0f, STACKSTEP * static_cast<float>(step), 0.0f};
}

// Counts from the newest text, not from how many are alive: once the oldest of steps 0, 1, 2
// expires, the next text takes step 3, not 2, and overlaps none.
int ScoreTextsController::NextStep() const { return _alive.empty() ? 0 : _alive.back().step + 1; }

Engine::Vector3 ScoreTextsController::position() const { return PlaceOf(NextStep()); }

// Needs at least one text alive. Lowering the remaining steps also lowers the next free step,
// which is what lets the caller's loop end.
void ScoreTextsController::MakeRoom() {
    app().pools().pool(POOLNAME).despawn(_alive.front().tr);
    _alive.pop_front();
    for (Floating& text : _alive) {
        --text.step;
        Engine::Tween::move(text.tr, PlaceOf(text.step), MAKEROOMTIME).ease(Engine::Ease::OutCubic).target(text.tr);
    }
}

void ScoreTextsController::onEnable() {
    subscribe(Dice::DiceCollectController::ScoreIncreased, this, &ScoreTextsController::ShowScoreTextHandle);
}

void ScoreTextsController::ShowScoreTextHandle(int amount, int multiplier) {
    // A multiplier of 4 is two doublings, so 0.1 per doubling gives a growth of 1.2. The floor of
    // 1 keeps the logarithm defined and the text no smaller than the template.
    const float doublings = std::log2(static_cast<float>(std::max(multiplier, 1)));
    const float growth = std::min(_maxGrowth, 1.0f + _growthPerDoubling * doublings);
    // With no text left the loop stops, even if the new one passes the ceiling from the base.
    while (!_alive.empty() && PlaceOf(NextStep()).y + _reach * growth * _scoreTexts->localScale.y > _ceiling)
        MakeRoom();
    const int step = NextStep();
    const Engine::NodeRef tr = app().pools().pool(POOLNAME).spawn(*_scoreTexts, PlaceOf(step), _scoreTexts->rotation);
    if (Engine::Node* text = tr.get(); text != nullptr && text->childCount() > kPointsChild) {
        text->setLocalScale(growth * _scoreTexts->localScale.x);
        Show(*text->child(kPointsChild), "+" + std::to_string(amount * multiplier));
        Engine::Node& combo = *text->child(kComboChild);
        if (multiplier >= 2) {
            combo.setActive(true);
            Show(combo, "COMBO X" + std::to_string(multiplier));
        } else {
            // A pooled text may come back with its combo label still on from an earlier use.
            combo.setActive(false);
        }
    }
    _alive.push_back({tr, step, ++_lastId});
    // Passes the id rather than the node, since the pool may reuse that node for a newer text
    // before this timer ends.
    startRoutine(DeSpawnScoreText(_lastId));
}

void ScoreTextsController::DeSpawn(std::uint32_t id) {
    // A text that made room for a newer one has gone already.
    const auto it = std::find_if(_alive.begin(), _alive.end(), [id](const Floating& f) { return f.id == id; });
    if (it == _alive.end()) return;
    app().pools().pool(POOLNAME).despawn(it->tr);
    _alive.erase(it);
}

Engine::Routine ScoreTextsController::DeSpawnScoreText(std::uint32_t id) {
    co_await Engine::Wait(LIFETIME);
    DeSpawn(id);
}

}  // namespace Score
