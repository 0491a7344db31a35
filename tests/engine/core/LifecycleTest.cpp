/*
 * Runs an engine over fixture templates and scenes and checks the order in which objects wake,
 * start, switch off and are destroyed, then scene loading, cloning, finds by type and subsystem
 * phases. Recorder components write their hooks to the fixture's journal, which a test clears just
 * before the step it is about and then compares as one string. Activation shows at once, but
 * destroys and scene loads are checked after frames(1), since they take effect as a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/core/DestroyWatcher.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestEngine.h"

using engine::GameObject;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TestEngine;

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/core";

// Recorder's journal pointer is static, so it has to be set for each test and cleared after it.
// The journal is declared after the engine and so destroyed before it; the null set in TearDown
// keeps any hook that runs while the engine goes down from writing to a dead journal.
struct LifecycleTest : ::testing::Test {
    TestEngine t{1, kFixtures};
    Journal journal;
    void SetUp() override { Recorder::journal() = &journal; }
    void TearDown() override { Recorder::journal() = nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, InstantiateWakesParentsFirstThenStartsBeforeFirstUpdate) {
    GameObject& root = t.engine.instantiate("templates/tree.json");
    // Depth first, with awake and onEnable paired on each object before its children get theirs.
    // Hidden is absent because it is inactive.
    EXPECT_EQ(journal.joined(), "Root.awake Root.onEnable A.awake A.onEnable A1.awake A1.onEnable B.awake B.onEnable");
    journal.lines.clear();
    // Only Root logs its updates, which is enough to show that all four starts come before it.
    root.getComponent<Recorder>()->logUpdates = true;
    t.frames(1);
    EXPECT_EQ(journal.joined(), "Root.start A.start A1.start B.start Root.update");
    // References inside the template point at the new objects.
    auto* rootRec = root.getComponent<Recorder>();
    ASSERT_TRUE(rootRec->peer);
    EXPECT_EQ(rootRec->peer->name(), "B");
    EXPECT_EQ(rootRec->peer->other->name(), "A1");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject& root = t.engine.instantiate("templates/tree.json");
    GameObject* hidden = root.childByName("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeInHierarchy());
    journal.lines.clear();
    // The awake put off at instantiation runs inside this call, with no frame needed.
    hidden->setActive(true);
    EXPECT_EQ(journal.joined(), "Hidden.awake Hidden.onEnable");
    journal.lines.clear();
    root.setActive(false);
    EXPECT_EQ(journal.joined(), "Root.onDisable A.onDisable A1.onDisable B.onDisable Hidden.onDisable");
    journal.lines.clear();
    // Awake isn't repeated on a second activation. Hidden comes back with its parent because its
    // own active flag was left on.
    root.setActive(true);
    EXPECT_EQ(journal.joined(), "Root.onEnable A.onEnable A1.onEnable B.onEnable Hidden.onEnable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
    GameObject& root = t.engine.instantiate("templates/tree.json");
    t.frames(1);
    // Refs and not plain pointers, because they can still be asked once their objects are gone.
    engine::Ref<GameObject> a(root.childByName("A"));
    engine::Ref<GameObject> a1(a->childByName("A1"));
    journal.lines.clear();
    t.engine.destroy(*a);
    EXPECT_TRUE(a);  // still answers until the frame ends
    t.frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(a1);
    // Children go before their parent, and each object gets both hooks before the next one gets
    // its first.
    EXPECT_EQ(journal.joined(), "A1.onDisable A1.onDestroy A.onDisable A.onDestroy");
    EXPECT_EQ(root.transform().childCount(), 2);
}

// Types without an onDisable or onDestroy of their own are passed by; one that inherits them from
// a base is not, on any way out of play.
TEST_F(LifecycleTest, InheritedDisableAndDestroyHooksStillRun) {
    // Plain has neither hook and shares the object with Heir, which overrides nothing itself, so
    // its calls must reach Recorder's versions.
    struct Plain : engine::Component {};
    struct Heir : Recorder {};
    GameObject& g = t.engine.createObject("Heir");
    g.addComponent<Plain>();
    auto& heir = g.addComponent<Heir>();
    t.frames(1);
    journal.lines.clear();
    // Three ways out of play follow: component disabled, object deactivated, object destroyed.
    // Each gives an onDisable, but only the last an onDestroy.
    heir.setEnabled(false);
    heir.setEnabled(true);
    g.setActive(false);
    g.setActive(true);
    t.engine.destroy(g);
    t.frames(1);
    EXPECT_EQ(journal.joined(), "Heir.onDisable Heir.onEnable Heir.onDisable Heir.onEnable Heir.onDisable Heir.onDestroy");
}

// A subsystem that keeps component pointers hears of every component torn down, in teardown
// order (children first, each object's components in turn), whenever it was made.
TEST_F(LifecycleTest, DestroyWatchersHearOfEveryComponentTornDown) {
    struct Witness : engine::Subsystem, engine::DestroyWatcher {
        explicit Witness(engine::Engine&) {}
        std::string heard;
        void componentDestroyed(engine::Component& c) override { heard += (heard.empty() ? "" : " ") + c.name(); }
    };
    struct Later : engine::Subsystem {
        explicit Later(engine::Engine&) {}
        int order() const override { return -1; }
    };
    GameObject& root = t.engine.instantiate("templates/tree.json");
    t.frames(1);
    // Asking for the system makes it, and nothing else is needed for it to be told of destroyed
    // components, even those older than itself.
    auto& witness = t.engine.system<Witness>();
    t.engine.system<Later>();  // made afterwards, ordered first: the list stays whole
    t.engine.destroy(root);
    t.frames(1);
    // Each name comes twice because each object in the tree carries two components.
    EXPECT_EQ(witness.heard, "A1 A1 A A B B Hidden Hidden Root Root");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject& g = t.engine.createObject("Timed");
    engine::Ref<GameObject> ref(g);
    t.engine.destroy(g, 1.0f);
    engine::Time::setTimeScale(0.5f);
    t.seconds(1.5f);
    EXPECT_TRUE(ref);  // only 0.75 s of scaled time
    // 2.1 s in all, halved to 1.05 s of scaled time, is past the 1 s delay.
    t.seconds(0.6f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AbsentReferenceThrowsAndGuardLogsAndGoesOn) {
    GameObject& g = t.engine.createObject("Gone");
    auto& rec = g.addComponent<Recorder>();
    engine::Ref<Recorder> ref(rec);
    t.engine.destroy(g);
    t.frames(1);
    // Going through a Ref whose target is gone throws; it doesn't hand out a null pointer.
    EXPECT_THROW(ref->value = 1, engine::MissingReference);
    // The guard keeps the fault inside: logged, not thrown on to the caller.
    EXPECT_NO_THROW(engine::guard("GoalScoredManager", [&] { ref->value = 2; }));
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "GoalScoredManager"), 1);
    // The message still names the object, although it was destroyed before the access.
    EXPECT_TRUE(t.log().contains("'Gone'"));
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndFrameGoesOn) {
    struct Thrower : engine::Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    t.engine.createObject("T").addComponent<Thrower>();
    auto& ok = t.engine.createObject("Ok").addComponent<Recorder>();
    t.frames(2);
    EXPECT_EQ(ok.updates, 2);
    // One error for each of the two frames: a component that throws isn't switched off, it is
    // called again next frame.
    EXPECT_EQ(t.log().count(engine::LogLevel::Error, "Exception in"), 2);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButSurvivorsAndStaticsSurvive) {
    // The static is reached through a call, hits(), and belongs to no scene, so a load leaves its
    // value alone.
    struct Counter {
        LOBSHOT_STATIC(int, hits, 0)
    };
    t.engine.scenes().loadScene("First");
    t.frames(1);
    GameObject* keeper = t.engine.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // Must be asked for before the next load, which destroys whatever isn't marked to survive.
    t.engine.dontDestroyOnLoad(*keeper);
    GameObject* tree = t.engine.find("Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(tree->getComponent<Recorder>()->value, 7);  // instance override
    EXPECT_EQ(tree->childByName("A")->tag(), "Marked");
    Counter::hits() = 5;
    journal.lines.clear();
    t.engine.scenes().loadScene(1);  // "Second" by build index
    t.frames(1);
    // Looked up by name, since the tree pointer dangles once the load has gone through.
    EXPECT_EQ(t.engine.find("Tree"), nullptr);
    EXPECT_NE(t.engine.find("Keeper"), nullptr);
    EXPECT_NE(t.engine.find("Fresh"), nullptr);
    EXPECT_EQ(t.engine.scenes().activeScene().name, "Second");
    EXPECT_EQ(Counter::hits(), 5);
    EXPECT_NE(journal.joined().find("Fresh.awake Fresh.onEnable"), std::string::npos);
    // With no onDestroy in the journal, Keeper was carried over and not destroyed and made again.
    EXPECT_EQ(journal.joined().find("Keeper.onDestroy"), std::string::npos);
}

// A scene file gone since it was last read is reported like one never there, and what is in play
// stays: the file is asked for on every load, whatever was read before.
TEST(SceneFileTest, AMissingSceneFileIsReportedAndTheSceneInPlayStays) {
    testing_support::ScratchDir dir("scenes");
    // Works on a copy because a scene file is deleted below, and the other tests read the same
    // fixtures.
    std::filesystem::copy(kFixtures, dir.path, std::filesystem::copy_options::recursive);
    TestEngine t{1, dir.path};
    t.engine.scenes().loadScene("First");
    t.frames(1);
    std::filesystem::remove(dir.path / "scenes/First.json");
    // "First" was read once and then removed, "Nowhere" never existed; both must end in the same
    // message.
    for (const std::string name : {"First", "Nowhere"}) {
        t.engine.scenes().loadScene(name);
        t.frames(1);
        const auto file = dir.path / "scenes" / (name + ".json");
        EXPECT_TRUE(t.log().contains("Scene '" + name + "' couldn't be loaded: " + file.string() + " does not exist")) << name;
    }
    // One error for each failed load, and no others along the way.
    EXPECT_EQ(t.errors(), 2);
    EXPECT_EQ(t.engine.scenes().activeScene().name, "First");
    EXPECT_NE(t.engine.find("Tree"), nullptr);
}

// A scene's roots are exactly its objects without a parent, however each got there or left.
TEST_F(LifecycleTest, SceneRootsFollowEveryWayInAndOut) {
    // Joins the names in list order, so the comparisons check the order of the roots as well as
    // which they are.
    const auto roots = [&](int scene) {
        std::string out;
        for (auto* r : t.engine.scenes().byHandle(scene)->roots) out += (out.empty() ? "" : " ") + r->gameObject().name();
        return out;
    };
    GameObject& a = t.engine.createObject("A");
    GameObject& b = t.engine.createObject("B", &a.transform());
    GameObject& c = t.engine.createObject("C");
    const int scene = a.sceneHandle();
    EXPECT_EQ(roots(scene), "A C");
    // B joins the end of the list, giving A C B, and then C leaves it, giving A B.
    b.transform().setParent(nullptr);
    c.transform().setParent(&b.transform());
    EXPECT_EQ(roots(scene), "A B");
    c.transform().setParent(nullptr);
    // Said twice on purpose: unparenting an object that is already a root must not list it again.
    c.transform().setParent(nullptr);
    EXPECT_EQ(roots(scene), "A B C");
    t.engine.dontDestroyOnLoad(b);
    t.engine.destroy(a);
    t.frames(1);
    // A left by being destroyed, B by moving to the survivors' scene, where the next line finds
    // it.
    EXPECT_EQ(roots(scene), "C");
    EXPECT_EQ(roots(engine::SceneManager::kSurvivorsHandle), "B");
}

TEST_F(LifecycleTest, AdditiveLoadAndUnload) {
    t.engine.scenes().loadScene("First");
    t.frames(1);
    t.engine.scenes().loadScene("Second", engine::LoadSceneMode::Additive);
    t.frames(1);
    EXPECT_NE(t.engine.find("Tree"), nullptr);
    EXPECT_NE(t.engine.find("Fresh"), nullptr);
    // An additive load adds its objects but doesn't take over as the active scene.
    EXPECT_EQ(t.engine.scenes().activeScene().name, "First");
    t.engine.scenes().unloadScene("Second");
    t.frames(1);
    EXPECT_EQ(t.engine.find("Fresh"), nullptr);
    EXPECT_NE(t.engine.find("Tree"), nullptr);
}

TEST(StaticsTest, NewEngineStartsClean) {
    struct Flag {
        LOBSHOT_STATIC(int, value, 3)
    };
    {
        // The scope ends the first engine before the second is made, so the 9 set here has to give
        // way to the declared 3 between the two.
        TestEngine a;
        Flag::value() = 9;
    }
    TestEngine b;
    EXPECT_EQ(Flag::value(), 3);
}

TEST_F(LifecycleTest, CloneCopiesFieldsAndRemapsInnerReferences) {
    GameObject& root = t.engine.instantiate("templates/tree.json");
    // Set after instantiation, so a 42 in the copy can only come from the live object and not from
    // the template.
    root.getComponent<Recorder>()->value = 42;
    GameObject& copy = t.engine.clone(root);
    auto* rec = copy.getComponent<Recorder>();
    EXPECT_EQ(rec->value, 42);
    ASSERT_TRUE(rec->peer);
    // The copy's peer must be the copy's own B, not the original's, as the next line confirms by
    // looking for it under the copy.
    EXPECT_NE(rec->peer.get(), root.getComponent<Recorder>()->peer.get());
    EXPECT_TRUE(rec->peer->gameObject().transform().isChildOf(copy.transform()));
    EXPECT_FALSE(copy.childByName("Hidden")->activeSelf());
}

// Type finds answer for subclasses too, in object order, and follow components as they come.
TEST_F(LifecycleTest, FindsByTypeTakeSubclassesInObjectOrder) {
    auto& a = t.engine.createObject("A");
    auto& box = a.addComponent<engine::BoxCollider>();
    a.addComponent<Recorder>();
    auto& b = t.engine.createObject("B");
    auto& sphere = b.addComponent<engine::SphereCollider>();
    t.frames(1);
    // Asking for the base class finds both kinds of collider; the Recorder on A isn't one and
    // stays out.
    EXPECT_EQ(t.engine.findObjectsOfType<engine::Collider>(), (std::vector<engine::Collider*>{&box, &sphere}));
    EXPECT_EQ(t.engine.findObjectOfType<engine::SphereCollider>(), &sphere);
    EXPECT_EQ(t.engine.findObjectOfType<engine::Rigidbody>(), nullptr);
    auto& later = t.engine.createObject("C").addComponent<engine::BoxCollider>();
    t.frames(1);
    EXPECT_EQ(t.engine.findObjectsOfType<engine::BoxCollider>(), (std::vector<engine::BoxCollider*>{&box, &later}));
    t.engine.destroy(a);
    t.frames(1);
    // Destroying A takes its box out of the answers, and the rest keep their order.
    EXPECT_EQ(t.engine.findObjectsOfType<engine::Collider>(), (std::vector<engine::Collider*>{&sphere, &later}));
}

namespace {
// Counts the phases it takes part in; the first one made brings a second on its first fixed step.
struct PhaseCounter : engine::Subsystem {
    explicit PhaseCounter(engine::Engine& e) : engine(e) {}
    engine::Engine& engine;
    int begins = 0, steps = 0, ends = 0;
    void beginFrame() override { ++begins; }
    // Defined below, because it needs LatePhaseCounter, which derives from this type and so must
    // come after it.
    void fixedStep(float) override;
    void endFrame() override { ++ends; }
};
struct LatePhaseCounter : PhaseCounter {
    using PhaseCounter::PhaseCounter;
    int order() const override { return 10; }
};
void PhaseCounter::fixedStep(float) {
    ++steps;
    // Makes the late counter on the first call and finds it again on later ones. The late counter
    // inherits this step, so it asks for itself too, and that adds no third.
    engine.system<LatePhaseCounter>();
}
}  // namespace

// A subsystem made inside a phase joins the walk at the next phase, and every later one.
TEST(SubsystemTest, OneMadeInsideAPhaseTakesPartFromTheNextPhase) {
    testing_support::TestEngine t;
    auto& first = t.engine.system<PhaseCounter>();
    // Each frame lasts one fixed step, so the first already holds the step that makes the late
    // counter.
    t.frames(1, t.engine.clock().fixedDeltaTime);
    auto* late = t.engine.findSystem<LatePhaseCounter>();
    ASSERT_NE(late, nullptr);
    // It was made in the fixed step, when beginFrame had already gone round and endFrame was still
    // to come.
    EXPECT_EQ(late->begins, 0);
    EXPECT_EQ(late->ends, 1);
    t.frames(3, t.engine.clock().fixedDeltaTime);
    EXPECT_EQ(first.begins, 4);
    EXPECT_EQ(late->begins, 3);
    // The only step it misses is the one that made it.
    EXPECT_EQ(late->steps, first.steps - 1);
    EXPECT_EQ(late->ends, 4);
}
