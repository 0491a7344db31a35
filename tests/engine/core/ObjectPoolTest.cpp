#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

bool intact(const Block& b) {
    return std::all_of(b.at, b.at + b.size, [&](unsigned char c) { return c == b.mark; });
}

}  // namespace

// Blocks of every size, on both sides of each step between block sizes, never overlap: each
// keeps what was written into it while the others are freed and handed out again.
TEST(ObjectPoolTest, BlocksOfEverySizeKeepTheirContentsThroughReuse) {
    const std::vector<std::size_t> sizes{1, 15, 16, 17, 40, 1000, 1023, 1024, 1025, 2048, 5000, 8191, 8192, 8193, 20000};
    std::vector<Block> live;
    unsigned char mark = 1;
    auto take = [&](std::size_t size) {
        auto* p = static_cast<unsigned char*>(engine::ObjectPool::allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
        std::memset(p, mark, size);
        live.push_back({p, size, mark});
        mark = static_cast<unsigned char>(mark % 250 + 1);
    };
    for (int round = 0; round < 3; ++round)
        for (std::size_t s : sizes) take(s);
    // Every other block back, then as many again, so freed blocks are handed out anew.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2) {
            engine::ObjectPool::release(live[i].at, live[i].size);
        } else {
            kept.push_back(live[i]);
        }
    }
    live = kept;
    for (int round = 0; round < 2; ++round)
        for (std::size_t s : sizes) take(s);
    for (const auto& b : live) EXPECT_TRUE(intact(b)) << "a block of " << b.size << " bytes was overwritten";
    for (const auto& b : live) engine::ObjectPool::release(b.at, b.size);
}

// Objects and components of a destroyed scene go back to the pool and the next scene's come
// from it; the references to the old ones stay absent.
TEST(ObjectPoolTest, ObjectsMadeAfterADestroyAreNotTakenForTheOldOnes) {
    testing_support::TestEngine t;
    auto& old = t.engine.createObject("Old");
    engine::Ref<engine::GameObject> ref(old);
    engine::Ref<engine::Transform> oldTransform(old.transform());
    t.engine.destroy(old);
    t.frames(1);
    std::vector<engine::GameObject*> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(&t.engine.createObject("New" + std::to_string(i)));
    EXPECT_FALSE(ref) << "a new object in the old one's block must not revive its references";
    EXPECT_FALSE(oldTransform);
    for (auto* g : fresh) EXPECT_EQ(&g->transform().gameObject(), g);
}
