#pragma once
// Reports of problems: the crash report written when the program dies of an
// internal failure, and the message a user sends to report a problem.

#include <string>
#include <string_view>

namespace vq {

// The maker's support mailbox, to which problem reports are addressed.
inline constexpr std::string_view support_address = "support@corvalinde.fr";

// Installs the crash hook ("Corvalinde <version>" opening each report) and
// makes internal invariant failures (`panic`) write their report with their
// message. Reports go to the crash journal folder, which `apply_settings`
// keeps in step with the documents root.
void install_crash_reporting();

// The problem report in the current language: "Corvalinde <version> :
// signalement", and a body of three headings (what happened, what was
// expected, the steps to reproduce), each followed by blank lines, closed by
// a line with the program, its version, the system and the processor.
std::string problem_report_subject();
std::string problem_report_body();

// The mailto link to `address` with the subject and body percent-encoded.
std::string problem_report_link(std::string_view address);

// Opens the report in the user's e-mail program; false when the desktop's
// opener could not be started.
bool open_problem_report();

}  // namespace vq
