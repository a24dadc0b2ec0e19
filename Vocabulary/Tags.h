// Tag names of the colliders that the drag and the point queries look for.
#pragma once

#include <string>

namespace UI {

/// Read-only tag names, fixed when the asset is made.
class Tags {
public:
    /// Tag of the spawn area's collider.
    const std::string& SpawnArea() const { return _spawnArea; }
    /// Tag of the board cells' colliders.
    const std::string& Cell() const { return _cell; }
    /// Tag offered for the in-world buttons.
    const std::string& Button() const { return _button; }

private:
    std::string _spawnArea = "SpawnArea";
    std::string _cell = "Cell";
    std::string _button = "Button";
};

}  // namespace UI
