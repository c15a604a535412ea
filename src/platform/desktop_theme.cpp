/*
 * Asks the desktop portal for its colour scheme by running gdbus, then reads the number out of the
 * text gdbus prints. The parser works on plain text alone, so it needs no bus. A missing bus, a
 * failed run or an unexpected reply ends as "not dark".
 */
#include "platform/desktop_theme.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/process.h"

namespace vq {

bool portal_reply_prefers_dark(std::string_view reply) {
    constexpr std::string_view type = "uint32 ";
    const std::size_t at = reply.find(type);
    if (at == std::string_view::npos) return false;
    const std::string_view value = reply.substr(at + type.size());
    // The 1 must be the whole number: in "uint32 1>>" the next character is ">" and the reply
    // counts, while "uint32 10" is refused for its second digit.
    return value.starts_with('1') && (value.size() == 1 || value[1] < '0' || value[1] > '9');
}

bool desktop_prefers_dark() {
    // Without a session bus there is no portal to ask, and asking would start
    // a bus of its own.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    const bool bus = (address != nullptr && *address != '\0') ||
                     (runtime != nullptr && *runtime != '\0' &&
                      std::filesystem::exists(std::filesystem::path(runtime) / "bus", error));
    if (!bus) return false;
    // No limit is passed to run_program, so gdbus's own timeout is what bounds the wait.
    const std::optional<ProgramRun> run =
        run_program({"gdbus", "call", "--session", "--timeout", "1", "--dest", "org.freedesktop.portal.Desktop",
                     "--object-path", "/org/freedesktop/portal/desktop", "--method",
                     "org.freedesktop.portal.Settings.Read", "org.freedesktop.appearance", "color-scheme"});
    return run && run->exit_code == 0 && portal_reply_prefers_dark(run->output);
}

}  // namespace vq
