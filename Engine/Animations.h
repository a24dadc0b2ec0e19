// Named animations stored on a node (id -> tween factory), restarted by id; also serves as the animator with triggers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Tween.h"

namespace Engine {

/// The design-time animations of one node. Each id ("Open", "Up", "Down", "Scale", "Play", ...) names a
/// factory that builds a fresh tween or sequence on the node; restart(id) kills the running instance of
/// that id (without completing) and starts a new one from the node's current values.
/// Animator triggers are the same mechanism: setTrigger("Play") restarts the animation "Play".
class Animations : public Component {
public:
    using Factory = std::function<Tween(Node&)>;

    /// Defines (or replaces) the animation `id`; with autoPlay it restarts each time the component is enabled.
    void define(std::string id, Factory factory, bool autoPlay = false);
    /// Whether an animation `id` is defined.
    bool has(std::string_view id) const;
    /// Restarts the animation `id`; false (and nothing happens) when it is not defined.
    bool restart(std::string_view id);
    /// Animator-style trigger: the same as restart(name).
    bool setTrigger(std::string_view name) { return restart(name); }
    /// Kills the running instance of `id` (optionally completing it).
    void kill(std::string_view id, bool complete = false);
    /// Kills every running instance of this component's animations.
    void killAll(bool complete = false);
    /// The running instance of `id` (an inactive handle when none).
    Tween running(std::string_view id) const;
    /// Whether the animation `id` is running.
    bool isPlaying(std::string_view id) const { return running(id).isActive(); }

    void onEnable() override;
    void onDestroy() override;

private:
    struct Entry {
        std::string id;
        Factory factory;
        bool autoPlay = false;
        Tween tween;
    };
    Entry* entry(std::string_view id);
    const Entry* entry(std::string_view id) const;
    std::vector<Entry> _entries;
};

/// The animator of a node: the same component, read as triggers by name.
using Animator = Animations;

/// Restarts the animation `id` on `node`; false when the node has no such animation.
bool restartAnimation(Node& node, std::string_view id);

}  // namespace Engine
