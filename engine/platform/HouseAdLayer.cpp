/*
 * Draws the house ads as engine UI objects from the network's state. sync is the way in: it builds
 * the object tree when something must be shown and the tree is absent or damaged, switches panel,
 * banner and debugger on or off, and lets animate move the full-screen ad. Presses go the other
 * way, through callbacks into the network, and a later sync shows what they changed. The engine
 * holds the objects; the layer keeps Refs, which it tests because the objects can be destroyed
 * from outside.
 */
#include "engine/platform/HouseAdLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/HouseAdParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kInFrontOfEverything = 32000;
using P = HouseAdParts;

// Calls the network while it lives; the objects may outlast it.
std::function<void()> call(std::weak_ptr<HouseAdNetwork> network, void (HouseAdNetwork::*action)()) {
    // The locked pointer is held through the call, so the network cannot be freed in the middle of
    // its own action.
    return [network = std::move(network), action] {
        if (auto n = network.lock()) ((*n).*action)();
    };
}

}  // namespace

// The network owns this layer, so the pointer back is weak; a shared one would keep both alive for
// good.
HouseAdLayer::HouseAdLayer(Engine& engine, std::weak_ptr<HouseAdNetwork> network) : engine_(engine), network_(std::move(network)) {}

HouseAdLayer::~HouseAdLayer() {
    // Scene loads leave the root in place, so it has to be removed here, unless something else
    // already destroyed it.
    if (auto* r = root_.get()) engine_.destroy(*r);
}

