/*
 * Keeps the list of loaded scenes and changes it through a queue: load and unload requests are
 * only recorded, and processPending() later carries them out in order. Building a scene checks its
 * file, tears down the others in Single mode, adds an entry and lets the content loader fill it by
 * handle. Handles are the stable identity here; pointers and references to a Scene point into a
 * vector and lapse when it changes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

namespace engine {

// The survivors' scene is added first and stays at the front; lookups by name and Single loads
// pass over it.
SceneManager::SceneManager(Engine& engine) : engine_(engine) { scenes_.push_back({kSurvivorsHandle, "DontDestroyOnLoad", -1, {}, true}); }

const std::vector<std::string>& SceneManager::buildList() {
    if (buildListRead_) return buildList_;
    // Set before reading, so a missing or broken file is logged once and not tried again. Names
    // read before a bad entry stay in the list.
    buildListRead_ = true;
    const auto path = engine_.contentDir() / "build.json";
    try {
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot open the file");
        auto j = nlohmann::json::parse(in);
        for (auto& s : j.at("scenes")) buildList_.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        engine_.log().error(path.string() + ": " + e.what());
    }
    return buildList_;
}

int SceneManager::buildIndexOf(const std::string& name) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    // The position in the list is the build index: with "Menu" and "Level1", "Level1" gives 1. An
    // unlisted name gives -1.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::loadScene(const std::string& name, LoadSceneMode mode) { pending_.push_back({name, mode, false}); }

void SceneManager::loadScene(int buildIndex, LoadSceneMode mode) {
    const auto& list = buildList();
    // A bad index is reported at the call and queues nothing, while a name without a file is
    // reported only when the queue is processed.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        engine_.log().error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    loadScene(list[buildIndex], mode);
}

void SceneManager::unloadScene(const std::string& name) { pending_.push_back({name, LoadSceneMode::Additive, true}); }

// The name is taken now, so a later change of active scene does not alter what gets reloaded.
void SceneManager::reloadActive() { loadScene(activeScene().name, LoadSceneMode::Single); }

const Scene& SceneManager::activeScene() const {
    for (auto& s : scenes_)
        if (s.handle == active_) return s;
    // Handle 0 means no scene: the survivors hold 1 and created scenes count up from 2.
    static const Scene none{0, "", -1, {}, false};
    return none;
}

Scene* SceneManager::byHandle(int handle) {
    for (auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

const Scene* SceneManager::byName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name && s.handle != kSurvivorsHandle) return &s;
    return nullptr;
}

std::vector<const Scene*> SceneManager::loadedScenes() const {
    std::vector<const Scene*> out;
    for (auto& s : scenes_)
        if (s.handle != kSurvivorsHandle) out.push_back(&s);
    return out;
}

Scene& SceneManager::createScene(const std::string& name) {
    scenes_.push_back({nextHandle_++, name, buildIndexOf(name), {}, true});
    // A new scene becomes active only if none is, so an additive load leaves the active scene as
    // it was.
    if (active_ == 0) active_ = scenes_.back().handle;
    return scenes_.back();
}

void SceneManager::destroyScene(int handle) {
    Scene* s = byHandle(handle);
    if (!s) return;
    // A copy, so that changes to the scene's own list during destruction do not disturb the loops.
    auto roots = s->roots;
    // The whole scene is going: objects destroyed later in the loop already count as dying.
    for (auto* r : roots) r->gameObject().markDestroyPending();
    for (auto* r : roots) engine_.destroyImmediate(r->gameObject());
    // Looks the scene up again by handle, since s may no longer be valid after the objects were
    // destroyed.
    std::erase_if(scenes_, [handle](const Scene& sc) { return sc.handle == handle; });
    // With the survivors always present, a size above 1 means a real scene is left; the last one
    // in the list takes over.
    if (active_ == handle) active_ = scenes_.size() > 1 ? scenes_.back().handle : 0;
}

void SceneManager::processPending() {
    while (!pending_.empty()) {
        // Taking the whole list first lets requests made during a load go into a fresh queue. If
        // loading A asks for B, B is handled in the next round of this same call.
        auto list = std::move(pending_);
        pending_.clear();
        for (auto& p : list) {
            if (p.unload) {
                // If a scene is loaded twice under one name, a single request unloads the earlier
                // one; an unknown name is ignored.
                if (const Scene* s = byName(p.name)) destroyScene(s->handle);
                continue;
            }
            buildScene(p.name, p.mode);
        }
    }
}

void SceneManager::buildScene(const std::string& name, LoadSceneMode mode) {
    const auto file = engine_.contentDir() / "scenes" / (name + ".json");
    // Checked before anything is torn down, so a missing file leaves the current scenes in place.
    if (!std::filesystem::exists(file)) {
        engine_.log().error("Scene '" + name + "' couldn't be loaded: " + file.string() + " does not exist");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first because destroyScene() erases from scenes_, which would
        // break a loop over it.
        std::vector<int> handles;
        for (auto& s : scenes_)
            if (s.handle != kSurvivorsHandle) handles.push_back(s.handle);
        for (int h : handles) destroyScene(h);
        active_ = 0;
    }
    Scene& scene = createScene(name);
    const int handle = scene.handle;
    if (mode == LoadSceneMode::Single) active_ = handle;
    engine_.content().buildScene(file, handle);
}

// These forward to the current engine's queue, so GetActiveScene() right after LoadScene() still
// returns the old scene.
void SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) { Engine::current().scenes().loadScene(name, mode); }
void SceneLoader::LoadScene(int buildIndex, LoadSceneMode mode) { Engine::current().scenes().loadScene(buildIndex, mode); }
void SceneLoader::UnloadSceneAsync(const std::string& name) { Engine::current().scenes().unloadScene(name); }
const Scene& SceneLoader::GetActiveScene() { return Engine::current().scenes().activeScene(); }

}  // namespace engine
