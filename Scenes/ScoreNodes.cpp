// Builds the game scene's score nodes.
#include "Scenes/ScoreNodes.h"

#include <cstdint>

#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/ParticleEmitter.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Save/PlayerOptions.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/NodeKit.h"
#include "Scenes/PayoffEffects.h"
#include "Score/ScoreController.h"
#include "Score/ScoreTextsController.h"
#include "UI/ScroolBarController.h"

namespace Scenes {

namespace {

// Sizes and motion of the top panel and the floating texts (looks, not rules of the game).
constexpr float kScoreFontSize = 0.62f;
constexpr float kBestScoreFontSize = 0.3f;
constexpr float kBestCaptionFontSize = 0.22f;
// The best score's number starts just right of the centre; its caption ends just left of it.
constexpr Engine::Vector3 kBestCaptionOffset{-0.22f, 0.0f, 0.0f};
constexpr float kPointsFontSize = 0.48f;
constexpr float kComboFontSize = 0.26f;
// One line a text: the combo ends left of the axis, the points begin right of it, so a text is no
// taller than the stacking step and stacked texts never overlap.
constexpr Engine::Vector3 kComboOffset{-0.12f, 0.0f, 0.0f};
constexpr Engine::Vector3 kPointsOffset{0.0f, 0.0f, 0.0f};
// A dark rim and shadow (the text rim's colour), so the texts read over a die of any colour as over
// the background.
constexpr float kTextRimWidth = 0.12f;
// "Play": a pop from small with an overshoot while it rises, a hold, then a fade as it drifts higher.
constexpr float kTextPopFrom = 0.35f;
constexpr float kTextPopTime = 0.3f;
constexpr float kTextRise = 0.15f;
constexpr float kTextFadeAt = 1.5f;
constexpr float kTextFadeTime = 0.6f;
constexpr float kTextDrift = 0.1f;
// The floating texts keep this far below the score's digits.
constexpr float kScoreClearance = 0.05f;
constexpr float kConfettiZ = -6.0f;
constexpr float kFlashZ = -5.5f;
const char* const kBestCaption = "BEST";
const char* const kNewBestCaption = "NEW BEST";

// The confetti node is switched on and off by the score; switching it on starts a fresh burst (none
// with reduced motion) and turns the best score's caption into "NEW BEST" for as long as it falls.
class ConfettiBurst : public Engine::Component {
public:
    ConfettiBurst(Engine::NodeRef caption, Engine::Color newBestColor)
        : _caption(caption), _newBestColor(newBestColor) {}

