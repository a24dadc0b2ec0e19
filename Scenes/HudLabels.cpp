// Builds the game screen's captions: what the next group is, what the ring earns, and "+1 exchange" when it fills.
#include "Scenes/HudLabels.h"

#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/LabelFade.h"
#include "Scenes/NodeKit.h"
#include "UI/ScroolBarController.h"

namespace Scenes {

namespace {

constexpr float kCaptionSize = 0.2f;
constexpr float kNextCaptionAbove = 0.72f;
constexpr float kRingIconScale = 0.9f;  // of the ring's radius
constexpr float kNoteSize = 0.3f;
constexpr float kNoteBelowRing = 1.15f;
constexpr float kNoteRise = 0.35f;
constexpr float kNoteHold = 1.2f;
constexpr float kNoteFade = 0.4f;

// "+1 exchange" pops up under the ring when it fills, rises a little and fades.
class RingFilledNote : public Engine::Component {
public:
    RingFilledNote(Engine::Vector3 at, Engine::Color color) : _at(at), _color(color) {}

    void onEnable() override {
        subscribe(UI::ScroolBarController::ScroolBarFilled, this, &RingFilledNote::FilledHandle);
    }

private:
    // The note is never created or destroyed per fill: it stands in the scene at opacity 0, and
    // each run ends at opacity 0 again. Every start value is therefore set anew here before the
    // tweens begin.
    void FilledHandle() {
        auto* label = getComponent<Engine::TextLabel>();
        if (label == nullptr) return;
        const Engine::NodeRef ref = node().ref();
        // Must come before the resets: if the ring fills again during a run, the old tweens would
        // go on moving and fading the label against the new ones. All three tweens below name this
        // node as their target.
        app().tweens().killTweensOf(node());
        label->setColor(_color);
        node().setPosition(_at);
        node().setLocalScale(0.5f);
        Engine::Tween::scale(ref, 1.0f, 0.3f).ease(Engine::Ease::OutBack).target(ref);
        // The goal is counted from _at and not from the current position, so repeated runs do not
        // climb higher.
        Engine::Tween::move(ref, _at + Engine::Vector3{0.0f, kNoteRise, 0.0f}, 0.4f)
            .ease(Engine::Ease::OutCubic)
            .target(ref);
        // Scale and rise are over after 0.3 and 0.4 s, so the note stands still and fully visible
        // until 1.2 s, and is gone at 1.6 s.
        FadeLabel(ref, 0.0f, kNoteFade).delay(kNoteHold).target(ref);
    }

    Engine::Vector3 _at;
    Engine::Color _color;
};

}  // namespace

void BuildHudLabels(Engine::Scene& scene, GameAssets&, const GameDesign& design) {
    const LayoutDesign& l = design.layout;
    const SpawnDesign& s = design.spawn;
    const InterfaceColors& colors = design.interfaceColors;

    Engine::Node& next = scene.createNode(NextCaptionNodeName);
    next.setPosition({s.nextDicePosition.x, s.nextDicePosition.y + kNextCaptionAbove, -0.5f});
    next.addComponent<Engine::TextLabel>("NEXT", kCaptionSize, colors.hudCaption);

    // The ring fills towards an exchange: its icon sits inside, faint until the ring is full.
    Engine::Node& icon = scene.createNode(RingIconNodeName);
    icon.setPosition({l.progressBarPosition.x, l.progressBarPosition.y, l.progressBarPosition.z + 0.2f});
    // With a radius of 1 the icon is 0.9 wide, less than half of the ring's diameter of 2.
    const float side = l.progressBarRadius * kRingIconScale;
    Shape(icon, Engine::ShapeKind::Custom, {side, side}, colors.ringIcon, "CHANGE");

    const Engine::Vector3 noteAt{l.progressBarPosition.x, l.progressBarPosition.y - kNoteBelowRing, -4.2f};
    Engine::Node& note = scene.createNode(RingFilledNoteNodeName);
    note.setPosition(noteAt);
    // Built invisible, while the component below gets the colour without the zero opacity, since
    // that is the one it shows.
    note.addComponent<Engine::TextLabel>("+1 exchange", kNoteSize, colors.text.withAlpha(0.0f))
        .setOutline(colors.textRim, 0.12f);
    note.addComponent<RingFilledNote>(noteAt, colors.text);
}

}  // namespace Scenes
