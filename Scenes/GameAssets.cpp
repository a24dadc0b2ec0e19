// The shared assets of the game, made from the design data.
#include "Scenes/GameAssets.h"

#include <string>

#include "Dice/DiceComponent.h"
#include "Engine/Animations.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/Tween.h"
#include "Vocabulary/DieValues.h"

namespace Scenes {

namespace {

// Turns the design data into the assets that the game's components share. The constructor copies
// the spawn and movement settings, then makes one node template per die value and hands their
// addresses to the dice items. Each template carries a build function that equips a node with its
// die component and sprite, plus a pulse animation for the exploding value. The templates must
// stay where they are, because the dice items are built from pointers to them.
Dice::DiceSpawnSettings SpawnSettings(const SpawnDesign& s) {
    Dice::DiceSpawnSettings::Design d;
    d.currentDicePosition = s.currentDicePosition;
    d.nextDicePosition = s.nextDicePosition;
    d.nextDiceScale = s.nextDiceScale;
    d.currentDiceScale = s.currentDiceScale;
    d.spawnTime = s.spawnTime;
    d.firstChildPosition = s.firstChildPosition;
    d.secondChildPosition = s.secondChildPosition;
    return Dice::DiceSpawnSettings(d);
}

Engine::NodeTemplate DieTemplate(int value, const DiceDesign& dice) {
    Engine::NodeTemplate t;
    t.name = "Dice" + std::to_string(value);
    t.localScale = Engine::Vector3::one() * dice.templateScale;
    // Values start at 1 and the colours at index 0, so value 7 takes entry 6; a value below 1
    // would wrap to a huge index.
    const Engine::Color tint = dice.colors[static_cast<size_t>(value - 1)];
    const float size = dice.size;
    const float to = dice.sevenScaleTo;
    const float half = dice.sevenScaleTime;
    const int loops = dice.sevenScaleLoops;
    const float base = dice.templateScale;
    // The captures are copies, because the function is kept in the template and may run after
    // `dice` has gone.
    t.build = [value, tint, size, to, half, loops, base](Engine::Node& node) {
        node.addComponent<Dice::DiceComponent>(value);
        auto& sprite = node.addComponent<Engine::Sprite>(Engine::ShapeKind::Custom, Engine::Vector2{size, size}, tint);
        sprite.setArt("die");
        sprite.setInt("value", value);
        // The radius follows the die's size, so the corners keep their proportion: size 1.0 gives
        // 0.18.
        sprite.setCornerRadius(size * 0.18f);
        if (value == Dice::ExplodingValue) {
            // The 7's pulse before it explodes: grows and shrinks back to the template's scale, so a
            // restart in the middle of a pulse never leaves the die larger than it was.
            auto& animations = node.addComponent<Engine::Animations>();
            animations.define("Scale", [to, half, loops, base](Engine::Node& n) {
                n.setLocalScale(base);
                // A yoyo loop runs one way, so each pulse takes two, and the even total ends at
                // the base scale. With 3 loops of half time 0.15 there are 6 legs lasting 0.9 in
                // all. The target is absolute: base 0.5 and factor 1.2 grow to 0.6.
                return Engine::Tween::scale(n.ref(), base * to, half).loops(loops * 2, Engine::LoopType::Yoyo);
            });
        }
    };
    return t;
}

}  // namespace

GameAssets::GameAssets(const GameDesign& design)
    : cellSettings(design.board.rows, design.board.cols, design.board.activeHintColor, design.board.inactiveHintColor),
      diceSpawnSettings(SpawnSettings(design.spawn)) {
    // The dice matrix was given the address of this value when the members were built, so setting
    // it now still reaches it.
    diceMoveTime.SetValue(design.dice.diceMoveTime);
    moveSpeed.SetValue(design.dice.moveSpeed);
    rotateTime.SetValue(design.dice.rotateTime);
    Dice::DiceItems::Templates templates{};
    for (int v = Dice::LowestValue; v <= Dice::HighestValue; ++v) {
        dieTemplates[static_cast<size_t>(v - 1)] = DieTemplate(v, design.dice);
        // The pointer refers to this object's own array, which is one reason why the assets cannot
        // be copied or moved.
        templates[static_cast<size_t>(v - 1)] = &dieTemplates[static_cast<size_t>(v - 1)];
    }
    diceItems = Dice::DiceItems(templates);
    const AppInfoDesign& a = design.effects.appInfo;
    // The score text and lightning templates are not filled here; their node builders do that
    // later.
    appInfo = UI::AppInfo(a.descriptions, a.storeLinkAndroid, a.appIdAndroid, a.storeLinkIos, a.appIdIos);
}

}  // namespace Scenes
