#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// A whole file as it is on disk; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
