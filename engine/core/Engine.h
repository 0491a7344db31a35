#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/Subsystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

class Store;
class ContentLoader;
class DestroyWatcher;
struct Prefab;

struct EngineConfig {
    std::filesystem::path contentDir;  // empty: LOBSHOT_CONTENT_DIR or the built-in path
    std::uint32_t seed = 1;
    int screenWidth = 1080, screenHeight = 1920;
    bool captureLog = false;
};

// One running game: objects, scenes, time, scheduler, services. Game code reaches the current one
// through Engine::current(); tests make their own, one after another.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Runs one frame of dt seconds of real time.
    void step(float dt);
    // Steps frames of dt until the simulated time has advanced by seconds.
    void run(float seconds, float dt = 1.0f / 60.0f);
    void runFrames(int frames, float dt = 1.0f / 60.0f);
    void pause(bool paused);  // sends onApplicationPause, then checkpoints the store
    void quit();              // sends onApplicationQuit, then checkpoints the store
    // Every write is committed at once; a checkpoint also folds the log into the store file.
    static constexpr std::int64_t kCheckpointSeconds = 60;
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Objects.
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& instantiate(const std::string& templatePath, Transform* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    GameObject& clone(const GameObject& original, Transform* parent = nullptr);
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void destroyImmediate(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);

    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    GameObject* find(std::string_view nameOrPath) const;  // first active object by name or root path
    // Only an object's first component of the type counts.
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        const GameObject* previous = nullptr;
        for (const auto& e : ofType<T>().entries) {
            if (e.component->state().destroyed || std::exchange(previous, e.owner) == e.owner) continue;
            if (auto* t = static_cast<T*>(e.cast); findable(*e.owner, t, includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& e : ofType<T>().entries)
            if (auto* t = static_cast<T*>(e.cast); !e.component->state().destroyed && findable(*e.owner, t, includeInactive))
                out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Services.
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Rng& random() { return rng_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Statics& statics() { return statics_; }
    Input& input() { return input_; }
    Platform& platform() { return platform_; }
    ContentLoader& content() { return *content_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    Store& store();
    bool hasStore() const { return store_ != nullptr; }
    void setStore(std::unique_ptr<Store> store);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h) { screenW_ = w, screenH_ = h; }

    // Subsystems are made on first use and live as long as the engine.
    template <class T> T& system() {
        if (T* found = findSystem<T>()) return *found;
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        addSystem(typeid(T), std::move(s));
        return ref;
    }
    // Through a slot per type once found: the map's key hashes the type's name.
    template <class T> T* findSystem() const {
        const std::size_t slot = systemSlot<T>();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<T*>(systemSlots_[slot]);
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) return nullptr;
        if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1);
        systemSlots_[slot] = it->second.get();
        return static_cast<T*>(it->second.get());
    }

    // Lifecycle plumbing used by objects, components and the content loader.
    void beginBuild() { ++building_; }
    void endBuild(const std::vector<GameObject*>& roots);
    bool building() const { return building_ > 0; }
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c, bool on);
    int currentSceneFor(Transform* parent) const;
    GameObject& adopt(std::unique_ptr<GameObject> object);
    std::uint64_t nextSerial() { return nextSerial_++; }
    // Bumped when the whole interface must be laid out again (a canvas came or went).
    void noteInterfaceChange() { ++interfaceEpoch_; }
    std::uint64_t interfaceEpoch() const { return interfaceEpoch_; }
    // Interface elements to lay out again at the start of the next frame (Transform::queueLayout).
    struct LayoutQueue {
        std::vector<std::shared_ptr<ObjectHandle>> moved;  // each element alone
        std::vector<std::shared_ptr<ObjectHandle>> trees;  // each element and everything below it
    };
    LayoutQueue& layoutQueue() { return layoutQueue_; }
    void tagChanged(GameObject& object, const std::string& oldTag);

    // Runs a hook; an exception is logged (CallbackGuard) and the frame goes on.
    template <class F> void call(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (...) {
            hookFailed(c, hook);
        }
    }

private:
    // The live components of one type in object-list order (objects are listed by serial), kept
    // as components come and go: a search of every object per find adds up.
    struct TypedEntry {
        const GameObject* owner;
        const Component* component;  // torn down ones stay until compaction, when a whole scene's leave in one sweep
        void* cast;                  // the component as the type
    };
    struct TypedList {
        void* (*cast)(Component&) = nullptr;  // null when the component is not of the type
        std::vector<TypedEntry> entries;
        bool holes = false;
    };
    template <class T> TypedList& ofType() const {
        auto [it, made] = typed_.try_emplace(typeid(T));
        TypedList& list = it->second;
        if (made) {
            list.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
            fillTyped(list);
        }
        return list;
    }
    void fillTyped(TypedList& list) const;
    // The lists a component's exact type belongs to, worked out once per type.
    const std::vector<TypedList*>& typedListsOf(Component& c) const;
    void addTyped(Component& c);
    void markTypedGone(Component& c);
    template <class T> static bool findable(const GameObject& owner, T* t, bool includeInactive) {
        return !owner.destroyPending() && (includeInactive || (owner.activeInHierarchy() && t->enabled()));
    }

    void addSystem(std::type_index type, std::unique_ptr<Subsystem> s);
    static std::size_t nextSystemSlot();
    template <class T> static std::size_t systemSlot() {
        static const std::size_t slot = nextSystemSlot();
        return slot;
    }
    void checkpointWhenDue();
    void hookFailed(Component& c, const char* hook);
    void wake(GameObject& object);
    template <class F> void forChildrenAsTheyStand(const GameObject& g, F each);
    void runStarts();
    template <class Hook> void forEachLive(const std::vector<Component*>& list, Hook hook);
    template <class F> void forEachSystem(F fn);
    void processDestroys();
    void destroyTree(GameObject& object);
    void disable(Component& c);   // onDisable, if onEnable ran and the type has one
    void teardown(Component& c);  // onDisable, onDestroy, subsystems told, references cleared
    void compact();

    Engine* previous_;
    EngineConfig config_;
    std::filesystem::path contentDir_;
    Clock clock_;
    Log log_;
    Rng rng_;
    Statics statics_;
    Input input_;
    Platform platform_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<ContentLoader> content_;
    Scheduler scheduler_;
    SceneManager scenes_;
    int screenW_, screenH_;
    std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> systems_;
    std::vector<Subsystem*> systemOrder_;
    std::vector<DestroyWatcher*> destroyWatchers_;  // in the subsystems' order
    mutable std::vector<Subsystem*> systemSlots_;   // by systemSlot<T>(), filled as found

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;  // awoken components, in wake order
    // The awoken components whose type has the hook, in wake order.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed this frame, freed at compaction
    std::vector<Subsystem*> systemWalk_;                 // reused: no copy of the list per phase
    std::vector<Transform*> walkStack_;                  // the children of every level of a wake or destroy walk
    bool walkingSystems_ = false;
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Tagged objects (not "Untagged") by tag, in object-list order; dead ones leave at compaction.
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    bool tagsDirty_ = false;
    mutable std::unordered_map<std::type_index, TypedList> typed_;
    bool typedHoles_ = false;
    mutable std::unordered_map<const std::type_info*, std::vector<TypedList*>> typedMemberships_;
    // The last lists found per slot: a scene's worth of components asks for a few types again and again.
    struct MembershipHit {
        const std::type_info* type = nullptr;
        const std::vector<TypedList*>* lists = nullptr;
    };
    mutable std::array<MembershipHit, 64> membershipHits_{};
    std::uint64_t interfaceEpoch_ = 1;
    LayoutQueue layoutQueue_;
    std::uint64_t nextSerial_ = 1;
    std::vector<std::shared_ptr<ObjectHandle>> startQueue_;
    std::vector<std::shared_ptr<ObjectHandle>> startsRunning_;  // swapped with the queue, so both keep their room
    std::vector<std::shared_ptr<ObjectHandle>> destroyQueue_;   // objects and components
    struct DelayedDestroy {
        std::shared_ptr<ObjectHandle> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    double fixedAccumulator_ = 0;
    std::int64_t nextCheckpoint_ = 0;
    int building_ = 0;
    bool quitRequested_ = false;
    bool needsCompact_ = false;
    // Entries of each list gone since the last compaction, so its sweep stops once it has them all.
    struct Dead {
        std::size_t objects = 0, live = 0, fixedUpdates = 0, updates = 0, lateUpdates = 0;
    } dead_;
    bool tearingDown_ = false;

    friend class SceneManager;
};

// Logs the tag and the error when fn throws, and goes on: the game's exception guard.
void guard(std::string_view tag, const std::function<void()>& fn);
// The same without a log line, for steps whose failure is expected and harmless.
void guardSilent(const std::function<void()>& fn);

}  // namespace engine
