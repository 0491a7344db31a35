#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Sizes up to 1 KiB in steps of 16 bytes, then up to 8 KiB in steps of 1 KiB; larger blocks are
// rare enough for the heap.
constexpr std::size_t kSmallStep = 16, kSmallMax = 1024, kLargeStep = 1024, kLargeMax = 8192;
constexpr std::size_t kClasses = kSmallMax / kSmallStep + kLargeMax / kLargeStep;
constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::size_t kMinBlocksPerChunk = 4;

std::size_t classOf(std::size_t size) {
    if (size <= kSmallMax) return (std::max<std::size_t>(size, 1) + kSmallStep - 1) / kSmallStep - 1;
    return kSmallMax / kSmallStep + (size + kLargeStep - 1) / kLargeStep - 1;
}

std::size_t blockSize(std::size_t cls) {
    constexpr std::size_t smallClasses = kSmallMax / kSmallStep;
    return cls < smallClasses ? (cls + 1) * kSmallStep : (cls - smallClasses + 1) * kLargeStep;
}

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so no lock: a block freed on another thread joins that thread's list, which is as
// good a home for it. Chunks are fresh memory handed out front to back, so untouched room costs
// no page.
struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};
thread_local std::array<SizeClass, kClasses> t_classes{};

void* carve(SizeClass& c, std::size_t block) {
    if (c.next == c.end) {
        const std::size_t bytes = std::max(kChunkBytes / block, kMinBlocksPerChunk) * block;
        c.next = static_cast<char*>(::operator new(bytes));
        c.end = c.next + bytes;
    }
    void* p = c.next;
    c.next += block;
    return p;
}

}  // namespace

void* ObjectPool::allocate(std::size_t size) {
    if (!kPooled || size > kLargeMax) return ::operator new(size);
    const std::size_t cls = classOf(size);
    SizeClass& c = t_classes[cls];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    return carve(c, blockSize(cls));
}

void ObjectPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kLargeMax) {
        ::operator delete(block, size);
        return;
    }
    SizeClass& c = t_classes[classOf(size)];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
}

}  // namespace engine
