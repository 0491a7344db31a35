#include "game/presentation/CrowdStand.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/CharachterController.h"
#include "game/presentation/CrowdRandom.h"

namespace {
constexpr float kFidgetSeconds = 1.4f;
constexpr float kPi = 3.14159265f;

void paint(engine::Transform* part, const engine::MaterialPtr* material) {
    if (!material || !part) return;
    if (auto* r = part->gameObject().getComponent<engine::MeshRenderer>()) r->setSharedMaterial(*material);
}
}  // namespace

LOBSHOT_REGISTER(CrowdStand, "CrowdStand")
    .field("spectator", &CrowdStand::spectator)
    .field("firstTier", &CrowdStand::firstTier)
    .field("space", &CrowdStand::space)
    .field("span", &CrowdStand::span)
    .field("backOffset", &CrowdStand::backOffset)
    .field("randomPos", &CrowdStand::randomPos)
    .field("fill", &CrowdStand::fill)
    .field("shirts", &CrowdStand::shirts)
    .field("skins", &CrowdStand::skins)
    .field("hairs", &CrowdStand::hairs)
    .field("trousers", &CrowdStand::trousers)
    .field("fidgetEvery", &CrowdStand::fidgetEvery);

engine::Animator& CrowdStand::crowdAnimator() const { return *animator_; }

void CrowdStand::awake() {
    animator_ = getComponent<engine::Animator>();
    // Seated on waking: a stand of an environment not on show never builds its crowd.
    if (!spectator || space <= 0) return;
    const std::vector<engine::Transform*> tiers = transform().children();
    for (int i = firstTier; i < static_cast<int>(tiers.size()); ++i)
        if (tiers[static_cast<std::size_t>(i)]->gameObject().activeSelf()) seatRow(*tiers[static_cast<std::size_t>(i)], i - firstTier);
}

// A tier is a box: its top is half its height above its middle.
void CrowdStand::seatRow(const engine::Transform& tier, int row) {
    const auto* box = tier.gameObject().getComponent<engine::MeshRenderer>();
    if (!box) return;
    const engine::Vec3 top = tier.localPosition() + engine::Vec3(0, box->size.y * tier.localScale().y / 2, backOffset);
    const float offset = row % 2 ? space / 2 : 0;
    for (float x = -span / 2 + offset; x <= span / 2 + 1e-3f; x += space)
        if (CrowdRandom::Range(0.0f, 1.0f) < fill) seat(top + engine::Vec3(x + CrowdRandom::Range(-randomPos, randomPos), 0, 0));
}

// The row's idle spectators first, then new ones: copying the first seat skips reading the
// template again. An idle one is switched on already on its seat, so its collider comes into the
// physics world once, where it sits, rather than at the template's place and then moved.
engine::GameObject& CrowdStand::nextSpectator(const engine::Vec3& at) {
    if (!row_) row_ = &CrowdPark::lend(spectator.path, transform());
    auto& row = row_->holder->transform();
    const auto& idle = row.children();
    while (taken_ < idle.size() && idle[taken_]->gameObject().destroyPending()) ++taken_;
    engine::GameObject* s = nullptr;
    if (taken_ < idle.size()) {
        s = &idle[taken_++]->gameObject();
        s->transform().setLocalPosition(at);
        s->setActive(true);
    } else {
        s = seats_.empty() ? &engine().instantiate(spectator, &row) : &engine().clone(seats_.front().figure->parent()->gameObject(), &row);
        taken_ = idle.size();
    }
    spectators_.emplace_back(s);
    return *s;
}

void CrowdStand::seat(const engine::Vec3& at) {
    auto& s = nextSpectator(at);
    s.transform().setLocalPosition(at);
    // Each part is looked up once, then dressed and moved through.
    Parts parts{s.transform().find("Figure")};
    if (parts.figure) parts.head = parts.figure->find("Head"), parts.arms = parts.figure->find("Arms");
    if (parts.head) parts.hair = parts.head->find("Hair");
    parts.lap = s.transform().find("Lap");
    parts.shins = s.transform().find("Shins");
    dress(parts);
    Seat seat;
    seat.figure = parts.figure;
    seat.head = parts.head;
    seat.arms = parts.arms;
    if (!seat.figure || !seat.head || !seat.arms) return;
    seat.figureAt = seat.figure->localPosition();
    seat.armsAt = seat.arms->localPosition();
    seat.armsScale = seat.arms->localScale();
    seat.phase = CrowdRandom::Range(0.0f, 2 * kPi);
    seat.cosPhase = std::cos(seat.phase);
    seat.sinPhase = std::sin(seat.phase);
    seat.claps = CrowdRandom::Range(0, 2) == 0;
    seats_.push_back(seat);
}

