#include "json/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace vq::json {

namespace {

constexpr std::size_t heap_large_page = std::size_t{2} << 20;

// Asks for the whole small pages of a buffer at once, in the large pages it
// was advised; refused by a system that does not know the advice, when the
// faults take them as they come.
void take_pages_now([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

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

void take_pages_at_once(void* data, std::size_t size) {
    advise_large_pages(data, size);
    take_pages_now(data, size);
}

void resize_unfilled(std::string& text, std::size_t size) {
    text.resize_and_overwrite(size, [](char*, std::size_t length) { return length; });
    advise_large_pages(text.data(), size);
}

HeapRoom::HeapRoom([[maybe_unused]] std::size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(M_TOP_PAD)
    if (bytes < (std::size_t{256} << 10) || bytes > (std::size_t{1} << 30)) return;
    // Whole large pages for the room, and two more for the way from the
    // heap's top, past the bytes touched below, to a large-page boundary.
    const std::size_t whole = (bytes + heap_large_page - 1) & ~(heap_large_page - 1);
    // The heap grows by the padding at its next growth, and keeps it when
    // blocks are freed; blocks below the threshold of separate mappings,
    // taken until the top moves, make that growth happen now, so that the
    // new room can be advised.
    if (mallopt(M_TOP_PAD, static_cast<int>(whole + 2 * heap_large_page)) == 0) return;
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
    // The blocks' ends, where freeing them writes, are the last bytes of the
    // new room touched so far.
    std::uintptr_t touched_end = 0;
    for (void* block : blocks) {
        if (block != nullptr) touched_end = std::max(touched_end, reinterpret_cast<std::uintptr_t>(block) + (96 << 10));
        std::free(block);
    }
    if (after <= before) return;

    // A block too large for the allocator's caches, once freed, goes back to
    // the top, which thus begins at its header. A spacer block up to the
    // first large-page boundary past it and past the bytes touched (a large
    // page is given only where none of its small pages is), held while the
    // room lives, makes the text and the records start there, in whole large
    // pages: a few faults rather than one for every small page.
    constexpr std::size_t header = 2 * sizeof(std::size_t);
    void* probe = std::malloc(64 << 10);
    const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(probe) - header;
    std::free(probe);
    const std::uintptr_t boundary =
        (std::max(top + 4 * header, touched_end + header) + heap_large_page - 1) & ~(heap_large_page - 1);
    char* const first = reinterpret_cast<char*>(boundary);
    if (first >= before && first + whole <= after) {
        // Advised before the spacer writes the top's header at the boundary.
        // Room too large is left to its few faults, so as not to hold pages
        // before they are used.
        ::madvise(first, whole, MADV_HUGEPAGE);
        if (whole < (std::size_t{16} << 20)) take_pages_now(first, whole);
        spacer_ = std::malloc(static_cast<std::size_t>(boundary - top) - sizeof(std::size_t));
        if (reinterpret_cast<std::uintptr_t>(spacer_) == top + header) return;
        std::free(spacer_);
        spacer_ = nullptr;
        return;
    }
    // The room as the heap gave it: its whole large pages advised, and the
    // whole of a small one taken at once.
    const auto size = static_cast<std::size_t>(after - before);
    advise_large_pages(before, size);
    if (size < (std::size_t{16} << 20)) take_pages_now(before, size);
#endif
}

HeapRoom::~HeapRoom() {
    std::free(spacer_);
#ifdef M_TOP_PAD
    // Back to the allocator's default padding. The room's pages that are left
    // stay with the heap for the work that follows (up to 32 MiB free at its
    // top, as much as the allocator's own sliding threshold would keep, which
    // setting the padding turned off): giving them back at the next release
    // splits a large page and flushes the translations of the whole space,
    // a millisecond or more on a loaded machine, while the opened project is
    // about to be shown. Blocks of up to half that come from the heap too, as
    // that sliding threshold would have them once such a block was freed:
    // left at the allocator's first threshold (128 KiB), every large buffer
    // of the work that follows (a document's pages and its file, a picture)
    // would be a fresh mapping, taken a page fault at a time and given back
    // when freed.
    if (padded_) {
        mallopt(M_TOP_PAD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        mallopt(M_MMAP_THRESHOLD, 16 << 20);
    }
#endif
}

}  // namespace vq::json
