#include "app/window/SpriteTextures.h"

#include "engine/render/SpriteShapes.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace window {

SpriteTextures::Entry SpriteTextures::upload(int w, int h, const unsigned char* rgba, int border) {
    Entry e;
    e.texture = GlTexture(genTexture());
    e.width = w, e.height = h, e.border = border;
    glBindTexture(GL_TEXTURE_2D, e.texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e;
}

const SpriteTextures::Entry& SpriteTextures::get(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry e;
    // Only plain names: a sprite name never reaches outside the sprites folder.
    const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    const auto file = dir_ / (name + ".png");
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = nullptr;
    std::error_code ec;
    if (plain && std::filesystem::is_regular_file(file, ec)) pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (pixels) {
        e = upload(w, h, pixels, 0);
        stbi_image_free(pixels);
    } else {
        const auto img = engine::SpriteShapes::make(engine::SpriteShapes::resolve(name));
        e = upload(img.width, img.height, img.rgba.data(), img.border);
    }
    return entries_.emplace(name, std::move(e)).first->second;
}

}  // namespace window