void CrowdStand::dress(const Parts& p) const {
    const auto* shirt = CrowdRandom::Pick(shirts);
    paint(p.figure, shirt);
    paint(p.arms, shirt);
    paint(p.head, CrowdRandom::Pick(skins));
    paint(p.hair, CrowdRandom::Pick(hairs));
    const auto* legs = CrowdRandom::Pick(trousers);
    paint(p.lap, legs);
    paint(p.shins, legs);
}

void CrowdStand::onEnable() { show(true); }

void CrowdStand::onDisable() {
    rest();
    celebrating_ = false;
    show(false);
}

// Back to the park, but for the spectators a ball struck: those are not as the template makes them.
void CrowdStand::onDestroy() {
    show(false);
    for (auto& s : spectators_) {
        const auto* hit = s ? s->getComponent<CharachterController>() : nullptr;
        if (hit && hit->struck()) engine().destroy(*s);
    }
    spectators_.clear();
    if (row_) CrowdPark::giveBack(*row_);
    row_ = nullptr;
}

// In seating order, as the stand's own children would be.
void CrowdStand::show(bool on) {
    if (hidden_ != on) return;
    hidden_ = !on;
    for (auto& s : spectators_)
        if (s) s->setActive(on);
}

void CrowdStand::update() {
    if (!animator_) return;
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    const bool now = !animator_->isInState("Idle");
    if (now != celebrating_) rest();
    celebrating_ = now;
    if (celebrating_) celebrate(time_);
    else fidget(dt);
}

// Clappers bring their hands together, the others jump up and wave, each in its own rhythm.
// Each rhythm's sine is taken once a frame and shifted to every spectator's phase:
// sin(a + p) = sin a cos p + cos a sin p.
void CrowdStand::celebrate(float time) {
    const float beatSin = std::sin(time * 11.0f), beatCos = std::cos(time * 11.0f);
    const float jumpSin = std::sin(time * 8.0f), jumpCos = std::cos(time * 8.0f);
    for (auto& s : seats_) {
        if (!s.figure || !s.arms) continue;
        const float beat = beatSin * s.cosPhase + beatCos * s.sinPhase;
        if (s.claps) {
            s.figure->setLocalPosition(s.figureAt + engine::Vec3(0, 0.02f * beat, 0));
            s.arms->setLocalScale(s.armsScale * engine::Vec3(0.55f + 0.45f * std::abs(beat), 1, 1));
        } else {
            const float jump = 0.12f + 0.08f * (jumpSin * s.cosPhase + jumpCos * s.sinPhase);
            s.figure->setLocalPosition(s.figureAt + engine::Vec3(0, jump, 0));
            s.arms->setLocalPosition(s.armsAt + engine::Vec3(0.03f * beat, 0.42f, 0.1f));
        }
    }
}

// An idle crowd is still but for a few spectators looking about.
void CrowdStand::fidget(float dt) {
    sinceFidget_ += dt;
    if (sinceFidget_ >= fidgetEvery && !seats_.empty()) {
        sinceFidget_ = 0;
        fidgets_.push_back({static_cast<std::size_t>(CrowdRandom::Range(0, static_cast<int>(seats_.size()))), 0});
    }
    for (auto it = fidgets_.begin(); it != fidgets_.end();) {
        it->age += dt;
        auto& head = seats_[it->seat].head;
        const bool done = it->age >= kFidgetSeconds;
        if (head) head->setLocalRotation(engine::quatFromEuler({0, done ? 0 : 35 * std::sin(2 * kPi * it->age / kFidgetSeconds), 0}));
        it = done ? fidgets_.erase(it) : it + 1;
    }
}

void CrowdStand::rest() {
    for (auto& s : seats_) {
        if (s.figure) s.figure->setLocalPosition(s.figureAt);
        if (s.arms) s.arms->setLocalPosition(s.armsAt), s.arms->setLocalScale(s.armsScale);
        if (s.head) s.head->setLocalRotation(engine::Quat(1, 0, 0, 0));
    }
    fidgets_.clear();
}
