// The heap's room for a project's text and its records, and the heap that
// the work after it finds.

#include "json/large_pages.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vq {
namespace large_pages_test {

std::size_t mapped_blocks() { return mallinfo2().hblks; }

// Once the room ends, buffers of some megabytes (a document's pages and its
// file, a picture), more of them than the room left free, are taken from
// the heap rather than mapped afresh a page fault at a time and given back
// when freed.
TEST(HeapRoom, LargeBuffersComeFromTheHeapOnceTheRoomEnds) {
    { const json::HeapRoom room(std::size_t{1} << 20); }
    for (const std::size_t size : {std::size_t{512} << 10, std::size_t{4} << 20, std::size_t{12} << 20}) {
        SCOPED_TRACE(size);
        for (int round = 0; round < 2; ++round) {
            const std::size_t before = mapped_blocks();
            std::vector<void*> buffers;
            for (std::size_t taken = 0; taken < (std::size_t{48} << 20); taken += size) {
                buffers.push_back(std::malloc(size));
                ASSERT_NE(buffers.back(), nullptr);
                std::memset(buffers.back(), 1, size);
            }
            EXPECT_EQ(mapped_blocks(), before);
            for (void* buffer : buffers) std::free(buffer);
        }
    }
}

}  // namespace large_pages_test
}  // namespace vq
