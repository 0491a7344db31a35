/*
 * Lays a row of dots over the aim arc and cuts it short at a target. awake may borrow the dots
 * from DotPark, start collects them into createdDots with their materials in mats, and from then
 * on getpositionsLine moves them to the line's current points. DotInLine sets isHittingObject on a
 * touch, and while it is set hidden dots are not shown again, which keeps the arc cut. Dots are
 * switched on and off, not destroyed, and a borrowed row goes back to the park when the line is
 * destroyed.
 */
#include "game/shooting/DottedLine.h"

#include <array>
#include <string_view>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BallManager.h"
#include "game/core/Tags.h"
#include "game/shooting/DotInLine.h"
#include "game/shooting/NewBallController2.h"
#include "game/shooting/SetLineXTargetMaterials.h"

LOBSHOT_REGISTER(DottedLine, "DottedLine")
    .field("dotsParent", &DottedLine::dotsParent)
    .field("dot", &DottedLine::dot)
    .field("dots", &DottedLine::dots);

namespace {
void showRenderer(engine::GameObject& dot, bool on) {
    if (auto* r = dot.getComponent<engine::MeshRenderer>()) r->setEnabled(on);
}

// The marker is the dot's first child.
engine::GameObject* markerOf(engine::GameObject& dot) { return dot.transform().childCount() > 0 ? dot.child(0) : nullptr; }
}  // namespace

engine::Vec3 DottedLine::NormalSize() {
    auto balls = Tolvan::ZovoDade::BallManager::inst();
    return balls ? balls->normalSize : engine::Vec3(0.08f);
}

bool DottedLine::IsTargetTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 7> targets = {
        Tags::Racket, Tags::BasketB, Tags::BasketWall, Tags::NetTargetLine, Tags::CanOfBalls, Tags::TargetInBasket, Tags::BreakableTarget};
    for (auto t : targets)
        if (tag == t) return true;
    return false;
}

// Lent where the dots would have been built, right after the line itself wakes.
void DottedLine::awake() {
    inst() = this;
    // Without a template the dotsParent set in the content stays in use.
    if (!dot || dots <= 0) return;
    row_ = &DotPark::lend(dot.path, dots);
    dotsParent = row_->dots;
}

// The borrowed dots go out of play and back with the line, as children of it would.
void DottedLine::onEnable() {
    // A row can come from the park with its holder still off, left so by a line that was inactive
    // when destroyed.
    if (row_ && row_->holder) row_->holder->setActive(true);
}

void DottedLine::onDisable() {
    if (!row_ || !row_->holder) return;
    // Dropping row_ here keeps onDestroy from giving back a row that another line may have
    // borrowed by then.
    if (gameObject().destroyPending()) {
        DotPark::giveBack(*row_);
        row_ = nullptr;
    } else if (!gameObject().activeInHierarchy()) {
        // Not reached when the component alone is disabled on an active object; the dots then stay
        // as they are.
        row_->holder->setActive(false);
    }
}

void DottedLine::onDestroy() {
    // Still set when the line had gone inactive before its destruction was pending.
    if (row_) DotPark::giveBack(*row_);
    row_ = nullptr;
}

void DottedLine::start() {
    // One dot per point of the arc, so the last one sits on the landing ring.
    if (auto controller = NewBallController2::inst()) length = controller->resolution + 1;
    createdDots.clear();
    mats.clear();
    auto& parent = dotsParent->transform();
    // A parent with fewer dots than the arc has points leaves the rest of the arc undotted.
    for (int i = 0; i < length && i < parent.childCount(); ++i) {
        auto& dot = parent.child(i)->gameObject();
        createdDots.emplace_back(dot);
        if (auto* d = dot.getComponent<DotInLine>()) d->index = i;
        auto* r = dot.getComponent<engine::MeshRenderer>();
        // A null is stored too, so that mats[i] keeps belonging to createdDots[i].
        mats.push_back(r ? r->sharedMaterial() : nullptr);
    }
    engine::guard("setLineXTargetMaterials ", [&] { SetInvisable(); });
}

void DottedLine::getpositionsLine(NewBallController2& newBallController) {
    newPos = engine::Ref<engine::LineRenderer>(newBallController.UsedLineRenderer())->positions;
    // Showing and moving have a guard each, so a failure in the first does not stop the second.
    if (!isHittingObject) engine::guardSilent([&] { SetVisable(); });
    engine::guardSilent([&] { InstantiateDottedLine(newPos); });
}

void DottedLine::InstantiateDottedLine(const std::vector<engine::Vec3>& positions) {
    // Hidden dots are moved as well, so they are in place when shown; with 31 points and 20 dots
    // the last 11 points get none.
    const std::size_t n = std::min(positions.size(), createdDots.size());
    for (std::size_t i = 0; i < n; ++i)
        if (auto* dot = createdDots[i].get()) dot->transform().setPosition(positions[i]);
}

void DottedLine::SetVisable() {
    const engine::Vec3 size = NormalSize();
    for (auto& ref : createdDots) {
        auto* dot = ref.get();
        if (!dot || dot->activeSelf()) continue;
        dot->setActive(true);
        dot->transform().setLocalScale(size);
        showRenderer(*dot, true);
    }
}

void DottedLine::HideDot(engine::GameObject& dot) {
    if (!dot.activeSelf()) return;
    showRenderer(dot, false);
    // A marker left on a hidden dot would come back with the dot at the next aim, on no target.
    if (auto* marker = markerOf(dot)) marker->setActive(false);
    dot.setActive(false);
}

void DottedLine::SetInvisable() {
    for (auto& ref : createdDots)
        if (auto* dot = ref.get()) HideDot(*dot);
}

void DottedLine::SetInvisableAfter(int index) {
    // The dot at index itself stays; for the last index the loop does nothing.
    for (int i = index + 1; i < static_cast<int>(createdDots.size()); ++i)
        if (auto* dot = createdDots[i].get()) HideDot(*dot);
}

void DottedLine::HideMarkers(const char* errorTag) {
    // Guarded dot by dot, so one dot without a marker does not leave the markers of the others
    // lit.
    for (auto& ref : createdDots)
        engine::guard(errorTag, [&] {
            auto& dot = ref.checked();
            // HideDot has already put out the marker of a hidden dot.
            if (!dot.activeSelf()) return;
            auto& marker = engine::Ref<engine::GameObject>(markerOf(dot)).checked();
            if (marker.activeSelf()) marker.setActive(false);
        });
}

void DottedLine::SetGreenXTarget(engine::GameObject& dot_x) {
    // Cleared first, so that the arc shows one marker at a time.
    HideMarkers("setLineXTargetMaterials ");
    if (!dot_x.activeSelf()) return;
    auto* marker = markerOf(dot_x);
    if (!marker) return;
    marker->setActive(true);
    if (auto* m = marker->getComponent<SetLineXTargetMaterials>()) m->SetWhiteMaterial();
}

void DottedLine::DisableXTargets() { HideMarkers("DisableXTargets setLineXTargetMaterials "); }

void DottedLine::SetNormalMaterial() {
    // Puts back the materials start recorded, each on the dot it was read from.
    for (std::size_t i = 0; i < createdDots.size() && i < mats.size(); ++i)
        if (auto* dot = createdDots[i].get())
            if (auto* r = dot->getComponent<engine::MeshRenderer>()) r->setSharedMaterial(mats[i]);
}

void DottedLine::SetNormalSize() {
    const engine::Vec3 size = NormalSize();
    for (auto& ref : createdDots)
        if (auto* dot = ref.get()) dot->transform().setLocalScale(size);
}
