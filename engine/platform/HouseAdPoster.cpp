/*
 * Lays out a poster-like advert under a panel and moves it frame by frame. build() creates the
 * whole tree once, keeps refs to the parts that move and leaves the root hidden; show() then
 * switches the root on and off. animate() works out each pose from the time it is given rather
 * than adding to the last one, so skipped or uneven frames do no harm. The ball and the top cup
 * are handled in animateDrop(), which runs on its own shorter loop of kDropSeconds.
 */
#include "engine/platform/HouseAdPoster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using P = HouseAdParts;
constexpr Color kCupRed(0.86f, 0.16f, 0.2f, 1), kGold(1, 0.82f, 0.25f, 1), kDim(1, 1, 1, 0.25f);

void scaled(RectTransform& r, float s) { r.transform().setLocalScale({s, s, 1}); }

// The rim is a child stretched to the cup's width and hanging 22 down from its top edge, so it
// moves and scales with the cup.
RectTransform& cup(Engine& e, GameObject& parent, Vec2 at) {
    auto& c = P::centred(e, parent, "Cup", at, {120, 140});
    P::picture(c.gameObject(), "rounded", kCupRed);
    P::picture(P::element(e, c.gameObject(), "Rim", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 22}).gameObject(), "rounded", Color::white());
    return c;
}

}  // namespace

void HouseAdPoster::build(Engine& e, GameObject& panel, std::function<void()> onPress) {
    auto& root = P::element(e, panel, "Poster", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
    root_ = &root;
    auto& card = P::centred(e, root, "Card", {0, 0}, {900, 1300}).gameObject();
    P::picture(card, "skygradient", Color(1, 0.48f, 0.18f, 1)).raycastTarget = true;  // the whole card takes the tap
    P::button(card, std::move(onPress));

    auto& ribbon = P::centred(e, card, "Ribbon", {0, 545}, {420, 90}).gameObject();
    P::picture(ribbon, "pill", kGold);
    P::label(e, ribbon, "Label", "NEW GAME", 50, Color(0.25f, 0.1f, 0.05f, 1)).bold = true;
    title_ = &P::centred(e, card, "Title", {0, 420}, {840, 130});
    auto& title = P::label(e, title_->gameObject(), "Label", "Cup Pyramid", 96, Color::white());
    title.bold = title.outline = true;
    title.outlineColor = Color(0.45f, 0.12f, 0.05f, 1);
    title.outlineDistance = {3, -3};
    P::label(e, P::centred(e, card, "Tagline", {0, 330}, {840, 70}).gameObject(), "Label", "Free to play - tap to try", 44, Color::white());

    auto& scene = P::centred(e, card, "Scene", {0, -20}, {780, 560}).gameObject();
    P::picture(scene, "rounded", Color(0.23f, 0.12f, 0.42f, 1));
    rays_ = &P::centred(e, scene, "Rays", {0, -30}, {10, 10});
    // A bar runs through the centre and so makes two spokes: six bars turned by 0, 30 and so on to
    // 150 degrees give twelve spokes, evenly spaced.
    for (int i = 0; i < 6; ++i) {
        auto& ray = P::centred(e, rays_->gameObject(), "Ray", {0, 0}, {36, 500});
        ray.transform().setLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i)});
        P::picture(ray.gameObject(), "white", Color(1, 0.9f, 0.6f, 0.14f));
    }
    // Rows sit 130 apart, at y -190, -60 and 70, and cups are 140 high, so neighbouring rows
    // overlap by 10. The second row is shifted by 65, half the column step, to stand over the
    // gaps.
    for (float x : {-130.f, 0.f, 130.f}) cup(e, scene, {x, -190});
    for (float x : {-65.f, 65.f}) cup(e, scene, {x, -60});
    topCup_ = &cup(e, scene, {0, 70});
    ball_ = &P::centred(e, scene, "Ball", {-330, -150}, {80, 80});
    P::picture(ball_->gameObject(), "circle", Color(0.84f, 0.95f, 0.23f, 1));
    P::picture(P::element(e, ball_->gameObject(), "Seam", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject(), "ballseam",
               Color::white());

    auto& stars = P::centred(e, card, "Stars", {0, -375}, {440, 80}).gameObject();
    // Centres fall at -170, -85, 0, 85 and 170; stars 72 wide leave gaps of 13 between them.
    for (std::size_t i = 0; i < stars_.size(); ++i)
        stars_[i] =
            &P::picture(P::centred(e, stars, "Star", {-170 + 85.0f * static_cast<float>(i), 0}, {72, 72}).gameObject(), "star", kDim);
    play_ = &P::centred(e, card, "Play", {0, -515}, {520, 130});
    P::picture(play_->gameObject(), "pill", Color(0.18f, 0.78f, 0.42f, 1));
    P::label(e, play_->gameObject(), "Label", "PLAY NOW", 64, Color::white()).bold = true;

    // Round the close button in the panel's top-right corner.
    auto& ring = P::element(e, root, "CloseRing", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {156, 156});
    // The ring hangs on the root, not the card, so it stays in the panel's corner whatever the
    // card's size.
    ring_ = &P::picture(ring.gameObject(), "ring", Color(1, 1, 1, 0.85f));
    ring_->imageType = Image::Type::Filled;
    ring_->fillMethod = Image::FillMethod::Radial360;
    ring_->fillOrigin = 2;  // from the top, as a clock runs
    ring_->fillClockwise = true;
    root.setActive(false);
}

