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
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Score/ScoreController.h"
#include "Score/ScoreTextsController.h"
#include "UI/ScroolBarController.h"

namespace Scenes {

namespace {

// Sizes and motion of the top panel and the floating texts (looks, not rules of the game).
constexpr float kScoreFontSize = 0.62f;
constexpr float kBestScoreFontSize = 0.3f;
constexpr float kPointsFontSize = 0.34f;
constexpr float kComboFontSize = 0.2f;
// A text with its combo line is about as tall as the stacking step, so stacked texts do not overlap.
constexpr Engine::Vector3 kComboOffset{0.0f, -0.3f, 0.0f};
constexpr float kTextRise = 0.15f;
constexpr float kTextGrowFrom = 0.6f;
constexpr float kTextGrowTime = 0.25f;
constexpr float kTextFadeAt = 1.9f;
constexpr float kTextFadeTime = 1.0f;
constexpr float kConfettiZ = -6.0f;

// The confetti node is switched on and off by the score; switching it on starts a fresh burst.
class ConfettiBurst : public Engine::Component {
public:
    void onEnable() override {
        if (auto* emitter = getComponent<Engine::ParticleEmitter>()) emitter->play(++_bursts);
    }
    void onDisable() override {
        if (auto* emitter = getComponent<Engine::ParticleEmitter>()) emitter->stop();
    }

private:
    std::uint32_t _bursts = 0;
};

// A floating label's "Play": it grows in while it rises a little, then fades out within the text's life.
// The rise is over at once, so texts shown a moment apart still end up exactly one stacking step apart.
void DefineRise(Engine::Node& label, Engine::Vector3 base, Engine::Color color) {
    label.addComponent<Engine::Animator>().define(Score::ScoreTextsController::PLAYTRIGGER,
                                                  [base, color](Engine::Node& n) {
        const Engine::NodeRef ref = n.ref();
        n.setLocalPosition(base);
        n.setLocalScale(kTextGrowFrom);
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
        Engine::Tween sequence = Engine::Tween::sequence(ref);
        sequence.append(Engine::Tween::scale(ref, 1.0f, kTextGrowTime).ease(Engine::Ease::OutBack));
        sequence.join(Engine::Tween::moveLocal(ref, base + Engine::Vector3{0.0f, kTextRise, 0.0f}, kTextGrowTime)
                          .ease(Engine::Ease::OutCubic));
        sequence.insert(kTextFadeAt,
                        Engine::Tween::to(getter, setter, color.withAlpha(0.0f), kTextFadeTime).target(ref));
        return sequence;
    });
}

void FillScoreTextTemplate(Engine::NodeTemplate& tpl, const GameDesign& design) {
    const Engine::Color comboColor = design.dice.colors[6];
    tpl = Engine::NodeTemplate{};
    tpl.name = "ScoreText";
    tpl.position = design.layout.scoreTextPosition;
    tpl.build = [comboColor](Engine::Node& node) {
        // Child 0 is the combo label, child 1 the points label.
        Engine::Node& combo = node.app().createNode("Combo", node.ref());
        combo.setLocalPosition(kComboOffset);
        combo.addComponent<Engine::TextLabel>("", kComboFontSize, comboColor);
        DefineRise(combo, kComboOffset, comboColor);
        Engine::Node& points = node.app().createNode("Points", node.ref());
        points.addComponent<Engine::TextLabel>("", kPointsFontSize, Engine::Color::white());
        DefineRise(points, Engine::Vector3{}, Engine::Color::white());
    };
}

}  // namespace

void BuildScoreNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, Engine::NodeRef progressBar,
                     Engine::NodeRef progressBarMiddle) {
    const LayoutDesign& l = design.layout;

    Engine::Node& scoreText = scene.createNode(ScoreTextNodeName);
    scoreText.setPosition(l.scoreLabelPosition);
    scoreText.addComponent<Engine::TextLabel>("0", kScoreFontSize);
    Engine::Node& bestScoreText = scene.createNode(BestScoreTextNodeName);
    bestScoreText.setPosition(l.bestScoreLabelPosition);
    bestScoreText.addComponent<Engine::TextLabel>("0", kBestScoreFontSize, design.dice.colors[6]);

    // The confetti falls from just above the top edge across the whole width.
    Engine::Node& confetti = scene.createNode(ConfettiNodeName);
    const float top = l.cameraPosition.y + l.orthographicSize;
    confetti.setPosition({l.cameraPosition.x, top + 0.5f, kConfettiZ});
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
    confetti.addComponent<ConfettiBurst>();
    confetti.setActive(false);

    FillScoreTextTemplate(assets.scoreTextTemplate, design);

    // Both the game and the tutorial score, so these live outside either manager's node.
    Engine::Node& score = scene.createNode(ScoreNodeName);
    {
        Score::ScoreController::Design d;
        d._topPanelbestScoreText = bestScoreText.ref();
        d._topPanelScoreText = scoreText.ref();
        d._confetti = confetti.ref();
        d._scoreData = &assets.scoreData;
        d._confettiSpawnCount = &assets.confettiSpawnCount;
        score.addComponent<Score::ScoreController>(d);
    }
    {
        Score::ScoreTextsController::Design d;
        d._scoreTexts = &assets.scoreTextTemplate;
        score.addComponent<Score::ScoreTextsController>(d);
    }
    if (Engine::Node* bar = progressBar.get()) {
        UI::ScroolBarController::Design d;
        d._amount = &assets.scroolBarAmount;
        d._middleTr = progressBarMiddle;
        bar->addComponent<UI::ScroolBarController>(d);
    }
}

}  // namespace Scenes
