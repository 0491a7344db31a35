/*
 * Draws a particle system as part of the UI by turning its particles into quads of a canvas mesh.
 * Initialize finds the system, takes over its texture and gives its renderer a hidden material.
 * While the rect is visible, update advances the simulation and marks the graphic dirty, so that
 * onPopulateMesh builds the mesh anew, with particleQuad adding one quad per particle. Out of
 * sight, the system is paused.
 */
#include "game/presentation/UI_ParticalSystem.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

LOBSHOT_REGISTER(UI_ParticalSystem, "UI_ParticalSystem")
    .base<engine::Graphic>()
    .field("particleTexture", &UI_ParticalSystem::particleTexture)
    .field("particleSprite", &UI_ParticalSystem::particleSprite);

namespace {
using engine::Vec2;
using engine::Vec3;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// The effect is only decoration, so it must not catch presses meant for the controls beneath it.
UI_ParticalSystem::UI_ParticalSystem() { raycastTarget = false; }

engine::MaterialPtr UI_ParticalSystem::hiddenMaterial() {
    // The system's own renderer must not draw the particles in the world as well.
    auto m = std::make_shared<engine::Material>("UI/Particles/Hidden");
    m->shader = "UI/Particles/Hidden";
    return m;
}

std::string UI_ParticalSystem::mainTexture() const { return particleTexture.empty() ? particleSprite : particleTexture; }

void UI_ParticalSystem::awake() {
    // Without a particle system on the object there is nothing to draw, so the component switches
    // itself off.
    if (!Initialize()) setEnabled(false);
}

bool UI_ParticalSystem::Initialize() {
    if (!_transform) _transform = &transform();
    // Set ahead of the system lookup, because update checks only _particleSystem before it uses
    // _simulation.
    if (!_simulation) _simulation = &engine().system<engine::ParticleSimulation>();
    auto* renderer = getComponent<engine::ParticleSystemRenderer>();
    if (!_particleSystem) {
        _particleSystem = getComponent<engine::ParticleSystem>();
        if (!_particleSystem) return false;
        if (!renderer) renderer = &gameObject().addComponent<engine::ParticleSystemRenderer>();
        // The texture has to be taken before the hidden material replaces the one that holds it.
        if (const auto& m = renderer->sharedMaterial(); m && m->hasTexture()) particleTexture = m->texture;
        _particleSystem->scalingMode = engine::ParticleSystem::ScalingMode::Local;
        _particles.clear();
        renderer->setSharedMaterial(hiddenMaterial());
    } else if (!renderer->sharedMaterial()) {
        renderer->setSharedMaterial(hiddenMaterial());
    }
    if (_particles.capacity() == 0) _particles.reserve(static_cast<std::size_t>(std::max(_particleSystem->maxParticles, 1)));
    _uv = !particleTexture.empty() || !particleSprite.empty() ? engine::Vec4(0, 0, 1, 1) : engine::Vec4(0);
    // The sheet layout is copied here, so later changes to the system's tiles do not reach the
    // quads until this runs again.
    _textureSheetAnimation = _particleSystem->textureSheetAnimation;
    _textureSheetAnimationFrames = 0;
    _textureSheedAnimationFrameSize = Vec2(0);
    if (_textureSheetAnimation.enabled && _textureSheetAnimation.tilesX > 0 && _textureSheetAnimation.tilesY > 0) {
        _textureSheetAnimationFrames = _textureSheetAnimation.tilesX * _textureSheetAnimation.tilesY;
        // A sheet of 4 by 2 tiles has 8 frames, each 0.25 wide and 0.5 high in texture space. The
        // tile check above rules out a division by zero.
        _textureSheedAnimationFrameSize = {1.0f / static_cast<float>(_textureSheetAnimation.tilesX),
                                           1.0f / static_cast<float>(_textureSheetAnimation.tilesY)};
    }
    return true;
}

bool UI_ParticalSystem::shown() const {
    if (!gameObject().activeInHierarchy() || drawColor().a <= 0.001f) return false;
    const auto clip = engine::RectMask::clipFor(gameObject());
    if (clip && (clip->size.x <= 0 || clip->size.y <= 0)) return false;
    auto* rt = rectTransform();
    if (!rt) return true;
    const auto c = rt->cornersNoSync();
    Vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const Vec2 screen(static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight()));
    // The rect decides, not the particles: an effect whose rect lies wholly off screen is parked
    // even if particles would reach into view. Touching an edge still counts as shown.
    return hi.x >= 0 && hi.y >= 0 && lo.x <= screen.x && lo.y <= screen.y;
}

