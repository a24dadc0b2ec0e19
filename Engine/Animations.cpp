// Named animations on a node: restart by id, triggers, autoplay when enabled.
#include "Engine/Animations.h"

#include "Engine/Node.h"

namespace Engine {

// Keeps named tween factories for a node, each stored with the tween it last made. Restarting an
// id kills that tween and runs the factory again; enabling the component does this for autoplay
// entries that are not already running. Defining an existing id replaces its factory and kills its
// tween without starting a new one. Factories may themselves add entries, so code that runs them
// must not rely on entry pointers afterwards.
void Animations::define(std::string id, Factory factory, bool autoPlay) {
    if (Entry* e = entry(id)) {
        e->tween.kill(false);
        e->factory = std::move(factory);
        e->autoPlay = autoPlay;
        return;
    }
    _entries.push_back({std::move(id), std::move(factory), autoPlay, {}});
}

Animations::Entry* Animations::entry(std::string_view id) {
    for (Entry& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

const Animations::Entry* Animations::entry(std::string_view id) const {
    for (const Entry& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

bool Animations::has(std::string_view id) const { return entry(id) != nullptr; }

// True means the factory ran, even if the tween it returned is not active.
bool Animations::restart(std::string_view id) {
    Entry* e = entry(id);
    if (!e || !e->factory || isDestroyed()) return false;
    e->tween.kill(false);
    Tween t = e->factory(node());
    // An animation lives and dies with its node, also when the factory animates something else.
    if (t.isActive()) t.target(nodeRef());
    // The factory may have defined animations (and so moved the entries).
    if (Entry* again = entry(id)) again->tween = t;
    return true;
}

void Animations::kill(std::string_view id, bool complete) {
    if (Entry* e = entry(id)) {
        // The entry is emptied before the kill, so anything the kill sets off finds no tween here,
        // and the entry pointer is not needed afterwards.
        Tween t = e->tween;
        e->tween = {};
        t.kill(complete);
    }
}

void Animations::killAll(bool complete) {
    // Indexing with a fresh size each pass stays valid if a kill leads to new entries.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Tween t = _entries[i].tween;
        _entries[i].tween = {};
        t.kill(complete);
    }
}

Tween Animations::running(std::string_view id) const {
    const Entry* e = entry(id);
    return e && e->tween.isActive() ? e->tween : Tween{};
}

void Animations::onEnable() {
    // The id is copied because restart looks it up again after the factory, which may have moved
    // the entry holding the string.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].autoPlay && !_entries[i].tween.isActive()) restart(std::string(_entries[i].id));
}

void Animations::onDestroy() { killAll(false); }

bool restartAnimation(Node& node, std::string_view id) {
    // The first component that knows the id decides the result, even when its restart fails.
    for (Animations* a : node.getComponents<Animations>())
        if (a->has(id)) return a->restart(id);
    return false;
}

}  // namespace Engine
