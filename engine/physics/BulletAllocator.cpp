#include "engine/physics/BulletAllocator.h"

#include <cstddef>
#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/ObjectPool.h"

namespace engine {
namespace {

// In front of each block, so a free without a size finds the pool's block again.
struct alignas(16) Header {
    std::size_t bytes;   // of the pool's block
    std::size_t offset;  // from the pool's block to Bullet's
};

void* allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(alignof(Header)) ? static_cast<std::size_t>(alignment) : alignof(Header);
    const std::size_t bytes = sizeof(Header) + size + (align - alignof(Header));
    auto* block = static_cast<char*>(ObjectPool::allocate(bytes));
    const auto at = reinterpret_cast<std::uintptr_t>(block + sizeof(Header));
    char* p = block + sizeof(Header) + ((align - at % align) % align);
    new (p - sizeof(Header)) Header{bytes, static_cast<std::size_t>(p - block)};
    return p;
}

void release(void* p) {
    if (!p) return;
    const Header h = *reinterpret_cast<const Header*>(static_cast<char*>(p) - sizeof(Header));
    ObjectPool::release(static_cast<char*>(p) - h.offset, h.bytes);
}

[[maybe_unused]] const bool installed = (BulletAllocator::install(), true);

}  // namespace

void BulletAllocator::install() {
    static const bool once = (btAlignedAllocSetCustomAligned(allocate, release), true);
    (void)once;
}

}  // namespace engine
