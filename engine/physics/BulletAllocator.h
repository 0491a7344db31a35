#pragma once

namespace engine {

// Bullet's blocks come from the engine's pool: a level change makes and drops hundreds of
// broadphase proxies, tree nodes, collision objects and shapes, which the general heap takes
// slowly. Installed before main, so no block the heap made ever comes back here.
class BulletAllocator {
public:
    static void install();
};

}  // namespace engine
