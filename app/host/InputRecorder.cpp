#include "app/host/InputRecorder.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/host/InputScript.h"
#include "engine/core/Engine.h"

namespace host {

InputRecorder::InputRecorder(const std::filesystem::path& file, std::uint32_t seed) : out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("--record " + file.string() + ": cannot be written");
    out_ << "# lobshot session, play it back with: lobshot --headless --seed " << seed << " --input-script FILE\n";
}

void InputRecorder::frame(engine::Engine& e, double t, float dt) {
    const auto& in = e.input();
    // The time the engine stepped: a stalled window's long frame is cut to the engine's limit, which
    // a recording may hold and its playback steps alike.
    nlohmann::json j{{"t", t}, {"frame", std::clamp(dt, 0.0f, engine::Clock::kMaxDeltaTime)}};
    const engine::Vec2 p = in.mousePosition();
    j["x"] = p.x;
    j["y"] = p.y;
    if (in.getMouseButtonDown(0)) j["down"] = true;
    if (in.getMouseButtonUp(0)) j["up"] = true;
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (in.getKeyDown(key)) j["keys"].push_back(keyName(key));
        if (in.getKeyUp(key)) j["keyups"].push_back(keyName(key));
    }
    if (e.screenWidth() != width_ || e.screenHeight() != height_) {
        width_ = e.screenWidth();
        height_ = e.screenHeight();
        j["w"] = width_;
        j["h"] = height_;
    }
    out_ << j.dump() << '\n';
}

}  // namespace host
