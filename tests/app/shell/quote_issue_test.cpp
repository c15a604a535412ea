#include "app/shell/quote_issue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/project/temp_folder.h"
#include "export/csv/accounting_csv.h"
#include "export/csv/python_csv.h"
#include "export/documents/kitchen_plans.h"
#include "export/documents/page_lines.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace quote_issue_test {

class QuoteIssue : public test::TempFolderTest {
protected:
    std::filesystem::path settings_file() const { return folder_ / "settings.json"; }

    std::filesystem::path quote_file() const { return folder_ / "devis.pdf"; }

    // The quote issued, its file written when `placed`, else refused by the disk.
    IssuedCustomerQuote issue(Settings& settings, Project& project, bool placed = true) {
        const auto& kitchen = kitchen_plans::line_kitchen();
        return issue_customer_quote(settings, settings_file(), project, kitchen.items, kitchen.rows, "2025-03-07",
                                    "07/03/2025", [&](std::string_view pdf) { return stage(pdf, placed); });
    }

    CoreResult<StagedFile> stage(std::string_view pdf, bool placed = true) const {
        if (!placed) return std::unexpected(CoreError{CoreError::Io{std::make_error_code(std::errc::no_space_on_device)}});
        return stage_file(pdf, quote_file());
    }

    static Project kitchen_project(std::string client) {
        Project project = kitchen_plans::line_kitchen().project;
        project.info.client_name = std::move(client);
        return project;
    }

    static Settings with_company() {
        Settings settings;
        settings.company.name = "Menuiserie Roux";
        return settings;
    }
};

TEST_F(QuoteIssue, NumberDateAndOneEntryPerQuote) {
    LanguageOverride french(Language::French);
    Settings settings = with_company();
    Project project = kitchen_project("M. Martin");
    const IssuedCustomerQuote first = issue(settings, project);
    EXPECT_EQ(first.number, "D-2025-0001");
    EXPECT_TRUE(first.project_changed);
    EXPECT_EQ(first.warning, "");
    EXPECT_EQ(project.info.quote.number, "D-2025-0001");
    EXPECT_EQ(project.info.quote.date, "2025-03-07");
    EXPECT_EQ(settings.numbering.year, 2025);
    EXPECT_EQ(settings.numbering.next, 2u);
    ASSERT_EQ(settings.quote_journal.size(), 1u);
    EXPECT_EQ(load_settings_from(settings_file()).quote_journal, settings.quote_journal);
    EXPECT_TRUE(page_lines::has_line(page_lines::file_lines(first.pdf), "Devis N° D-2025-0001"));

    // Issued again unchanged: the same entry, the same number.
    const IssuedCustomerQuote again = issue(settings, project);
    EXPECT_EQ(again.number, "D-2025-0001");
    EXPECT_FALSE(again.project_changed);
    EXPECT_EQ(settings.quote_journal.size(), 1u);

    // Changed: a revision, which the project takes.
    project.info.quote.discount_pct = 5;
    const IssuedCustomerQuote revised = issue(settings, project);
    EXPECT_EQ(revised.number, "D-2025-0001-B");
    EXPECT_EQ(project.info.quote.number, "D-2025-0001-B");
    EXPECT_EQ(load_settings_from(settings_file()).quote_journal.size(), 2u);
}

// A quote whose file could not be written gets no number: neither the
// journal nor the numbering nor the project's quote keep a trace of it, and
// the next issue that is written takes the number it would have had.
TEST_F(QuoteIssue, NothingIsRecordedForAFileThatWasNotPlaced) {
    LanguageOverride french(Language::French);
    Settings settings = with_company();
    Project martin = kitchen_project("M. Martin");
    ASSERT_EQ(issue(settings, martin).number, "D-2025-0001");
    const Settings stored = load_settings_from(settings_file());

    Project durand = kitchen_project("Mme Durand");
    const IssuedCustomerQuote failed = issue(settings, durand, false);
    EXPECT_FALSE(failed.placed);
    ASSERT_TRUE(failed.write_error.has_value());
    EXPECT_EQ(failed.write_error->io, std::errc::no_space_on_device);
    EXPECT_EQ(failed.number, "");
    EXPECT_FALSE(failed.project_changed);
    EXPECT_EQ(durand.info.quote, kitchen_project("Mme Durand").info.quote);
    EXPECT_EQ(settings.quote_journal, stored.quote_journal);
    EXPECT_EQ(settings.numbering.next, 2u);
    EXPECT_EQ(load_settings_from(settings_file()).quote_journal, stored.quote_journal);
    // The journal's new file, written beside the old one meanwhile, is gone with it.
    EXPECT_FALSE(std::filesystem::exists(settings_file().string() + ".tmp"));

    // A revision of a recorded quote that fails leaves the entry as it was.
    martin.info.quote.discount_pct = 5;
    EXPECT_FALSE(issue(settings, martin, false).placed);
    EXPECT_EQ(martin.info.quote.number, "D-2025-0001");
    EXPECT_EQ(settings.quote_journal, stored.quote_journal);

    const IssuedCustomerQuote written = issue(settings, durand);
    EXPECT_TRUE(written.placed);
    EXPECT_EQ(written.number, "D-2025-0002");
    EXPECT_EQ(load_settings_from(settings_file()).quote_journal.size(), 2u);
}

