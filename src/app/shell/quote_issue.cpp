#include "app/shell/quote_issue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/shell/company_logo_load.h"

#include "costing/offer.h"
#include "costing/oversize_notice.h"
#include "costing/quote_totals.h"
#include "export/documents/company_logo.h"
#include "export/documents/customer_quote.h"
#include "export/documents/quote_journal.h"
#include "format/dates.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "json/text_reader.h"
#include "model/project.h"
#include "parallel.h"
#include "platform/file_lock.h"
#include "project/core_error.h"
#include "project/project_writer.h"

namespace vq {

std::vector<std::string> numbers_of_kept_entries(const Settings& settings) {
    std::vector<std::string> numbers;
    std::vector<std::string_view> kept;
    for (const KeptJournalEntry& entry : settings.unread.journal) kept.push_back(entry.json);
    if (settings.unread.journal_whole) kept.push_back(*settings.unread.journal_whole);
    for (const std::string_view json : kept) {
        const nlohmann::json value = parse_json_or_discarded(json);
        if (value.is_object()) {
            const auto number = value.find("number");
            if (number != value.end() && number->is_string()) numbers.push_back(number->get<std::string>());
        } else if (value.is_array() && !value.empty() && value.front().is_string()) {
            numbers.push_back(value.front().get<std::string>());
        }
    }
    return numbers;
}

bool renumber_quote(Settings& settings, const std::filesystem::path& settings_file, Project& project,
                    std::string_view today, bool force) {
    QuoteTerms& terms = project.info.quote;
    if (!force && !trim_white_space(terms.number).empty()) return false;
    std::filesystem::path lock_path = settings_file;
    lock_path += ".lock";
    const FileLock lock = lock_file(lock_path);
    take_from_settings_file(settings, settings_file);
    const std::optional<CalendarDate> date = parse_date(today);
    terms.number = assign_quote_number(settings.numbering, date ? static_cast<std::int32_t>(date->year) : 0);
    terms.date = today;
    (void)save_settings_to(settings_file, settings);
    return true;
}

IssuedCustomerQuote issue_customer_quote(Settings& settings, const std::filesystem::path& settings_file,
                                         Project& project, std::span<const CabinetBuild> items,
                                         std::span<const CutListRow> rows, std::string_view today,
                                         std::string_view date_text, const StageQuotePdf& stage) {
    IssuedCustomerQuote issued;
    std::vector<std::string> warnings;
    const Offer offer = quote_and_offer(project, items, rows).offer;
    CompanyLogoLoad logo = company_logo_load(settings.company.logo_path);
    if (logo.error) warnings.push_back(std::move(*logo.error));
    if (auto missing = missing_company_warning(settings.company, project)) warnings.push_back(std::move(*missing));
    if (auto oversize = oversize_parts_notice(project, rows)) warnings.push_back(std::move(*oversize));
    {
        std::filesystem::path lock_path = settings_file;
        lock_path += ".lock";
        const FileLock lock = lock_file(lock_path);
        take_from_settings_file(settings, settings_file);
        // What the issue changes, put back when the file is not placed.
        const QuoteTerms terms_before = project.info.quote;
        const QuoteNumbering numbering_before = settings.numbering;
        const std::vector<AccountingEntry> journal_before = settings.quote_journal;

        QuoteTerms& terms = project.info.quote;
        if (trim_white_space(terms.number).empty()) {
            const std::optional<CalendarDate> date = parse_date(today);
            terms.number = assign_quote_number(settings.numbering, date ? static_cast<std::int32_t>(date->year) : 0);
            issued.project_changed = true;
        }
        if (trim_white_space(terms.date).empty()) {
            terms.date = today;
            issued.project_changed = true;
        }
        issued.number = record_issued_quote(settings.quote_journal, accounting_entry_of(project, offer),
                                            numbers_of_kept_entries(settings));
        if (issued.number != terms.number) {
            terms.number = issued.number;
            issued.project_changed = true;
        }

        // The journal's new file is written beside the old one while the
        // quote's is built and written beside its place. The quote's takes
        // its place only once the journal's is on the disk, and the journal's
        // only once the quote's is placed: a number handed to a customer is
        // always recorded, or a later issue would hand it out again.
        const DocumentContext context{project, items, {}, std::string(date_text)};
        std::optional<CoreResult<StagedFile>> staged_pdf;
        std::optional<CoreResult<StagedSettings>> staged;
        for_each_index_in_parallel_beside(
            [&] {
                issued.pdf = customer_quote_pdf(context, settings.company, std::move(logo.logo), offer);
                staged_pdf.emplace(stage(issued.pdf));
            },
            1, 1, [&](std::size_t) { staged.emplace(stage_settings(settings_file, settings, system_file_calls())); });
        if (!*staged) {
            issued.refusal = translate_and_fill("Devis non émis : journal des devis non enregistré : {}",
                                                {error_message_text(staged->error())});
        } else if (!*staged_pdf) {
            issued.write_error = staged_pdf->error();
        } else if (CoreResult<FileSaved> put = (*staged_pdf)->put_in_place(); !put) {
            issued.write_error = put.error();
        } else {
            issued.placed = true;
        }
        if (!issued.placed) {
            project.info.quote = terms_before;
            settings.numbering = numbering_before;
            settings.quote_journal = journal_before;
            issued.number.clear();
            issued.project_changed = false;
            return issued;
        }
        CoreResult<void> saved = (*staged)->put_in_place();
        if (!saved) {
            warnings.push_back(translate_and_fill("Journal des devis non enregistré : {}",
                                                  {error_message_text(saved.error())}));
        }
    }
    for (const std::string& warning : warnings) {
        if (!issued.warning.empty()) issued.warning += " — ";
        issued.warning += warning;
    }
    return issued;
}

}  // namespace vq
