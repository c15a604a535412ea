// The real program under a virtual display, driven by real X key and mouse
// events: the Documents tab opened with Ctrl+8, its "Devis client signable"
// section opened with the pointer, its totals read from the texts the frame
// draws (VQ_TEXTES), then "Devis client (PDF)…" clicked, the file dialog
// answering with a path. The quote's file is written, its number recorded in
// the settings on the disk with the totals the section showed, the earlier
// settings kept as the backup, no temporary file left, and the notice names
// the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/settings.h"
#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"
#include "costing/money.h"
#include "export/pdf/pdf_readers.h"
#include "platform/test_environment.h"

namespace customer_quote_window_test {

namespace fs = std::filesystem;
using vq::test::DrawnFrame;
using vq::test::FrameText;

// The first text drawn that starts with `start`, or empty.
std::string text_starting(const DrawnFrame& frame, const std::string& start) {
    const auto found = std::find_if(frame.texts.begin(), frame.texts.end(),
                                    [&](const FrameText& t) { return t.text.starts_with(start); });
    return found == frame.texts.end() ? std::string() : found->text;
}

// A user of the pro level with a company, the kitchen of M. Martin, and the
// save dialog answering with `pdf`.
fs::path settle_martin(vq::test::ScratchFolder& work, vq::test::ScopedEnvironment& environment, const fs::path& pdf) {
    vq::test::use_test_folders(environment, work.path());
    const fs::path app_folder = work.path() / "app" / "Corvalinde";
    fs::create_directories(app_folder);
    std::ofstream(app_folder / "settings.json")
        << R"({"lang": "fr", "show_home": false, "assoc_asked": true, "folders_migrated": true,)"
        << R"( "ancien_nom_migre": true, "niveau": "pro", "company": {"name": "Menuiserie Roux"}})";
    std::ofstream(app_folder / "guide_vu") << "1";
    const fs::path project = vq::test::write_martin_kitchen(work.path(), "M. Martin");
    if (!project.empty()) vq::test::export_run_environment(environment, work.path(), project, pdf);
    return project;
}

// The script's start: the Documents tab, the "Devis client signable"
// section opened by its title and the view rolled down to its end. Each step
// waits for what it brings to be drawn; the texts never drawn are named.
constexpr const char* open_quote_section = R"sh(
click_at() { [ $# = 2 ] && xdotool mousemove $1 $2 click 1; aside; settle; }
missing=""
need() { drawn "$1" || missing="$missing|$1"; settle; }
start_on_project
documents_tab || missing="$missing|Prix de revient des matériaux"; settle
need "▸ Devis client signable"
click_at $(starting "▸ Devis client signable" | head -1)
need "▾ Devis client signable"
set -- $(starting "Combien ça coûte" | head -1); xdotool mousemove $1 $2
for i in $(seq 1 10); do xdotool click 5; done; aside; settle
)sh";

// Then the section's texts kept as section.txt and "Devis client (PDF)…"
// clicked.
const std::string click_customer_quote = std::string(open_quote_section) + R"sh(
need "Devis client (PDF)…"
cp "$T" "$WORK/section.txt"
click_at $(centres "Devis client (PDF)…" | head -1)
)sh";

TEST(CustomerQuoteWindow, TheButtonWritesTheQuoteAndRecordsWhatTheSectionShows) {
    vq::test::ScratchFolder work{"customer_quote_window"};
    vq::test::ScopedEnvironment environment;
    const fs::path pdf = work.path() / "Devis Martin.pdf";
    ASSERT_FALSE(settle_martin(work, environment, pdf).empty());
    const fs::path app_folder = work.path() / "app" / "Corvalinde";
    const fs::path settings_file = app_folder / "settings.json";

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude,
                                                    click_customer_quote + R"sh(
for i in $(seq 1 100); do [ -f "$PDF" ] && break; sleep 0.1; done
settle; cp "$T" "$WORK/after.txt"
echo "missing=$missing"
echo "temporary=$(ls "$LOCALAPPDATA/Corvalinde" | grep -c '\.tmp$')"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");
    EXPECT_EQ(vq::test::value_of(values, "temporary"), "0");

    // The number and the totals recorded on the disk.
    const vq::Settings stored = vq::load_settings_from(settings_file);
    ASSERT_EQ(stored.quote_journal.size(), 1u);
    const vq::AccountingEntry& entry = stored.quote_journal[0];
    EXPECT_TRUE(entry.number.starts_with("D-")) << entry.number;
    EXPECT_EQ(entry.client, "M. Martin");
    EXPECT_GT(entry.ttc, 0);
    // The earlier settings, without the entry, are the backup.
    EXPECT_TRUE(vq::load_settings_from(app_folder / "settings.json.bak").quote_journal.empty());

    // The section showed those totals before the button was clicked.
    const std::string totals = text_starting(vq::test::read_drawn_frame(work.path() / "section.txt"), "Total HT ");
    EXPECT_NE(totals.find("Total HT " + vq::format_money_cents(vq::Currency::Eur, entry.ht)), std::string::npos)
        << totals;
    EXPECT_NE(totals.find("TTC " + vq::format_money_cents(vq::Currency::Eur, entry.ttc)), std::string::npos) << totals;

    // The file is a PDF that poppler reads, with the quote's number.
    ASSERT_TRUE(fs::exists(pdf));
    const vq::pdf_readers::ReaderRun text = vq::pdf_readers::pdftotext_layout(pdf);
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.output.find(entry.number), std::string::npos);
    // The notice of the export names the file.
    const DrawnFrame after = vq::test::read_drawn_frame(work.path() / "after.txt");
    EXPECT_EQ(text_starting(after, "Export terminé"), "Export terminé");
    EXPECT_EQ(text_starting(after, pdf.string()), pdf.string());
}

