/*
 * Shows a short notice once the store reports that it is not saving, and takes it down after
 * kSeconds. endFrame() drives it: it checks the store until the notice is due, calls build() once,
 * and from then on watches the time. The objects are hidden rather than destroyed when time is up,
 * and go with the destructor.
 */
#include "engine/platform/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// In front of the game's interface, behind the ad layer.
constexpr int kSortingOrder = 31000;
}  // namespace

SaveNotice::~SaveNotice() {
    // The ref may already be empty, if the notice was never built or its object is gone.
    if (auto* r = root_.get()) engine_.destroy(*r);
}

GameObject* SaveNotice::shown() const {
    GameObject* r = root_.get();
    return r && r->activeSelf() ? r : nullptr;
}

void SaveNotice::endFrame() {
    if (!told_) {
        // No store yet is not a failure: the check is repeated next frame, so a store that arrives
        // late is still covered.
        if (!engine_.hasStore() || engine_.store().saving()) return;
        told_ = true;
        // Unscaled time, so the notice still goes away while the game is paused or slowed down.
        hideAt_ = engine_.clock().unscaledTime + kSeconds;
        build();
        return;
    }
    if (auto* r = shown(); r && engine_.clock().unscaledTime >= hideAt_) r->setActive(false);
}

void SaveNotice::build() {
    auto& root = engine_.createObject("SaveNotice");
    // Keeps the notice through a scene change within its five seconds.
    engine_.dontDestroyOnLoad(root);
    root.addComponent<Canvas>().sortingOrder = kSortingOrder;
    root_ = &root;

    // A strip across the upper part of the screen, clear of the banner at the bottom.
    auto& strip = engine_.createObject("Strip", &root.transform());
    auto& rect = strip.addComponent<RectTransform>();
    rect.setAnchors({0.5f, 0.8f}, {0.5f, 0.8f});
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta({760, 96});
    rect.setAnchoredPosition({0, 0});
    auto& back = strip.addComponent<Image>();
    back.color = Color(0.1f, 0.1f, 0.12f, 0.85f);
    // Neither the strip nor its caption takes taps, so what lies beneath stays usable.
    back.raycastTarget = false;

    auto& caption = engine_.createObject("Label", &strip.transform());
    auto& captionRect = caption.addComponent<RectTransform>();
    captionRect.setAnchors({0, 0}, {1, 1});
    captionRect.setSizeDelta({0, 0});
    auto& text = caption.addComponent<Text>();
    text.text = kText;
    text.fontSize = 44;
    text.alignment = Text::Alignment::MiddleCenter;
    text.color = Color::white();
    text.raycastTarget = false;
}

}  // namespace engine
