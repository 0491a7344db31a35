#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/BulletAllocator.h"

namespace {

// Bullet asks for 16-byte alignment and more for its SIMD types, frees without a size, and gets
// recycled blocks back: each block must be aligned as asked and its own, whatever its size.
TEST(BulletAllocator, BlocksAreAlignedAsAskedAndDoNotOverlap) {
    engine::BulletAllocator::install();
    struct Block {
        unsigned char* p;
        std::size_t size;
        unsigned char mark;
    };
    for (int round = 0; round < 2; ++round) {  // the second round gets the first one's blocks again
        std::vector<Block> blocks;
        unsigned char mark = 1;
        for (const std::size_t size : {1u, 15u, 16u, 17u, 200u, 1000u, 1009u, 9000u})
            for (const int alignment : {1, 16, 32, 64, 128}) {
                auto* p = static_cast<unsigned char*>(btAlignedAlloc(size, alignment));
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(std::max(alignment, 16)), 0u)
                    << size << " bytes at " << alignment;
                std::memset(p, mark, size);
                blocks.push_back({p, size, mark++});
            }
        for (const Block& b : blocks)
            for (std::size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.p[i], b.mark) << "a block written over by another";
        for (const Block& b : blocks) btAlignedFree(b.p);
    }
}

}  // namespace
