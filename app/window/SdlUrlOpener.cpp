/*
 * Checks an address by its prefix, characters and length before handing it to SDL, and tells
 * whether SDL took it.
 */
#include "app/window/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace window {

bool SdlUrlOpener::acceptable(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // Spaces, control characters and non-ASCII bytes fail here.
    const bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    return scheme && printable && url.size() < 2048;
}

bool SdlUrlOpener::open(const std::string& url) {
    if (!acceptable(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace window
