// The session marker: its text, its updates during a session, and the
// recovery offer it gives after an interrupted one.

#include "project/session_marker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "temp_folder.h"

namespace vq {
namespace session_marker_test {

namespace fs = std::filesystem;

// Gives the error as text. A text that is wrongly accepted yields "no error", which matches none
// of the expected messages and so fails visibly.
std::string parse_error(std::string_view text) {
    const auto marker = parse_session_marker(text);
    return marker ? "no error" : json_error_text(marker.error());
}

// An object may omit the optional fields or set them to null, with the same result, and unknown
// fields are passed over. An array gives the fields by position, so "[5]" sets the start and
// leaves the other two empty.
TEST(ParseSessionMarker, ReadsTheRecordByTheCommonRules) {
    const struct {
        std::string_view text;
        Drapeau marker;
    } cases[] = {
        {R"({"debut":5})", {5, std::nullopt, std::nullopt}},
        {R"({"debut":5,"projet":"/p/a.quorde","abandon":9})", {5, "/p/a.quorde", 9}},
        {R"( {"abandon":null,"debut":5,"projet":null} )", {5, std::nullopt, std::nullopt}},
        {R"({"debut":5,"fenetre":[1,2]})", {5, std::nullopt, std::nullopt}},
        {R"([5,"C:\\dossier\\a.quorde",7])", {5, "C:\\dossier\\a.quorde", 7}},
        {"[5]", {5, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        const auto marker = parse_session_marker(c.text);
        ASSERT_TRUE(marker) << c.text << ": " << json_error_text(marker.error());
        EXPECT_EQ(*marker, c.marker) << c.text;
    }
}

// The column is the number of characters read when the error is found. A duplicate key is reported
// at 18, where the second "debut" ends and before its value is read; a missing field is known at
// the closing brace, column 15 of that text.
TEST(ParseSessionMarker, Errors) {
    const struct {
        std::string_view text;
        std::string message;
    } cases[] = {
        {R"({"projet":null})", "missing field `debut` at line 1 column 15"},
        {R"({"debut":5,"debut":6})", "duplicate field `debut` at line 1 column 18"},
        {R"({"debut":-1})", "invalid value: integer `-1`, expected u64 at line 1 column 11"},
        {R"({"debut":5.0})", "invalid type: floating point `5.0`, expected u64 at line 1 column 12"},
        {R"({"debut":5,"projet":3})", "invalid type: integer `3`, expected a string at line 1 column 21"},
        {R"({"debut":5} x)", "trailing characters at line 1 column 13"},
        // A text refuses the element that goes beyond the record where it stands.
        {"[5,null,null,1]", "trailing characters at line 1 column 14"},
        {"[]", "invalid length 0, expected struct Drapeau with 3 elements at line 1 column 2"},
        {"", "EOF while parsing a value at line 1 column 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_error(c.text), c.message) << c.text;
}

// The temporary folder plays the backup folder, holding both the marker and the copies.
class SessionMarker : public test::TempFolderTest {
protected:
    // The file name is spelled out, so changing it on disk makes these tests fail.
    fs::path marker_path() const { return folder_ / "session_ouverte"; }
    // Reads the marker back through the parser. If that fails, the raw content is reported and a
    // default record is returned so that the test can go on.
    Drapeau stored() const {
        const auto marker = parse_session_marker(test::read_file(marker_path()));
        EXPECT_TRUE(marker) << test::read_file(marker_path());
        return marker ? *marker : Drapeau{};
    }
    // An empty copy file in the backup folder: only its name counts here.
    void copy_at(std::uint64_t time) const {
        std::string digits = std::to_string(time);
        // Pads the time to 13 digits: 5000 gives "secours-0000000005000-auto.quorde". The minimum
        // keeps the unsigned subtraction from wrapping when the number is already longer than 13
        // digits.
        digits.insert(0, 13 - std::min<std::size_t>(13, digits.size()), '0');
        std::ofstream(folder_ / ("secours-" + digits + "-auto.quorde")).close();
    }
};

TEST_F(SessionMarker, IsStoredAsCompactJsonThroughATemporaryFile) {
    // Neither folder level exists yet, so storing the marker has to create both.
    const fs::path inside = folder_ / "app" / "secours";
    ASSERT_TRUE(store_session_marker(inside, {12, "C:\\Projets\\Cuisine \"A\".quorde", std::nullopt}));
    EXPECT_EQ(test::read_file(inside / "session_ouverte"),
              R"({"debut":12,"projet":"C:\\Projets\\Cuisine \"A\".quorde","abandon":null})");
    EXPECT_FALSE(fs::exists(inside / "session_ouverte.tmp"));

    // A second store replaces the whole record: the project that is not given again becomes null
    // instead of keeping its old value.
    ASSERT_TRUE(store_session_marker(inside, {12, std::nullopt, 30}));
    EXPECT_EQ(test::read_file(inside / "session_ouverte"), R"({"debut":12,"projet":null,"abandon":30})");
}

// The lone byte E9 is not valid UTF-8, so the record cannot be written as JSON. Storing still
// succeeds and leaves an empty file, which reads back as a zero record and not as "no marker": the
// session still counts as interrupted.
TEST_F(SessionMarker, PathThatIsNotUtf8LeavesAnEmptyMarker) {
    ASSERT_TRUE(store_session_marker(folder_, {12, "/projets/caf\xE9.quorde", std::nullopt}));
    EXPECT_EQ(test::read_file(marker_path()), "");
    EXPECT_EQ(read_previous_session_marker(folder_), (Drapeau{0, std::nullopt, std::nullopt}));
}

TEST_F(SessionMarker, FolderThatCannotBeMadeIsAnError) {
    // A regular file where a parent folder is needed makes creating the folder fail.
    write_file("fichier", "x");
    const auto stored = store_session_marker(folder_ / "fichier" / "secours", {1, std::nullopt, std::nullopt});
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error().kind, CoreError::Kind::Io);
}

// Each update reads the stored record, changes its own field and writes the record back. The start
// stays 100 throughout, and the times 200 and 400 passed with the project leave no trace, because
// a marker already exists.
TEST_F(SessionMarker, SessionUpdatesKeepWhatTheyDoNotSet) {
    ASSERT_TRUE(store_session_marker(folder_, {100, std::nullopt, std::nullopt}));
    set_session_project(folder_, fs::path("/projets/Cuisine.quorde"), 200);
    EXPECT_EQ(stored(), (Drapeau{100, "/projets/Cuisine.quorde", std::nullopt}));

    write_session_marker(folder_, 300);
    EXPECT_EQ(stored(), (Drapeau{100, "/projets/Cuisine.quorde", 300}));

    // Passing no project clears the field, but the time of giving up, 300, is kept.
    set_session_project(folder_, std::nullopt, 400);
    EXPECT_EQ(stored(), (Drapeau{100, std::nullopt, 300}));
}

TEST_F(SessionMarker, GivingUpCoversEveryCopyWrittenSoFar) {
    ASSERT_TRUE(store_session_marker(folder_, {100, std::nullopt, std::nullopt}));
    copy_at(5000);  // written while the clock was ahead
    copy_at(200);
    // The time stored is the later of the clock and the newest copy, here 5000 and not 1000. With
    // 1000, the copy at 5000 would count as newer than the giving up and would be offered again.
    write_session_marker(folder_, 1000);
    EXPECT_EQ(stored().abandon, 5000u);
}

TEST_F(SessionMarker, MissingOrUnreadableMarkerStartsAFreshOne) {
    // Without a marker, the given time serves as both the start and the time of giving up.
    write_session_marker(folder_, 0);  // a clock before 1970 reads 0
    EXPECT_EQ(stored(), (Drapeau{0, std::nullopt, 0}));

    // JSON cut off in the middle cannot be parsed. The update replaces it with a new record whose
    // start is the time passed, 77.
    write_file("session_ouverte", "{\"debut\":");
    set_session_project(folder_, fs::path("/p.quorde"), 77);
    EXPECT_EQ(stored(), (Drapeau{77, "/p.quorde", std::nullopt}));
}

TEST(Moments, ClockBefore1970CountsAsZero) {
    using namespace std::chrono;
    EXPECT_EQ(milliseconds_since_1970(system_clock::time_point{}), 0u);
    // One hour before the epoch is -3,600,000 ms, which would wrap to a huge value in an unsigned
    // count, so it is held at 0.
    EXPECT_EQ(milliseconds_since_1970(system_clock::time_point{} - hours(1)), 0u);
    EXPECT_EQ(milliseconds_since_1970(system_clock::time_point{} + milliseconds(1234)), 1234u);
}

// Two answers must be kept apart: no value means there is no marker, while a zero record means
// that something is there but cannot be read.
TEST_F(SessionMarker, StartAndNormalExit) {
    EXPECT_EQ(read_previous_session_marker(folder_), std::nullopt);  // no marker: the last session ended well

    ASSERT_TRUE(store_session_marker(folder_, {now_milliseconds(), std::nullopt, std::nullopt}));
    const auto previous = read_previous_session_marker(folder_);
    ASSERT_TRUE(previous);
    // A lower bound that a clock counting in seconds would not reach, so it also checks the unit.
    EXPECT_GT(previous->debut, 1'600'000'000'000u);

    remove_session_marker(folder_);
    EXPECT_FALSE(fs::exists(marker_path()));
    EXPECT_EQ(read_previous_session_marker(folder_), std::nullopt);
    remove_session_marker(folder_);  // nothing to delete: no failure shows

    write_file("session_ouverte", "n'importe quoi");
    EXPECT_EQ(read_previous_session_marker(folder_), (Drapeau{0, std::nullopt, std::nullopt}));

    // A folder or a FIFO in the marker's place is read as a marker that
    // cannot be read: it neither ends nor holds the start.
    remove_session_marker(folder_);
    fs::create_directory(marker_path());
    EXPECT_EQ(read_previous_session_marker(folder_), (Drapeau{0, std::nullopt, std::nullopt}));
    // The name has to be free again, since mkfifo fails on a path that exists.
    fs::remove(marker_path());
    ASSERT_EQ(mkfifo(marker_path().c_str(), 0600), 0);
    // A plain blocking open of a FIFO waits for a writer, so a mistake here would hang the test
    // instead of failing it.
    EXPECT_EQ(read_previous_session_marker(folder_), (Drapeau{0, std::nullopt, std::nullopt}));
}

// The time comes from the name alone, as none of these files is created. Leading zeros and a plus
// sign are accepted; a minus sign, a stray letter or a lack of digits is not. The largest 64-bit
// number is read, and one more is refused rather than wrapped to 0.
TEST_F(SessionMarker, CrashReportNames) {
    const struct {
        std::string name;
        std::optional<std::uint64_t> time;
    } cases[] = {
        {"erreur-42.txt", 42},
        {"erreur-+5.txt", 5},
        {"erreur-0000000000042.txt", 42},
        {"erreur-18446744073709551615.txt", 18446744073709551615u},
        {"erreur-.txt", std::nullopt},
        {"erreur-+.txt", std::nullopt},
        {"erreur--5.txt", std::nullopt},
        {"erreur-4a2.txt", std::nullopt},
        {"erreur-18446744073709551616.txt", std::nullopt},
        {"erreur-42.log", std::nullopt},
        {"Erreur-42.txt", std::nullopt},
        {"erreur-42.txt.bak", std::nullopt},
    };
    for (const auto& c : cases) {
        const fs::directory_entry entry(folder_ / c.name);
        const auto report = crash_report_since(entry, 0);
        if (!c.time) {
            EXPECT_EQ(report, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(report) << c.name;
        EXPECT_EQ(report->time, *c.time) << c.name;
        EXPECT_EQ(report->path, folder_ / c.name);
        // For the largest value, adding 1 would wrap to 0, and a limit of 0 lets the report
        // through.
        if (*c.time < UINT64_MAX) {
            EXPECT_FALSE(crash_report_since(entry, *c.time + 1)) << c.name;
        }
    }
}

// The three parts of the offer are found independently: a copy to recover, the project to reopen
// and the newest crash report.
TEST_F(SessionMarker, RecoveryOffersTheNewestCopyThatWasNotGivenUp) {
    const fs::path journal = folder_ / "journal";
    fs::create_directories(journal);
    for (const char* name : {"erreur-150.txt", "erreur-400.txt", "erreur-90.txt", "notes.txt"}) {
        std::ofstream(journal / name).close();
    }
    const fs::path project = write_file("Cuisine.quorde", "{}");
    copy_at(100);  // the session began at this very millisecond
    copy_at(300);  // given up at this very millisecond
    copy_at(50);   // an earlier session's

    // Giving up at 300 covers the copies at 50, 100 and 300, so none is offered. The project and
    // the report are still given: of the reports at 90, 150 and 400, the latest is chosen.
    const Drapeau given_up{100, project.string(), 300};
    const RecoveryOffer offer = find_recovery_offer(given_up, folder_, journal);
    EXPECT_EQ(offer.candidate, std::nullopt);
    EXPECT_EQ(offer.previous_project, project);
    ASSERT_TRUE(offer.crash_report);
    EXPECT_EQ(offer.crash_report->time, 400u);

    // With the giving up one millisecond earlier, at 299, the copy at 300 is newer and is offered.
    const RecoveryOffer kept = find_recovery_offer({100, project.string(), 299}, folder_, journal);
    ASSERT_TRUE(kept.candidate);
    EXPECT_EQ(kept.candidate->time, 300u);

    // Without a giving up, the newest copy wins. A journal folder that does not exist gives no
    // report and no failure.
    const RecoveryOffer at_start = find_recovery_offer({100, std::nullopt, std::nullopt}, folder_, folder_ / "absent");
    ASSERT_TRUE(at_start.candidate);
    EXPECT_EQ(at_start.candidate->time, 300u);
    EXPECT_EQ(at_start.previous_project, std::nullopt);
    EXPECT_EQ(at_start.crash_report, std::nullopt);

    // The project file was deleted since: the copy is still offered.
    fs::remove(project);
    const RecoveryOffer deleted = find_recovery_offer({100, project.string(), std::nullopt}, folder_, journal);
    EXPECT_EQ(deleted.previous_project, std::nullopt);
    ASSERT_TRUE(deleted.candidate);
    EXPECT_EQ(deleted.candidate->time, 300u);

    // A folder of that name now: no saved version to open again.
    fs::create_directories(project);
    EXPECT_EQ(find_recovery_offer({100, project.string(), std::nullopt}, folder_, journal).previous_project,
              std::nullopt);
}

}  // namespace
}  // namespace vq