void HouseAdLayer::build() {
    // After a partial loss the rest of the old tree is still there and would show up twice.
    if (auto* old = root_.get()) engine_.destroy(*old);
    auto& root = engine_.createObject("HouseAds");
    engine_.dontDestroyOnLoad(root);
    root.addComponent<Canvas>().sortingOrder = kInFrontOfEverything;
    root_ = &root;

    // Built first, so that a full-screen ad covers it.
    // The banner: a strip with a lit top edge, the ball as its icon and a way in on the right.
    auto& banner = P::element(engine_, root, "Banner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}).gameObject();
    banner.addComponent<Image>();
    P::picture(P::element(engine_, banner, "Edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 6}).gameObject(), "white",
               Color(1, 0.82f, 0.25f, 1));
    auto& icon = P::element(engine_, banner, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 100}).gameObject();
    P::picture(icon, "circle", Color(0.84f, 0.95f, 0.23f, 1));
    P::picture(P::element(engine_, icon, "Seam", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject(), "ballseam", Color::white());
    auto& go = P::element(engine_, banner, "Go", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {140, 90}).gameObject();
    P::picture(go, "pill", Color(0.16f, 0.5f, 0.9f, 1));
    P::picture(P::element(engine_, go, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 70}).gameObject(), "arrow",
               Color::white());
    P::label(engine_, banner, "Caption", "More games from us", 44, Color(0.1f, 0.1f, 0.1f, 1));
    P::button(banner, call(network_, &HouseAdNetwork::clickBanner));
    banner_ = &banner;

    // The full-screen panel swallows every press beneath it.
    auto& panel = P::element(engine_, root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    panel.addComponent<Image>().color = Color(0.05f, 0.08f, 0.12f, 0.96f);
    // The ad: a card for a game, its ball bouncing over a court while the countdown runs.
    auto& ad = P::element(engine_, panel, "Ad", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1200}).gameObject();
    P::picture(ad, "skygradient", Color(0.16f, 0.5f, 0.9f, 1)).raycastTarget = true;  // the whole card takes the tap
    auto& header = P::element(engine_, ad, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 240}).gameObject();
    P::label(engine_, header, "Caption", "More games from us\nTap to have a look", 64, Color::white());
    auto& field = P::element(engine_, ad, "Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {780, 620}).gameObject();
    P::picture(field, "rounded", Color(0.18f, 0.55f, 0.34f, 1));
    P::picture(P::element(engine_, field, "Court", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject(), "courtemblem",
               Color::white());
    // Position and size here are only starting values, which animate overwrites while a video is
    // up. The shadow is built before the ball so that the ball covers it.
    adShadow_ = &P::element(engine_, field, "BallShadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {150, 60});
    P::picture(adShadow_->gameObject(), "shadow", Color(0, 0, 0, 0.45f));
    adBall_ = &P::element(engine_, field, "Ball", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
    P::picture(adBall_->gameObject(), "circle", Color(0.84f, 0.95f, 0.23f, 1));
    P::picture(P::element(engine_, adBall_->gameObject(), "Seam", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject(), "ballseam",
               Color::white());
    auto& track = P::element(engine_, ad, "Progress", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {760, 36}).gameObject();
    P::picture(track, "pill", Color(0, 0, 0, 0.35f));
    auto& fill = P::element(engine_, track, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    progress_ = &P::picture(fill, "pill", Color(1, 0.82f, 0.25f, 1));
    // Filled shows a fraction of the pill from one side, which animate sets as the video runs.
    progress_->imageType = Image::Type::Filled;
    progress_->fillMethod = Image::FillMethod::Horizontal;
    ad_ = &P::button(ad, call(network_, &HouseAdNetwork::click));
    adCard_ = &ad;
    // Card and poster share one click action; sync shows one of them at a time, by the ad's
    // format.
    poster_.build(engine_, panel, call(network_, &HouseAdNetwork::click));
    auto& count = P::element(engine_, panel, "Countdown", {0, 1}, {0, 1}, {0, 1}, {40, -40}, {600, 120}).gameObject();
    countdown_ = &P::label(engine_, count, "Label", "", 48, Color::white());
    auto& close = P::element(engine_, panel, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}).gameObject();
    // Kept apart from the button, because animate dims the circle while closing is not yet
    // allowed.
    closeLook_ = &P::picture(close, "circle", Color(0, 0, 0, 0.6f));
    closeLook_->raycastTarget = true;
    P::label(engine_, close, "Label", "X", 64, Color::white());
    close_ = &P::button(close, call(network_, &HouseAdNetwork::close));
    panel_ = &panel;

    // Built last, so that it covers both the banner and a running ad; pressing it closes it.
    auto& debugger = P::element(engine_, root, "Debugger", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    debugger.addComponent<Image>().color = Color(0.95f, 0.95f, 0.95f, 1);
    debugText_ = &P::label(engine_, debugger, "Units", "", 40, Color::black());
    P::button(debugger, call(network_, &HouseAdNetwork::closeMediationDebugger));
    debugger_ = &debugger;
}

void HouseAdLayer::animate(const HouseAdNetwork::Panel& p) {
    // The whole wait is the most seconds seen since the panel came up.
    panelSeconds_ = std::max(panelSeconds_, p.secondsLeft);
    // Share of the wait that has passed: 12 seconds left of 30 gives 0.6. A wait of zero counts as
    // complete, which also avoids dividing by zero.
    if (progress_) progress_->setFillAmount(panelSeconds_ > 0 ? 1 - p.secondsLeft / panelSeconds_ : 1);
    if (closeLook_) closeLook_->color.a = p.closable ? 0.6f : 0.2f;
    const auto t = static_cast<float>(engine_.clock().unscaledTime);
    // A negative value marks the first tick of this showing; the poster's time runs from here.
    if (shownAt_ < 0) shownAt_ = t;
    if (p.format == HouseAdNetwork::Format::Interstitial) {
        // The poster replaces the card for interstitials, so the ball below need not move.
        poster_.animate(t - shownAt_, panelSeconds_ > 0 ? 1 - p.secondsLeft / panelSeconds_ : 1, p.closable);
        return;
    }
    // sync does not rebuild for these two, so without them the bounce is simply skipped.
    if (!adBall_ || !adShadow_) return;
    // x swings between -250 and 250; hop runs from 0 on the ground to 1 at the top.
    const float x = 250 * std::sin(t * 1.3f), hop = std::abs(std::sin(t * 3.2f));
    // The ball rises from -110 to 190 while its shadow follows it only sideways.
    adBall_->setAnchoredPosition({x, -110 + 300 * hop});
    adShadow_->setAnchoredPosition({x, -150});
    // The shadow shrinks as the ball rises, down to 75 by 30 at the top of the hop.
    const float k = 1 - 0.5f * hop;
    adShadow_->setSizeDelta({150 * k, 60 * k});
}

void HouseAdLayer::sync(const HouseAdNetwork& n) {
    const auto& p = n.panel();
    const auto& b = n.banner();
    const bool bannerShown = b.loaded && b.visible;
    // Rebuilt whole if anything of it was destroyed from outside.
    if (!root_ || !panel_ || !banner_ || !debugger_ || !countdown_ || !debugText_ || !close_ || !ad_) {
        // With nothing to show, no objects are made; a damaged tree also waits until it is needed.
        if (!p.shown && !bannerShown && !n.mediationDebuggerShown()) return;
        build();
    }
    if (panel_->activeSelf() != p.shown) panel_->setActive(p.shown);
    if (banner_->activeSelf() != bannerShown) banner_->setActive(bannerShown);
    if (debugger_->activeSelf() != n.mediationDebuggerShown()) debugger_->setActive(n.mediationDebuggerShown());
    // A fully transparent background, the default, counts as not set and gives a white strip.
    if (bannerShown) banner_->getComponent<Image>()->color = b.background.a > 0 ? b.background : Color::white();
    if (p.shown) {
        // Rounded up, so 4.2 seconds left reads 5 and the count reaches 0 only when the wait is
        // over.
        const int seconds = static_cast<int>(std::ceil(p.secondsLeft));
        const bool video = p.format != HouseAdNetwork::Format::Interstitial;
        countdown_->text = video ? (p.rewardPaid ? "Reward earned" : "Reward in " + std::to_string(seconds))
                                 : (p.closable ? "" : "Close in " + std::to_string(seconds));
        // The network's close() checks the same flag again, so this only governs how the button
        // responds.
        close_->interactable = p.closable;
        // Videos get the card with its progress bar, interstitials the poster.
        if (adCard_ && adCard_->activeSelf() != video) adCard_->setActive(video);
        poster_.show(!video);
        animate(p);
    } else {
        // Forget the last ad's length and start time, or the next one would measure its progress
        // against them.
        panelSeconds_ = 0;
        shownAt_ = -1;
    }
    if (n.mediationDebuggerShown()) debugText_->text = n.describeUnits();
}

}  // namespace engine