void UI_ParticalSystem::update() {
    auto* ps = _particleSystem.get();
    if (!ps || !_simulation->drawn()) return;
    if (!shown()) {
        // Parked: hold the effect where it is instead of letting the world simulation run it.
        if (ps->isPlaying()) ps->pause(false);
        return;
    }
    if (ps->isStopped()) return;  // a finished burst stays finished until someone plays it again
    // Unscaled time keeps the effect moving while the game's time scale is zero.
    ps->simulate(engine::Time::unscaledDeltaTime(), false, false);
    setAllDirty();
}

void UI_ParticalSystem::onPopulateMesh(engine::VertexHelper& vh) {
    vh.clear();
    auto* ps = _particleSystem.get();
    if (!ps || !gameObject().activeInHierarchy()) return;
    if (ps->getParticles(_particles) == 0) return;
    const bool local = ps->simulationSpace == engine::ParticleSystem::SimulationSpace::Local;
    // The mesh is in this object's local space, so particles simulated elsewhere are brought over
    // from world space first.
    const engine::Mat4 toLocal = local ? engine::Mat4(1) : _transform->worldToLocal();
    // Initialize sets Local mode when it first finds the system, so this stays 1 unless something
    // switches to Shape later.
    float shapeScale = 1;
    if (ps->scalingMode == engine::ParticleSystem::ScalingMode::Shape)
        if (auto* rt = rectTransform(); rt && rt->canvas()) shapeScale = rt->canvas()->scaleFactor();
    vh.reserveQuads(static_cast<int>(_particles.size()));
    for (const auto& p : _particles) {
        const Vec3 at = local ? p.position : Vec3(toLocal * engine::Vec4(p.position, 1));
        particleQuad(p, Vec2(at) / shapeScale, vh);
    }
}

void UI_ParticalSystem::particleQuad(const engine::Particle& p, Vec2 at, engine::VertexHelper& vh) {
    engine::Vec4 uv = _uv;
    if (_textureSheetAnimation.enabled && _textureSheetAnimationFrames > 0) {
        const int frame = _particleSystem->sheetFrame(p);
        // Frames run row by row: with 4 by 2 tiles, frame 5 is column 1, row 1, so its uv box goes
        // from (0.25, 0.5) to (0.5, 1).
        const int column = frame % _textureSheetAnimation.tilesX, row = frame / _textureSheetAnimation.tilesX;
        const Vec2 size = _textureSheedAnimationFrameSize;
        uv = {size.x * static_cast<float>(column), size.y * static_cast<float>(row), 0, 0};
        uv.z = uv.x + size.x, uv.w = uv.y + size.y;
    }
    // The uvs go round in the same order as the corners below, starting at the minimum of both
    // axes; changing one order alone would twist the picture.
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) _quad[i] = {Vec3(0), p.color, uvs[i]};
    const float h = p.size * 0.5f;
    // The minus sign makes a positive rotation turn clockwise where y points up.
    const float a = -p.rotation * kPi / 180.0f;
    if (a == 0) {
        const Vec2 corners[4] = {{at.x - h, at.y - h}, {at.x - h, at.y + h}, {at.x + h, at.y + h}, {at.x + h, at.y - h}};
        for (int i = 0; i < 4; ++i) _quad[i].position = Vec3(corners[i], 0);
    } else {
        const Vec2 r = h * Vec2(std::cos(a), std::sin(a));
        const Vec2 u = h * Vec2(std::cos(a + kPi / 2), std::sin(a + kPi / 2));
        // r and u are the quad's turned half axes. Size 2 and rotation 90 give r = (0, -1) and u =
        // (1, 0), so the first corner moves from (-1, -1) to (-1, 1) around the centre.
        const Vec2 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
        for (int i = 0; i < 4; ++i) _quad[i].position = Vec3(corners[i], 0);
    }
    vh.addUIVertexQuad(_quad);
}
