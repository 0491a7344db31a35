#pragma once
#include <string>
#include <vector>

namespace engine {

class Engine;
class Transform;

struct Scene {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    std::vector<Transform*> roots;
    bool isLoaded = true;
};

enum class LoadSceneMode { Single, Additive };

// Scenes by name or build index; loads happen at the end of the frame.
class SceneManager {
public:
    static constexpr int kSurvivorsHandle = 1;  // objects marked to survive loads live here

    explicit SceneManager(Engine& engine);

    void loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void unloadScene(const std::string& name);
    void reloadActive();
    const Scene& activeScene() const;
    int activeHandle() const { return active_; }
    Scene* byHandle(int handle);
    const Scene* byName(const std::string& name) const;
    bool isLoaded(const std::string& name) const { return byName(name) != nullptr; }
    std::vector<const Scene*> loadedScenes() const;
    const std::vector<std::string>& buildList();
    int buildIndexOf(const std::string& name);
    bool hasPendingLoads() const { return !pending_.empty(); }

    // Called by the engine at the end of the frame.
    void processPending();
    // A fresh empty scene, made active; used by tests and tools that build objects by hand.
    Scene& createScene(const std::string& name);

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload = false;
    };
    void buildScene(const std::string& name, LoadSceneMode mode);
    void destroyScene(int handle);

    Engine& engine_;
    std::vector<Scene> scenes_;
    std::vector<Pending> pending_;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
    int active_ = 0;
    int nextHandle_ = 2;
};

// Game-facing view of the current engine's scenes.
struct SceneLoader {
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadSceneAsync(const std::string& name);
    static const Scene& GetActiveScene();
};

}  // namespace engine
