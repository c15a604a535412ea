#include "app/plugins/notice_board.h"

#include <algorithm>

namespace vq {

void post_notice(NoticeBoard& board, std::string text, double now) {
    if (text.empty()) return;
    const auto same = std::find_if(board.begin(), board.end(), [&](const Notice& n) { return n.text == text; });
    if (same != board.end()) {
        same->posted_at = now;
        return;
    }
    board.push_back({std::move(text), now});
}

void expire_notices(NoticeBoard& board, double now) {
    std::erase_if(board, [now](const Notice& n) { return now - n.posted_at >= notice_lifetime; });
}

float notice_opacity(double age) {
    const double fading = std::max(0.0, age - notice_fade_start) / (notice_lifetime - notice_fade_start);
    return static_cast<float>(std::clamp(1.0 - fading, 0.0, 1.0));
}

bool notice_is_error(const std::string& text) { return text.starts_with("✖"); }

std::string notice_display_text(const std::string& text) {
    if (notice_is_error(text) || text.starts_with("⚠")) return text;
    return "✔ " + text;
}

}  // namespace vq
