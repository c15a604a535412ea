#pragma once
// The colour scheme the desktop asks applications for, as its settings
// portal gives it.

#include <string_view>

namespace vq {

// Whether the portal's reply to a read of "color-scheme" (gdbus's text of the
// variant, such as "(<<uint32 1>>,)") asks for dark colours: 1 does; 2
// (light), 0 (no preference) and any other text do not.
bool portal_reply_prefers_dark(std::string_view reply);

// Whether the desktop prefers dark colours; false when it prefers light,
// states nothing, has no session bus or cannot be asked within a second.
bool desktop_prefers_dark();

}  // namespace vq
