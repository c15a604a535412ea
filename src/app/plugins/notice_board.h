#pragma once
// The notice board: short messages shown for a few seconds in a stack at
// the lower right corner of the window. Every part of the program posts with
// `notify` (the session's queue); the frame update moves the queue onto the
// board, which keeps each text once and lets it go 4 s after its last post.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/session.h"

namespace vq {

struct Notice {
    std::string text;      // as shown, already translated and filled
    NoticeKind kind = NoticeKind::success;
    double posted_at = 0;  // monotonic seconds of the last post of this text
    // The text's hash, which the search for the same text compares first: a
    // script's notices may be a megabyte long and differ only at their end.
    std::size_t text_hash = 0;
    // Tells this notice from every other posted in the run, the same text
    // posted again once it went among them, wherever its text lies.
    std::uint64_t serial = 0;
};

// Oldest first; no empty text, no text twice.
using NoticeBoard = std::vector<Notice>;

inline constexpr double notice_lifetime = 4.0;  // s
inline constexpr double notice_fade_start = 3.4;  // s

// Posts the notice at `now`: an empty text changes nothing; a text already
// on the board (byte for byte) only takes the new time and kind and keeps its
// place; any other is added at the end.
void post_notice(NoticeBoard& board, NoticeText notice, double now);

// Removes the notices whose age reached the lifetime; the rest keep their order.
void expire_notices(NoticeBoard& board, double now);

// The opacity of a notice of that age: 1 until the fade starts, then
// falling linearly to 0 at the lifetime.
float notice_opacity(double age);

// The text behind the mark of its kind: "✖ " for a failure, "⚠ " for a
// warning, "✔ " for a success.
std::string marked_text(std::string_view text, NoticeKind kind);

}  // namespace vq
