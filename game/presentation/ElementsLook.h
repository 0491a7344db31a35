#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

// What a layout made from some interface elements depends on: their places, their rectangles and
// the rectangles they hang in, and which of them show. A component that lays out every frame keeps
// the look it last laid out from and does the work again only when the look differs.
class ElementsLook {
public:
    static bool showing(const engine::Ref<engine::RectTransform>& e);

    void clear() { looks_.clear(); }
    // An element that shows; one that does not (or is gone) counts only as hidden.
    void add(const engine::RectTransform* e, bool shown);
    void addAll(const std::vector<engine::Ref<engine::RectTransform>>& list);
    bool operator==(const ElementsLook&) const = default;

private:
    engine::Rect within(const engine::RectTransform& e) const;

    struct Look {
        const engine::RectTransform* element;
        bool shown;
        std::uint64_t version;
        engine::Rect rect;
        engine::Rect within;  // the parent's rectangle: a resize moves an anchored element
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks_;
};
