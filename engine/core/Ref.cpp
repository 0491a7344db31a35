/*
 * Makes type names readable, falling back to the raw name when demangling fails.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string demangledName(const std::type_info& info) {
    int status = 0;
    // The demangler allocates with malloc, hence free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : info.name();
    return full;
}

}  // namespace engine
