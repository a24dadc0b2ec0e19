// Scene registration and loading: synchronous, or asynchronous with held activation and progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application;
class Scene;

/// The state of one asynchronous scene load.
///
/// The load is requested by loadSceneAsync; in the scene phase of the next step the scene counts as loaded
/// (progress 0.9). It is activated (the old scene unloaded, the new one built, progress 1, isDone) in the
/// scene phase of the first step in which allowSceneActivation is set, which may be that same step.
class AsyncOperation {
public:
    /// 0 when requested, 0.9 while loaded and held, 1 when active.
    float progress() const { return _progress; }
    /// Whether the scene has been activated.
    bool isDone() const { return _done; }
    /// Lets the loaded scene replace the current one (default true).
    void setAllowSceneActivation(bool allow) { _allow = allow; }
    /// Build index of the scene being loaded.
    int buildIndex() const { return _buildIndex; }

private:
    friend class SceneManager;
    int _buildIndex = -1;
    float _progress = 0.0f;
    bool _done = false;
    bool _allow = true;
    bool _cancelled = false;
};

/// The registered scenes of one application and the loading of them (Application::scenes()).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Listener = std::function<void(const Scene&)>;

    explicit SceneManager(Application& app);
    ~SceneManager();

    /// Registers a scene; the builder creates its nodes. Replaces an earlier registration of that index.
    void registerScene(int buildIndex, std::string name, Builder builder);
    /// Whether a scene with that build index / name is registered.
    bool hasScene(int buildIndex) const;
    bool hasScene(std::string_view name) const;

    /// Unloads the active scene (onDisable, onDestroy of its components; pools emptied; unloaded listeners
    /// called) and builds the scene at once; its components get awake() and onEnable() after the whole
    /// scene exists, start() in the next frame. False, with an error logged and nothing changed, for an
    /// unknown scene.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    /// Starts an asynchronous load (see AsyncOperation); a later request replaces an unfinished one. Returns
    /// nullptr, with an error logged, for an unknown scene.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);

    /// The active scene (an empty scene with build index -1 before any load).
    Scene& activeScene() const { return *_active; }
    /// Build index and name of the active scene.
    int activeSceneIndex() const;
    const std::string& activeSceneName() const;

    /// Calls `listener` after a scene was unloaded (its nodes are already gone); returns an id for removal.
    int addSceneUnloadedListener(Listener listener);
    /// Calls `listener` after a scene was built and its components awoken and enabled.
    int addSceneLoadedListener(Listener listener);
    void removeListener(int id);

    /// Engine: the scene phase of a step (moves an asynchronous load on).
    void advanceAsync();
    /// Engine: whether the next scene phase moves an asynchronous load on (one held at 0.9 waits for
    /// the game to allow its activation, which only a frame can do).
    bool isLoadDue() const { return _pending && (!_pendingLoaded || _pending->_allow); }
    /// Engine: destroys the active scene's nodes, also those that its hooks make meanwhile, leaving an empty
    /// scene (used by every load and when the application ends).
    void unloadActive();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct ListenerEntry {
        int id;
        bool unloaded;
        Listener listener;
    };
    const Entry* find(int buildIndex) const;
    const Entry* find(std::string_view name) const;
    void activate(const Entry& entry);
    void notify(bool unloaded, const Scene& scene);

    Application& _app;
    std::vector<Entry> _entries;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene>
        _retired;  // the scene unloaded last, kept so that references held during the load stay valid
    std::shared_ptr<AsyncOperation> _pending;
    bool _pendingLoaded = false;
    std::vector<ListenerEntry> _listeners;
    int _nextListener = 1;
};

}  // namespace Engine
