#include "app/shell/problem_report.h"

#include <sys/utsname.h>

#include "app/shell/folders.h"
#include "app/shell/version.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "panic.h"
#include "platform/crash_hook.h"
#include "platform/shell_open.h"

namespace vq {

namespace problem_report_detail {

void on_panic(std::string_view message) { write_crash_report(message); }

std::string percent_encoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += "0123456789ABCDEF"[byte >> 4];
            out += "0123456789ABCDEF"[byte & 15];
        }
    }
    return out;
}

}  // namespace problem_report_detail

void install_crash_reporting() {
    install_crash_hook(std::string(program_name) + " " + std::string(program_version));
    set_crash_report_folder(backup_and_journal_dirs().journal);
    set_panic_hook(&problem_report_detail::on_panic);
}

std::string problem_report_subject() {
    return fill_placeholders(translate("Corvalinde {} : signalement", current_language()), {program_version});
}

std::string problem_report_body() {
    const Language language = current_language();
    std::string body;
    for (const std::string_view heading : {"Ce qui s'est passé :", "Ce que vous attendiez :",
                                           "Étapes pour le reproduire (et projet .quorde joint si possible) :"}) {
        body += translate(heading, language);
        body += "\n\n\n";
    }
    utsname system{};
    std::string platform = "Linux";
    if (uname(&system) == 0) platform = std::string(system.sysname) + " " + system.release + " " + system.machine;
    body += "— " + std::string(program_name) + " " + std::string(program_version) + " · " + platform + "\n";
    return body;
}

std::string problem_report_link(std::string_view address) {
    return "mailto:" + std::string(address) +
           "?subject=" + problem_report_detail::percent_encoded(problem_report_subject()) +
           "&body=" + problem_report_detail::percent_encoded(problem_report_body());
}

bool open_problem_report() { return open_with_desktop(problem_report_link(support_address)); }

}  // namespace vq
