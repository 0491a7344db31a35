#pragma once
#include <filesystem>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

// A test engine with helpers to build interface trees in code.
struct UiFixture {
    testing_support::TestEngine t{1, std::filesystem::path(LOBSHOT_SOURCE_DIR) / "tests/fixtures/ui"};

    engine::Canvas& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& g = t.engine.createObject(name);
        auto& c = g.addComponent<engine::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // An element with the given layout below parent.
    engine::RectTransform& element(engine::Component& parent, const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                   engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
        auto& g = t.engine.createObject(name, &parent.transform());
        auto& r = g.addComponent<engine::RectTransform>();
        r.anchorMin = anchorMin, r.anchorMax = anchorMax, r.pivot = pivot, r.sizeDelta = size;
        r.setAnchoredPosition(pos);
        return r;
    }
    // A centred box of the given size at a canvas offset from the centre.
    engine::RectTransform& box(engine::Component& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
        return element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
};

}  // namespace ui_test