void HouseAdPoster::show(bool on) {
    // Does nothing before build(), and leaves the object alone when it is already in the wanted
    // state, so repeated calls cost little.
    if (root_ && root_->activeSelf() != on) root_->setActive(on);
}

void HouseAdPoster::animate(float t, float waited, bool closable) {
    // The refs are empty until build() has run; if one of these parts is missing the whole frame
    // is skipped.
    if (!root_ || !title_ || !rays_ || !ball_ || !topCup_ || !play_ || !ring_) return;
    scaled(*title_, 1 + 0.05f * std::sin(t * 4));
    rays_->transform().setLocalEulerAngles({0, 0, std::fmod(t * 24, 360.0f)});
    scaled(*play_, 1 + 0.06f * std::sin(t * 6));
    // Steps through 0 to 6, four steps a second: at t = 0.75 three stars are lit. Steps 5 and 6
    // both light all five, which holds the full row for half a second before it goes dark.
    const int lit = static_cast<int>(t * 4) % static_cast<int>(stars_.size() + 2);
    for (std::size_t i = 0; i < stars_.size(); ++i)
        if (stars_[i]) stars_[i]->color = static_cast<int>(i) < lit ? kGold : kDim;
    // Once closing is allowed the ring is full, whatever the wait says.
    ring_->setFillAmount(closable ? 1 : std::clamp(waited, 0.0f, 1.0f));
    ring_->color.a = closable ? 1 : 0.85f;
    animateDrop(t);
}

void HouseAdPoster::animateDrop(float t) {
    // Up from the left and down into the top cup, which jumps as it catches the ball.
    const float phase = std::fmod(t, kDropSeconds), fly = 1.1f;
    // Of the 1.8 second loop the ball flies for 1.1 and is hidden for the remaining 0.7.
    const bool inAir = phase < fly;
    ball_->gameObject().setActive(inAir);
    if (inAir) {
        const float u = phase / fly;
        const Vec2 from(-330, -150), over(-150, 430), into(0, 110);
        // A quadratic Bezier curve: "over" pulls the path upwards but is not on it. Halfway, at u
        // = 0.5, the ball is at (-157.5, 205). It ends at y 110, below the top cup's upper edge at
        // 140.
        ball_->setAnchoredPosition((1 - u) * (1 - u) * from + 2 * (1 - u) * u * over + u * u * into);
        scaled(*ball_, 1 - 0.3f * u);
    }
    const float since = phase - fly;
    // The jump lasts 0.3 seconds after the landing: half a sine wave, from 1 up to 1.15 at 0.15
    // seconds and back to 1, so the scale has no sudden step at either end.
    scaled(*topCup_, since >= 0 && since < 0.3f ? 1 + 0.15f * std::sin(3.14159265f * since / 0.3f) : 1);
}

}  // namespace engine
