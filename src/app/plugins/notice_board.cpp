/*
 * Keeps a list of timed notices: posting adds or refreshes one, expiry drops the old ones, and
 * opacity and mark follow from age and kind. The caller supplies the time, so posting and expiring
 * must use the same clock.
 */
#include "app/plugins/notice_board.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace vq {

void post_notice(NoticeBoard& board, NoticeText notice, double now) {
    if (notice.text.empty()) return;
    const std::size_t hash = std::hash<std::string_view>{}(notice.text);
    const auto same = std::find_if(board.begin(), board.end(),
                                   [&](const Notice& n) { return n.text_hash == hash && n.text == notice.text; });
    if (same != board.end()) {
        same->kind = notice.kind;
        same->posted_at = now;
        return;
    }
    // Shared by all boards and raised before use, so serials start at 1. A refreshed notice
    // returns earlier and keeps its own.
    static std::atomic<std::uint64_t> posted{0};
    board.push_back({std::move(notice.text), notice.kind, now, hash, ++posted});
}

void expire_notices(NoticeBoard& board, double now) {
    std::erase_if(board, [now](const Notice& n) { return now - n.posted_at >= notice_lifetime; });
}

float notice_opacity(double age) {
    // At age 3.7 this is 0.3 / 0.6, so the opacity is 0.5; the max holds it at 1 before the fade
    // starts.
    const double fading = std::max(0.0, age - notice_fade_start) / (notice_lifetime - notice_fade_start);
    return static_cast<float>(std::clamp(1.0 - fading, 0.0, 1.0));
}

std::string marked_text(std::string_view text, NoticeKind kind) {
    switch (kind) {
        case NoticeKind::failure:
            return "✖ " + std::string(text);
        case NoticeKind::warning:
            return "⚠ " + std::string(text);
        case NoticeKind::success:
            break;
    }
    return "✔ " + std::string(text);
}

}  // namespace vq
