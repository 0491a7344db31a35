/*
 * Checks how mesh renderers share, copy and load materials. Several tests build the same template
 * and compare its children: sharedMaterial() returns the pointer a renderer holds now, while
 * material() first swaps that pointer for a private copy. Named materials come from the engine's
 * library at build time, and inline ones are created anew for each build.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/render";

// The child must exist and carry a MeshRenderer, since both lookups are dereferenced directly.
engine::MeshRenderer& rendererOf(engine::GameObject& root, const char* child) {
    return *root.childByName(child)->getComponent<engine::MeshRenderer>();
}
}  // namespace

TEST(MaterialTest, NamedMaterialsAreSharedUntilARendererAsksForItsOwn) {
    TestEngine t(1, kFixtures);
    auto& pair = t.engine.instantiate("templates/pair.json");
    auto& a = rendererOf(pair, "A");
    auto& b = rendererOf(pair, "B");
    // Two null pointers would also compare equal below, so this has to hold first.
    ASSERT_TRUE(a.sharedMaterial());
    EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());

    // Changing the shared one shows on both, and on the library's entry.
    a.sharedMaterial()->color = engine::Color(1, 0, 0);
    EXPECT_EQ(b.drawColor(), engine::Color(1, 0, 0));

    // A renderer's own copy starts as the shared look and changes alone from then on.
    a.material().color = engine::Color(0, 0, 1);
    EXPECT_EQ(a.drawColor(), engine::Color(0, 0, 1));
    EXPECT_EQ(b.drawColor(), engine::Color(1, 0, 0));
    // The first material() call replaced the pointer A holds, so A's sharedMaterial() is now its
    // own copy.
    EXPECT_NE(a.sharedMaterial(), b.sharedMaterial());
    // Blue plus full green gives (0, 1, 1); a second copy taken from the shared red would have
    // given (1, 1, 0) instead.
    a.material().color.g = 1;  // still the same copy
    EXPECT_EQ(a.drawColor(), engine::Color(0, 1, 1));
    EXPECT_EQ(t.engine.system<engine::MaterialLibrary>().get("court")->color, engine::Color(1, 0, 0));

    // A clone keeps the look it was cloned with.
    auto& copy = t.engine.clone(*pair.childByName("A"));
    EXPECT_EQ(copy.getComponent<engine::MeshRenderer>()->drawColor(), engine::Color(0, 1, 1));
    EXPECT_EQ(copy.getComponent<engine::MeshRenderer>()->shape, engine::MeshShape::Cup);
}

TEST(MaterialTest, ContentReadsShapesSlotsAndInlineMaterials) {
    TestEngine t(1, kFixtures);
    auto& pair = t.engine.instantiate("templates/pair.json");
    auto& a = rendererOf(pair, "A");
    EXPECT_EQ(a.shape, engine::MeshShape::Cup);
    EXPECT_EQ(a.size, engine::Vec3(0.6f, 0.8f, 0.6f));
    auto& c = rendererOf(pair, "C");
    ASSERT_EQ(c.materialCount(), 2);
    EXPECT_TRUE(c.sharedMaterialAt(0)->transparent);
    EXPECT_FLOAT_EQ(c.sharedMaterialAt(0)->color.a, 0.4f);
    EXPECT_TRUE(c.sharedMaterialAt(1)->unlit);
    EXPECT_EQ(c.sharedMaterialAt(1)->color, engine::Color(1, 0, 0));
}

TEST(MaterialTest, EveryBuildOfAFileGetsItsOwnInlineMaterialsAndTheLibrarysCurrentNamedOnes) {
    TestEngine t(1, kFixtures);
    auto& first = t.engine.instantiate("templates/pair.json");
    // The first object stays alive and keeps this material, so comparing its address with the
    // second build's is meaningful.
    auto& firstGlow = *rendererOf(first, "C").sharedMaterialAt(1);
    firstGlow.color = engine::Color(0, 1, 0);
    // The library hands out another "court" from now on: later builds show it, earlier ones keep theirs.
    auto court = std::make_shared<engine::Material>("court", engine::Color(0, 0, 1));
    // Adding under a name already taken replaces the library's entry but does not reach into
    // renderers that hold the old pointer.
    t.engine.system<engine::MaterialLibrary>().add("court", court);

    auto& second = t.engine.instantiate("templates/pair.json");
    EXPECT_NE(rendererOf(second, "C").sharedMaterialAt(1).get(), &firstGlow);
    EXPECT_EQ(rendererOf(second, "C").sharedMaterialAt(1)->color, engine::Color(1, 0, 0));
    EXPECT_TRUE(rendererOf(second, "C").sharedMaterialAt(1)->unlit);
    // Slot 0 is one object across both builds, because its library entry was not replaced; the
    // inline slot 1 differs.
    EXPECT_EQ(rendererOf(second, "C").sharedMaterialAt(0), rendererOf(first, "C").sharedMaterialAt(0));
    EXPECT_EQ(rendererOf(second, "A").sharedMaterial(), court);
    EXPECT_NE(rendererOf(first, "A").sharedMaterial(), court);
}

TEST(MaterialTest, UnknownMaterialNamesTheFileAndPlace) {
    TestEngine t(1, kFixtures);
    try {
        t.engine.instantiate("templates/badMaterial.json");
        // Reached only when instantiate() returns normally; without it a missing exception would
        // let the test pass.
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "templates/badMaterial.json");
        EXPECT_NE(std::string(e.what()).find("material: unknown material 'nowhere'"), std::string::npos) << e.what();
    }
}

TEST(MaterialTest, HiddenShadersAndRenderersOnInactiveObjectsAreNotVisible) {
    TestEngine t;
    auto& g = t.engine.createObject("G");
    auto& r = g.addComponent<engine::MeshRenderer>();
    EXPECT_TRUE(r.visible());  // no material draws white
    r.material().shader = "UI/Particles/Hidden";
    EXPECT_FALSE(r.visible());
    // Putting a visible shader back first means that only the inactive object can explain the next
    // result.
    r.material().shader = "Standard";
    g.setActive(false);
    EXPECT_FALSE(r.visible());
}
