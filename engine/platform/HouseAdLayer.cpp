#include "engine/platform/HouseAdLayer.h"

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kInFrontOfEverything = 32000;

RectTransform& element(Engine& e, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 position, Vec2 sizeDelta) {
    auto& g = e.createObject(name, &parent.transform());
    auto& r = g.addComponent<RectTransform>();
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(sizeDelta);
    r.setAnchoredPosition(position);
    return r;
}

Text& label(Engine& e, GameObject& parent, const char* name, const char* text, int size, Color color) {
    auto& t = element(e, parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = Text::Alignment::MiddleCenter;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

Button& button(GameObject& g, std::function<void()> onClick) {
    auto& b = g.addComponent<Button>();
    b.onClick.addListener(std::move(onClick));
    return b;
}

// Calls the network while it lives; the objects may outlast it.
std::function<void()> call(std::weak_ptr<HouseAdNetwork> network, void (HouseAdNetwork::*action)()) {
    return [network = std::move(network), action] {
        if (auto n = network.lock()) ((*n).*action)();
    };
}

}  // namespace

HouseAdLayer::HouseAdLayer(Engine& engine, std::weak_ptr<HouseAdNetwork> network)
    : engine_(engine), network_(std::move(network)) {}

HouseAdLayer::~HouseAdLayer() {
    if (auto* r = root_.get()) engine_.destroy(*r);
}

void HouseAdLayer::build() {
    if (auto* old = root_.get()) engine_.destroy(*old);
    auto& root = engine_.createObject("HouseAds");
    engine_.dontDestroyOnLoad(root);
    root.addComponent<Canvas>().sortingOrder = kInFrontOfEverything;
    root_ = &root;

    // Built first, so that a full-screen ad covers it.
    auto& banner = element(engine_, root, "Banner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}).gameObject();
    banner.addComponent<Image>();
    label(engine_, banner, "Caption", "More games from us", 44, Color(0.1f, 0.1f, 0.1f, 1));
    button(banner, call(network_, &HouseAdNetwork::clickBanner));
    banner_ = &banner;

    // The full-screen panel swallows every press beneath it.
    auto& panel = element(engine_, root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    panel.addComponent<Image>().color = Color(0.05f, 0.08f, 0.12f, 0.96f);
    auto& ad = element(engine_, panel, "Ad", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1200}).gameObject();
    ad.addComponent<Image>().color = Color(0.16f, 0.55f, 0.33f, 1);
    label(engine_, ad, "Caption", "More games from us\nTap to have a look", 64, Color::white());
    ad_ = &button(ad, call(network_, &HouseAdNetwork::click));
    auto& count = element(engine_, panel, "Countdown", {0, 1}, {0, 1}, {0, 1}, {40, -40}, {600, 120}).gameObject();
    countdown_ = &label(engine_, count, "Label", "", 48, Color::white());
    auto& close = element(engine_, panel, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}).gameObject();
    close.addComponent<Image>().color = Color(1, 1, 1, 0.85f);
    label(engine_, close, "Label", "X", 64, Color::black());
    close_ = &button(close, call(network_, &HouseAdNetwork::close));
    panel_ = &panel;

    auto& debugger = element(engine_, root, "Debugger", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    debugger.addComponent<Image>().color = Color(0.95f, 0.95f, 0.95f, 1);
    debugText_ = &label(engine_, debugger, "Units", "", 40, Color::black());
    button(debugger, call(network_, &HouseAdNetwork::closeMediationDebugger));
    debugger_ = &debugger;
}

void HouseAdLayer::sync(const HouseAdNetwork& n) {
    const auto& p = n.panel();
    const auto& b = n.banner();
    const bool bannerShown = b.loaded && b.visible;
    // Rebuilt whole if anything of it was destroyed from outside.
    if (!root_ || !panel_ || !banner_ || !debugger_ || !countdown_ || !debugText_ || !close_ || !ad_) {
        if (!p.shown && !bannerShown && !n.mediationDebuggerShown()) return;
        build();
    }
    if (panel_->activeSelf() != p.shown) panel_->setActive(p.shown);
    if (banner_->activeSelf() != bannerShown) banner_->setActive(bannerShown);
    if (debugger_->activeSelf() != n.mediationDebuggerShown()) debugger_->setActive(n.mediationDebuggerShown());
    if (bannerShown) banner_->getComponent<Image>()->color = b.background.a > 0 ? b.background : Color::white();
    if (p.shown) {
        const int seconds = static_cast<int>(std::ceil(p.secondsLeft));
        const bool video = p.format != HouseAdNetwork::Format::Interstitial;
        countdown_->text = video ? (p.rewardPaid ? "Reward earned" : "Reward in " + std::to_string(seconds))
                                 : (p.closable ? "" : "Close in " + std::to_string(seconds));
        close_->interactable = p.closable;
    }
    if (n.mediationDebuggerShown()) debugText_->text = n.describeUnits();
}

}  // namespace engine
