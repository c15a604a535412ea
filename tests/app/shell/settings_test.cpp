/*
 * Checks how settings are read from and written to their JSON file, and above all that nothing of
 * value is lost when part of it cannot be read. Tests of single keys go from a text straight to
 * the settings; the others load and save a file in a scratch folder, often twice, since data that
 * could not be read must also outlive the save. A damaged file is kept aside and listed in the
 * settings' unread part, and the quote numbers found in it carry the numbering on, so that a
 * number is not issued twice. The fixture sets a French locale, which decides the language
 * wherever the file gives none.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <future>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/shell/settings.h"
#include "costing/quote_totals.h"
#include "json/text_reader.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace settings_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// A text that does not parse fails the expectation but not the helper: it goes on with a null
// value, which gives the defaults, rather than reading an absent result.
vq::Settings settings_of(std::string_view text) {
    auto value = vq::parse_json_text(text);
    EXPECT_TRUE(value.has_value()) << text;
    return vq::settings_from_value(value ? *value : nlohmann::json());
}

// Copies the stream's buffer as it is, so a missing final line break shows in the result. A file
// that is empty or cannot be opened gives an empty string.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a command line made of fixed words and the test's own paths; its output.
std::string output_of(const std::string& command) {
    // Stays empty when the command cannot be started or prints nothing, which the caller takes as
    // the sign of a missing tool. The shell splits the command, so callers put paths between
    // single quotes.
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

// Gives each test its own folder and a known locale. Without it, the language expected from a file
// that names none would depend on the machine running the tests.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so both must be gone for the French
        // value below to decide.
        environment.unset("LC_ALL");
        environment.unset("LC_MESSAGES");
        environment.set("LANG", "fr_FR.UTF-8");
    }
    ScratchFolder folder{"settings"};
    ScopedEnvironment environment;
    std::filesystem::path file() const { return folder.path() / "settings.json"; }
    // The temporary stream truncates what an earlier call wrote and closes at the end of the
    // statement, so a load on the next line sees the whole text.
    void write(std::string_view text) const { std::ofstream(file()) << text; }
};

TEST(SystemLanguage, FromTheLocaleVariablesElseEnglish) {
    struct Case {
        const char* lc_all;
        const char* lang;
        vq::Language language;
        vq::MarketRegion region;
    };
    // The territory decides the region apart from the language: en_US gives the USA, en_GB France.
    // In the last case LC_ALL hides LANG for both, so pt_BR gives Portuguese and France although
    // LANG says en_US.
    for (const Case& c : {Case{nullptr, nullptr, vq::Language::English, vq::MarketRegion::France},
                          Case{nullptr, "en_US.UTF-8", vq::Language::English, vq::MarketRegion::Usa},
                          Case{nullptr, "en_GB.UTF-8", vq::Language::English, vq::MarketRegion::France},
                          Case{nullptr, "fr_FR.UTF-8", vq::Language::French, vq::MarketRegion::France},
                          Case{nullptr, "de_DE@euro", vq::Language::German, vq::MarketRegion::France},
                          Case{nullptr, "C", vq::Language::English, vq::MarketRegion::France},
                          Case{"pt_BR.UTF-8", "en_US.UTF-8", vq::Language::Portuguese, vq::MarketRegion::France}}) {
        ScopedEnvironment environment;
        // This variable is cleared and the two others are set or cleared in every case, so the
        // locale of the machine has no part in the result.
        environment.unset("LC_MESSAGES");
        if (c.lc_all) {
            environment.set("LC_ALL", c.lc_all);
        } else {
            environment.unset("LC_ALL");
        }
        if (c.lang) {
            environment.set("LANG", c.lang);
        } else {
            environment.unset("LANG");
        }
        // A null value holds no key, so what comes back are the defaults alone.
        const vq::Settings settings = vq::settings_from_value(nlohmann::json());
        EXPECT_EQ(settings.lang, c.language) << (c.lang ? c.lang : "no LANG");
        EXPECT_EQ(settings.region, c.region) << (c.lang ? c.lang : "no LANG");
    }
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndTheirFileHasAllNineteenKeys) {
    const vq::Settings settings = vq::load_settings_from(file());
    // The language is the one default set by hand, because loading takes it from the fixture's
    // locale.
    vq::Settings expected;
    expected.lang = vq::Language::French;
    EXPECT_EQ(settings, expected);
    // The four values are prefix, year, next number and count of digits.
    EXPECT_EQ(settings.numbering, (vq::QuoteNumbering{"D", 0, 1, 4}));
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    const auto written = vq::parse_json_text(file_text(file()));
    ASSERT_TRUE(written.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written->items()) keys.push_back(key);
    // The JSON object hands out its keys sorted, so this proves which keys are written but not
    // their order in the file; the test of the file's form looks at that.
    EXPECT_EQ(keys, (std::vector<std::string>{"allow_multi", "ancien_nom_migre", "assoc_asked", "cnc_step", "company",
                                              "dim_step", "edge_trim", "folders_migrated", "lang", "niveau",
                                              "numbering", "quote_journal", "recent", "recut_oversize", "region",
                                              "shelf_clearance", "show_home", "theme", "user_root"}));
    // An unset folder is written as null rather than left out, which keeps the set of keys the
    // same in each file.
    EXPECT_TRUE((*written)["user_root"].is_null());
}

TEST_F(SettingsFile, EachKeyFallsBackAlone) {
    struct Case {
        const char* member;
        std::function<bool(const vq::Settings&)> holds;
    };
    // A number out of range falls back to the default and is not clamped: 12 for recut_oversize
    // gives 0, not 10, and 6 for shelf_clearance gives 1, not 5. Names of levels, themes and steps
    // must match to the letter, so "Pro" and "1.0" fall back. The language is read more loosely,
    // "EN" and "pt_BR" being accepted, and an unknown one gives the locale's French.
    const std::vector<Case> cases = {
        {R"("recut_oversize": 12)", [](auto& s) { return s.recut_oversize == 0; }},
        {R"("recut_oversize": -1)", [](auto& s) { return s.recut_oversize == 0; }},
        {R"("recut_oversize": 10)", [](auto& s) { return s.recut_oversize == 10; }},
        {R"("recut_oversize": "3")", [](auto& s) { return s.recut_oversize == 0; }},
        {R"("edge_trim": 0.4)", [](auto& s) { return s.edge_trim == 0.4; }},
        {R"("edge_trim": 1.5)", [](auto& s) { return s.edge_trim == 0; }},
        {R"("shelf_clearance": 6)", [](auto& s) { return s.shelf_clearance == 1; }},
        {R"("shelf_clearance": 5)", [](auto& s) { return s.shelf_clearance == 5; }},
        {R"("niveau": "pro")", [](auto& s) { return s.niveau == vq::UserLevel::Pro; }},
        {R"("niveau": "Pro")", [](auto& s) { return s.niveau == vq::UserLevel::Amateur; }},
        {R"("niveau": "PRO")", [](auto& s) { return s.niveau == vq::UserLevel::Amateur; }},
        {R"("theme": "dark")", [](auto& s) { return s.theme == vq::Theme::Dark; }},
        {R"("theme": "Dark")", [](auto& s) { return s.theme == vq::Theme::System; }},
        {R"("theme": "light")", [](auto& s) { return s.theme == vq::Theme::Light; }},
        {R"("dim_step": "1.0")", [](auto& s) { return s.dim_step == vq::DimStep::HalfMm; }},
        {R"("dim_step": "0,5")", [](auto& s) { return s.dim_step == vq::DimStep::HalfMm; }},
        {R"("dim_step": "1")", [](auto& s) { return s.dim_step == vq::DimStep::OneMm; }},
        {R"("dim_step": "0.1")", [](auto& s) { return s.dim_step == vq::DimStep::TenthMm; }},
        {R"("cnc_step": "0.010")", [](auto& s) { return s.cnc_step == vq::CncStep::TenthMm; }},
        {R"("cnc_step": "0.01")", [](auto& s) { return s.cnc_step == vq::CncStep::HundredthMm; }},
        {R"("user_root": "")", [](auto& s) { return !s.user_root.has_value(); }},
        {R"("user_root": "/srv/atelier")", [](auto& s) { return s.user_root == "/srv/atelier"; }},
        {R"("recent": ["/a.quorde", 1, null, "/b.quorde"])",
         [](auto& s) {
             // Entries that are not strings are dropped one by one and the rest keep their order,
             // whereas a value that is no list, as in the next case, gives an empty list.
             return s.recent == std::vector<std::string>{"/a.quorde", "/b.quorde"};
         }},
        {R"("recent": "/a.quorde")", [](auto& s) { return s.recent.empty(); }},
        {R"("lang": "EN")", [](auto& s) { return s.lang == vq::Language::English; }},
        {R"("lang": "pt_BR")", [](auto& s) { return s.lang == vq::Language::Portuguese; }},
        {R"("lang": "nl")", [](auto& s) { return s.lang == vq::Language::French; }},
        {R"("region": "us")", [](auto& s) { return s.region == vq::MarketRegion::Usa; }},
        {R"("region": "ca")", [](auto& s) { return s.region == vq::MarketRegion::France; }},
        {R"("show_home": false)", [](auto& s) { return !s.show_home; }},
        {R"("show_home": 0)", [](auto& s) { return s.show_home; }},
        {R"("allow_multi": true)", [](auto& s) { return s.allow_multi; }},
        {R"("allow_multi": "true")", [](auto& s) { return !s.allow_multi; }},
    };
    for (const Case& c : cases) {
        // The member under test comes first, as in {"theme": "dark", "assoc_asked": true}, so a
        // reader that stopped at a bad value would miss the second key.
        const vq::Settings settings = settings_of(std::string("{") + c.member + R"(, "assoc_asked": true})");
        EXPECT_TRUE(c.holds(settings)) << c.member;
        // The other keys are read all the same.
        EXPECT_TRUE(settings.assoc_asked) << c.member;
    }
}

TEST_F(SettingsFile, AFileThatIsNoObjectGivesTheDefaultsAndIsKeptAside) {
    // Each copy is kept apart from those of earlier damaged files; a copy of
    // the same bytes serves again.
    const char* texts[] = {"[1, 2]", "{\"theme\": \"dark\"} trailing", "{\"theme\": ", "", "[1, 2]"};
    // The fifth text has the bytes of the first and so gets the first name again. That leaves
    // number 5 free for the damaged file written after the loop.
    const char* kept[] = {"settings.json.illisible", "settings.json (2).illisible", "settings.json (3).illisible",
                          "settings.json (4).illisible", "settings.json.illisible"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        write(texts[i]);
        const vq::Settings settings = vq::load_settings_from(file());
        EXPECT_EQ(settings.theme, vq::Theme::System) << texts[i];
        EXPECT_TRUE(settings.unread.file) << texts[i];
        EXPECT_FALSE(settings.unread.from_backup) << texts[i];
        EXPECT_EQ(settings.unread.kept, std::vector<std::filesystem::path>{folder.path() / kept[i]}) << texts[i];
        EXPECT_EQ(file_text(folder.path() / kept[i]), texts[i]);
    }
    // A damaged ".bak" is kept too, and the numbering fields and quote
    // numbers of both texts carry the numbering on.
    write(R"({"numbering": {"prefix": "F", "next": 12, "year": 2025, "digits": 3}, "quote_journal": [)");
    // The main text gives the prefix F, 3 digits, the year 2025 and 12 as next. The backup's
    // F-2025-020 is higher, so the next number is 21. Its last number is cut off after "F-2026-"
    // and does not move the year.
    std::ofstream(folder.path() / "settings.json.bak") << R"({"quote_journal": [{"number": "F-2025-020"}, {"number": "F-2026-)";
    const vq::Settings settings = vq::load_settings_from(file());
    EXPECT_EQ(settings.numbering, (vq::QuoteNumbering{"F", 2025, 21, 3}));
    EXPECT_EQ(settings.unread.kept, (std::vector<std::filesystem::path>{folder.path() / "settings.json (5).illisible",
                                                                        folder.path() / "settings.json.bak.illisible"}));
}

// A FIFO in the settings' place, or a link to one, is moved aside and never
// read: the start went on to read it through for its quote numbers, and
// waited for a writer that never came.
TEST_F(SettingsFile, AFifoInTheFilesPlaceIsMovedAsideUnread) {
    // The first round puts the FIFO itself in the file's place, the second a link to a FIFO of
    // another name.
    for (const bool linked : {false, true}) {
        const std::filesystem::path fifo = folder.path() / (linked ? "ailleurs" : "settings.json");
        std::filesystem::remove(file());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        if (linked) std::filesystem::create_symlink(fifo, file());
        // Loading runs on its own thread so that a read that blocks shows as a missed deadline of
        // five seconds instead of hanging the test.
        auto read = std::async(std::launch::async, [&] { return vq::load_settings_from(file()); });
        const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!answered) {
            // A writer that comes and goes lets the waiting reader end.
            for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                if (!entry.is_fifo()) continue;
                // Without O_NONBLOCK this open could wait in its turn. With it, a FIFO that nobody
                // reads gives -1 at once, and where a reader waits, opening and closing lets it
                // see the end of the file.
                const int writer = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) ::close(writer);
            }
        }
        EXPECT_TRUE(answered) << "the start waited for a writer, linked " << linked;
        // The result can be fetched only once the load has ended, which is why a stuck reader is
        // freed first.
        const vq::Settings settings = read.get();
        EXPECT_EQ(settings.theme, vq::Theme::System);
        // Kept as it was: where the link led, or moved aside with its own name.
        const std::filesystem::path kept = linked || settings.unread.kept.empty() ? fifo : settings.unread.kept.front();
        EXPECT_TRUE(std::filesystem::is_fifo(kept)) << kept;
        // Clears what was moved aside, so that the second round starts from an empty folder and
        // its names are not shifted by the first.
        for (const std::filesystem::path& aside : settings.unread.kept) std::filesystem::remove(aside);
        std::filesystem::remove(fifo);
    }
}

// A file too large to read (a journal of a hundred thousand long entries) was
// replaced by the defaults at the first save, nothing kept, and the quote
// numbering started again at 1: it is moved aside whole, and read through
// for its numbers, the last of which lies beyond what is read at once.
TEST_F(SettingsFile, AFileTooLargeToReadIsMovedAsideWholeAndItsNumbersAreNotGivenAgain) {
    {
        std::ofstream out(file(), std::ios::binary);
        out << R"({"numbering": {"prefix": "D", "year": 2026, "next": 7, "digits": 4}, "quote_journal": [)";
        const std::string client(1000, 'x');
        // 70,000 entries of more than 1,000 bytes each come to over 70 million bytes, beyond the
        // 64 MiB (67,108,864 bytes) asserted below.
        for (int i = 0; i < 70'000; ++i) out << R"({"number": "D-2026-0006", "client": ")" << client << R"("}, )";
        out << R"({"number": "D-2026-0500"}]})";
    }
    const std::uintmax_t size = std::filesystem::file_size(file());
    ASSERT_GT(size, std::uintmax_t{64} << 20);
    vq::Settings settings = vq::load_settings_from(file());
    EXPECT_TRUE(settings.unread.file);
    // The file's own next number is 7 and the repeated entries stop at 6. Only the last entry,
    // D-2026-0500, leads to 501, so this fails if the scan stops short of the end.
    EXPECT_EQ(settings.numbering, (vq::QuoteNumbering{"D", 2026, 501, 4}));
    const std::filesystem::path kept = folder.path() / "settings.json.illisible";
    EXPECT_EQ(settings.unread.kept, std::vector<std::filesystem::path>{kept});
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    // The same size after the save shows that the file was kept whole and that the new settings
    // went to another file.
    EXPECT_EQ(std::filesystem::file_size(kept), size);
    EXPECT_NE(vq::unread_settings_notice(settings, file())->find(kept.string()), std::string::npos);
}

// Edited by hand in Notepad, which saves UTF-8 with a byte-order mark: the
// file reads as it stands, and nothing is kept aside.
TEST_F(SettingsFile, AFileSavedWithAByteOrderMarkReads) {
    write("\xEF\xBB\xBF{\"theme\": \"dark\", \"lang\": \"de\", \"numbering\": {\"prefix\": \"F\", \"year\": 2026, "
          "\"next\": 40, \"digits\": 3}}");
    const vq::Settings settings = vq::load_settings_from(file());
    EXPECT_EQ(settings.theme, vq::Theme::Dark);
    EXPECT_EQ(settings.lang, vq::Language::German);
    EXPECT_EQ(settings.numbering, (vq::QuoteNumbering{"F", 2026, 40, 3}));
    EXPECT_FALSE(settings.unread.file);
    EXPECT_TRUE(settings.unread.kept.empty());
}

// Each kind of record has its own strictness. A profile with one value of the wrong type is given
// up whole, a numbering fills its missing fields with defaults, and a journal is judged entry by
// entry.
TEST_F(SettingsFile, BusinessRecordsReadByTheirOwnRules) {
    // A profile is read whole or not at all.
    EXPECT_EQ(settings_of(R"({"company": {"name": "Atelier", "phone": 612}})").company, vq::CompanyProfile{});
    // A list is read by position: name, logo, address. The fields it does not reach stay empty,
    // while the list of thirteen values below is refused whole.
    const vq::CompanyProfile three = settings_of(R"({"company": ["Atelier", "/logo.png", "1 rue"]})").company;
    EXPECT_EQ(three.name, "Atelier");
    EXPECT_EQ(three.logo_path, "/logo.png");
    EXPECT_EQ(three.address, "1 rue");
    EXPECT_EQ(three.license, "");
    EXPECT_EQ(settings_of(R"({"company": ["a","b","c","d","e","f","g","h","i","j","k","l","m"]})").company,
              vq::CompanyProfile{});
    // An unknown key does no harm, and of a key given twice the last value counts.
    EXPECT_EQ(settings_of(R"({"company": {"name": "A", "unknown": 1, "name": "B"}})").company.name, "B");

    EXPECT_EQ(settings_of(R"({"numbering": {}})").numbering, (vq::QuoteNumbering{"D", 0, 1, 4}));
    EXPECT_EQ(settings_of(R"({"numbering": {"prefix": "F", "digits": 12}})").numbering,
              (vq::QuoteNumbering{"F", 0, 1, 12}));

    // One entry is an object, the other a list read by position, its third value being the client.
    // Currency and market are absent from the first and become "EUR" and "fr".
    const vq::Settings journal = settings_of(R"({"quote_journal": [
        {"number": "D-2025-0001", "ht_by_rate": [[20, 15000], [5.5, 200]], "ht": 15200},
        ["D-2025-0002", "2025-03-07", "Dupont"]]})");
    ASSERT_EQ(journal.quote_journal.size(), 2u);
    EXPECT_EQ(journal.quote_journal[0].currency, "EUR");
    EXPECT_EQ(journal.quote_journal[0].market, "fr");
    EXPECT_EQ(journal.quote_journal[0].ht_by_rate,
              (std::vector<std::pair<double, std::int64_t>>{{20.0, 15000}, {5.5, 200}}));
    EXPECT_EQ(journal.quote_journal[1].client, "Dupont");
    EXPECT_TRUE(journal.unread.keys().empty());

    // Types are taken strictly: digits in a string, a rate with three values, 1.0 for a whole
    // amount and a null number each make the entry unreadable. It then goes to the unread part
    // rather than vanishing.
    for (const char* bad :
         {R"({"ht": "12"})", R"({"ht_by_rate": [[20, 15000, 1]]})", R"({"ht": 1.0})", R"({"number": null})"}) {
        const vq::Settings read = settings_of(std::string(R"({"quote_journal": [)") + bad + "]}");
        EXPECT_TRUE(read.quote_journal.empty()) << bad;
        ASSERT_EQ(read.unread.journal.size(), 1u) << bad;
    }
}

TEST_F(SettingsFile, AnUnreadableJournalEntryOutlivesAnUnrelatedSave) {
    write(R"({"theme": "light", "quote_journal": [
        {"number": "D-2025-0001", "ttc": 1200},
        {"number": "D-2025-0002", "ttc": "mille"},
        {"number": "D-2025-0003", "ttc": 3600}]})");
    vq::Settings settings = vq::load_settings_from(file());
    // The second of the three entries has a word for its amount, so two are read and the third is
    // held apart as raw JSON.
    ASSERT_EQ(settings.quote_journal.size(), 2u);
    EXPECT_EQ(settings.unread.keys(), std::vector<std::string_view>{"quote_journal"});

    settings.theme = vq::Theme::Dark;
    vq::AccountingEntry issued;
    issued.number = "D-2025-0004";
    settings.quote_journal.push_back(issued);
    ASSERT_TRUE(vq::save_settings_to(file(), settings));

    const auto written = vq::parse_json_text(file_text(file()));
    ASSERT_TRUE(written.has_value());
    const nlohmann::json& journal = (*written)["quote_journal"];
    ASSERT_EQ(journal.size(), 4u);
    std::vector<std::string> numbers;
    for (const auto& entry : journal) numbers.push_back(entry["number"].get<std::string>());
    // The unreadable entry returns to its old place between its neighbours, and the new quote
    // comes after all of them.
    EXPECT_EQ(numbers, (std::vector<std::string>{"D-2025-0001", "D-2025-0002", "D-2025-0003", "D-2025-0004"}));
    EXPECT_EQ(journal[1]["ttc"], "mille");
    EXPECT_EQ((*written)["theme"], "dark");

    // Read again, the entry is still kept, never lost by a second save.
    const vq::Settings again = vq::load_settings_from(file());
    EXPECT_EQ(again.quote_journal.size(), 3u);
    EXPECT_EQ(again.unread.journal.size(), 1u);
}

// A journal that is no list stands for no entry, and an unrelated save writes
// it back as it was: put into a list, it read back as an entry of its own,
// and the accounting export listed a quote never issued. Once a quote is
// recorded, the journal is a list of that quote alone.
TEST_F(SettingsFile, AJournalThatIsNoListIsWrittenBackAsItWasAndReadAsNoEntry) {
    // The second value looks just like a journal entry, yet it counts as none, because only the
    // members of a list are entries.
    for (const char* whole : {"{}", R"({"number": "D-2027-0001"})", "12"}) {
        SCOPED_TRACE(whole);
        write(std::string(R"({"theme": "light", "quote_journal": )") + whole + "}");
        vq::Settings settings = vq::load_settings_from(file());
        EXPECT_TRUE(settings.quote_journal.empty());
        EXPECT_EQ(settings.unread.keys(), std::vector<std::string_view>{"quote_journal"});
        settings.theme = vq::Theme::Dark;
        ASSERT_TRUE(vq::save_settings_to(file(), settings));
        const auto written = vq::parse_json_text(file_text(file()));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ((*written)["quote_journal"], nlohmann::json::parse(whole));
        // A second load must find the same state, or each save would change the journal a little
        // further.
        const vq::Settings again = vq::load_settings_from(file());
        EXPECT_TRUE(again.quote_journal.empty());
        EXPECT_EQ(again.unread.keys(), std::vector<std::string_view>{"quote_journal"});

        vq::AccountingEntry issued;
        issued.number = "D-2027-0002";
        settings.quote_journal.push_back(issued);
        ASSERT_TRUE(vq::save_settings_to(file(), settings));
        const vq::Settings issued_after = vq::load_settings_from(file());
        ASSERT_EQ(issued_after.quote_journal.size(), 1u);
        EXPECT_EQ(issued_after.quote_journal[0].number, "D-2027-0002");
        // Recording a quote replaces the raw value for good: nothing is left to write back, so no
        // key is reported as unread.
        EXPECT_TRUE(issued_after.unread.keys().empty());
    }
}

TEST_F(SettingsFile, AnUnreadableCompanyIsWrittenBackUntilItIsReplaced) {
    write(R"({"company": {"name": "Atelier Martin", "phone": 612345678}})");
    vq::Settings settings = vq::load_settings_from(file());
    // The name alone would have been readable, but the profile is taken whole, so the settings
    // show an empty company while the raw one waits to be written back.
    EXPECT_EQ(settings.company, vq::CompanyProfile{});
    settings.show_home = false;
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    auto written = vq::parse_json_text(file_text(file()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ((*written)["company"]["phone"], 612345678);
    EXPECT_EQ((*written)["company"]["name"], "Atelier Martin");

    // Any change to the profile ends the writing back of the raw value. The phone number is then
    // written from the profile, where it is empty, and the 612345678 of the file is gone.
    settings.company.name = "Atelier Martin et fils";
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    written = vq::parse_json_text(file_text(file()));
    EXPECT_EQ((*written)["company"]["name"], "Atelier Martin et fils");
    EXPECT_EQ((*written)["company"]["phone"], "");
}

TEST_F(SettingsFile, AnUnreadableNumberingNeverGivesAnIssuedNumberAgain) {
    write(R"({"numbering": {"prefix": "D", "year": 2025, "next": -3, "digits": 4},
              "quote_journal": [{"number": "D-2025-0006"}, {"number": "D-2025-0007-B"}, {"number": "F-2025-0099"},
                                {"number": "D-2024-0042"}]})");
    vq::Settings settings = vq::load_settings_from(file());
    // A next number of -3 is refused, and the journal supplies another. D-2025-0007-B counts as 7
    // despite its revision letter, which gives 8. F-2025-0099 has another prefix and D-2024-0042
    // another year, so neither counts.
    EXPECT_EQ(settings.numbering, (vq::QuoteNumbering{"D", 2025, 8, 4}));
    EXPECT_EQ(vq::next_quote_number(settings.numbering, 2025), "D-2025-0008");
    ASSERT_TRUE(settings.unread.numbering.has_value());

    // Written back as it was while unchanged.
    settings.theme = vq::Theme::Dark;
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    auto written = vq::parse_json_text(file_text(file()));
    // The file keeps -3 although the settings hold 8. Each load works the number out again from
    // the journal, so the raw value costs nothing.
    EXPECT_EQ((*written)["numbering"]["next"], -3);

    // A number given out replaces it.
    settings.numbering.next = 9;
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    written = vq::parse_json_text(file_text(file()));
    EXPECT_EQ((*written)["numbering"]["next"], 9);
}

// A workshop's journal of many years merges with the file's at every save
// in time that grows with its length, not with its square; an entry the
// file lacks is added once, one it holds is not added again.
TEST(QuoteJournalMerge, AJournalOfManyQuotesMergesInBoundedTime) {
    const auto entry = [](std::string number, std::string client = {}) {
        vq::AccountingEntry made;
        made.number = std::move(number);
        made.client = std::move(client);
        return made;
    };
    vq::Settings file;
    for (int i = 0; i < 60000; ++i) file.quote_journal.push_back(entry("D-" + std::to_string(i)));
    vq::Settings settings = file;
    // The same new number stands twice and must come through once. The entry after it has no
    // number and is kept all the same, so the merge ends with 60,000 + 1 + 1 = 60,002 entries.
    settings.quote_journal.push_back(entry("D-new"));
    settings.quote_journal.push_back(entry("D-new"));
    settings.quote_journal.push_back(entry("", "sans numéro"));
    const auto start = std::chrono::steady_clock::now();
    vq::take_journal_from_file(settings, file);
    // Comparing each entry with each other one would take about 3.6 billion comparisons for 60,000
    // entries, far beyond this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(settings.quote_journal.size(), 60002u);
    EXPECT_EQ(settings.quote_journal[60000].number, "D-new");
    EXPECT_EQ(settings.quote_journal[60001].client, "sans numéro");
}

TEST(SalvagedNumbering, KeepsTheFieldsThatReadAndGoesOnAfterTheJournal) {
    auto journal_of = [](std::initializer_list<const char*> numbers) {
        std::vector<vq::AccountingEntry> journal;
        for (const char* number : numbers) {
            vq::AccountingEntry entry;
            entry.number = number;
            journal.push_back(entry);
        }
        return journal;
    };
    struct Case {
        const char* numbering;
        std::vector<vq::AccountingEntry> journal;
        vq::QuoteNumbering expected;
    };
    // The prefix " D " keeps its spaces but still matches D-2025-0002, and with no year given the
    // journal's latest is taken, so 3 comes next. In the list form "x" is no number, and
    // 2025-0010, the one entry with an empty prefix, leads to 11. A next number of 30 is already
    // past the journal's 4 and stands, while -1 digits becomes 4.
    const std::vector<Case> cases = {
        {R"({"next": 1.0})", {}, {"D", 0, 1, 4}},
        {R"({"prefix": " D ", "next": 1.5})", journal_of({"D-2024-0003", "D-2025-0002"}), {" D ", 2025, 3, 4}},
        {R"(["", 2025, "x"])", journal_of({"2025-0010", "D-2025-0020"}), {"", 2025, 11, 4}},
        {R"("D")", journal_of({"D-2026-0001"}), {"D", 2026, 2, 4}},
        {R"({"year": 2025, "next": 30, "digits": -1})", journal_of({"D-2025-0004"}), {"D", 2025, 30, 4}},
    };
    for (const Case& c : cases) {
        auto value = vq::parse_json_text(c.numbering);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(vq::salvaged_numbering(*value, c.journal), c.expected) << c.numbering;
    }
}

TEST_F(SettingsFile, TheFileFormIsSortedIndentedWithWholeDoublesAndNoFinalLineBreak) {
    vq::Settings settings;
    settings.lang = vq::Language::German;
    settings.theme = vq::Theme::Dark;
    settings.region = vq::MarketRegion::Usa;
    settings.recent = {"/home/atelier/Projets/Cuisine.quorde", "/home/atelier/Projets/Dressing été.quorde"};
    settings.recut_oversize = 1;
    settings.edge_trim = 0.3;
    settings.shelf_clearance = 2.5;
    settings.dim_step = vq::DimStep::OneMm;
    settings.cnc_step = vq::CncStep::HundredthMm;
    settings.user_root = "/srv/atelier";
    settings.company.name = "Atelier \"Martin\"";
    settings.company.iban = "FR76 3000";
    settings.numbering = {"DV", 2025, 12, 5};
    vq::AccountingEntry entry;
    entry.number = "DV-2025-00011";
    // The amounts agree with each other: 20 % of 150000 is 30000 and 5.5 % of 2500 is 137.5,
    // rounded to 138, which makes a tax of 30138 and a total of 182638.
    entry.ht_by_rate = {{20.0, 150000}, {5.5, 2500}};
    entry.ht = 152500;
    entry.vat = 30138;
    entry.ttc = 182638;
    settings.quote_journal = {entry};
    ASSERT_TRUE(vq::save_settings_to(file(), settings));
    const std::string text = file_text(file());
    EXPECT_TRUE(text.starts_with("{\n  \"allow_multi\": false,\n  \"ancien_nom_migre\": false,")) << text;
    // Ending on the brace itself means that no line break follows it.
    EXPECT_TRUE(text.ends_with("\n  \"user_root\": \"/srv/atelier\"\n}")) << text;
    // The value was set as a whole 1 and must be written 1.0. The amounts in the journal are
    // integers and stay without a decimal point.
    EXPECT_NE(text.find("\"recut_oversize\": 1.0,"), std::string::npos);
    EXPECT_NE(text.find("\"ht_by_rate\": [\n        [\n          20.0,\n          150000\n        ],"),
              std::string::npos)
        << text;

    // Sorting the keys changes nothing: they are in byte order at every level.
    const std::string path = file().string();
    // The option -j prints without a final line break in both runs, so the two outputs differ only
    // if sorting with -S moves a key.
    const std::string as_is = output_of("jq -j . '" + path + "'");
    ASSERT_FALSE(as_is.empty()) << "jq is missing: run scripts/install-deps";
    EXPECT_EQ(output_of("jq -S -j . '" + path + "'"), as_is);
    // A reader that keeps 1.0 apart from 1 writes the same text back.
    EXPECT_EQ(
        output_of("/usr/bin/python3 -c 'import json,sys; sys.stdout.write(json.dumps(json.load(open(sys.argv[1])),"
                  " indent=2, sort_keys=True, ensure_ascii=False))' '" +
                  path + "'"),
        text);

    // And it reads back as it was.
    EXPECT_EQ(vq::load_settings_from(file()), settings);
}

// Makes each system call of a save fail in turn. After each failure the file must still load as
// the settings saved before, which holds only if the new text is built beside the old one and put
// in its place at the end.
TEST_F(SettingsFile, ASaveFailingAtAnyStepLeavesThePreviousFileReadable) {
    vq::Settings before;
    before.lang = vq::Language::French;
    before.theme = vq::Theme::Light;
    ASSERT_TRUE(vq::save_settings_to(file(), before));
    vq::Settings after = before;
    after.theme = vq::Theme::Dark;
    after.recent = {"/projets/neuf.quorde"};

    struct Step {
        const char* name;
        vq::FileCalls calls;
    };
    const vq::FileCalls& system = vq::system_file_calls();
    // Each step replaces one call and keeps the system's own for the rest, so the work before the
    // failing call really happens and leaves real files behind.
    const std::vector<Step> steps = {
        {"open",
         {[](const char*, int, mode_t) {
              errno = EACCES;
              return -1;
          },
          system.write, system.fsync, system.close, system.rename, system.send_on}},
        {"write",
         {system.open,
          [](int, const void*, std::size_t) -> ssize_t {
              errno = ENOSPC;
              return -1;
          },
          system.fsync, system.close, system.rename, system.send_on}},
        {"short write",
         {system.open,
          [](int, const void*, std::size_t) -> ssize_t {
              errno = ENOSPC;
              // A write that takes no byte is no error by its result. Code that merely loops until
              // all is written would never end here.
              return 0;
          },
          system.fsync, system.close, system.rename, system.send_on}},
        {"fsync",
         {system.open, system.write,
          [](int) {
              errno = EIO;
              return -1;
          },
          system.close, system.rename, system.send_on}},
        {"close",
         {system.open, system.write, system.fsync,
          [](int file) {
              ::close(file);
              // The file was really closed just before, so the failure is only reported and no
              // descriptor leaks.
              errno = EIO;
              return -1;
          },
          system.rename, system.send_on}},
        {"rename",
         {system.open, system.write, system.fsync, system.close,
          [](const char*, const char*) {
              // EXDEV is what a rename between two file systems gives.
              errno = EXDEV;
              return -1;
          },
          system.send_on}},
    };
    // The steps share one folder, so whatever a failed save leaves behind is there for the next
    // one and must not disturb it.
    for (const Step& step : steps) {
        EXPECT_FALSE(vq::save_settings_to(file(), after, step.calls)) << step.name;
        EXPECT_EQ(vq::load_settings_from(file()), before) << step.name;
    }
    ASSERT_TRUE(vq::save_settings_to(file(), after));
    EXPECT_EQ(vq::load_settings_from(file()), after);
    // The file before the last save stays beside it.
    EXPECT_EQ(vq::load_settings_from(folder.path() / "settings.json.bak"), before);
}

// A settings file kept elsewhere and linked into the folder: the new text
// goes to the linked file, and the ".bak" keeps the former text, so that it
// still serves when the linked file is damaged.
TEST_F(SettingsFile, ALinkedSettingsFileKeepsItsFormerTextInTheBackup) {
    // German is chosen because it differs both from the language saved later and from the locale's
    // French. When it appears at the end, it can only come from the backup.
    vq::Settings before;
    before.lang = vq::Language::German;
    const std::filesystem::path target = folder.path() / "elsewhere.json";
    ASSERT_TRUE(vq::save_settings_to(target, before));
    std::filesystem::create_symlink(target, file());
    vq::Settings after = before;
    after.lang = vq::Language::French;
    ASSERT_TRUE(vq::save_settings_to(file(), after));
    // A rename onto the link itself would have put a plain file in its place and left the linked
    // file with the old text.
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(vq::load_settings_from(target), after);
    const std::filesystem::path backup = folder.path() / "settings.json.bak";
    // The backup must hold a text of its own. Were it a link to the same target, it would show the
    // new text, and be damaged along with it.
    EXPECT_FALSE(std::filesystem::is_symlink(backup));
    EXPECT_EQ(vq::load_settings_from(backup), before);
    // A lone brace does not parse, so the load turns to the backup beside the link, not beside the
    // target.
    std::ofstream(target, std::ios::trunc) << "{";
    EXPECT_EQ(vq::load_settings_from(file()).lang, vq::Language::German);
}

TEST_F(SettingsFile, ChangesToAReadOnlyFileLastOnlyForTheRun) {
    // Root may write whatever the mode says, so the refusal expected below would not come.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    vq::Settings before;
    before.lang = vq::Language::French;
    ASSERT_TRUE(vq::save_settings_to(file(), before));
    // Replacing a file by a rename asks for write permission on the folder, not on the file. The
    // mode set here therefore stops a save only if the file itself is checked.
    chmod(file().c_str(), 0444);
    vq::Settings after = before;
    after.theme = vq::Theme::Dark;
    EXPECT_FALSE(vq::save_settings_to(file(), after));
    EXPECT_EQ(vq::load_settings_from(file()), before);
}

TEST(RecentProjects, NewestFirstExactPathsTenAtMost) {
    vq::Settings settings;
    // The eleventh path pushes out the first, which leaves projet11 at the front and projet2 at
    // the back.
    for (int i = 1; i <= 11; ++i) vq::put_recent_project(settings, "/p/projet" + std::to_string(i) + ".quorde");
    ASSERT_EQ(settings.recent.size(), 10u);
    EXPECT_EQ(settings.recent.front(), "/p/projet11.quorde");
    EXPECT_EQ(settings.recent.back(), "/p/projet2.quorde");

    // A path already in the list moves to the front instead of being added, so the length stays 10
    // and no other project is pushed out.
    vq::put_recent_project(settings, "/p/projet5.quorde");
    EXPECT_EQ(settings.recent.front(), "/p/projet5.quorde");
    EXPECT_EQ(std::count(settings.recent.begin(), settings.recent.end(), "/p/projet5.quorde"), 1);
    EXPECT_EQ(settings.recent.size(), 10u);

    // Names differing in letter case are two files here, and "/" stays "/".
    vq::put_recent_project(settings, "/p/Projet5.quorde");
    // The new spelling stands before the old one, which remains as an entry of its own.
    EXPECT_EQ(settings.recent[0], "/p/Projet5.quorde");
    EXPECT_EQ(settings.recent[1], "/p/projet5.quorde");
}

}  // namespace settings_test
