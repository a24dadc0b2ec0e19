// Registered scenes and their loading, synchronous or held in the background.
#include "Engine/SceneManager.h"

#include <algorithm>
#include <string>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"

namespace Engine {

// Swaps the active scene for one made by a registered builder. Direct loads and advanceAsync both
// end in activate, which unloads the old nodes, puts a new Scene in _active, tells the unloaded
// listeners, builds, then tells the loaded listeners. A background request only waits in _pending:
// its builder does not run until advanceAsync finds it allowed. The empty scene made here lets the
// active index and name be read before any load.
SceneManager::SceneManager(Application& app) : _app(app), _active(std::make_unique<Scene>(app, -1, "")) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder) {
    for (Entry& e : _entries)
        if (e.buildIndex == buildIndex) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    _entries.push_back({buildIndex, std::move(name), std::move(builder)});
}

// The result points into _entries, so it must not be used after registerScene, which can move the
// entries.
const SceneManager::Entry* SceneManager::find(int buildIndex) const {
    for (const Entry& e : _entries)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

// If names repeat, the entry registered first is found.
const SceneManager::Entry* SceneManager::find(std::string_view name) const {
    for (const Entry& e : _entries)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::hasScene(int buildIndex) const { return find(buildIndex) != nullptr; }
bool SceneManager::hasScene(std::string_view name) const { return find(name) != nullptr; }

bool SceneManager::loadScene(int buildIndex) {
    // Looked up before anything changes, so an unknown index leaves a held background request in
    // place too.
    const Entry* e = find(buildIndex);
    if (!e) {
        Log::error("There is no scene with build index " + std::to_string(buildIndex) + "; the current scene stays.");
        return false;
    }
    // A synchronous load overrides a background one that has not been activated yet.
    _pending.reset();
    activate(*e);
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        Log::error("There is no scene named '" + std::string(name) + "'; the current scene stays.");
        return false;
    }
    _pending.reset();
    activate(*e);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (!find(buildIndex)) {
        Log::error("There is no scene with build index " + std::to_string(buildIndex) + "; nothing is loaded.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_buildIndex = buildIndex;
    // Only one request is held, and the latest takes the place of an earlier one.
    _pending = op;
    _pendingLoaded = false;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        Log::error("There is no scene named '" + std::string(name) + "'; nothing is loaded.");
        return nullptr;
    }
    // The request is held by index, so it still loads if the entry is renamed meanwhile.
    return loadSceneAsync(e->buildIndex);
}

int SceneManager::activeSceneIndex() const { return _active->buildIndex(); }
const std::string& SceneManager::activeSceneName() const { return _active->name(); }

int SceneManager::addSceneUnloadedListener(Listener listener) {
    // Both kinds of listener share one counter, so an id alone is enough to remove either.
    _listeners.push_back({_nextListener, true, std::move(listener)});
    return _nextListener++;
}

int SceneManager::addSceneLoadedListener(Listener listener) {
    _listeners.push_back({_nextListener, false, std::move(listener)});
    return _nextListener++;
}

void SceneManager::removeListener(int id) {
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(), [id](const ListenerEntry& l) { return l.id == id; }),
        _listeners.end());
}

void SceneManager::notify(bool unloaded, const Scene& scene) {
    // Copy: a listener may add or remove listeners.
    const std::vector<ListenerEntry> listeners = _listeners;
    // A listener removed during this round is still called in it, and one added waits for the next
    // notify.
    for (const ListenerEntry& l : listeners)
        if (l.unloaded == unloaded && l.listener) l.listener(scene);
}

void SceneManager::advanceAsync() {
    if (!_pending) return;
    // Both steps can happen in one call: an operation already allowed goes from 0.9 to 1 without
    // waiting for another.
    if (!_pendingLoaded) {
        _pendingLoaded = true;
        _pending->_progress = 0.9f;
    }
    if (!_pending->_allow) return;
    // Emptied before activating, so a request made by the builder or a listener is kept for a
    // later call.
    const std::shared_ptr<AsyncOperation> op = std::move(_pending);
    _pending.reset();
    if (const Entry* e = find(op->_buildIndex)) activate(*e);
    // Set after activate returns, so the builder and the listeners still see the operation as not
    // done.
    op->_progress = 1.0f;
    op->_done = true;
}

void SceneManager::unloadActive() {
    // Hooks that run while the scene goes (onDisable, onDestroy) may make nodes. They belong to the scene
    // that is going and go with it; left alone they would live on outside every scene, still updating.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses && !_active->roots().empty(); ++pass) {
        // The copy holds the roots present at the start of the pass; those made by hooks during it
        // are taken by the next pass.
        const std::vector<Node*> roots = _active->roots();
        for (Node* root : roots) _app.destroy(root);
    }
    if (!_active->roots().empty())
        Log::error("Nodes kept being made while the scene '" + _active->name() + "' was unloaded; " +
                   std::to_string(_active->roots().size()) + " of them are left behind.");
    _app.pools().clearAll();
}

void SceneManager::activate(const Entry& entry) {
    // The builder is copied: a builder may register scenes (and so move the entry).
    const Builder builder = entry.builder;
    const int index = entry.buildIndex;
    const std::string name = entry.name;

    unloadActive();
    std::unique_ptr<Scene> old = std::move(_active);
    _active = std::make_unique<Scene>(_app, index, name);
    // Listeners get the old scene after its unloading, while _active is already the new one, not
    // yet built.
    notify(true, *old);
    _retired = std::move(old);

    _app.beginBuild();
    // An entry with an empty builder gives a scene without nodes, and its loaded listeners are
    // still told.
    if (builder) builder(*_active);
    _app.endBuild();
    notify(false, *_active);
}

}  // namespace Engine
