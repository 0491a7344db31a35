/*
 * Draws one frame of the engine's world and interface. render() fixes the camera, builds the
 * queue, draws sky and opaque meshes (partly from a still layer), then shadows and blended items,
 * and last the interface in screen pixels. Meshes are drawn at once, while flat shapes and text
 * gather in batch_, which has to be flushed before a mesh or a change of matrix. culling_,
 * clockwise_ and meshInUse_ mirror OpenGL state and must change along with it. When records are
 * kept, what was drawn is also noted with its screen box.
 */
#include "app/window/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/Shaders.h"
#include "app/window/TextLayout.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"

namespace window {

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Kind = engine::RenderQueue::Kind;

const Vec3 kLightDir = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
constexpr float kWorldTextPx = 64;  // layout size of world texts before scaling to world units
constexpr float kShadowAlpha = 0.32f;

// Scaled flat: nothing to see.
bool squashed(const engine::RenderQueue::Item& item) { return std::abs(glm::determinant(glm::mat3(item.model))) < 1e-12f; }

// Alpha multiplies as well: two halves give a quarter.
Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// v is 0 at the upper corners, so an image whose first row is its top stands upright. The corner
// positions given to the batch follow this same order.
const Vec2 kQuadUv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};  // lower-left, upper-left, upper-right, lower-right

// GLSL wants the version line before anything else, so the define goes between it and the body.
std::string meshSource(const char* body, bool textured) {
    return std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") + body;
}
// These strings must stay above kSources, which keeps pointers into them: objects of one file are
// initialised from top to bottom.
const std::string kPlainVertex = meshSource(shaders::kMeshVertex, false), kPlainFragment = meshSource(shaders::kMeshFragment, false);
const std::string kTexturedVertex = meshSource(shaders::kMeshVertex, true), kTexturedFragment = meshSource(shaders::kMeshFragment, true);

// Every program, in the order of programs().
struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};
// The constructor picks entries by index, so a change of order here has to be made there too.
const ProgramSource kSources[] = {
    {"mesh", kPlainVertex.c_str(), kPlainFragment.c_str()},      {"texturedMesh", kTexturedVertex.c_str(), kTexturedFragment.c_str()},
    {"sprite", shaders::kBatchVertex, shaders::kSpriteFragment}, {"plain", shaders::kBatchVertex, shaders::kPlainFragment},
    {"glyph", shaders::kBatchVertex, shaders::kGlyphFragment},
};

ProgramCache cacheIn(const std::filesystem::path& dir) {
    return ProgramCache(dir, dir.empty() ? std::string() : ShaderProgram::driverIdentity());
}
}  // namespace

// True only if the cache is enabled and gives all the programs; the first miss ends the search.
bool GlRenderer::programsKept(const std::filesystem::path& programCacheDir) {
    const ProgramCache cache = cacheIn(programCacheDir);
    for (const auto& s : kSources)
        if (!cache.load(s.name, ShaderProgram::sources(s.vertex, s.fragment))) return false;
    return cache.enabled();
}

void GlRenderer::keepPrograms(const std::filesystem::path& programCacheDir) {
    const ProgramCache cache = cacheIn(programCacheDir);
    // Each program is a temporary that dies at once; building it with the cache at hand is all
    // that is wanted.
    for (const auto& s : kSources) ShaderProgram(s.name, s.vertex, s.fragment, &cache);
}

// Members are initialised in the order of their declaration, so programs_ has to be declared
// before the shaders, and sprites_ and font_ before ui_.
GlRenderer::GlRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& spritesDir,
                       const std::filesystem::path& programCacheDir)
    : programs_(cacheIn(programCacheDir)),
      meshShader_(kSources[0].name, kSources[0].vertex, kSources[0].fragment, &programs_),
      texturedMeshShader_(kSources[1].name, kSources[1].vertex, kSources[1].fragment, &programs_),
      spriteShader_(kSources[2].name, kSources[2].vertex, kSources[2].fragment, &programs_),
      plainShader_(kSources[3].name, kSources[3].vertex, kSources[3].fragment, &programs_),
      glyphShader_(kSources[4].name, kSources[4].vertex, kSources[4].fragment, &programs_),
      font_(fontFile),
      sprites_(spritesDir),
      ui_(sprites_, font_) {
    // The programs that sample an image all read texture unit 0. A uniform stays with its program,
    // so setting it once is enough, but the program has to be in use at that moment.
    for (ShaderProgram* p : {&spriteShader_, &glyphShader_, &texturedMeshShader_}) {
        p->use();
        p->set("uTexture", 0);
    }
}