// The journal on the disk takes the quote's entry only once its file is placed.
TEST_F(QuoteIssue, TheJournalChangesOnTheDiskAfterTheQuotesFileIsPlaced) {
    LanguageOverride french(Language::French);
    Settings settings = with_company();
    Project martin = kitchen_project("M. Martin");
    ASSERT_TRUE(issue(settings, martin).placed);
    const auto& kitchen = kitchen_plans::line_kitchen();
    Project durand = kitchen_project("Mme Durand");
    std::size_t entries_while_placed = 0;
    const IssuedCustomerQuote issued = issue_customer_quote(
        settings, settings_file(), durand, kitchen.items, kitchen.rows, "2025-03-07", "07/03/2025",
        [&](std::string_view pdf) {
            // Long enough for the journal's new file to be written beside.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            entries_while_placed = load_settings_from(settings_file()).quote_journal.size();
            return stage(pdf);
        });
    EXPECT_EQ(issued.number, "D-2025-0002");
    EXPECT_EQ(issued.warning, "");
    EXPECT_EQ(entries_while_placed, 1u);
    EXPECT_EQ(load_settings_from(settings_file()).quote_journal.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(settings_file().string() + ".tmp"));
    // The file replaced is kept as the backup, as every save of the settings keeps it.
    EXPECT_EQ(load_settings_from(settings_file().string() + ".bak").quote_journal.size(), 1u);
}

TEST_F(QuoteIssue, AnotherWindowsEntriesAndUnreadableEntriesAreKept) {
    LanguageOverride french(Language::French);
    {
        std::ofstream file(settings_file());
        file << R"({"quote_journal": [{"number": "D-2024-0009", "ht": "illisible"}]})";
    }
    Settings first_window = load_settings_from(settings_file());
    first_window.company.name = "Menuiserie Roux";
    Settings second_window = first_window;
    Project martin = kitchen_project("M. Martin");
    Project durand = kitchen_project("Mme Durand");
    durand.info.quote.deposit_pct = 40;
    EXPECT_EQ(issue(first_window, martin).number, "D-2025-0001");
    // The second window still holds the journal as it was at its start.
    EXPECT_EQ(issue(second_window, durand).number, "D-2025-0002");
    const Settings stored = load_settings_from(settings_file());
    ASSERT_EQ(stored.quote_journal.size(), 2u);
    EXPECT_EQ(stored.quote_journal[0].client, "M. Martin");
    EXPECT_EQ(stored.quote_journal[1].client, "Mme Durand");
    ASSERT_EQ(stored.unread.journal.size(), 1u);
    EXPECT_NE(stored.unread.journal[0].json.find("D-2024-0009"), std::string::npos);

    // A quote numbered like the unreadable entry takes a revision.
    Project old = kitchen_project("M. Petit");
    old.info.quote.number = "D-2024-0009";
    EXPECT_EQ(issue(second_window, old).number, "D-2024-0009-B");
}

