#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Face : Behaviour {
    ENGINE_COMPONENT(Face)
    void Update() override { ++blinks; }
    int blinks = 0;
    char look[200] = {};
};

// The update walk relies on it: a crowd's behaviours, made one after another with their objects
// and transforms in between, follow one another in memory.
TEST(BlockPool, BehavioursMadeOneAfterAnotherLieSideBySide) {
    if (!BlockPool::kPooled) {
        GTEST_SKIP() << "sanitizer build: blocks come from the heap";
    }
    Runtime rt;
    std::vector<Face*> faces;
    for (int i = 0; i < 200; ++i) {
        GameObject* person = GameObject::Create("person");
        GameObject::Create("arm", &person->transform());
        faces.push_back(GameObject::Create("face", &person->transform())->AddComponent<Face>());
    }
    int jumps = 0;
    for (size_t i = 1; i < faces.size(); ++i) {
        const auto step =
            reinterpret_cast<std::uintptr_t>(faces[i]) - reinterpret_cast<std::uintptr_t>(faces[i - 1]);
        if (step > 2 * sizeof(Face)) ++jumps;  // a new chunk
    }
    EXPECT_LE(jumps, 3);
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(faces.back()->blinks, 1);
}

// Blocks of many sizes, large ones too, live side by side without overlapping, and a freed block
// serves the next of its size.
TEST(BlockPool, BlocksOfEverySizeKeepTheirBytesAndAreReused) {
    struct Block {
        unsigned char* p;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (std::size_t size = 1; size <= BlockPool::kLargest + 600; size += 37) {
        auto* p = static_cast<unsigned char*>(BlockPool::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::memset(p, static_cast<int>(size & 0xff), size);
        blocks.push_back({p, size});
    }
    for (const Block& b : blocks)
        for (std::size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.p[i], b.size & 0xff) << "size " << b.size;
    void* again = blocks[3].p;
    BlockPool::Free(blocks[3].p, blocks[3].size);
    void* next = BlockPool::Allocate(blocks[3].size);
    if (BlockPool::kPooled) {
        EXPECT_EQ(next, again);
    }
    blocks[3].p = static_cast<unsigned char*>(next);
    for (const Block& b : blocks) BlockPool::Free(b.p, b.size);
}

}  // namespace