int GlRenderer::programsLoaded() const {
    int n = 0;
    for (const ShaderProgram* p : programs()) n += p->loaded();
    return n;
}

void GlRenderer::render(engine::Engine& engine, int width, int height) {
    // At least one pixel each way, so the aspect ratio never divides by zero: a 0 by 0 window
    // counts as 1 by 1.
    width_ = std::max(width, 1), height_ = std::max(height, 1);
    screenW_ = std::max(engine.screenWidth(), 1), screenH_ = std::max(engine.screenHeight(), 1);
    stats_ = {};
    batch_.resetStats();
    records_.clear();
    GLint target = 0;  // where the caller wants the picture
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glViewport(0, 0, width_, height_);
    const CameraRig cam = CameraRig::of(engine, static_cast<float>(width_) / static_cast<float>(height_));
    viewProj_ = cam.viewProjection();
    // glClear obeys the depth mask, so writing must be on before the sky clears the depth buffer.
    glDepthMask(GL_TRUE);
    // State and mirror are set together at the start of each frame, because cullFaces() skips
    // calls on the word of the mirrors.
    glDisable(GL_CULL_FACE), culling_ = false;
    glFrontFace(GL_CCW), clockwise_ = false;
    queue_.build(engine, {cam.position, cam.forward});
    // Each program has its own copy of the uniforms, so both get the frame's values here and
    // drawMesh() adds only what differs per object.
    for (ShaderProgram* p : {&meshShader_, &texturedMeshShader_}) {
        p->use();
        p->set("uViewProj", viewProj_);
        p->set("uEye", cam.position);
        p->set("uLightDir", kLightDir);
    }
    // May be the layer's own framebuffer instead of the caller's. It stays bound for everything
    // that follows, and present() delivers the picture at the end.
    const GLuint into = drawWorldBase(cam, static_cast<GLuint>(target));

    // Ground shadows and everything blended, far first, without writing depth.
    glEnable(GL_BLEND);
    // Colour mixes by the source's alpha, while alpha itself adds up as coverage: 0.5 over 0.5
    // gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawShadows();
    for (const auto& item : queue_.transparent) drawBlended(item, cam);
    // Quads may still be waiting; they need the world's matrix and depth buffer, both about to be
    // replaced.
    endBatch();

    // The interface, in screen pixels over everything. The depth test stays on against a cleared
    // buffer: the same pipeline state as the world's blended draws, one shader variant less to build.
    glDepthMask(GL_TRUE);
    // The mask is opened just for this clear, which would otherwise leave the depth buffer as it
    // was.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    const std::size_t before = records_.size();
    ui_.paint(engine, batch_, keepRecords_ ? &records_ : nullptr);
    drawOverlay();
    // The interface lays out in the engine's screen pixels; the viewport scales them to the window.
    flushBatch(glm::ortho(0.0f, static_cast<float>(screenW_), 0.0f, static_cast<float>(screenH_), -1.0f, 1.0f));
    // Counted through the records, so it is zero while none are kept. The overlay adds none.
    stats_.uiElements = static_cast<int>(records_.size() - before);
    // Meshes count their own draws; the batch's are added once, after its last flush.
    stats_.drawCalls += batch_.drawCalls();
    glDepthMask(GL_TRUE);
    if (into != static_cast<GLuint>(target)) layer_.present(static_cast<GLuint>(target)), ++stats_.drawCalls;
}

