#include "json/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace vq::json {

void advise_large_pages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t large_page = std::size_t{2} << 20;
    if (size < 4 * large_page) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t end = (start + size) & ~(large_page - 1);
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

void resize_unfilled(std::string& text, std::size_t size) {
    text.resize_and_overwrite(size, [](char*, std::size_t length) { return length; });
    advise_large_pages(text.data(), size);
}

HeapRoom::HeapRoom([[maybe_unused]] std::size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(M_TOP_PAD)
    if (bytes < (std::size_t{256} << 10) || bytes > (std::size_t{1} << 30)) return;
    // The heap grows by the padding at its next growth, and keeps it when
    // blocks are freed; blocks below the threshold of separate mappings,
    // taken until the top moves, make that growth happen now, so that the
    // new room can be advised.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 0) return;
    padded_ = true;
    malloc_trim(0);
    auto* const before = static_cast<char*>(::sbrk(0));
    std::array<void*, 64> blocks{};
    char* after = before;
    for (void*& block : blocks) {
        block = std::malloc(96 << 10);
        after = static_cast<char*>(::sbrk(0));
        if (after != before) break;
    }
    for (void* block : blocks) std::free(block);
    if (after > before) {
        const auto size = static_cast<std::size_t>(after - before);
        advise_large_pages(before, size);
#ifdef MADV_POPULATE_WRITE
        // Room too small for large pages is taken in one call rather than a
        // fault a page, each of which costs more than clearing its page (a
        // large room is left to its few faults, so as not to hold pages
        // before they are used). Refused by a system that does not know the
        // advice: the faults then take it.
        if (size < (std::size_t{16} << 20)) {
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(before) & ~(page - 1);
            const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(after) + page - 1) & ~(page - 1);
            ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
        }
#endif
    }
#endif
}

HeapRoom::~HeapRoom() {
#ifdef M_TOP_PAD
    // Back to the allocator's default padding.
    if (padded_) mallopt(M_TOP_PAD, 128 << 10);
#endif
}

}  // namespace vq::json
