#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/DrawRecord.h"

namespace window {

// Reads the bound framebuffer and writes it as a PNG; false with a reason when it cannot.
bool writeScreenshot(const std::filesystem::path& file, int width, int height, std::string* error);
// The renderer's records as JSON, for tests that look for what was drawn and where: the image
// size and the engine's screen size the records' positions are in.
bool writeDrawList(const std::filesystem::path& file, int width, int height, int screenW, int screenH,
                   const std::vector<DrawRecord>& records);

}  // namespace window