// A window's save for another reason (a theme, a recent file) takes in the
// quotes another window issued since, where it wrote its own older journal
// and numbering over them; a numbering the user sets is written as set.
TEST_F(QuoteIssue, ASaveOfAnotherWindowKeepsTheQuotesIssuedMeanwhile) {
    LanguageOverride french(Language::French);
    Settings first_window = with_company();
    Settings second_window = first_window;
    Project martin = kitchen_project("M. Martin");
    EXPECT_EQ(issue(first_window, martin).number, "D-2025-0001");

    second_window.theme = Theme::Dark;
    save_settings_with_other_windows(settings_file(), second_window, std::nullopt);
    Settings stored = load_settings_from(settings_file());
    EXPECT_EQ(stored.theme, Theme::Dark);
    ASSERT_EQ(stored.quote_journal.size(), 1u);
    EXPECT_EQ(stored.quote_journal[0].client, "M. Martin");
    EXPECT_EQ(stored.numbering.next, 2u);
    EXPECT_EQ(second_window.quote_journal, stored.quote_journal) << "the window holds what it wrote";

    Project durand = kitchen_project("Mme Durand");
    durand.info.quote.deposit_pct = 40;
    EXPECT_EQ(issue(second_window, durand).number, "D-2025-0002");

    // The first window's user sets the counter back by hand: it is written as set.
    const SettingsEdit before{first_window.numbering, first_window.company};
    first_window.numbering.next = 1;
    save_settings_with_other_windows(settings_file(), first_window, before);
    stored = load_settings_from(settings_file());
    EXPECT_EQ(stored.numbering.next, 1u);
    ASSERT_EQ(stored.quote_journal.size(), 2u);
    EXPECT_EQ(stored.quote_journal[1].client, "Mme Durand");
}

// Two windows on one settings file: an edit of the prefix in a window that
// has not seen the other's last quote keeps the counter the other moved on,
// and the company and prefix one window set stay through the other's saves.
// The edit used to write its own older counter back, and a quote number was
// given out twice.
TEST_F(QuoteIssue, EditsInOneWindowAndSavesInAnotherKeepEachOthersChanges) {
    LanguageOverride french(Language::French);
    Settings first_window = with_company();
    Settings second_window = first_window;
    Project martin = kitchen_project("M. Martin");
    EXPECT_EQ(issue(first_window, martin).number, "D-2025-0001");
    Project durand = kitchen_project("Mme Durand");
    EXPECT_EQ(issue(second_window, durand).number, "D-2025-0002");

    const SettingsEdit before{first_window.numbering, first_window.company};
    first_window.numbering.prefix = "X";
    first_window.company.name = "Menuiserie Test";
    save_settings_with_other_windows(settings_file(), first_window, before);
    Settings stored = load_settings_from(settings_file());
    EXPECT_EQ(stored.numbering.prefix, "X");
    EXPECT_EQ(stored.numbering.next, 3u);
    EXPECT_EQ(first_window.numbering, stored.numbering) << "the window holds what it wrote";

    second_window.theme = Theme::Dark;
    save_settings_with_other_windows(settings_file(), second_window, std::nullopt);
    stored = load_settings_from(settings_file());
    EXPECT_EQ(stored.theme, Theme::Dark);
    EXPECT_EQ(stored.numbering.prefix, "X");
    EXPECT_EQ(stored.company.name, "Menuiserie Test");

    Project petit = kitchen_project("M. Petit");
    EXPECT_EQ(issue(first_window, petit).number, "X-2025-0003");
    stored = load_settings_from(settings_file());
    ASSERT_EQ(stored.quote_journal.size(), 3u);
    EXPECT_EQ(stored.quote_journal[1].client, "Mme Durand");
    EXPECT_EQ(stored.quote_journal[2].client, "M. Petit");
}

// A quote number is an accounting record: one whose entry cannot reach the
// disk is not handed out, or the next start would give it again.
TEST_F(QuoteIssue, AQuoteWhoseJournalCannotBeWrittenIsNotIssued) {
    LanguageOverride french(Language::French);
    Settings settings;
    Project project = kitchen_project("M. Martin");
    const auto& kitchen = kitchen_plans::line_kitchen();
    const IssuedCustomerQuote refused =
        issue_customer_quote(settings, folder_ / "absent" / "settings.json", project, kitchen.items, kitchen.rows,
                             "2025-03-07", "07/03/2025", [&](std::string_view pdf) { return stage(pdf); });
    EXPECT_FALSE(refused.placed);
    EXPECT_FALSE(std::filesystem::exists(quote_file()));
    EXPECT_FALSE(std::filesystem::exists(quote_file().string() + ".tmp"));
    EXPECT_TRUE(refused.refusal.starts_with("Devis non émis : journal des devis non enregistré : ")) << refused.refusal;
    EXPECT_EQ(refused.number, "");
    EXPECT_FALSE(refused.project_changed);
    EXPECT_EQ(project.info.quote, kitchen_project("M. Martin").info.quote);
    EXPECT_TRUE(settings.quote_journal.empty());
    EXPECT_EQ(settings.numbering.next, Settings{}.numbering.next);

    // Where the journal can be written, the quote takes the number it would have had.
    const IssuedCustomerQuote issued = issue(settings, project);
    EXPECT_TRUE(issued.placed);
    EXPECT_EQ(test::read_file(quote_file()), issued.pdf);
    EXPECT_EQ(issued.refusal, "");
    EXPECT_EQ(issued.number, "D-2025-0001");
    EXPECT_TRUE(issued.warning.starts_with("Devis sans entreprise : ")) << issued.warning;
    EXPECT_EQ(load_settings_from(settings_file()).quote_journal.size(), 1u);
}