// Membership goes by index, so queue_.opaque must keep the order it had when the layer planned the
// frame. For Layer::Others a mesh passes when it is no member.
void GlRenderer::drawOpaque(const CameraRig& cam, Layer part) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The sky's flush may have left another program in use, so the first mesh has to bind its own.
    meshInUse_ = nullptr;
    for (std::size_t i = 0; i < queue_.opaque.size(); ++i) {
        const bool member = layer_.member(i);
        if (part == Layer::All || (part == Layer::Members) == member) drawMesh(queue_.opaque[i], cam, true);
    }
    // Batched quads may be seen from either side, so culling must not stay on for them.
    cullFaces(false, false);
}

// Makes OpenGL calls only on a change, and leaves the winding alone while culling is off. The two
// reversals cancel out: a positive camera determinant with a mirroring transform keeps
// counter-clockwise as the front.
void GlRenderer::cullFaces(bool on, bool mirrored) {
    if (on != culling_) on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE), culling_ = on;
    if (!on) return;
    // Which way a near face turns on the screen: a left-handed camera (a positive determinant)
    // turns it round, and so does a mirroring transform.
    const bool clockwise = (glm::determinant(viewProj_) > 0) != mirrored;
    if (clockwise != clockwise_) glFrontFace(clockwise ? GL_CW : GL_CCW), clockwise_ = clockwise;
}

// Returns the framebuffer the rest of the frame must go to. Redraw renews the still layer first;
// then, unless the use is Direct, the frame starts as a copy of that layer and only the other
// meshes are drawn.
GLuint GlRenderer::drawWorldBase(const CameraRig& cam, GLuint target) {
    // Opaque meshes, near first, over the sky: from the still layer where the picture allows.
    using Use = StaticLayer::Use;
    Use use = layer_.plan(queue_.opaque, viewProj_, cam.background, width_, height_);
    if (use == Use::Redraw) {
        layer_.bindForDrawing(width_, height_, target);
        drawSky(cam);
        drawOpaque(cam, Layer::Members);
    }
    GLuint into = target;
    if (use != Use::Direct) {
        // Without a frame to copy into, everything is drawn straight to the target, members
        // included, so the picture is still complete.
        if (const auto frame = layer_.startFrame(target)) {
            into = *frame;
            ++stats_.drawCalls;  // the copy
        } else {
            use = Use::Direct;
        }
    }
    // Redrawing the layer binds another framebuffer, so the destination is bound again for either
    // path.
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    if (use == Use::Direct) {
        drawSky(cam);
        drawOpaque(cam, Layer::All);
    } else {
        // No sky here: its clear would wipe the still picture just copied.
        drawOpaque(cam, Layer::Others);
    }
    stats_.meshes = static_cast<int>(queue_.opaque.size());
    stats_.stillMeshes = use == Use::Direct ? 0 : static_cast<int>(layer_.memberCount());
    // Meshes that came with the still layer are recorded too, so the records do not depend on how
    // the frame was made.
    for (const auto& item : queue_.opaque)
        if (!squashed(item)) record(item, "mesh");
    return into;
}

