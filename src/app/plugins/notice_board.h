#pragma once
// The notice board: short messages shown for a few seconds in a stack at
// the lower right corner of the window. Every part of the program posts with
// `notify` (the session's queue); the frame update moves the queue onto the
// board, which keeps each text once and lets it go 4 s after its last post.

#include <string>
#include <vector>

namespace vq {

struct Notice {
    std::string text;      // as shown, already translated and filled
    double posted_at = 0;  // monotonic seconds of the last post of this text
};

// Oldest first; no empty text, no text twice.
using NoticeBoard = std::vector<Notice>;

inline constexpr double notice_lifetime = 4.0;  // s
inline constexpr double notice_fade_start = 3.4;  // s

// Posts `text` at `now`: an empty text changes nothing; a text already on
// the board (byte for byte) only takes the new time and keeps its place;
// any other is added at the end.
void post_notice(NoticeBoard& board, std::string text, double now);

// Removes the notices whose age reached the lifetime; the rest keep their order.
void expire_notices(NoticeBoard& board, double now);

// The opacity of a notice of that age: 1 until the fade starts, then
// falling linearly to 0 at the lifetime.
float notice_opacity(double age);

// The text as drawn: an error ("✖…") or warning ("⚠…") unchanged, any other
// text behind "✔ ".
std::string notice_display_text(const std::string& text);
bool notice_is_error(const std::string& text);

}  // namespace vq
