// Where the current and next dice groups stand, how large they are and how fast a new group grows.
#pragma once

#include "Engine/Math.h"

namespace Dice {

/// Shared asset of design data for the spawn point, the preview and the layout of a double group.
class DiceSpawnSettings {
public:
    /// The design values; a field left out keeps its default.
    struct Design {
        Engine::Vector3 currentDicePosition{0.0f, -4.9f, 0.0f};
        Engine::Vector3 nextDicePosition{3.0f, -4.9f, 0.0f};
        float nextDiceScale = 0.45f;
        float currentDiceScale = 0.85f;
        float spawnTime = 0.3f;
        // Side by side, one cell pitch apart at scale 1.
        Engine::Vector3 firstChildPosition{-0.75f, 0.0f, 0.0f};
        Engine::Vector3 secondChildPosition{0.75f, 0.0f, 0.0f};
    };

    DiceSpawnSettings() = default;
    explicit DiceSpawnSettings(const Design& design)
        : _currentDicePosition(design.currentDicePosition), _nextDicePosition(design.nextDicePosition),
          _nextDiceScale(design.nextDiceScale), _currentDiceScale(design.currentDiceScale),
          _spawnTime(design.spawnTime), _firstChildPosition(design.firstChildPosition),
          _secondChildPosition(design.secondChildPosition) {}

    /// World position of the current group at rest (the spawn point).
    Engine::Vector3 CurrentDicePosition() const { return _currentDicePosition; }
    /// World position of the next group.
    Engine::Vector3 NextDicePosition() const { return _nextDicePosition; }
    /// Uniform local scale of the next group.
    float NextDiceScale() const { return _nextDiceScale; }
    /// Uniform local scale of the current group at rest.
    float CurrentDiceScale() const { return _currentDiceScale; }
    /// Seconds a new current group takes to grow from scale 0 to CurrentDiceScale.
    float SpawnTime() const { return _spawnTime; }
    /// Local position of the first die of a double group.
    Engine::Vector3 FirstChildPosition() const { return _firstChildPosition; }
    /// Local position of the second die of a double group.
    Engine::Vector3 SecondChildPosition() const { return _secondChildPosition; }

private:
    Engine::Vector3 _currentDicePosition = Design{}.currentDicePosition;
    Engine::Vector3 _nextDicePosition = Design{}.nextDicePosition;
    float _nextDiceScale = Design{}.nextDiceScale;
    float _currentDiceScale = Design{}.currentDiceScale;
    float _spawnTime = Design{}.spawnTime;
    Engine::Vector3 _firstChildPosition = Design{}.firstChildPosition;
    Engine::Vector3 _secondChildPosition = Design{}.secondChildPosition;
};

}  // namespace Dice