// Where the settings cannot take the journal's new entry (here a folder
// stands in the way of their new file), the button writes no quote and says
// why: the number, recorded nowhere, would be given again after a restart.
TEST(CustomerQuoteWindow, ASettingsFolderThatCannotTakeTheJournalIssuesNoQuote) {
    vq::test::ScratchFolder work{"customer_quote_refused"};
    vq::test::ScopedEnvironment environment;
    const fs::path pdf = work.path() / "Devis Martin.pdf";
    ASSERT_FALSE(settle_martin(work, environment, pdf).empty());
    const fs::path settings_file = work.path() / "app" / "Corvalinde" / "settings.json";
    fs::create_directories(settings_file.string() + ".tmp");

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude,
                                                    click_customer_quote + R"sh(
drawn "✖ Devis non émis" || missing="$missing|✖ Devis non émis"
cp "$T" "$WORK/after.txt"
echo "missing=$missing"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(pdf.string() + ".tmp"));
    EXPECT_TRUE(vq::load_settings_from(settings_file).quote_journal.empty());
    EXPECT_NE(text_starting(vq::test::read_drawn_frame(work.path() / "after.txt"),
                            "✖ Devis non émis : journal des devis non enregistré : "),
              "");
}

// A quote numbered earlier keeps its date as year-month-day in the project
// file; the number row of "Devis client signable" shows it as the interface
// writes dates (day/month/year in French), as the documents do.
TEST(CustomerQuoteWindow, TheNumberRowShowsTheQuoteDateAsTheInterfaceWritesIt) {
    vq::test::ScratchFolder work{"customer_quote_date"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_quiet_start_settings(work.path(), R"(, "niveau": "pro")");
    const fs::path project = work.path() / "documents" / "Corvalinde" / "Cuisine Martin.quorde";
    fs::create_directories(project.parent_path());
    vq::Project kitchen = vq::new_project_document("Cuisine Martin", vq::MarketRegion::France);
    kitchen.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    kitchen.info.quote.number = "D-2026-0042";
    kitchen.info.quote.date = "2026-03-14";
    ASSERT_TRUE(vq::write_project(kitchen, project));
    vq::test::export_run_environment(environment, work.path(), project, work.path() / "unused.pdf");

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude,
                                                    std::string(open_quote_section) + R"sh(
need "D-2026-0042"
cp "$T" "$WORK/section.txt"
echo "missing=$missing"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");
    EXPECT_EQ(text_starting(vq::test::read_drawn_frame(work.path() / "section.txt"), "D-2026-0042"),
              "D-2026-0042 — 14/03/2026");
}

}  // namespace customer_quote_window_test