// Whichever window or tool issues the quote, its warning tells of the parts
// priced by the square metre because no sheet holds them, after the company's.
TEST_F(QuoteIssue, TheWarningNamesThePartsLargerThanTheirSheet) {
    LanguageOverride french(Language::French);
    Settings settings;
    Project project = kitchen_project("M. Martin");
    const auto& kitchen = kitchen_plans::line_kitchen();
    std::vector<CutListRow> rows = kitchen.rows;
    ASSERT_FALSE(rows.empty());
    rows[0].name = "Grand";
    rows[0].cut_length = 9000;
    rows[0].grain = 1;
    const IssuedCustomerQuote issued =
        issue_customer_quote(settings, settings_file(), project, kitchen.items, rows, "2025-03-07", "07/03/2025",
                             [&](std::string_view pdf) { return stage(pdf); });
    ASSERT_TRUE(issued.placed);
    const std::size_t company = issued.warning.find("Devis sans entreprise : ");
    const std::size_t oversize = issued.warning.find(
        " — Pièces plus grandes que leur panneau, chiffrées au m² sans place dans les plans de coupe : « Grand » 9");
    EXPECT_EQ(company, 0u) << issued.warning;
    EXPECT_NE(oversize, std::string::npos) << issued.warning;
}

TEST_F(QuoteIssue, AccountingCsvRowsMatchTheJournal) {
    LanguageOverride french(Language::French);
    Settings settings = with_company();
    Project martin = kitchen_project("M. Martin");
    martin.info.quote.labor_vat_pct = 10;
    Project durand = kitchen_project("Durand; Fils");
    durand.library.pricing.currency = Currency::Usd;
    durand.library.pricing.region = MarketRegion::Usa;
    durand.info.quote.discount_pct = 12.5;
    issue(settings, martin);
    issue(settings, durand);
    martin.info.quote.deposit_pct = 50;
    issue(settings, martin);
    ASSERT_EQ(settings.quote_journal.size(), 3u);

    const python_csv::Records records = python_csv::read_with_python(accounting_csv(settings.quote_journal), "utf-8-sig", ";");
    ASSERT_EQ(records.size(), 4u);
    const std::vector<std::string>& header = records[0];
    ASSERT_EQ(header.size(), 10u);  // two rates: 10 % and 20 %
    EXPECT_EQ(header[4], "HT 10 %");
    EXPECT_EQ(header[5], "HT 20 %");
    for (std::size_t i = 0; i < settings.quote_journal.size(); ++i) {
        const AccountingEntry& e = settings.quote_journal[i];
        const std::vector<std::string>& row = records[i + 1];
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], e.number);
        EXPECT_EQ(row[2], e.client);
        EXPECT_EQ(row[3], e.currency);
        std::int64_t by_rate = 0;
        for (const auto& [rate, amount] : e.ht_by_rate) by_rate += amount;
        EXPECT_EQ(by_rate, e.ht);
        EXPECT_EQ(e.ttc, e.ht + e.vat);
        EXPECT_EQ(row[6], format_cents_comma(e.ht));
        EXPECT_EQ(row[7], format_cents_comma(e.vat));
        EXPECT_EQ(row[8], format_cents_comma(e.ttc));
        EXPECT_EQ(row[9], format_cents_comma(e.deposit));
    }
    EXPECT_EQ(records[1][1], "07/03/2025");
    EXPECT_EQ(records[2][1], "03/07/2025");
    EXPECT_EQ(records[3][0], "D-2025-0001-B");
    EXPECT_EQ(records[2][3], "USD");
}

}  // namespace quote_issue_test
}  // namespace vq
