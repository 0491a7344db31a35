#pragma once
#include <string>

#include "engine/platform/Platform.h"

namespace window {

// Hands web addresses to the desktop's browser through SDL, never through a shell.
class SdlUrlOpener : public engine::UrlOpener {
public:
    bool open(const std::string& url) override;
    // Only http and https addresses of printable characters are handed on.
    static bool acceptable(const std::string& url);
};

}  // namespace window
