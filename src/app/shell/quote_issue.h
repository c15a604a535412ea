#pragma once
// Issuing a customer quote: the quote gets a number and a date when it has
// none, its PDF is built with the company and logo of the settings and put
// in place by the caller, and only then is it recorded in the journal of the
// settings (which is saved): the journal never lists a quote whose file
// was not written. A quote whose entry cannot be written to the disk is not
// issued: its number, recorded nowhere, would be given again after a restart.
//
// The journal is the workshop's accounting record, and several windows of
// the program may issue quotes: the entry is recorded under a lock on the
// settings, into the journal as the file holds it at that moment joined with
// the entries this window holds, so that no entry recorded by another
// window, and none this window could not write before, is lost.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/settings.h"
#include "model/cabinet_build.h"
#include "nesting/cut_list.h"
#include "project/core_error.h"
#include "project/project_writer.h"

namespace vq {

struct Project;

struct IssuedCustomerQuote {
    std::string pdf;                // the bytes of the file
    std::string number;             // the number the quote was recorded under; empty when not placed
    std::string warning;            // translated, several joined by " — "; empty when none
    bool project_changed = false;   // the project's quote number or date was set
    bool placed = false;            // the file was put in place, and the quote recorded
    std::optional<CoreError> write_error;  // why the file could not be written, when it was not
    std::string refusal;            // translated: why the quote was not issued, when its journal could not be written
};

// Writes the PDF's bytes beside the place meant for them, flushed, waiting to
// take it (`stage_file`); the system's error otherwise.
using StageQuotePdf = std::function<CoreResult<StagedFile>(std::string_view pdf)>;

// `rows` is the cut list of `items`. `today` is today's date as
// year-month-day (the date given to a quote that has none); `date_text`
// today's date as the documents print it. The PDF is given to `stage` under
// the lock of the settings, and put in place once the journal's new file is
// written too; when it is not placed (`write_error`, or `refusal` when the
// journal's new file cannot be written), the project's quote, the numbering
// and the journal stay as they were.
IssuedCustomerQuote issue_customer_quote(Settings& settings, const std::filesystem::path& settings_file,
                                         Project& project, std::span<const CabinetBuild> items,
                                         std::span<const CutListRow> rows, std::string_view today,
                                         std::string_view date_text, const StageQuotePdf& stage);

// Gives the project's quote the next number of the yearly counter and
// `today` (year-month-day) as its date: always with `force`, else only when
// its number is blank. The settings file is read again first, under its
// lock, so that another window's numbers are never given twice; the settings
// are saved at once. Whether the project changed.
bool renumber_quote(Settings& settings, const std::filesystem::path& settings_file, Project& project,
                    std::string_view today, bool force);

// The quote numbers of the journal entries that could not be read, as far as
// they can be found in them.
std::vector<std::string> numbers_of_kept_entries(const Settings& settings);

}  // namespace vq
