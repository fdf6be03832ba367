// Freed memory goes back to the system, and again once the same pages were written and freed
// once more. Only where the allocator is the C library's: a sanitizer's allocator keeps its own
// heap, which no return reaches.

#include "platform/process/FreedMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VISTREL_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VISTREL_SANITIZED_ALLOCATOR 1
#endif
#endif

#ifndef VISTREL_SANITIZED_ALLOCATOR

namespace {

std::size_t residentBytes()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    unsigned long size = 0, resident = 0;
    EXPECT_EQ(std::fscanf(statm, "%lu %lu", &size, &resident), 2);
    std::fclose(statm);
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

} // namespace

// Blocks small enough to come from the heap, freed below one still in use so that the heap cannot
// simply shrink: the second round reuses the pages the first returned, and leaves the allocator
// with as many free bytes as the first did.
TEST(FreedMemory, PagesWrittenAndFreedAgainAfterAReturnGoBackToo)
{
    constexpr std::size_t block = std::size_t(16) << 10;
    constexpr std::size_t total = std::size_t(256) << 20;
    std::vector<void *> kept;
    for (int round = 0; round < 2; ++round) {
        std::vector<void *> blocks;
        for (std::size_t made = 0; made < total; made += block) {
            blocks.push_back(std::malloc(block));
            std::memset(blocks.back(), 1, block);
        }
        kept.push_back(std::malloc(block));
        for (void *freed : blocks)
            std::free(freed);
        const std::size_t before = residentBytes();
        returnFreedMemory();
        EXPECT_LT(residentBytes() + total / 2, before) << "round " << round;
    }
    for (void *held : kept)
        std::free(held);
}

#endif
