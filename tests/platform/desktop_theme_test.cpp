/*
 * Feeds fixed portal replies to the parser and checks that only the value 1 means dark.
 */
#include <gtest/gtest.h>

#include "platform/desktop_theme.h"

namespace desktop_theme_test {

// The 12 catches a parser that stops at the first digit, and empty or error text must count as not
// dark.
TEST(PortalReply, OnlyAPreferenceForDarkIsDark) {
    const struct {
        const char* reply;
        bool dark;
    } cases[] = {
        {"(<<uint32 1>>,)\n", true},  // Settings.Read wraps the value twice
        {"(<uint32 1>,)\n", true},    // Settings.ReadOne once
        {"(<<uint32 2>>,)\n", false},
        {"(<<uint32 0>>,)\n", false},
        {"(<<uint32 12>>,)\n", false},
        {"", false},
        {"Error: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(vq::portal_reply_prefers_dark(c.reply), c.dark) << c.reply;
}

}  // namespace desktop_theme_test
