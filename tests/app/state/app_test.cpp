/*
 * Starts the application shell on a scratch folder and checks what it leaves behind: settings,
 * notices, inbox, backup folder and instance server. A test prepares the environment and the files
 * first, because init_app_shell reads both, then looks at the App and at process-wide values such
 * as the interface language. The longest tests damage the settings file and make sure that quote
 * numbers already issued are not given out again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "costing/quote_totals.h"
#include "export/csv/accounting_csv.h"
#include "format/display_steps.h"
#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/test_environment.h"

namespace app_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

class AppShell : public ::testing::Test {
protected:
    // Both folders lead into the scratch folder, so the user's own settings are neither read nor
    // overwritten. VQ_SHOT is removed because screenshot mode would suppress the notices and the
    // backup folder that the tests look for.
    void SetUp() override {
        environment.set("LOCALAPPDATA", scratch.path().string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.unset("VQ_SHOT");
    }
    // init_app_shell changes these values for the whole process, so later tests in the same
    // program would inherit them.
    void TearDown() override {
        vq::set_documents_root(std::nullopt);
        vq::set_interface_language(vq::Language::French);
        vq::set_dimension_step(vq::DimStep::HalfMm);
        vq::set_cnc_step(vq::CncStep::TenthMm);
    }
    ScratchFolder scratch{"app"};
    ScopedEnvironment environment;
};

TEST_F(AppShell, TheSettingsAreLoadedAndMadeTheProcesssOwn) {
    vq::Settings settings;
    settings.lang = vq::Language::Italian;
    settings.dim_step = vq::DimStep::TenthMm;
    settings.cnc_step = vq::CncStep::HundredthMm;
    settings.user_root = scratch.path() / "atelier";
    // init_app_shell takes the settings from disk, so they have to be saved before it runs.
    vq::save_settings(settings);

    vq::App app;
    vq::init_app_shell(app, {}, 10.0);
    EXPECT_EQ(app.settings, settings);
    EXPECT_EQ(vq::interface_language(), vq::Language::Italian);
    EXPECT_EQ(vq::dimension_step(), vq::DimStep::TenthMm);
    EXPECT_EQ(vq::cnc_step(), vq::CncStep::HundredthMm);
    EXPECT_EQ(vq::documents_root(), scratch.path() / "atelier");
    EXPECT_EQ(vq::backup_and_journal_dirs().journal, scratch.path() / "atelier" / "journal");
}

// The settings as they stood after three quotes of 2026, and the journal's
// CSV export of them in a project's exports folder.
struct IssuedQuotes {
    vq::Settings settings;
    std::string text;

    // Numbers 0001 to 0003 are issued, so the next is D-2026-0004. The text is made last, once the
    // journal is filled.
    IssuedQuotes() {
        settings.lang = vq::Language::French;
        settings.company.name = "Atelier Martin";
        settings.numbering = {"D", 2026, 4, 4};
        for (const char* number : {"D-2026-0001", "D-2026-0002", "D-2026-0003"}) {
            vq::AccountingEntry entry;
            entry.number = number;
            entry.date = "2026-03-07";
            entry.client = "Dupont";
            settings.quote_journal.push_back(entry);
        }
        text = vq::settings_text(settings);
    }
};

// Binary mode keeps NUL bytes and line ends as they are. A file that cannot be opened gives an
// empty string, not an error.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces earlier content. The stream is a temporary, so the file is closed and complete when the
// statement ends.
void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each way a settings file is found damaged starts the program on the
// defaults with the quote numbering carried on past the numbers already
// issued, a notice naming the file and its kept copy, and a ".bak" that no
// save makes from the defaults.
TEST_F(AppShell, AnUnreadableSettingsFileNeverIssuesAQuoteNumberAgain) {
    // The settings cannot be read, so the French of the expected notice has to come from the
    // environment; LC_ALL and LC_MESSAGES would take precedence over LANG.
    environment.set("LANG", "fr_FR.UTF-8");
    environment.unset("LC_ALL");
    environment.unset("LC_MESSAGES");
    const IssuedQuotes issued;
    const std::string& good = issued.text;
    const std::size_t name_at = good.find("Atelier Martin");
    // The text searched for is 16 characters long, the number that the NaN case skips to put its
    // own pair in the same place.
    const std::size_t trim_at = good.find("\"edge_trim\": 0.0");
    // substr would throw on npos, so a change in how the settings are written has to stop the test
    // here.
    ASSERT_NE(name_at, std::string::npos);
    ASSERT_NE(trim_at, std::string::npos);
    // bytes is a std::string so that NUL bytes survive. The deep nesting case drops the opening
    // brace with good.substr(1), which leaves one object with the unknown key in front.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"empty", ""},
        {"NUL bytes", good.substr(0, name_at) + std::string(4, '\0') + good.substr(name_at)},
        {"top-level array", "[" + good + "]"},
        {"invalid UTF-8", good.substr(0, name_at) + "\xFF\xFE" + good.substr(name_at)},
        {"byte-order mark before a text cut in half", "\xEF\xBB\xBF" + good.substr(0, good.size() / 2)},
        {"deep nesting under an unknown key",
         "{\"zz_inconnu\": " + std::string(200, '[') + std::string(200, ']') + "," + good.substr(1)},
        {"NaN", good.substr(0, trim_at) + "\"edge_trim\": NaN" + good.substr(trim_at + 16)},
        {"trailing text", good + " fin"},
    };
    const std::filesystem::path file = vq::settings_path();
    std::filesystem::path backup = file;
    backup += ".bak";
    const std::filesystem::path csv =
        vq::documents_root() / "Exports" / "Cuisine" / "Cuisine - Journal des devis - 2026-03-07.csv";
    // The export lies under the documents root, outside the folder emptied in the loop, so the
    // issued numbers can still be found when the damaged bytes do not show them.
    write_bytes(csv, vq::accounting_csv(issued.settings.quote_journal));
    for (const auto& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            std::filesystem::remove_all(entry.path());
        }
        write_bytes(file, c.bytes);

        vq::App app;
        vq::init_app_shell(app, {}, 0);
        EXPECT_EQ(vq::next_quote_number(app.settings.numbering, 2026), "D-2026-0004") << c.what;
        ASSERT_EQ(app.settings.unread.kept.size(), 1u) << c.what;
        const std::filesystem::path kept = app.settings.unread.kept.front();
        EXPECT_EQ(file_bytes(kept), c.bytes) << c.what;
        ASSERT_EQ(app.notices.size(), 1u) << c.what;
        EXPECT_EQ(app.notices[0].kind, vq::NoticeKind::warning) << c.what;
        EXPECT_EQ(app.notices[0].text, "Réglages illisibles (" + file.string() +
                                      ") : réglages par défaut, numérotation des devis poursuivie après le plus haut "
                                      "numéro trouvé. Copie conservée : " +
                                      kept.string())
            << c.what;

        // Two saves later, no ".bak" made of the defaults, and the copy is still there.
        vq::save_settings(app.settings);
        // The first save puts a readable file in place; the second is the one that could turn that
        // file into a ".bak".
        vq::save_settings(app.settings);
        EXPECT_FALSE(std::filesystem::exists(backup)) << c.what;
        EXPECT_EQ(file_bytes(kept), c.bytes) << c.what;
        EXPECT_EQ(vq::next_quote_number(vq::load_settings().numbering, 2026), "D-2026-0004") << c.what;
    }
}

// When the ".bak" reads, the settings come from it, and the numbering still
// goes on past a number that only the damaged file shows.
TEST_F(AppShell, AnUnreadableSettingsFileGivesWayToItsBackupWhichNoSaveReplaces) {
    environment.set("LANG", "fr_FR.UTF-8");
    environment.unset("LC_ALL");
    environment.unset("LC_MESSAGES");
    const IssuedQuotes issued;
    vq::Settings earlier = issued.settings;
    // The backup stands one quote behind, with two entries and 3 as the next number. Numbering
    // taken from it alone would issue D-2026-0003 a second time.
    earlier.numbering.next = 3;
    earlier.quote_journal.pop_back();
    const std::filesystem::path file = vq::settings_path();
    std::filesystem::path backup = file;
    backup += ".bak";
    write_bytes(backup, vq::settings_text(earlier));
    // The added word makes the file unreadable as a whole, while its text still holds the third
    // number.
    write_bytes(file, issued.text + " fin");

    vq::App app;
    vq::init_app_shell(app, {}, 0);
    EXPECT_EQ(app.settings.company.name, "Atelier Martin");
    EXPECT_EQ(app.settings.quote_journal.size(), 2u);
    EXPECT_EQ(vq::next_quote_number(app.settings.numbering, 2026), "D-2026-0004");
    std::filesystem::path kept = file;
    kept += ".illisible";
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], vq::NoticeText("Réglages illisibles (" + file.string() + ") : réglages repris de la copie " +
                                                 backup.string() + ". Copie conservée : " + kept.string(),
                                             vq::NoticeKind::warning));
    const std::string backup_text = file_bytes(backup);
    vq::save_settings(app.settings);
    vq::save_settings(app.settings);
    EXPECT_EQ(file_bytes(backup), backup_text);
    EXPECT_EQ(file_bytes(kept), issued.text + " fin");

    // A file that reads with one record that does not is named too.
    write_bytes(file, R"({"company": {"name": "Atelier Martin", "phone": 612}})");
    vq::App later;
    vq::init_app_shell(later, {}, 0);
    ASSERT_EQ(later.notices.size(), 1u);
    EXPECT_EQ(later.notices[0], vq::NoticeText("Réglages : company illisible(s) dans " + file.string() +
                                                   ", conservé(s) tel(s) quel(s) dans le fichier.",
                                               vq::NoticeKind::warning));
}

TEST_F(AppShell, StartupFilesTakeTheRoadOfHandedOverFiles) {
    vq::App app;
    // The first list holds the files to open, the second those that were missing. The former go to
    // the inbox, the latter become a failure notice.
    vq::init_app_shell(app, {false, {"/p/Cuisine.quorde"}, {"absent.quorde"}}, 10.0);
    const vq::InboxContents inbox = vq::take_inbox(*app.inbox);
    EXPECT_EQ(inbox.paths, std::vector<std::filesystem::path>{"/p/Cuisine.quorde"});
    EXPECT_FALSE(inbox.bring_to_front);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_NE(app.notices.front().text.find("absent.quorde"), std::string::npos);
    EXPECT_EQ(app.notices.front().kind, vq::NoticeKind::failure);
    EXPECT_EQ(app.backup_folder, scratch.path() / "Corvalinde" / "secours");
    EXPECT_EQ(app.auto_backup.time, 10.0);
}

TEST_F(AppShell, OnlyTheFirstWindowOutsideScreenshotModeServesAndBacksUp) {
    struct Case {
        bool secondary;
        bool screenshot;
        bool serves;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        ScopedEnvironment shot;
        if (c.screenshot) shot.set("VQ_SHOT", "");
        vq::App app;
        // The same missing path is given in all three cases, so the notice count shows whether
        // notices are posted at all.
        const vq::StartupValues start{c.secondary, {}, {"absent.quorde"}};
        vq::init_app_shell(app, start, 0);
        EXPECT_EQ(vq::serves_instances(start), c.serves);
        EXPECT_EQ(app.backup_folder.has_value(), c.serves);
        EXPECT_EQ(app.mcp.secondary_window, c.secondary);
        // Screenshot mode posts no notice.
        EXPECT_EQ(app.notices.size(), c.screenshot ? 0u : 1u);
    }
}

TEST_F(AppShell, TheInstanceServerOfTheAppFolderFillsTheInbox) {
    vq::App app;
    vq::init_app_shell(app, {}, 0);
    std::atomic<int> wakes = 0;
    ASSERT_TRUE(vq::start_app_instance_server(app, [&] { ++wakes; }));
    // With no files to hand over, the call just asks the running window to come forward.
    EXPECT_EQ(vq::hand_over_files(vq::app_data_dir(), {}).outcome, vq::HandOver::Delivered);
    // Waits at most 300 times 10 ms, about 3 seconds, and stops at the first wake, so a lost wake
    // cannot hang the test.
    for (int i = 0; i < 300 && wakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(vq::take_inbox(*app.inbox).bring_to_front);
    // Ends the server while wakes is still alive. Being declared after app, wakes is destroyed
    // first, and the callback holds a reference to it. The socket file has to go with the server.
    app.instance_server.reset();
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "Corvalinde" / "instance.sock"));
}

TEST_F(AppShell, TheOutcomeOfTheFileAssociationIsANotice) {
    // The XDG folders fall back to places under HOME when their variables are unset, so the
    // association is written inside the scratch folder.
    environment.set("HOME", (scratch.path() / "home").string());
    environment.unset("XDG_DATA_HOME");
    environment.unset("XDG_CONFIG_HOME");
    const vq::LanguageOverride french(vq::Language::French);
    vq::App app;
    vq::set_file_association(app, true);
    vq::set_file_association(app, false);
    EXPECT_EQ(app.notices,
              (std::vector<vq::NoticeText>{"Les fichiers .quorde s'ouvrent maintenant avec Corvalinde (double-clic).",
                                           "Les fichiers .quorde ne sont plus associés à Corvalinde."}));
}

}  // namespace app_test
