#pragma once
// The room of a large buffer (a project's text, its document), asked of the
// system in large pages where it offers them: a few hundred faults for 100 MB
// rather than tens of thousands, which would cost as much as the reading or
// writing done in it.

#include <cstddef>
#include <string>

namespace vq::json {

// Only a hint, given for the large pages that lie whole within a buffer of
// at least 8 MiB; the buffer is the same without it.
void advise_large_pages(void* data, std::size_t size);

// The large pages of a fresh buffer that is about to be written all over
// (as `advise_large_pages`), and its pages taken from the system at once
// rather than a fault at a time. Only a hint; the buffer is the same
// without it.
void take_pages_at_once(void* data, std::size_t size);

// Grows or shrinks `text` to `size` without filling the new bytes (the
// caller writes them), large pages asked for a large text.
void resize_unfilled(std::string& text, std::size_t size);

// While it lives, the heap has about `bytes` of fresh room at its top, in
// whole large pages where the system offers them and, below 16 MiB, taken
// from the system at once, for the text of a project and the many small
// blocks of its records: what the heap would otherwise take a page and a
// fault at a time. Only a hint, for the main heap of the process; elsewhere,
// or for less than 256 KiB, it does nothing. Once it ends, the heap keeps up
// to 32 MiB free at its top rather than give it back at once, and gives
// blocks of up to 16 MiB from itself rather than from fresh mappings.
class HeapRoom {
public:
    explicit HeapRoom(std::size_t bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

private:
    bool padded_ = false;
    void* spacer_ = nullptr;  // holds the heap's top below the first large-page boundary
};

}  // namespace vq::json
