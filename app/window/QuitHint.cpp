/*
 * Times Esc presses and shows a line of text between the first and the second. escape compares
 * each press with the last one, update hides the line and so has to be called regularly, and both
 * go through show, which creates the objects once and afterwards only switches them on and off.
 */
#include "app/window/QuitHint.h"

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace window {

namespace {
constexpr int kInFrontOfAds = 32100;
}  // namespace

QuitHint::~QuitHint() {
    // The engine must outlive this object, as it is used here.
    if (auto* r = root_.get()) engine_.destroy(*r);
}

bool QuitHint::escape(double now) {
    // Presses at 10.0 and 10.6 quit; at 10.0 and 11.0 the second counts as a first again. The far
    // negative start of last_ keeps the very first press from quitting.
    const bool second = now - last_ < kWindow;
    last_ = now;
    show(!second);
    return second;
}

void QuitHint::update(double now) {
    // The exact complement of the test in escape: the line goes when a press stops counting.
    if (root_ && root_->activeSelf() && now - last_ >= kWindow) show(false);
}

engine::GameObject* QuitHint::shown() const {
    auto* r = root_.get();
    return r && r->activeSelf() ? r : nullptr;
}

void QuitHint::show(bool on) {
    // Nothing is built until the line is first needed.
    if (!root_ && on) {
        auto& root = engine_.createObject("QuitHint");
        engine_.dontDestroyOnLoad(root);
        root.addComponent<engine::Canvas>().sortingOrder = kInFrontOfAds;
        auto& strip = engine_.createObject("Strip", &root.transform());
        auto& r = strip.addComponent<engine::RectTransform>();
        r.setAnchors({0.5f, 0}, {0.5f, 0});
        r.setPivot({0.5f, 0});
        r.setSizeDelta({760, 110});
        r.setAnchoredPosition({0, engine::HouseAdLayer::kBannerHeight + 150});  // above the banner and the ball counter
        auto& back = strip.addComponent<engine::Image>();
        back.color = engine::Color(0, 0, 0, 0.75f);
        // Neither strip nor label takes pointer hits.
        back.raycastTarget = false;
        auto& label = engine_.createObject("Label", &strip.transform());
        auto& lr = label.addComponent<engine::RectTransform>();
        // Anchored to opposite corners with no extra size, the label fills the strip.
        lr.setAnchors({0, 0}, {1, 1});
        lr.setSizeDelta({0, 0});
        auto& text = label.addComponent<engine::Text>();
        text.text = kText;
        text.fontSize = 48;
        text.bold = true;
        text.alignment = engine::Text::Alignment::MiddleCenter;
        text.color = engine::Color::white();
        text.raycastTarget = false;
        root_ = &root;
    }
    if (root_ && root_->activeSelf() != on) root_->setActive(on);
}

}  // namespace window