    void onEnable() override {
        auto* emitter = getComponent<Engine::ParticleEmitter>();
        if (emitter != nullptr && !Save::PlayerOptions::Current().reduceMotion) emitter->play(++_bursts);
        if (Engine::Node* caption = _caption.get()) {
            if (auto* label = caption->getComponent<Engine::TextLabel>()) {
                _restColor = label->color();
                label->setText(kNewBestCaption);
                label->setColor(_newBestColor);
            }
            caption->setLocalScale(0.6f);
            Engine::Tween::scale(caption->ref(), 1.0f, 0.35f).ease(Engine::Ease::OutBack).target(caption->ref());
        }
    }
    void onDisable() override {
        if (auto* emitter = getComponent<Engine::ParticleEmitter>()) emitter->stop();
        if (Engine::Node* caption = _caption.get())
            if (auto* label = caption->getComponent<Engine::TextLabel>()) {
                label->setText(kBestCaption);
                label->setColor(_restColor);
            }
    }

private:
    Engine::NodeRef _caption;
    Engine::Color _newBestColor;
    Engine::Color _restColor;
    std::uint32_t _bursts = 0;
};

// A floating label's "Play": it pops in while it rises, holds, then fades out within the text's life
// while it drifts a little higher. Texts shown a moment apart move alike, so they stay a stacking step apart.
void DefineRise(Engine::Node& label, Engine::Vector3 base, Engine::Color color) {
    label.addComponent<Engine::Animator>().define(
        Score::ScoreTextsController::PLAYTRIGGER, [base, color](Engine::Node& n) {
            const Engine::NodeRef ref = n.ref();
            n.setLocalPosition(base);
            n.setLocalScale(kTextPopFrom);
            auto* text = n.getComponent<Engine::TextLabel>();
            if (text != nullptr) text->setColor(color);
            auto getter = [ref, color] {
                const Engine::Node* node = ref.get();
                const auto* t = node ? node->getComponent<Engine::TextLabel>() : nullptr;
                return t ? t->color() : color;
            };
            auto setter = [ref](Engine::Color c) {
                if (Engine::Node* node = ref.get())
                    if (auto* t = node->getComponent<Engine::TextLabel>()) t->setColor(c);
            };
            // With less motion the text is simply there, and fades where it stands.
            const bool still = Save::PlayerOptions::Current().reduceMotion;
            if (still) n.setLocalScale(1.0f);
            const Engine::Vector3 risen = base + Engine::Vector3{0.0f, still ? 0.0f : kTextRise, 0.0f};
            const Engine::Vector3 drifted = risen + Engine::Vector3{0.0f, still ? 0.0f : kTextDrift, 0.0f};
            Engine::Tween sequence = Engine::Tween::sequence(ref);
            sequence.append(Engine::Tween::scale(ref, 1.0f, kTextPopTime).ease(Engine::Ease::OutBack));
            sequence.join(Engine::Tween::moveLocal(ref, risen, kTextPopTime).ease(Engine::Ease::OutCubic));
            sequence.insert(kTextFadeAt,
                            Engine::Tween::to(getter, setter, color.withAlpha(0.0f), kTextFadeTime).target(ref));
            sequence.insert(kTextFadeAt, Engine::Tween::moveLocal(ref, drifted, kTextFadeTime));
            return sequence;
        });
}

Engine::TextLabel& OutlinedLabel(Engine::Node& node, float size, Engine::Color color, Engine::Color rim,
                                 Engine::TextAlignment alignment) {
    auto& label = node.addComponent<Engine::TextLabel>("", size, color);
    label.setAlignment(alignment);
    label.setOutline(rim, kTextRimWidth);
    return label;
}

void FillScoreTextTemplate(Engine::NodeTemplate& tpl, const GameDesign& design) {
    const Engine::Color comboColor = design.interfaceColors.highlight;
    const Engine::Color pointsColor = design.interfaceColors.text;
    const Engine::Color rim = design.interfaceColors.textRim;
    tpl = Engine::NodeTemplate{};
    tpl.name = "ScoreText";
    tpl.position = design.layout.scoreTextPosition;
    tpl.build = [comboColor, pointsColor, rim](Engine::Node& node) {
        // Child 0 is the combo label, child 1 the points label.
        Engine::Node& combo = node.app().createNode("Combo", node.ref());
        combo.setLocalPosition(kComboOffset);
        OutlinedLabel(combo, kComboFontSize, comboColor, rim, Engine::TextAlignment::Right);
        DefineRise(combo, kComboOffset, comboColor);
        Engine::Node& points = node.app().createNode("Points", node.ref());
        points.setLocalPosition(kPointsOffset);
        OutlinedLabel(points, kPointsFontSize, pointsColor, rim, Engine::TextAlignment::Left);
        DefineRise(points, kPointsOffset, pointsColor);
    };
}

// The top panel's score, best score and the best score's caption.
struct TopPanel {
    Engine::NodeRef score, best, bestCaption;
};

TopPanel BuildTopPanel(Engine::Scene& scene, const GameDesign& design) {
    const LayoutDesign& l = design.layout;
    const InterfaceColors& colors = design.interfaceColors;
    TopPanel panel;
    panel.score =
        Label(scene, ScoreTextNodeName, {}, l.scoreLabelPosition, "0", kScoreFontSize, colors.text).node().ref();
    Engine::TextLabel& best =
        Label(scene, BestScoreTextNodeName, {}, l.bestScoreLabelPosition, "0", kBestScoreFontSize, colors.highlight);
    best.setAlignment(Engine::TextAlignment::Left);
    panel.best = best.node().ref();
    Engine::TextLabel& caption =
        Label(scene, BestScoreCaptionNodeName, {}, l.bestScoreLabelPosition + kBestCaptionOffset, kBestCaption,
              kBestCaptionFontSize, colors.caption);
    caption.setAlignment(Engine::TextAlignment::Right);
    panel.bestCaption = caption.node().ref();
    return panel;
}

// The confetti of a new best score falls from just above the top edge across the whole width.
Engine::Node& BuildConfetti(Engine::Scene& scene, const GameDesign& design, Engine::NodeRef bestCaption) {
    const LayoutDesign& l = design.layout;
    const float top = l.cameraPosition.y + l.orthographicSize;
    Engine::Node& confetti = Child(scene, ConfettiNodeName, {}, {l.cameraPosition.x, top + 0.5f, kConfettiZ});
    auto& emitter = confetti.addComponent<Engine::ParticleEmitter>();
    emitter.setDuration(Score::ScoreController::CONFETTITIME - 1.0f);
    emitter.setRate(70.0f);
    emitter.setLifetime(3.0f);
    emitter.setArea({l.orthographicSize * 1.2f, 0.5f});
    emitter.setVelocity({0.0f, -3.0f});
    emitter.setSpread({1.5f, 1.2f});
    emitter.setGravity({0.0f, -2.5f});
    emitter.setSize(0.18f);
    emitter.setColors({design.dice.colors.begin(), design.dice.colors.end()});
    confetti.addComponent<ConfettiBurst>(bestCaption, design.interfaceColors.highlight);
    confetti.setActive(false);
    return confetti;
}

// A screen-wide sheet over the board and under the panels, clear until an explosion.
void BuildPayoffFlash(Engine::Scene& scene, const GameDesign& design) {
    const LayoutDesign& l = design.layout;
    Engine::Node& flash = Child(scene, PayoffFlashNodeName, {}, {l.cameraPosition.x, l.cameraPosition.y, kFlashZ});
    const Engine::Color color = design.interfaceColors.flash;
    Shape(flash, Engine::ShapeKind::Custom, {40.0f, 40.0f}, color.withAlpha(0.0f), "backdrop");
    PayoffEffects::Design d;
    d.payoff = design.effects.payoff;
    d.flash = flash.ref();
    d.flashColor = color;
    d.cameraAtRest = l.cameraPosition;
    flash.addComponent<PayoffEffects>(d);
}

}  // namespace

void BuildScoreNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, Engine::NodeRef progressBar,
                     Engine::NodeRef progressBarMiddle) {
    const TopPanel panel = BuildTopPanel(scene, design);
    Engine::Node& confetti = BuildConfetti(scene, design, panel.bestCaption);
    FillScoreTextTemplate(assets.scoreTextTemplate, design);
    BuildPayoffFlash(scene, design);

    // Both the game and the tutorial score, so these live outside either manager's node.
    Engine::Node& score = scene.createNode(ScoreNodeName);
    Score::ScoreController::Design scoring;
    scoring._topPanelbestScoreText = panel.best;
    scoring._topPanelScoreText = panel.score;
    scoring._confetti = confetti.ref();
    scoring._scoreData = &assets.scoreData;
    scoring._confettiSpawnCount = &assets.confettiSpawnCount;
    score.addComponent<Score::ScoreController>(scoring);
    Score::ScoreTextsController::Design texts;
    texts._scoreTexts = &assets.scoreTextTemplate;
    texts._growthPerDoubling = design.effects.payoff.growthPerDoubling;
    texts._maxGrowth = design.effects.payoff.maxGrowth;
    texts._ceiling = design.layout.scoreLabelPosition.y - kScoreFontSize * 0.5f - kScoreClearance;
    // The points label is the taller one: at its highest it has risen and drifted, and its rim reaches past it.
    texts._reach = kTextRise + kTextDrift + kPointsFontSize * (0.5f + kTextRimWidth);
    score.addComponent<Score::ScoreTextsController>(texts);
    if (Engine::Node* bar = progressBar.get()) {
        UI::ScroolBarController::Design d;
        d._amount = &assets.scroolBarAmount;
        d._middleTr = progressBarMiddle;
        bar->addComponent<UI::ScroolBarController>(d);
    }
}

}  // namespace Scenes
