#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/window/Batch.h"
#include "app/window/CameraRig.h"
#include "app/window/DrawRecord.h"
#include "app/window/FontAtlas.h"
#include "app/window/MeshCache.h"
#include "app/window/ProgramCache.h"
#include "app/window/ShaderProgram.h"
#include "app/window/SpriteTextures.h"
#include "app/window/StaticLayer.h"
#include "app/window/UiPainter.h"
#include "engine/render/RenderQueue.h"

namespace engine {
class Engine;
}

namespace window {

// Draws one frame of the engine into the bound framebuffer: lit meshes, ground shadows, then
// everything blended far to near (transparent meshes, sprites, world texts, lines, trails,
// particles), then the interface on top. Needs a current OpenGL 3.3 core context.
class GlRenderer {
public:
    struct Stats {
        int meshes = 0, blended = 0, uiElements = 0, drawCalls = 0;
        int stillMeshes = 0;  // of the opaque meshes, those copied in from the still layer
    };

    // programCacheDir: where linked shader programs are kept between runs; empty builds them every time.
    GlRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& spritesDir,
               const std::filesystem::path& programCacheDir = {});
    void render(engine::Engine& engine, int width, int height);
    const Stats& stats() const { return stats_; }
    // Of the shader programs, how many came from the program cache rather than the compiler.
    int programsLoaded() const;
    int programCount() const { return static_cast<int>(programs().size()); }
    // Whether every program waits in the cache, and (in the current context) building those that
    // do not into it.
    static bool programsKept(const std::filesystem::path& programCacheDir);
    static void keepPrograms(const std::filesystem::path& programCacheDir);
    // When set, every drawn thing is also written down (for tests and screenshots), with its
    // place in the engine's screen pixels.
    void keepRecords(bool on) { keepRecords_ = on; }
    const std::vector<DrawRecord>& records() const { return records_; }
    // A line drawn in the top-left corner over everything (the frame-time read-out); empty for none.
    void setOverlay(std::string text) { overlay_ = std::move(text); }
    // Off: every mesh is drawn every frame, none copied from the still layer.
    void useStillLayer(bool on) {
        if (!on) layer_.disable();
    }

private:
    enum class Layer { All, Members, Others };
    std::array<const ShaderProgram*, 5> programs() const {
        return {&meshShader_, &texturedMeshShader_, &spriteShader_, &plainShader_, &glyphShader_};
    }
    // Sky and opaque meshes: straight into the target, or into the still layer's frame with the
    // layer copied in and the rest over it. Returns the framebuffer the frame goes on in.
    GLuint drawWorldBase(const CameraRig& cam, GLuint target);
    void drawOpaque(const CameraRig& cam, Layer part);
    void drawSky(const CameraRig& cam);
    void drawOverlay();
    // The mesh program for a surface with or without a detail picture, its frame uniforms set.
    ShaderProgram& meshProgram(bool textured);
    void drawMesh(const engine::RenderQueue::Item& item, const CameraRig& cam, bool opaque);
    void cullFaces(bool on, bool mirrored);
    void drawShadows();
    void drawBlended(const engine::RenderQueue::Item& item, const CameraRig& cam);
    void sprite(const engine::RenderQueue::Item& item, const CameraRig& cam);
    void worldText(const engine::RenderQueue::Item& item, const CameraRig& cam);
    void line(const std::vector<engine::Vec3>& points, const std::vector<float>& widths, const std::vector<engine::Color>& colors,
              GLuint texture, const CameraRig& cam);
    void particles(const engine::RenderQueue::Item& item, const CameraRig& cam);
    void beginBatch();
    void endBatch();
    void flushBatch(const engine::Mat4& viewProj);
    // Notes where the item went on the screen: the bounds of the given world points, or of its box.
    void record(const engine::RenderQueue::Item& item, const char* kind, std::vector<engine::Vec3> points = {}, std::string text = {});

    ProgramCache programs_;  // before the programs it serves
    ShaderProgram meshShader_;
    ShaderProgram texturedMeshShader_;
    ShaderProgram* meshInUse_ = nullptr;
    ShaderProgram spriteShader_;
    ShaderProgram plainShader_;
    ShaderProgram glyphShader_;
    FontAtlas font_;
    SpriteTextures sprites_;
    MeshCache meshes_;
    StaticLayer layer_;
    Batch batch_;
    UiPainter ui_;
    engine::RenderQueue queue_;
    bool batching_ = false;
    bool culling_ = false, clockwise_ = false;  // face culling as last set
    Stats stats_;
    bool keepRecords_ = false;
    std::string overlay_;
    std::vector<DrawRecord> records_;
    int width_ = 1, height_ = 1;     // the framebuffer
    int screenW_ = 1, screenH_ = 1;  // the engine's screen, what the interface lays out in
    engine::Mat4 viewProj_{1};
};

}  // namespace window
