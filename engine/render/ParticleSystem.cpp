/*
 * Runs particle effects on the CPU: playback calls set the playing, paused and emitting flags, and
 * advance() does the work of each step. A step ages and moves the live particles, then fires due
 * bursts and the steady rate through spawn(). ParticleSimulation drives the systems that are
 * playing and not paused, while simulate() calls advance() directly. All randomness comes from one
 * generator per system, so seed() has to run before anything draws from it; restart() and emit()
 * see to that.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMaxStep = 1.0f / 30.0f;  // long simulate() calls are cut into steps this long

// The bool exists only so that its initialiser runs at startup. The numbers follow the declaration
// order of the enumerators in the header, so reordering those means changing these too.
[[maybe_unused]] const bool particleTypesNamed = [] {
    registerEnum<ParticleSystem::SimulationSpace>({{"Local", 0}, {"World", 1}});
    registerEnum<ParticleSystem::ScalingMode>({{"Hierarchy", 0}, {"Local", 1}, {"Shape", 2}});
    registerEnum<ParticleSystem::Shape>({{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Box", 3}, {"Circle", 4}});
    registerEnum<ParticleSystem::SheetAnimation>({{"WholeSheet", 0}, {"SingleRow", 1}});
    registerStruct<ParticleSystem::Burst>()
        .field("time", &ParticleSystem::Burst::time)
        .field("count", &ParticleSystem::Burst::count)
        .field("cycles", &ParticleSystem::Burst::cycles)
        .field("interval", &ParticleSystem::Burst::interval);
    registerStruct<ParticleSystem::TextureSheet>()
        .field("enabled", &ParticleSystem::TextureSheet::enabled)
        .field("tilesX", &ParticleSystem::TextureSheet::tilesX)
        .field("tilesY", &ParticleSystem::TextureSheet::tilesY)
        .field("animation", &ParticleSystem::TextureSheet::animation)
        .field("rowIndex", &ParticleSystem::TextureSheet::rowIndex)
        .field("cycleCount", &ParticleSystem::TextureSheet::cycleCount);
    return true;
}();
}  // namespace

LOBSHOT_REGISTER(ParticleSystem, "ParticleSystem")
    .field("duration", &ParticleSystem::duration)
    .field("loop", &ParticleSystem::loop)
    .field("playOnAwake", &ParticleSystem::playOnAwake)
    .field("startLifetime", &ParticleSystem::startLifetime)
    .field("startSpeed", &ParticleSystem::startSpeed)
    .field("startSize", &ParticleSystem::startSize)
    .field("startRotation", &ParticleSystem::startRotation)
    .field("angularVelocity", &ParticleSystem::angularVelocity)
    .field("startColor", &ParticleSystem::startColor)
    .field("gravityModifier", &ParticleSystem::gravityModifier)
    .field("drag", &ParticleSystem::drag)
    .field("simulationSpace", &ParticleSystem::simulationSpace)
    .field("scalingMode", &ParticleSystem::scalingMode)
    .field("maxParticles", &ParticleSystem::maxParticles)
    .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
    .field("randomSeed", &ParticleSystem::randomSeed)
    .field("rateOverTime", &ParticleSystem::rateOverTime)
    .field("bursts", &ParticleSystem::bursts)
    .field("shape", &ParticleSystem::shape)
    .field("radius", &ParticleSystem::radius)
    .field("angle", &ParticleSystem::angle)
    .field("boxSize", &ParticleSystem::boxSize)
    .field("emitFromShell", &ParticleSystem::emitFromShell)
    .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
    .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
    .field("textureSheetAnimation", &ParticleSystem::textureSheetAnimation);

template <class F> void ParticleSystem::forTree(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (auto* s : gameObject().getComponentsInChildren<ParticleSystem>(true)) f(*s);
}

// Plays this system alone, since nested systems have an onEnable and a playOnAwake of their own.
void ParticleSystem::onEnable() {
    engine().system<ParticleSimulation>().add(*this);
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    if (auto* sim = engine().findSystem<ParticleSimulation>()) sim->remove(*this);
    // An object switched off shows nothing and starts afresh when it comes back.
    particles_.clear();
    playing_ = paused_ = emitting_ = false;
}

void ParticleSystem::onDestroy() {
    if (auto* sim = engine().findSystem<ParticleSimulation>()) sim->remove(*this);
}

float ParticleSystem::frameDelta() const { return useUnscaledTime ? Time::unscaledDeltaTime() : engine().clock().frameDelta; }

// Takes a seed once and keeps it across replays, so a second play() continues the random sequence
// instead of repeating it. Only simulate() with a restart clears seeded_. A generator that already
// exists is reseeded here; otherwise rng() makes it from seed_ later.
void ParticleSystem::seed() {
    if (seeded_) return;
    seed_ = randomSeed ? randomSeed : engine().system<ParticleSimulation>().nextSeed();
    if (rng_) rng_->seed(seed_);
    seeded_ = true;
}

Rng& ParticleSystem::rng() {
    if (!rng_) rng_ = std::make_unique<Rng>(seed_);
    return *rng_;
}

// Rewinds the emission clock but leaves live particles alone, so an effect replayed while fading
// keeps its old ones. Callers set playing_ themselves.
void ParticleSystem::restart() {
    seed();
    time_ = 0;
    emitDebt_ = 0;
    burstFired_.assign(bursts.size(), 0);
    emitting_ = true;
}

// A paused system resumes where it was, with clock, emission debt and fired bursts untouched. One
// that still emits is left alone, and one that is stopped or only fading out starts again from
// time zero.
void ParticleSystem::play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& s) {
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_ && s.emitting_) return;
        s.playing_ = true;
        s.restart();
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forTree(withChildren, [clearParticles](ParticleSystem& s) {
        s.emitting_ = false;
        // A system left paused would never be stepped, and its remaining particles would never
        // fade.
        s.paused_ = false;
        if (clearParticles) s.particles_.clear();
        // Live particles fade out on their own; the system counts as stopped once they are gone.
        s.playing_ = !s.particles_.empty();
    });
}

void ParticleSystem::pause(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& s) {
        // A stopped system must not take the flag: the next play() would merely clear it and
        // return without starting anything.
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// With a restart the seed is taken anew, so a nonzero randomSeed gives the same random sequence on
// each call, while 0 asks for the next free seed. Without one, a running system continues from its
// present state.
void ParticleSystem::simulate(float t, bool withChildren, bool restartFirst) {
    forTree(withChildren, [t, restartFirst](ParticleSystem& s) {
        if (restartFirst) {
            s.particles_.clear();
            s.seeded_ = false;
            s.restart();
        } else if (!s.playing_) {
            s.restart();
        }
        s.playing_ = true;
        // Set before stepping, because advance() clears both flags if the effect finishes on the
        // way.
        s.paused_ = true;
        // For t = 0.05 this makes one step of 1/30 s and one of about 0.0167 s; zero or negative t
        // makes none.
        for (float left = std::max(t, 0.0f); left > 0; left -= kMaxStep) s.advance(std::min(left, kMaxStep));
    });
}

// Works on a stopped system too: playing_ lets the new particles age, while emitting_ stays as it
// was, so neither rate nor bursts start. The seed is taken even when nothing is drawn, which keeps
// the order of seeds the same.
void ParticleSystem::emit(int count) {
    seed();
    if (engine().system<ParticleSimulation>().drawn()) spawn(count);
    if (!particles_.empty()) playing_ = true;
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return particleCount();
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

int ParticleSystem::sheetFrame(const Particle& p) const {
    const auto& sheet = textureSheetAnimation;
    const int frames = sheet.tilesX * sheet.tilesY;
    if (!sheet.enabled || frames <= 0) return 0;
    float progress = p.age01() * sheet.cycleCount;
    progress -= std::floor(progress);
    // On a sheet of 4 by 2 tiles at progress 0.5, the whole sheet gives frame 4, and a single row
    // with rowIndex 1 gives 2 + 4 = 6.
    const int frame = sheet.animation == SheetAnimation::SingleRow
                          ? static_cast<int>(progress * sheet.tilesX) + sheet.rowIndex * sheet.tilesX
                          : static_cast<int>(progress * frames);
    // Wraps a rowIndex outside the sheet, negative ones included, back into 0 to frames - 1.
    return ((frame % frames) + frames) % frames;
}

// Local particles turn with the object, so gravity is turned the opposite way to keep pulling
// towards world down. Scale is not undone.
Vec3 ParticleSystem::gravityInSpace() const {
    const Vec3 g(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == SimulationSpace::World) return g;
    return glm::inverse(transform().rotation()) * g;
}

void ParticleSystem::spawn(int count) {
    // With maxParticles 1000 and 990 alive, a request for 25 makes 10. If the limit was lowered
    // below the live count the result is negative, and nothing is made.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) return;
    const bool world = simulationSpace == SimulationSpace::World;
    const Mat4 toWorld = world ? transform().localToWorld() : Mat4(1);
    const Quat turn = world ? transform().rotation() : Quat(1, 0, 0, 0);
    Rng& r = rng();
    for (int i = 0; i < count; ++i) {
        Vec3 pos(0), dir(0, 1, 0);
        switch (shape) {
            case Shape::Sphere:
            case Shape::Hemisphere: {
                dir = r.onUnitSphere();
                if (shape == Shape::Hemisphere) dir.y = std::abs(dir.y);
                // The cube root spreads particles evenly through the volume: a draw of 0.125 lands
                // at half the radius, which encloses an eighth of the sphere.
                pos = dir * radius * (emitFromShell ? 1.0f : std::cbrt(r.value()));
                break;
            }
            // Both start on a disc in the local xz plane. Tilt is measured before the radius is
            // applied: with angle 25, a particle halfway out leaves at 12.5 degrees and one on the
            // rim at the full 25.
            case Shape::Cone:
            case Shape::Circle: {
                const Vec2 c = r.insideUnitCircle();
                const Vec2 at = emitFromShell && glm::length(c) > 0 ? glm::normalize(c) : c;
                pos = Vec3(at.x, 0, at.y) * radius;
                if (shape == Shape::Circle) {
                    // The exact centre has no outward direction, and dividing by its zero length
                    // would give NaN, so +x stands in.
                    dir = glm::length(at) > 0 ? Vec3(at.x, 0, at.y) / glm::length(at) : Vec3(1, 0, 0);
                } else {
                    // Tilted outwards in proportion to the distance from the axis.
                    const float tilt = glm::radians(angle) * glm::length(at);
                    const Vec2 out = glm::length(at) > 0 ? glm::normalize(at) : Vec2(0);
                    dir = Vec3(out.x * std::sin(tilt), std::cos(tilt), out.y * std::sin(tilt));
                }
                break;
            }
            case Shape::Box:
                pos = Vec3(r.range(-0.5f, 0.5f), r.range(-0.5f, 0.5f), r.range(-0.5f, 0.5f)) * boxSize;
                break;
        }
        Particle p;
        // World particles have the object's placement baked in at birth and do not follow it
        // afterwards. Their velocity is only rotated, so the object's scale does not change their
        // speed.
        p.position = world ? Vec3(toWorld * Vec4(pos, 1)) : pos;
        p.velocity = (world ? turn * dir : dir) * startSpeed.draw(r);
        // The floor keeps the lifetime above zero, which age01() divides by.
        p.startLifetime = p.remainingLifetime = std::max(startLifetime.draw(r), 0.001f);
        p.startSize = p.size = startSize.draw(r);
        p.rotation = startRotation.draw(r);
        p.angularVelocity = angularVelocity.draw(r);
        p.startColor = p.color = startColor.draw(r);
        p.randomSeed = static_cast<std::uint32_t>(r.range(0, 1 << 30));
        particles_.push_back(p);
    }
}

void ParticleSystem::age(float dt) {
    const Vec3 g = gravityInSpace() * dt;
    // Drag 2 over 0.25 s keeps half the speed. Without the clamp, drag 5 would give -0.25 and send
    // particles backwards.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    std::erase_if(particles_, [dt](Particle& p) { return (p.remainingLifetime -= dt) <= 0; });
    for (auto& p : particles_) {
        // Velocity changes first, and the position then uses the new value; swapping the two would
        // change every trajectory.
        p.velocity = (p.velocity + g) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float t = p.age01();
        // Computed from the start value each step, not from the last size, so the result does not
        // build up: start 0.2 with end factor 0 gives 0.1 at half life.
        p.size = p.startSize * lerp(1.0f, sizeOverLifetime, t);
        const Color over = Color::lerp(Color::white(), colorOverLifetime, t);
        p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
    }
}

void ParticleSystem::fireBursts(float from, float to) {
    // Every burst cycle whose moment falls in [from, to). Bursts added while playing start unfired.
    if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), 0);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const auto& b = bursts[i];
        // The counter also passes cycles that lie before the window, without spawning them. A
        // burst at 0.2 with 3 cycles 0.1 apart, first seen in the window 0.25 to 0.35, skips 0.2,
        // fires 0.3 and leaves 0.4 for later.
        for (; burstFired_[i] < std::max(b.cycles, 1); ++burstFired_[i]) {
            const float at = b.time + static_cast<float>(burstFired_[i]) * b.interval;
            if (at >= to) break;
            if (at >= from) spawn(static_cast<int>(std::round(b.count.draw(rng()))));
        }
    }
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    // Ageing comes before emission, so new particles are first shown unmoved, at full lifetime.
    age(dt);
    if (playing_ && emitting_) {
        float end = time_ + dt;
        fireBursts(time_, end);
        // Carries the fraction over: rate 10 at 0.25 s a step gives 2.5, so 2 are made and 0.5
        // stays; the next step reaches 3.
        emitDebt_ += rateOverTime * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        spawn(n);
        if (end >= duration) {
            if (loop && duration > 0) {
                // At time 0.75 with duration 1, a step of 0.5 ends 0.25 into the next loop. The
                // fired counts are reset before the second fireBursts() so that bursts in that
                // first 0.25 s are not lost.
                end = std::fmod(end, duration);
                burstFired_.assign(bursts.size(), 0);
                fireBursts(0, end);
            } else {
                emitting_ = false;
            }
        }
        time_ = end;
    }
    // A finished effect is stopped, not paused: play() starts it afresh.
    if (!emitting_ && particles_.empty()) playing_ = paused_ = false;
}

}  // namespace engine
