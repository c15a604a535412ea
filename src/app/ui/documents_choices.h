#pragma once
// Small rows of choices: the CSV options of the cut-list CSV (separator,
// decimal mark, encoding, rounding) and the run and cancel buttons of an
// extension command's parameter window.

#include <string_view>

namespace vq {

struct CsvOptions;

// "CSV :", the separator chips "  ;  " and "  ,  ", the decimal chips (the
// comma one disabled while the comma separates the columns), the encoding
// and the rounding drop-downs; `document_step` is the dimension step as
// written ("0,5").
void csv_options_row(CsvOptions& options, std::string_view document_step);

// The two entries of the rounding drop-down: the document step (its text
// given, already filled) and "exactes (0,01 mm)"; `exact` follows the click.
void csv_rounding_choices(std::string_view first_entry, bool& exact);

// "▶ Exécuter" (bold white on amber) and "Annuler": each flag says whether
// its button was clicked in this frame.
void run_cancel_buttons(bool& run_requested, bool& cancel_requested);

}  // namespace vq
