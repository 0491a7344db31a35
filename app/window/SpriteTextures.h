#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

#include "app/window/GlHandle.h"

namespace window {

// Textures for sprite names: content/sprites/NAME.png when the game ships one, else the built-in
// shape the name stands for. Made on first use and kept.
class SpriteTextures {
public:
    struct Entry {
        GlTexture texture;
        int width = 0, height = 0;
        int border = 0;  // unstretched edge for sliced drawing, in pixels
    };

    explicit SpriteTextures(std::filesystem::path spritesDir) : dir_(std::move(spritesDir)) {}
    const Entry& get(const std::string& name);
    const Entry& white();

private:
    Entry upload(int w, int h, const unsigned char* rgba, int border);

    std::filesystem::path dir_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace window
