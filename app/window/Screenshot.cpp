/*
 * Saves a rendered frame in two forms: the bound framebuffer's pixels as a PNG, and the records of
 * what was drawn as JSON. The two functions share no state. Both answer false on failure, but only
 * the picture creates missing parent folders and can hand back a reason.
 */
#include "app/window/Screenshot.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/window/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace window {

bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string* error) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, so the read fills exactly width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; images start at the top. Opaque, whatever blending left in alpha.
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With height 3, image rows 0, 1 and 2 take GL rows 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code ec;
    // With ec a failure here does not throw; the PNG write below then fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool writeDrawList(const std::filesystem::path& file, int width, int height, int screenW, int screenH,
                   const std::vector<DrawRecord>& records) {
    nlohmann::json out = {
        {"width", width}, {"height", height}, {"screenWidth", screenW}, {"screenHeight", screenH}, {"items", nlohmann::json::array()}};
    for (const auto& r : records)
        out["items"].push_back({{"kind", r.kind},
                                {"object", r.object},
                                {"min", {r.min.x, r.min.y}},
                                {"max", {r.max.x, r.max.y}},
                                {"color", {r.color.r, r.color.g, r.color.b, r.color.a}},
                                {"text", r.text}});
    std::ofstream f(file, std::ios::trunc);
    f << out.dump(1) << '\n';
    // A file that did not open leaves the stream failed, the write does nothing, and this gives
    // false.
    return static_cast<bool>(f);
}

}  // namespace window
