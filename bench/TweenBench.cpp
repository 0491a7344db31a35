/*
 * Times engine frames under 500 tweens and under a built interface, then two UiSystem queries,
 * drawList and pick, on that same interface. Each benchmark makes its own engine and steps it once
 * before timing, which keeps first-frame work out of the figures. The two query benchmarks take no
 * further step, so the interface stays unchanged while they run.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    // No scene is loaded here and objects are created in code, so a directory that merely exists
    // will do.
    c.contentDir = std::filesystem::temp_directory_path();
    return c;
}

// A frame with 500 looping tweens running (moves, scales and fades).
void BM_TweenFrame(benchmark::State& state) {
    engine::Engine e(benchConfig());
    for (int i = 0; i < 500; ++i) {
        auto& g = e.createObject("T" + std::to_string(i));
        auto& img = g.addComponent<engine::Image>();
        // Splits the 500 into 167 moves, 167 scales and 166 fades. The -1 loop count keeps them
        // running, so the load doesn't fall off as iterations add up.
        switch (i % 3) {
            case 0:
                engine::Tween::move(g.transform(), {1, 2, 3}, 2).setLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::Tween::scale(g.transform(), 2, 2).setLoops(-1, engine::LoopType::Yoyo);
                break;
            default:
                engine::Tween::fade(img, 0, 2).setLoops(-1, engine::LoopType::Yoyo);
                break;
        }
    }
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// An interface of 40 panels with 5 labelled buttons each (about 440 elements).
engine::Canvas& buildInterface(engine::Engine& e) {
    auto& root = e.createObject("Canvas");
    auto& canvas = root.addComponent<engine::Canvas>();
    for (int p = 0; p < 40; ++p) {
        auto& panel = e.createObject("Panel", &root.transform());
        auto& pr = panel.addComponent<engine::RectTransform>();
        // Panel 0 gets -40 and panel 39 gets -79, so no two panels share a sizeDelta.
        pr.anchorMin = {0, 0}, pr.anchorMax = {1, 1}, pr.sizeDelta = {-40.0f - p, -40.0f - p};
        panel.addComponent<engine::Image>();
        for (int b = 0; b < 5; ++b) {
            auto& button = e.createObject("Button", &panel.transform());
            // The five buttons sit at -300, -150, 0, 150 and 300, centred on the panel's anchored
            // origin.
            button.addComponent<engine::RectTransform>().setAnchoredPosition({0, -300.0f + 150 * b});
            button.addComponent<engine::Image>();
            auto& label = e.createObject("Label", &button.transform());
            auto& lr = label.addComponent<engine::RectTransform>();
            lr.anchorMin = {0, 0}, lr.anchorMax = {1, 1}, lr.sizeDelta = {0, 0};
            // Keeps labels from being pick targets, though they still count as graphics beside the
            // panel and button images.
            label.addComponent<engine::Text>().raycastTarget = false;
        }
    }
    return canvas;
}

void BM_UiFrame(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildInterface(e);
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// What a renderer asks each frame: the draw list and every graphic's colour.
void BM_UiDrawList(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildInterface(e);
    e.step(1.0f / 60);
    auto& ui = e.system<engine::UiSystem>();
    for (auto _ : state) {
        float alpha = 0;
        // Summing the alphas reads the colour of every listed graphic, and the sum gives
        // DoNotOptimize a result that depends on them all.
        for (const engine::Graphic* g : ui.drawList()) alpha += g->drawColor().a;
        benchmark::DoNotOptimize(alpha);
    }
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiPick(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildInterface(e);
    e.step(1.0f / 60);
    auto& ui = e.system<engine::UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.pick({540, 960}));
}
BENCHMARK(BM_UiPick)->Unit(benchmark::kMicrosecond);

}  // namespace