// Notes the screen box around the given world points, or around the object's box when none are
// given. Costs nothing but the call when records are off.
void GlRenderer::record(const engine::RenderQueue::Item& item, const char* kind, std::vector<Vec3> points, std::string text) {
    if (!keepRecords_) return;
    if (points.empty()) {
        // The object's box: a mesh's measures, else a unit cube.
        Vec3 half(0.5f);
        if (item.kind == Kind::Mesh) half = static_cast<const engine::MeshRenderer*>(item.component)->size * 0.5f;
        // The three bits of i choose the signs: i = 5 is binary 101 and gives +x, -y, +z, so 0 to
        // 7 visits all eight corners.
        for (int i = 0; i < 8; ++i)
            points.push_back(Vec3(
                item.model * engine::Vec4((i & 1 ? 1.f : -1.f) * half.x, (i & 2 ? 1.f : -1.f) * half.y, (i & 4 ? 1.f : -1.f) * half.z, 1)));
    }
    // Starts inside out, so the first point in front of the camera sets both corners.
    Vec2 lo(1e9f), hi(-1e9f);
    bool any = false;
    for (const Vec3& p : points) {
        const engine::Vec4 clip = viewProj_ * engine::Vec4(p, 1);
        // Dividing by a w of zero or less would throw points beside or behind the eye to wrong
        // places. The box of an object partly behind the camera covers only its points in front.
        if (clip.w <= 1e-5f) continue;
        // From -1..1 to pixels: 0.5 on a screen 1000 wide lands at 750. The result is not clipped
        // to the screen.
        const Vec2 px((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(screenW_),
                      (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(screenH_));
        lo = glm::min(lo, px), hi = glm::max(hi, px), any = true;
    }
    if (!any) return;
    records_.push_back({kind, item.component->gameObject().path(), lo, hi, item.color, std::move(text)});
}

void GlRenderer::drawSky(const CameraRig& cam) {
    // Pale at the horizon, deep overhead: the clear gives the pale part for free, and only the
    // band above where a far point straight ahead lands is drawn.
    const Vec3 ahead =
        glm::length(Vec3(cam.forward.x, 0, cam.forward.z)) > 1e-4f ? glm::normalize(Vec3(cam.forward.x, 0, cam.forward.z)) : Vec3(0, 0, 1);
    // A point far off at eye height marks the horizon: mid-screen for a level camera, higher when
    // it looks down. Looking straight up or down leaves no heading, so +z stands in.
    const engine::Vec4 h = viewProj_ * engine::Vec4(cam.position + ahead * 1000.0f, 1);
    // At -1 the band fills the screen and at 1 it is gone; a point not in front of the eye puts
    // the horizon in the middle.
    const float horizon = h.w > 1e-5f ? std::clamp(h.y / h.w, -1.0f, 1.0f) : 0.0f;  // in clip space
    const Color bg = cam.background;
    const Color top(bg.r * 0.72f, bg.g * 0.80f, bg.b * 0.92f, 1), low = Color::lerp(bg, Color::white(), 0.45f);
    glClearColor(low.r, low.g, low.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The camera looks so far down that the clear colour alone is the background.
    if (horizon >= 1) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    batch_.texture(sprites_.white().texture.get());
    const Vec3 band[4] = {{-1, horizon, 0}, {-1, 1, 0}, {1, 1, 0}, {1, horizon, 0}};
    // In the corner order of band, so the colour changes only from bottom to top.
    const Color colors[4] = {low, top, top, low};
    batch_.quadColors(band, kQuadUv, colors);
    // The corners are already in clip space, hence the identity. Flushed now because the meshes
    // draw directly and must come after the sky.
    flushBatch(engine::Mat4(1));
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawOverlay() {
    if (overlay_.empty()) return;
    TextLayout::Options o;
    o.fontPx = 34;
    o.box = Vec2(static_cast<float>(screenW_) - 40, 60);
    o.wrap = false;
    o.color = Color(1, 1, 0.4f, 1);
    const auto laid = TextLayout::layout(font_, overlay_, o);
    const Vec2 at(20, static_cast<float>(screenH_) - 80);  // just under the top edge
    batch_.texture(sprites_.white().texture.get());
    // The backing spans the 60-pixel box plus 6 above and below: on a screen 720 high, from 634 to
    // 706. It goes in before the glyphs so that the text lies over it.
    const Vec3 back[4] = {
        {at.x - 8, at.y - 6, 0}, {at.x - 8, at.y + 66, 0}, {at.x + laid.size.x + 8, at.y + 66, 0}, {at.x + laid.size.x + 8, at.y - 6, 0}};
    batch_.quad(back, kQuadUv, Color(0, 0, 0, 0.6f));
    batch_.glyphs();
    for (const auto& q : laid.quads) {
        const Vec2 a = q.min + at, b = q.max + at;
        const Vec3 p[4] = {{a.x, a.y, 0}, {a.x, b.y, 0}, {b.x, b.y, 0}, {b.x, a.y, 0}};
        const Vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
        batch_.quad(p, uv, q.color, Batch::Glyph);
    }
}

// Skips the bind when the program is still in use. Code that binds another one has to set
// meshInUse_ to null before the next mesh.
ShaderProgram& GlRenderer::meshProgram(bool textured) {
    ShaderProgram& want = textured ? texturedMeshShader_ : meshShader_;
    if (meshInUse_ != &want) want.use(), meshInUse_ = &want;
    return want;
}

// Sets culling, program, texture and uniforms for one object. Depth and blend state are the
// caller's; the opaque flag decides only about culling.
void GlRenderer::drawMesh(const engine::RenderQueue::Item& item, const CameraRig& cam, bool opaque) {
    const auto* r = static_cast<const engine::MeshRenderer*>(item.component);
    const glm::mat3 linear(item.model);
    // A flattened matrix also has no inverse, which the normal matrix below needs.
    if (squashed(item)) return;
    // The far side of a closed opaque shape is always hidden: the rasteriser need not see it.
    // Blended ones show it through their near side.
    cullFaces(opaque && engine::MeshBuilder::closed(r->mesh().shape), glm::determinant(linear) < 0);
    const auto& gpu = meshes_.get(r->mesh());
    const engine::Material* m = item.material;
    const bool textured = m && m->hasTexture();
    ShaderProgram& shader = meshProgram(textured);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sprites_.get(m->texture).texture.get());
        // The floor keeps a zero or negative scale from reaching the shader.
        shader.set("uTextureScale", std::max(m->textureScale, 0.01f));
    }
    shader.set("uModel", item.model);
    // The inverse transpose keeps normals at right angles to stretched surfaces: a scale of 2
    // along x halves the normal's x.
    shader.set("uNormalMat", glm::transpose(glm::inverse(linear)));
    shader.set("uColor", engine::Vec4(item.color.r, item.color.g, item.color.b, item.color.a));
    // Without a material the mesh has no glow and is lit.
    shader.set("uEmission", m ? Vec3(m->emission.r, m->emission.g, m->emission.b) : Vec3(0));
    shader.set("uUnlit", m && m->unlit ? 1 : 0);
    glBindVertexArray(gpu.vao.get());
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    // The index buffer binding belongs to the vertex array, so leaving this one bound would let a
    // later bind change the mesh.
    glBindVertexArray(0);
    ++stats_.drawCalls;
    (void)cam;
}

// Only marks that world quads may be waiting. Calling it again within a run is harmless, so
// neighbouring sprites, texts and lines share one batch.
void GlRenderer::beginBatch() { batching_ = true; }

// Does nothing when no world batch is open, so it can be called before every mesh and at the end
// of a pass.
void GlRenderer::endBatch() {
    if (!batching_) return;
    flushBatch(viewProj_);
    batching_ = false;
}

// Has to come after the text layouts of the batch, whose new glyphs wait in memory until this
// upload. It also rebinds the active unit's texture, so no earlier binding survives it.
void GlRenderer::flushBatch(const engine::Mat4& viewProj) {
    const GLuint glyphs = font_.texture();  // sends the glyphs the batch's texts just made
    batch_.flush({spriteShader_, plainShader_, glyphShader_, sprites_.white().texture.get(), glyphs}, viewProj);
}

void GlRenderer::drawShadows() {
    if (queue_.shadows.empty()) return;
    beginBatch();
    batch_.texture(sprites_.get("shadow").texture.get());
    for (const auto& s : queue_.shadows) {
        // A radius of 0.5 gives a quad reaching 0.8 to each side.
        const float r = s.radius * 1.6f;  // the blob's soft edge reaches past the object
        // Raised a little, so the flat quad does not fight with ground at the same height in the
        // depth test.
        const Vec3 c = s.centre + Vec3(0, 0.005f, 0);
        const Vec3 p[4] = {c + Vec3(-r, 0, -r), c + Vec3(-r, 0, r), c + Vec3(r, 0, r), c + Vec3(r, 0, -r)};
        batch_.quad(p, kQuadUv, Color(0, 0, 0, kShadowAlpha));
    }
    endBatch();
}

// Takes one item in queue order. Flat kinds join the open batch; a mesh closes it, because it
// draws immediately.
void GlRenderer::drawBlended(const engine::RenderQueue::Item& item, const CameraRig& cam) {
    ++stats_.blended;
    switch (item.kind) {
        case Kind::Mesh:
            // Quads queued so far lie behind this mesh in the order, so they must reach the screen
            // before it.
            endBatch();
            meshInUse_ = nullptr;  // the batch changed programs
            drawMesh(item, cam, false);
            // drawWorldBase() counted only the opaque ones.
            ++stats_.meshes;
            record(item, "mesh");
            return;
        case Kind::Sprite:
            beginBatch();
            sprite(item, cam);
            return;
        case Kind::Text:
            beginBatch();
            worldText(item, cam);
            return;
        case Kind::Line: {
            beginBatch();
            const auto* l = static_cast<const engine::LineRenderer*>(item.component);
            const auto pts = l->worldPositions();
            std::vector<float> widths(pts.size());
            std::vector<Color> colors(pts.size());
            const Color mc = item.material ? item.material->color : Color::white();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                // Runs from 0 to 1 by index: five points give 0, 0.25, 0.5, 0.75 and 1. A single
                // point gets 0 instead of a division by zero.
                const float t = pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0;
                widths[i] = l->widthAt(t);
                colors[i] = tint(l->colorAt(t), mc);
            }
            // A loop repeats its first point, with width and colour, to draw the closing segment.
            // Two points are left open, since closing them would only retrace the line.
            auto closed = pts;
            if (l->loop && pts.size() > 2)
                closed.push_back(pts.front()), widths.push_back(widths.front()), colors.push_back(colors.front());
            const GLuint tex = item.material && item.material->hasTexture() ? sprites_.get(item.material->texture).texture.get()
                                                                            : sprites_.white().texture.get();
            line(closed, widths, colors, tex, cam);
            record(item, "line", closed);
            return;
        }
        case Kind::Trail: {
            beginBatch();
            const auto* tr = static_cast<const engine::TrailRenderer*>(item.component);
            std::vector<Vec3> pts;
            std::vector<float> widths;
            std::vector<Color> colors;
            for (const auto& p : tr->points()) {
                const float age = tr->ageOf(p);
                pts.push_back(p.position);
                // The age is the blend weight: from width 1 to 0, an age of 0.25 gives 0.75.
                widths.push_back(tr->widthStart + (tr->widthEnd - tr->widthStart) * age);
                colors.push_back(Color::lerp(tr->colorStart, tr->colorEnd, age));
            }
            // The head follows the object between dropped points.
            pts.push_back(tr->transform().position());
            widths.push_back(tr->widthStart);
            colors.push_back(tr->colorStart);
            // Puts the object's end first, where line() starts the texture at u = 0. All three
            // lists turn together, since they are matched by index.
            std::reverse(pts.begin(), pts.end()), std::reverse(widths.begin(), widths.end()), std::reverse(colors.begin(), colors.end());
            line(pts, widths, colors, sprites_.white().texture.get(), cam);
            record(item, "trail", pts);
            return;
        }
        case Kind::Particles:
            beginBatch();
            particles(item, cam);
            return;
    }
}

void GlRenderer::sprite(const engine::RenderQueue::Item& item, const CameraRig& cam) {
    const auto* s = static_cast<const engine::SpriteRenderer*>(item.component);
    const Color c = tint(s->color, item.material ? item.material->color : Color::white());
    // Too faint to see: neither drawn nor recorded.
    if (c.a <= 0.001f) return;
    batch_.texture(s->sprite.empty() ? sprites_.white().texture.get() : sprites_.get(s->sprite).texture.get());
    Vec3 centre(item.model[3]), right, up;
    // A billboard takes the object's world scale but the camera's axes. Otherwise the matrix
    // columns bring rotation and scale together. Both are half extents: size 2 at scale 3 reaches
    // 3 from the centre.
    if (s->billboard) {
        const Vec3 scale = s->transform().lossyScale();
        right = cam.right * (s->size.x * 0.5f * scale.x);
        up = cam.up * (s->size.y * 0.5f * scale.y);
    } else {
        right = Vec3(item.model[0]) * (s->size.x * 0.5f);
        up = Vec3(item.model[1]) * (s->size.y * 0.5f);
    }
    const Vec3 p[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
    Vec2 uv[4] = {kQuadUv[0], kQuadUv[1], kQuadUv[2], kQuadUv[3]};
    // Flipping mirrors the image inside the quad; the corners stay where they are.
    for (auto& t : uv) {
        if (s->flipX) t.x = 1 - t.x;
        if (s->flipY) t.y = 1 - t.y;
    }
    batch_.quad(p, uv, c);
    record(item, "sprite", {p[0], p[1], p[2], p[3]}, s->sprite);
}

void GlRenderer::worldText(const engine::RenderQueue::Item& item, const CameraRig& cam) {
    const auto* t = static_cast<const engine::WorldText*>(item.component);
    TextLayout::Options o;
    o.fontPx = kWorldTextPx;
    o.h = t->alignment == engine::WorldText::Alignment::Left    ? TextLayout::HAlign::Left
          : t->alignment == engine::WorldText::Alignment::Right ? TextLayout::HAlign::Right
                                                                : TextLayout::HAlign::Center;
    o.v = TextLayout::VAlign::Middle;
    o.color = t->color;
    const auto laid = TextLayout::layout(font_, t->text, o);
    // World units per layout pixel, chosen so that one line is t->size high. With a line height of
    // 50 at 40 pixels, a line at 64 is 80 pixels, and size 2 gives 0.025.
    const float k = t->size / (font_.lineHeight() * kWorldTextPx / FontAtlas::kBasePx);
    const Vec3 centre(item.model[3]);
    Vec3 ax, ay;
    if (t->billboard) {
        const Vec3 scale = t->transform().lossyScale();
        ax = cam.right * (k * scale.x), ay = cam.up * (k * scale.y);
    } else {
        ax = Vec3(item.model[0]) * k, ay = Vec3(item.model[1]) * k;
    }
    // Adds all the glyphs, moved by an offset in layout pixels. A given colour replaces the text's
    // own but is still faded by the glyph's alpha: 0.5 with 0.5 gives 0.25.
    auto emit = [&](Vec2 offset, Batch::Mode mode, const Color* over) {
        for (const auto& q : laid.quads) {
            const Vec2 a = q.min + offset, b = q.max + offset;
            const Vec3 p[4] = {centre + ax * a.x + ay * a.y, centre + ax * a.x + ay * b.y, centre + ax * b.x + ay * b.y,
                               centre + ax * b.x + ay * a.y};
            const Vec2 uv[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
            batch_.quad(p, uv, over ? Color(over->r, over->g, over->b, over->a * q.color.a) : q.color, mode);
        }
    };
    batch_.glyphs();
    // Goes in first, two layout pixels right and down, so the fill lies over it.
    if (t->outlineColor.a > 0) emit(Vec2(2, -2), Batch::GlyphOutline, &t->outlineColor);
    emit(Vec2(0), Batch::Glyph, nullptr);
    const Vec2 half = laid.size * 0.5f;
    record(item, "worldText", {centre + ax * -half.x + ay * -half.y, centre + ax * half.x + ay * half.y}, t->text);
}

// Widths and colours are read by the index of the point, so both lists must be at least as long as
// pts.
void GlRenderer::line(const std::vector<Vec3>& pts, const std::vector<float>& widths, const std::vector<Color>& colors, GLuint texture,
                      const CameraRig& cam) {
    // One point has no direction to build a ribbon along.
    if (pts.size() < 2) return;
    batch_.texture(texture);
    // A ribbon turned towards the eye at every point.
    std::vector<Vec3> side(pts.size());
    // The direction runs from the previous point to the next, and at the ends from or to the only
    // neighbour. One side vector per point lets adjoining segments share their corners, so bends
    // leave no gap.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec3 along = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        Vec3 s = glm::cross(along, cam.position - pts[i]);
        const float len = glm::length(s);
        // Coinciding points, or a line running straight at the eye, give no usable cross product;
        // the camera's right keeps the width.
        s = len > 1e-6f ? s / len : cam.right;
        side[i] = s * (widths[i] * 0.5f);
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 p[4] = {pts[i] - side[i], pts[i] + side[i], pts[i + 1] + side[i + 1], pts[i + 1] - side[i + 1]};
        // The texture stretches once over the whole line, by index and not by length: with five
        // points each segment takes a quarter, however long it is.
        const float u0 = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(pts.size() - 1);
        const Vec2 uv[4] = {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}};
        const Color c[4] = {colors[i], colors[i], colors[i + 1], colors[i + 1]};
        batch_.quadColors(p, uv, c);
    }
}

void GlRenderer::particles(const engine::RenderQueue::Item& item, const CameraRig& cam) {
    const auto* r = static_cast<const engine::ParticleSystemRenderer*>(item.component);
    const auto* ps = r->gameObject().getComponent<engine::ParticleSystem>();
    // The particles come from the system on the same object; without one there is nothing to draw.
    if (!ps) return;
    const engine::Material* m = item.material;
    const Color mc = m ? m->color : Color::white();
    batch_.texture(sprites_.get(m && m->hasTexture() ? m->texture : std::string("dot")).texture.get());
    // Stays 1 for a scaling mode not tested below. Only the x scale counts, so particles keep
    // their proportions.
    float scale = 1;
    if (ps->scalingMode == engine::ParticleSystem::ScalingMode::Hierarchy) scale = ps->transform().lossyScale().x;
    if (ps->scalingMode == engine::ParticleSystem::ScalingMode::Local) scale = ps->transform().localScale().x;
    const auto& sheet = ps->textureSheetAnimation;
    // At least one tile each way, since the frame number is divided by these.
    const int tilesX = std::max(sheet.tilesX, 1), tilesY = std::max(sheet.tilesY, 1);
    using Mode = engine::ParticleSystemRenderer::RenderMode;
    Vec3 right = cam.right, up = cam.up;
    if (r->renderMode == Mode::Horizontal) right = Vec3(1, 0, 0), up = Vec3(0, 0, 1);
    if (r->renderMode == Mode::Vertical) {
        // The camera's right laid flat: the particles stand upright but still turn with the view.
        // A right axis pointing straight up or down leaves nothing to use, so world x stands in.
        const Vec3 flat(cam.right.x, 0, cam.right.z);
        right = glm::length(flat) > 1e-5f ? glm::normalize(flat) : Vec3(1, 0, 0);
        up = Vec3(0, 1, 0);
    }
    std::vector<Vec3> seen;
    for (const auto& p : ps->particles()) {
        const Color c = tint(p.color, mc);
        if (c.a <= 0.002f) continue;
        const Vec3 at = ps->worldPosition(p);
        const float h = p.size * scale * 0.5f;
        // Negated so that positive rotations turn clockwise on a camera-facing particle: at 90
        // degrees its right edge points down.
        const float a = glm::radians(-p.rotation);
        const Vec3 rx = (right * std::cos(a) + up * std::sin(a)) * h;
        const Vec3 ry = (up * std::cos(a) - right * std::sin(a)) * h;
        const Vec3 q[4] = {at - rx - ry, at - rx + ry, at + rx + ry, at + rx - ry};
        Vec2 lo(0), hi(1);
        if (sheet.enabled) {
            const int frame = ps->sheetFrame(p);
            // Frames count along the rows from the top left: in a sheet of 4 by 2, frame 6 is row
            // 1, column 2, with uv from (0.5, 0.5) to (0.75, 1).
            const int row = frame / tilesX;
            lo =
                Vec2(static_cast<float>(frame % tilesX) / static_cast<float>(tilesX), static_cast<float>(row) / static_cast<float>(tilesY));
            hi = lo + Vec2(1.0f / static_cast<float>(tilesX), 1.0f / static_cast<float>(tilesY));
        }
        const Vec2 uv[4] = {{lo.x, hi.y}, {lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}};
        batch_.quad(q, uv, c);
        if (keepRecords_) seen.push_back(at);
    }
    // If no particle was visible the list is empty and record() uses the object's unit box. The
    // text is the system's own count, not the number drawn.
    record(item, "particles", std::move(seen), std::to_string(ps->particleCount()));
}

}  // namespace window
