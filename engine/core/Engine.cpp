/*
 * Runs a game frame by frame and takes its objects from creation through wake, start and updates
 * to teardown. Each step advances the clock, then passes control through starts, fixed steps,
 * updates, scheduled work and late updates, and only then through queued destroys and scene
 * changes. Destruction has two stages: teardown runs the hooks, flags the component and nulls its
 * handle, while the memory stays until compact() has swept the lists of plain pointers. Wake,
 * teardown and compaction therefore share one account: what wake lists, teardown counts in dead_,
 * and compaction removes exactly that many. The finds by type and by tag read indexes kept in
 * object creation order as components and tags change.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>

#include "engine/content/ContentLoader.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/DestroyWatcher.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/store/Store.h"

namespace engine {
namespace {
// Per thread, so code on a thread that neither built nor is stepping an engine finds none here.
thread_local Engine* g_current = nullptr;
constexpr long long kFramesPerCheckpointLook = 32;

// Takes the `dead` entries that are gone out of the list, in order. The newest are the likeliest
// to have gone (a ball's shadow; a whole scene, after the survivors), so the search starts at the
// back and stops once it has found them all.
template <class T, class Gone> void dropDead(std::vector<T>& list, std::size_t dead, Gone gone) {
    // The count must not be too low: the search would stop early and leave a pointer to freed
    // memory. Too high only costs a longer scan. With ten entries, 3 and 8 gone and `dead` 2, the
    // search stops at 3 and only 3 to 9 are compacted.
    if (dead == 0) return;
    std::size_t from = list.size();
    for (std::size_t found = 0; from > 0 && found < dead;)
        if (gone(list[--from])) ++found;
    list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), gone), list.end());
    assert(std::none_of(list.begin(), list.end(), gone) && "an entry outlived its object");
}

// The environment variable wins over the compiled-in path, and an empty one counts as unset. The
// last resort is relative to the working directory.
std::filesystem::path defaultContentDir() {
    if (const char* env = std::getenv("LOBSHOT_CONTENT_DIR"); env && *env) return env;
#ifdef LOBSHOT_CONTENT_DIR
    return LOBSHOT_CONTENT_DIR;
#else
    return "content";
#endif
}
}  // namespace

// Members are built in declaration order, not in the order of this list: config_ comes before
// contentDir_ and rng_, which read it after the argument was moved away. The content loader is
// handed an engine whose scheduler_ and scenes_ do not exist yet, so its constructor must not use
// them.
Engine::Engine(EngineConfig config)
    : previous_(g_current),
      config_(std::move(config)),
      contentDir_(config_.contentDir.empty() ? defaultContentDir() : config_.contentDir),
      rng_(config_.seed),
      content_(std::make_unique<ContentLoader>(*this)),
      scheduler_(clock_, log_),
      scenes_(*this),
      screenW_(config_.screenWidth),
      screenH_(config_.screenHeight) {
    // Set once the members exist; while they are being built, current() still gives the previous
    // engine.
    g_current = this;
    log_.setCapture(config_.captureLog);
}

// No onDisable or onDestroy runs here. Handles are nulled before anything is freed, so a
// destructor that looks through one finds nothing. Subsystems go after the objects, so they are
// still there while components are destroyed. Engines that overlap must end in the reverse order
// of their making, as each puts back the one it found.
Engine::~Engine() {
    tearingDown_ = true;
    scheduler_.stopAll();
    // Destroy every root without hooks firing into a half-torn engine.
    for (auto& o : objects_) o->invalidate();
    for (auto& o : objects_)
        for (auto& c : o->components()) c->invalidate();
    tagged_.clear();
    typedMemberships_.clear();
    typed_.clear();
    objects_.clear();
    systemOrder_.clear();
    destroyWatchers_.clear();
    systemSlots_.clear();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

// Opened on first use, so an engine that never asks for a store has none to checkpoint.
Store& Engine::store() {
    if (!store_) store_ = Store::open(":memory:");
    return *store_;
}

// Replacing the store destroys the old one, and references got from store() before this die with
// it.
void Engine::setStore(std::unique_ptr<Store> store) { store_ = std::move(store); }

void Engine::addSystem(std::type_index type, std::unique_ptr<Subsystem> s) {
    systemOrder_.push_back(s.get());
    // Stable, so subsystems of equal order() run in the order they were made.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(), [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
    // Rebuilt rather than appended to, so the watchers follow the sorted order too.
    destroyWatchers_.clear();
    for (auto* sys : systemOrder_)
        if (auto* w = dynamic_cast<DestroyWatcher*>(sys)) destroyWatchers_.push_back(w);
    systems_.emplace(type, std::move(s));
}

std::size_t Engine::nextSystemSlot() {
    // Slot numbers belong to types and are shared by every engine in the process, so an engine's
    // own slot table can have null gaps for types it has not made. Atomic because two types may be
    // numbered from different threads at once.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::hookFailed(Component& c, const char* hook) { CallbackGuard::report(log_, c.name(), demangledName(typeid(c)) + "." + hook); }

// ---- frame ----

template <class Hook> void Engine::forEachLive(const std::vector<Component*>& list, Hook hook) {
    // Components woken by a hook join at the end and wait for the next pass.
    const std::size_t n = list.size();
    // By index, because a hook that wakes a component can make the list reallocate. Nothing is
    // removed mid-pass: components torn down stay listed, with their memory, until compact().
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->state().started && c->isActiveAndEnabled()) hook(*c);
    }
}

// Subsystems are walked over a snapshot: one made on first use inside a phase (a tween started by a
// contact) must not pull the list from under the walk. Systems only ever join, so a snapshot as
// long as the list is still the list.
template <class F> void Engine::forEachSystem(F fn) {
    // A walk started from inside another takes its own copy, since systemWalk_ is in use by the
    // outer one.
    if (walkingSystems_) {
        for (auto* s : std::vector<Subsystem*>(systemOrder_)) fn(*s);
        return;
    }
    // Clears the flag even when a subsystem throws; otherwise each later walk would count as
    // nested and copy the list.
    struct Walking {
        bool& flag;
        ~Walking() { flag = false; }
    } walking{walkingSystems_ = true};
    if (systemWalk_.size() != systemOrder_.size()) systemWalk_.assign(systemOrder_.begin(), systemOrder_.end());
    for (auto* s : systemWalk_) fn(*s);
}

// Saves and restores the current engine, so stepping one engine from another's code gives the
// caller its own back.
void Engine::step(float dt) {
    Engine* outer = g_current;
    g_current = this;
    // A negative dt becomes 0 and a long stall is cut short, which also limits how many fixed
    // steps the frame has to catch up on.
    dt = std::clamp(dt, 0.0f, Clock::kMaxDeltaTime);
    clock_.unscaledDeltaTime = dt;
    // Only the scaled times follow timeScale: at 0.5, a dt of 0.02 moves time by 0.01 and
    // unscaledTime by 0.02.
    clock_.frameDelta = dt * clock_.timeScale;
    clock_.deltaTime = clock_.frameDelta;
    clock_.time += clock_.frameDelta;
    clock_.unscaledTime += dt;
    clock_.realtimeSinceStartup += dt;
    ++clock_.frameCount;

    input_.beginFrame();
    platform_.http->poll();
    forEachSystem([](Subsystem& s) { s.beginFrame(); });
    runStarts();

    fixedAccumulator_ += clock_.frameDelta;
    // Runs as many whole fixed steps as the saved-up time holds and carries the rest over. With a
    // step of 0.02, a frame of 0.05 from an empty accumulator runs two and keeps 0.01. The check
    // for a positive step prevents an endless loop.
    while (fixedAccumulator_ >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0) {
        // Copied, so a hook that changes fixedDeltaTime affects the next step and not the
        // accounting of this one.
        const float fdt = clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        clock_.deltaTime = fdt;
        forEachLive(fixedUpdates_, [this](Component& c) { call(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
        forEachSystem([fdt](Subsystem& s) { s.fixedStep(fdt); });
        clock_.fixedTime += fdt;
        fixedAccumulator_ -= fdt;
        clock_.inFixedStep = false;
        // update() and everything after it must see the frame's delta again, not the fixed one.
        clock_.deltaTime = clock_.frameDelta;
    }

    // A second round, so components enabled during the fixed steps are started before this frame's
    // updates.
    runStarts();
    forEachLive(updates_, [this](Component& c) { call(c, "update", [&] { c.update(); }); });
    scheduler_.runDue();
    forEachSystem([](Subsystem& s) { s.afterUpdate(); });
    forEachLive(lateUpdates_, [this](Component& c) { call(c, "lateUpdate", [&] { c.lateUpdate(); }); });
    scheduler_.runEndOfFrame();
    // After the late updates and end-of-frame work, so an object destroyed during the frame keeps
    // its handle valid through them.
    processDestroys();
    scenes_.processPending();
    forEachSystem([](Subsystem& s) { s.endFrame(); });
    // Last of the phases that touch objects, because it frees memory that the lists still point at
    // until now.
    compact();
    checkpointWhenDue();
    g_current = outer;
}

void Engine::checkpointWhenDue() {
    // By the wall clock: a headless run racing through simulated time is no reason to sync more.
    // Read twice a second at the window's rate, not every frame: the timer runs in minutes.
    if (!store_ || !platform_.clock || clock_.frameCount % kFramesPerCheckpointLook != 1) return;
    const std::int64_t now = platform_.clock->nowUnixSeconds();
    if (now < nextCheckpoint_) return;
    // nextCheckpoint_ begins at 0, so the first look that finds a store and a clock flushes. After
    // a flush at second 1000 the next is due at 1060.
    nextCheckpoint_ = now + kCheckpointSeconds;
    store_->flush();
}

void Engine::run(float seconds, float dt) {
    // The small slack keeps rounding in the summed time from adding one more frame. dt must be
    // positive for the loop to end, and a dt above the clamp takes more frames than seconds / dt.
    const double until = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < until) step(dt);
}

void Engine::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) step(dt);
}

void Engine::pause(bool paused) {
    forEachLive(live_, [&](Component& c) { call(c, "onApplicationPause", [&] { c.onApplicationPause(paused); }); });
    // After the hooks, so whatever they saved is part of the checkpoint.
    if (store_) store_->flush();
}

// Sets a flag only: run() and runFrames() do not look at it, so ending the loop is up to the
// caller.
void Engine::quit() {
    forEachLive(live_, [&](Component& c) { call(c, "onApplicationQuit", [&] { c.onApplicationQuit(); }); });
    if (store_) store_->flush();
    quitRequested_ = true;
}

// Repeats until the queue stays empty, so a component enabled by another's start() is started in
// the same call.
void Engine::runStarts() {
    // The queue and a spare trade places, so a scene's worth of starts does not grow a list anew.
    while (!startQueue_.empty()) {
        std::vector<std::shared_ptr<ObjectHandle>> queue = std::move(startsRunning_);
        // From here startQueue_ is the empty spare, and hooks can add to it without disturbing the
        // list being walked.
        queue.swap(startQueue_);
        for (auto& h : queue) {
            // The cast relies on this queue holding component handles only. A null object means
            // the component was torn down while it waited.
            auto* c = static_cast<Component*>(h->object);
            if (!c) continue;
            // Cleared before the checks, so a component that is inactive now can queue again when
            // its onEnable next runs.
            c->state().queuedForStart = false;
            if (c->state().started || !c->isActiveAndEnabled()) continue;
            // Set before the hook, so a start() that throws is not tried again and the component
            // still gets its updates.
            c->state().started = true;
            call(*c, "start", [&] { c->start(); });
        }
        queue.clear();
        startsRunning_ = std::move(queue);
    }
}

// ---- lifecycle ----

// The children are copied onto one stack shared by every level of a walk, so hooks that change
// them do not pull the list from under the walk, and no level needs a list of its own.
template <class F> void Engine::forChildrenAsTheyStand(const GameObject& g, F each) {
    // Nested walks push above this level's range and cut back to where they began. With three
    // children in 0 to 2, a walk of the first one's two children uses 3 and 4, then shrinks the
    // stack to three. Read by index, since a deeper push may reallocate.
    const auto& children = g.transform().children();
    const std::size_t from = walkStack_.size();
    walkStack_.insert(walkStack_.end(), children.begin(), children.end());
    const std::size_t to = walkStack_.size();
    for (std::size_t i = from; i < to; ++i) each(walkStack_[i]->gameObject());
    walkStack_.resize(from);
}

// May be called again on the same object: awoken and enabledCalled let each component through
// once, so adding one component wakes only what is new. Disabled components get awake() but
// neither onEnable() nor a place in the start queue.
void Engine::wake(GameObject& g) {
    if (!g.activeInHierarchy() || g.destroyPending()) return;
    auto& comps = g.mutableComponents();
    // By index and with the size read anew, because hooks may add components and move the array.
    for (std::size_t i = 1; i < comps.size(); ++i) {  // 0 is the transform
        Component* c = comps[i].get();
        auto& st = c->state();
        if (st.destroyed || st.destroyPending) continue;
        if (!st.awoken) {
            // Set before the hook: if awake() adds a component, the nested wake comes past this
            // one again and must skip it. The lists are joined here too, so that they match what
            // teardown() counts for an awoken component.
            st.awoken = true;
            live_.push_back(c);
            if (c->hooks() & Component::kFixedUpdate) fixedUpdates_.push_back(c);
            if (c->hooks() & Component::kUpdate) updates_.push_back(c);
            if (c->hooks() & Component::kLateUpdate) lateUpdates_.push_back(c);
            call(*c, "awake", [&] { c->awake(); });
        }
        // awake() or an earlier hook may have switched the object off; what remains is woken when
        // it is next activated.
        if (!g.activeInHierarchy()) return;
        if (c->enabled() && !st.enabledCalled) {
            st.enabledCalled = true;
            call(*c, "onEnable", [&] { c->onEnable(); });
            if (!st.started && !st.queuedForStart) {
                st.queuedForStart = true;
                startQueue_.push_back(c->handle());
            }
        }
    }
    // Children may be added by the hooks above; take them as they stand now.
    forChildrenAsTheyStand(g, [this](GameObject& child) { wake(child); });
}

void Engine::endBuild(const std::vector<GameObject*>& roots) {
    // Only the outermost build wakes anything, and only the roots given to it. An inner build's
    // roots are dropped here, so the outer caller's roots must cover them.
    if (--building_ > 0) return;
    for (auto* r : roots) wake(*r);
}

void Engine::objectActivated(GameObject& g) {
    if (building_ == 0) wake(g);
}

void Engine::objectDeactivated(GameObject& g) {
    for (auto& cp : g.mutableComponents()) {
        Component* c = cp.get();
        // Deactivating the object stops the component's scheduled work; merely disabling the
        // component, in componentEnabledChanged(), does not.
        scheduler_.stopAll(*c);
        disable(*c);
    }
}

void Engine::disable(Component& c) {
    // Clears the flag even when the type has no onDisable, so the next enable runs onEnable again.
    // A second call does nothing.
    if (!std::exchange(c.state().enabledCalled, false)) return;
    if (c.hooks() & Component::kOnDisable) call(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::componentAdded(Component& c) {
    // Listed before it wakes, so finds by type can already return it inside its own awake(), and
    // during a build.
    addTyped(c);
    if (building_ == 0 && c.gameObject().activeInHierarchy()) wake(c.gameObject());
}

void Engine::componentEnabledChanged(Component& c, bool on) {
    auto& st = c.state();
    // Before awake() a change needs no action here, as wake() reads enabled() itself.
    if (!st.awoken || !c.gameObject().activeInHierarchy() || st.destroyed) return;
    if (on && !st.enabledCalled) {
        st.enabledCalled = true;
        call(c, "onEnable", [&] { c.onEnable(); });
        if (!st.started && !st.queuedForStart) {
            st.queuedForStart = true;
            startQueue_.push_back(c.handle());
        }
    } else if (!on) {
        disable(c);
    }
}

// ---- objects ----

int Engine::currentSceneFor(Transform* parent) const { return parent ? parent->gameObject().sceneHandle() : scenes_.activeHandle(); }

GameObject& Engine::adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    // Appending keeps objects_ in serial order, which the sorted inserts by type and by tag rely
    // on. The returned reference survives growth of the list, since the list holds pointers.
    objects_.push_back(std::move(object));
    addTyped(ref.transform());  // made with the object, before any component was added
    return ref;
}

GameObject& Engine::createObject(std::string name, Transform* parent) {
    // Scene handle 0 means none is active, so a root made that early gets a scene first.
    if (!parent && scenes_.activeHandle() == 0) scenes_.createScene("Untitled");
    auto obj = std::make_unique<GameObject>(*this, std::move(name), currentSceneFor(parent));
    GameObject& g = adopt(std::move(obj));
    if (parent) {
        g.transform().setParent(parent, false);
    } else {
        g.attachRoot();
    }
    return g;
}

GameObject& Engine::instantiate(const std::string& templatePath, Transform* parent) { return content_->instantiate(templatePath, parent); }

GameObject& Engine::instantiate(const Prefab& prefab, Transform* parent) { return content_->instantiate(prefab, parent); }

GameObject& Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    // An outer build holds back awake() until the pose is set, so hooks see the final position and
    // rotation.
    beginBuild();
    GameObject* g = nullptr;
    try {
        g = &content_->instantiate(prefab, parent);
        g->transform().setPosition(position);
        g->transform().setRotation(rotation);
    } catch (...) {
        // Keeps the count balanced; a build left open would stop everything created later from
        // waking.
        endBuild({});
        throw;
    }
    endBuild({g});
    return *g;
}

GameObject& Engine::clone(const GameObject& original, Transform* parent) { return content_->clone(original, parent); }

void Engine::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // Due by scaled time, so a timeScale of 0 holds it back. Until then the object is not
        // marked and finds still return it.
        delayedDestroys_.push_back({object.handle(), clock_.time + delay});
        return;
    }
    if (object.destroyPending()) return;
    // Marked at once, so finds skip it for the rest of the frame, and a repeated destroy() queues
    // nothing.
    object.markDestroyPending();
    destroyQueue_.push_back(object.handle());
}

void Engine::destroy(Component& component, float delay) {
    // Each object's transform sits at index 0 of its components, and wake() skips that place
    // unseen.
    if (dynamic_cast<Transform*>(&component)) {
        log_.error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay > 0) {
        delayedDestroys_.push_back({component.handle(), clock_.time + delay});
        return;
    }
    if (component.state().destroyPending) return;
    component.state().destroyPending = true;
    destroyQueue_.push_back(component.handle());
}

void Engine::processDestroys() {
    // Due entries join the ordinary queue first and so go in this same call. A delay of 1.5 asked
    // for at time 2.0 is met in the first frame whose time reaches 3.5.
    for (auto& d : delayedDestroys_) {
        if (!d.target->object || d.at > clock_.time) continue;
        if (auto* g = dynamic_cast<GameObject*>(d.target->object)) {
            destroy(*g);
        } else if (auto* c = dynamic_cast<Component*>(d.target->object)) {
            destroy(*c);
        }
        d.target.reset();
    }
    // Drops those just handled and those whose target was destroyed some other way.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target || !d.target->object; });

    // Loops because an onDestroy may queue more; those are finished in this frame too.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : queue) {
            // Null when an earlier entry already took it, such as a child whose parent was queued
            // before it.
            if (!h->object) continue;
            if (auto* g = dynamic_cast<GameObject*>(h->object)) {
                destroyImmediate(*g);
            } else if (auto* c = dynamic_cast<Component*>(h->object)) {
                teardown(*c);
                // Kept until compaction, so the hook lists still point at memory this frame.
                auto& comps = c->gameObject().mutableComponents();
                // Searched for only after teardown, whose hooks may have added components and
                // moved the array.
                const auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
                graveyard_.push_back(std::move(*it));
                comps.erase(it);
                needsCompact_ = true;
            }
        }
    }
}

void Engine::destroyTree(GameObject& g) {
    // Children first, so a parent's onDestroy still finds a consistent (emptied) hierarchy.
    forChildrenAsTheyStand(g, [this](GameObject& child) { destroyTree(child); });
    // By index: an onDestroy may still add components.
    auto& comps = g.mutableComponents();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (!comps[i]->state().destroyed) teardown(*comps[i]);
    // Counted once per object: an onDestroy may have destroyed this same object already, which
    // leaves its handle null.
    if (g.handle()->object) ++dead_.objects;
    g.invalidate();
}

// Must run once per component, or dead_ counts it twice. The hooks and watchers come before the
// flag and the nulled handle, so they still meet a component that can be reached.
void Engine::teardown(Component& c) {
    auto& st = c.state();
    scheduler_.stopAll(c);
    disable(c);
    // A component that never woke gets no onDestroy and is in none of the hook lists, so it must
    // not be counted. The conditions below mirror those in wake().
    if (st.awoken) {
        if (c.hooks() & Component::kOnDestroy) call(c, "onDestroy", [&] { c.onDestroy(); });
        // Listed at its wake: it leaves those lists at compaction.
        ++dead_.live;
        if (c.hooks() & Component::kFixedUpdate) ++dead_.fixedUpdates;
        if (c.hooks() & Component::kUpdate) ++dead_.updates;
        if (c.hooks() & Component::kLateUpdate) ++dead_.lateUpdates;
    }
    // By index, because a watcher that makes a new subsystem has this list rebuilt under the loop.
    for (std::size_t i = 0; i < destroyWatchers_.size(); ++i) destroyWatchers_[i]->componentDestroyed(c);
    st.destroyed = true;
    markTypedGone(c);
    c.invalidate();
}

// Hooks run right here instead of at the end of the frame, but the memory still waits for
// compact(). A second call finds the handle null and returns.
void Engine::destroyImmediate(GameObject& g) {
    if (!g.handle()->object) return;
    g.markDestroyPending();
    destroyTree(g);
    g.transform().unlink();
    needsCompact_ = true;
    tagsDirty_ = tagsDirty_ || !tagged_.empty();
}

// The order matters: the sweeps read the flag inside each dead component, so every list of plain
// pointers is cleaned before the graveyard and the objects are freed.
void Engine::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // The component's own flag, not its handle: one cache line less per component of a scene.
    const auto gone = [](Component* c) { return c->state().destroyed; };
    dropDead(live_, dead_.live, gone);
    dropDead(fixedUpdates_, dead_.fixedUpdates, gone);
    dropDead(updates_, dead_.updates, gone);
    dropDead(lateUpdates_, dead_.lateUpdates, gone);
    if (typedHoles_) {
        typedHoles_ = false;
        for (auto& [type, list] : typed_)
            if (std::exchange(list.holes, false))
                std::erase_if(list.entries, [](const TypedEntry& e) { return e.component->state().destroyed; });
    }
    if (tagsDirty_) {
        tagsDirty_ = false;
        for (auto& [tag, list] : tagged_) std::erase_if(list, [](GameObject* g) { return !g->handle()->object; });
    }
    graveyard_.clear();
    dropDead(objects_, dead_.objects, [](const std::unique_ptr<GameObject>& o) { return !o->handle()->object; });
    dead_ = {};
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // Applies to the root, so naming a child carries its whole hierarchy over.
    Transform& root = object.transform().root();
    root.gameObject().dontDestroyOnLoad = true;
    root.gameObject().moveToScene(SceneManager::kSurvivorsHandle);
}

// ---- finds ----

void Engine::fillTyped(TypedList& list) const {
    for (auto& o : objects_)
        for (auto& c : o->components())
            if (void* t = list.cast(*c); t && !c->state().destroyed) list.entries.push_back({o.get(), c.get(), t});
    // A new list: each type's memberships are worked out again.
    typedMemberships_.clear();
    // The hits point into the memberships just cleared and would dangle.
    membershipHits_.fill({});
}

const std::vector<Engine::TypedList*>& Engine::typedListsOf(Component& c) const {
    const std::type_info* type = &typeid(c);
    // A small direct-mapped cache: address 0x1230 shifted by 4 is 291, which lands in slot 35 of
    // 64. Two types sharing a slot push each other out, which costs a map lookup and never gives a
    // wrong answer. The stored pointers stay good as the maps grow, since unordered_map does not
    // move its elements.
    MembershipHit& hit = membershipHits_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % membershipHits_.size()];
    if (hit.type == type) return *hit.lists;
    auto [it, made] = typedMemberships_.try_emplace(type);
    if (made)
        for (auto& [t, list] : typed_)
            if (list.cast(c)) it->second.push_back(&list);
    hit = {type, &it->second};
    return it->second;
}

void Engine::addTyped(Component& c) {
    const std::uint64_t serial = c.gameObject().serial();
    for (TypedList* list : typedListsOf(c)) {
        // After every entry of the same or an earlier object: components keep their order.
        auto& entries = list->entries;
        // Needs the entries sorted by serial. With owners 3, 5, 5, 9, a new component of object 5
        // goes in before 9.
        const auto at = std::upper_bound(entries.begin(), entries.end(), serial,
                                         [](std::uint64_t s, const TypedEntry& e) { return s < e.owner->serial(); });
        entries.insert(at, {&c.gameObject(), &c, list->cast(c)});
    }
}

// The entry stays where it is (finds skip it by the component's flag): a search per component of a
// whole scene costs more than one sweep of each list at compaction.
void Engine::markTypedGone(Component& c) {
    for (TypedList* list : typedListsOf(c)) list->holes = true;
    typedHoles_ = true;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";
bool liveAndActive(const GameObject& o) { return o.handle()->object && o.activeInHierarchy() && !o.destroyPending(); }
}  // namespace

// Expects the object to carry its new tag already. Untagged objects are not indexed, so changing
// to or from that tag touches one list at most.
void Engine::tagChanged(GameObject& object, const std::string& oldTag) {
    if (oldTag != kUntagged)
        if (auto it = tagged_.find(oldTag); it != tagged_.end()) std::erase(it->second, &object);
    if (object.tag() == kUntagged) return;
    auto& list = tagged_[object.tag()];
    const auto at =
        std::upper_bound(list.begin(), list.end(), object.serial(), [](std::uint64_t s, const GameObject* g) { return s < g->serial(); });
    list.insert(at, &object);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    // No index exists for this tag, so the lookup walks all the objects.
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (liveAndActive(*o) && o->tag() == tag) return o.get();
        return nullptr;
    }
    if (auto it = tagged_.find(tag); it != tagged_.end())
        for (auto* o : it->second)
            if (liveAndActive(*o)) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (liveAndActive(*o) && o->tag() == tag) out.push_back(o.get());
        return out;
    }
    if (auto it = tagged_.find(tag); it != tagged_.end())
        for (auto* o : it->second)
            if (liveAndActive(*o)) out.push_back(o);
    return out;
}

GameObject* Engine::find(std::string_view path) const {
    // Without a slash the name may match an object at any depth; with one, the first part must
    // name a root.
    if (path.find('/') == std::string_view::npos) {
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->destroyPending() && o->name() == path) return o.get();
        return nullptr;
    }
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name() != rootName || o->destroyPending()) continue;
        // "Arena/Ball/Shadow" looks for "Ball/Shadow" below a root named "Arena". If it is absent
        // or inactive there, the next root of that name is tried.
        if (Transform* t = o->transform().find(path.substr(slash + 1)); t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

// ---- guards ----

void guard(std::string_view tag, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        // The message comes from the exception in flight, so it must be read inside the handler.
        // Needs a current engine on this thread for its log.
        Engine::current().log().error(std::string(tag) + "\n" + CallbackGuard::currentMessage());
    }
}

void guardSilent(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {}
}

}  // namespace engine
