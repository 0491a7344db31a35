#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Blocks for the engine's objects, components and their handles. A scene is thousands of small
// blocks made together and dropped together; the general heap takes that slowly (it merges what
// was freed, then splits it again), a free list per block size does not. Blocks are kept for the
// next scene, never handed back. Off under AddressSanitizer, which must see every block.
class ObjectPool {
public:
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
};

// The pool as an allocator, for the control blocks of shared handles.
template <class T> struct ObjectPoolAllocator {
    using value_type = T;
    ObjectPoolAllocator() = default;
    template <class U> ObjectPoolAllocator(const ObjectPoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::release(p, n * sizeof(T)); }
    template <class U> bool operator==(const ObjectPoolAllocator<U>&) const { return true; }
};

}  // namespace engine
