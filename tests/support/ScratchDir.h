#pragma once
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

namespace testing_support {

// A fresh folder under the system temp folder, removed with everything in it at the end.
struct ScratchDir {
    explicit ScratchDir(const std::string& what = "scratch")
        : path(std::filesystem::temp_directory_path() /
               ("lobshot-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path path;
};

}  // namespace testing_support
