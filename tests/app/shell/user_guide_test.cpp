/*
 * Checks the user guide from its Markdown text down to the pieces a view draws. The texts are
 * tested for layout, then cut into chapters, and for the four quick-start languages merged with
 * the English chapters by number. Later tests go further down: a search needle picks chapter
 * indices, a line is classified, its text is split into styled runs, and a run is cut into
 * highlighted spans. Counts and titles come from the real texts, so adding or renumbering a
 * chapter means changing them here too.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/shell/user_guide.h"
#include "format/language.h"

namespace user_guide_test {

using vq::GuideChapter;
using vq::GuideLine;
using vq::GuideSpan;
using vq::GuideState;
using vq::Language;

constexpr Language all_languages[] = {Language::French,  Language::English, Language::Spanish,
                                      Language::German,  Language::Italian, Language::Portuguese};
const std::string nbsp = "\u00A0";

// Cuts at line feeds without keeping them. A line feed at the very end adds no empty last line,
// but blank lines in between stay: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        // On a last line without a line feed, end is npos and end + 1 would wrap round to 0:
        // nothing would be removed and the loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The number before the first point of each chapter title.
std::vector<std::string> chapter_numbers(const std::vector<GuideChapter>& chapters) {
    std::vector<std::string> numbers;
    for (const GuideChapter& chapter : chapters) numbers.push_back(chapter.title.substr(0, chapter.title.find('.')));
    return numbers;
}

TEST(UserGuideTexts, FollowTheGuideLayoutInEveryLanguage) {
    const std::regex chapter_heading(R"(^## ([0-9]+)\. \S.*$)");
    // Steps run from 1 to 5, so a sixth step, or a paragraph that begins with a figure, fails
    // below.
    const std::regex numbered(R"(^[1-5]\. \S.*$)");
    for (const Language language : all_languages) {
        SCOPED_TRACE(std::string(vq::language_code(language)));
        const std::vector<std::string> lines = lines_of(vq::user_guide_markdown(language));
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines[0].starts_with("# ") && !lines[0].starts_with("##")) << lines[0];
        int subheadings = 0, notes = 0, chapters = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE(line);
            // find_last_not_of gives npos on an empty line, and npos + 1 is 0, so an empty line
            // passes while one made only of spaces fails.
            EXPECT_EQ(line, std::string(line.substr(0, line.find_last_not_of(' ') + 1))) << "trailing spaces";
            // The space in the prefix tells the levels apart: "### x" does not start with "## ".
            // The bare "#" test has to come after both, where it catches a second "# " title or a
            // fourth level.
            if (line.starts_with("## ")) {
                EXPECT_TRUE(std::regex_match(line, chapter_heading));
                ++chapters;
            } else if (line.starts_with("### ")) {
                ++subheadings;
            } else if (line.starts_with("> ")) {
                ++notes;
            } else if (line.starts_with("#")) {
                ADD_FAILURE() << "a heading the guide does not draw";
            } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
                EXPECT_TRUE(std::regex_match(line, numbered));
            }
            // The introduction stands before the first chapter and is dropped by the chapter
            // parser, so fences, links, tables and odd indents are refused only from there on.
            if (chapters > 0 && !line.empty() && !line.starts_with("## ")) {
                EXPECT_EQ(line.find("```"), std::string::npos);
                EXPECT_EQ(line.find("]("), std::string::npos);
                EXPECT_FALSE(line.starts_with("|"));
                EXPECT_FALSE(line.starts_with(" ") && !line.starts_with("  - ")) << "only bullets are indented";
            }
        }
        // French and English hold the full guide, the other four a quick start of two chapters. A
        // sub-heading or note added to one full text has to be added to the other, or the counts
        // differ.
        const bool whole = language == Language::French || language == Language::English;
        EXPECT_EQ(chapters, whole ? 20 : 2);
        EXPECT_EQ(subheadings, whole ? 29 : 9);
        EXPECT_EQ(notes, whole ? 6 : 3);
    }
}

TEST(UserGuideTexts, FrenchPutsNoBreakSpacesBeforeHighPunctuation) {
    const std::string text(vq::user_guide_markdown(Language::French));
    for (const char* mark : {" :", " ;", " !", " ?", " »", "« "}) {
        EXPECT_EQ(text.find(mark), std::string::npos) << "ordinary space at \"" << mark << "\"";
    }
    // Without these two checks, a text with no colon and no quotation mark would pass the loop
    // above.
    EXPECT_NE(text.find(nbsp + ":"), std::string::npos);
    EXPECT_NE(text.find("«" + nbsp), std::string::npos);
}

TEST(UserGuideTexts, ChapterNumbersAgreeAcrossLanguages) {
    std::vector<std::string> expected;
    for (int n = 1; n <= 20; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(chapter_numbers(vq::parse_guide_chapters(vq::user_guide_markdown(Language::French))), expected);
    EXPECT_EQ(chapter_numbers(vq::parse_guide_chapters(vq::user_guide_markdown(Language::English))), expected);
    for (const Language language : {Language::Spanish, Language::German, Language::Italian, Language::Portuguese}) {
        // The quick starts keep the numbers of the chapters they translate, 1 and 4, instead of
        // counting 1 and 2; the merge finds their places by these numbers.
        EXPECT_EQ(chapter_numbers(vq::parse_guide_chapters(vq::user_guide_markdown(language))),
                  (std::vector<std::string>{"1", "4"}));
    }
    // The Help menu opens the guide at the fourth and the eighteenth chapters.
    const std::vector<GuideChapter> french = vq::user_guide_text(Language::French).chapters;
    EXPECT_TRUE(french[3].title.starts_with("4. Premiers pas"));
    EXPECT_EQ(french[17].title, "18. Dépannage");
    EXPECT_EQ(vq::user_guide_text(Language::English).chapters[17].title, "18. Troubleshooting");
}

TEST(UserGuideChapters, SplitAtChapterHeadingsDroppingTheIntroduction) {
    const std::vector<GuideChapter> chapters =
        vq::parse_guide_chapters("# Guide\nintro\n## 1. Un  \nligne   \n\n## 2. Deux\n- point");
    ASSERT_EQ(chapters.size(), 2u);
    // Spaces at the end go from the title and from the lines, while the blank line before the next
    // heading stays as an empty line of the chapter.
    EXPECT_EQ(chapters[0], (GuideChapter{"1. Un", {"ligne", ""}}));
    EXPECT_EQ(chapters[1], (GuideChapter{"2. Deux", {"- point"}}));
}

TEST(UserGuideChapters, QuickStartsShowTheirOwnChaptersAndEnglishForTheRest) {
    const GuideState german = vq::user_guide_text(Language::German);
    const GuideState english = vq::user_guide_text(Language::English);
    ASSERT_EQ(german.chapters.size(), english.chapters.size());
    const std::vector<GuideChapter> own = vq::parse_guide_chapters(vq::user_guide_markdown(Language::German));
    for (std::size_t i = 0; i < german.chapters.size(); ++i) {
        // The German chapters are numbered 1 and 4 and take indices 0 and 3 of the merged guide,
        // so own[1] is chapter 4, not chapter 2.
        if (i == 0) {
            EXPECT_EQ(german.chapters[i], own[0]);
        } else if (i == 3) {
            EXPECT_EQ(german.chapters[i], own[1]);
        } else {
            EXPECT_EQ(german.chapters[i], english.chapters[i]) << i;
        }
    }
    EXPECT_TRUE(german.search.empty());
    EXPECT_EQ(german.current, 0u);

    // A chapter whose title holds no point has no number to match.
    std::vector<GuideChapter> base = {{"Sans numéro", {"a"}}, {"2. Deux", {"b"}}};
    const std::vector<GuideChapter> quick = {{"Sans numéro", {"x"}}, {"2. Zwei", {"y"}}, {"9. Neun", {"z"}}};
    const std::vector<GuideChapter> merged = vq::merge_quick_start(base, quick);
    // "2. Zwei" replaces "2. Deux" because both are numbered 2. "9. Neun" has no place in the base
    // and is left out. The two equal titles without a point do not match, so the line "a" stays.
    EXPECT_EQ(merged, (std::vector<GuideChapter>{{"Sans numéro", {"a"}}, {"2. Zwei", {"y"}}}));
}

struct SearchCase {
    const char* search;
    const char* text;
    bool found;
};

TEST(UserGuideSearch, FoldsCaseAndNoBreakSpacesButKeepsAccents) {
    const SearchCase cases[] = {
        {"ÉTAGÈRE", "une étagère mobile", true},
        {"etagere", "une étagère mobile", false},
        {"  étagère  ", "une étagère mobile", true},
        {"plan de", "Plan\u00A0de travail", true},
        {"plan\u00A0de", "plan de travail", true},
        {"e", "étagère", true},  // one character filters already, inside words
        {"x", "étagère", false},
        {"   ", "rien", true},  // only spaces: every chapter
        {"İ", "i\u0307le", true},  // the full lower-case mapping of a capital
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.search);
        // The title and the first line contain neither "etagere" nor "x", so the refused cases
        // cannot be found by way of this filler.
        const GuideChapter chapter{"1. Titre", {"autre ligne", c.text}};
        EXPECT_EQ(vq::guide_chapter_matches(chapter, vq::guide_search_needle(c.search)), c.found);
    }
}

TEST(UserGuideSearch, ListsTheChaptersHoldingTheWordInTitleOrLines) {
    GuideState state;
    state.chapters = {{"1. Bienvenue", {"rien"}}, {"2. Plinthes", {"x"}}, {"3. Autre", {"", "Une PLINTHE ici"}}};
    state.search = "plinthe";
    // The result holds indices, not chapter numbers: "2. Plinthes" matches by its title and gives
    // 1, "3. Autre" by its second line and gives 2.
    EXPECT_EQ(vq::guide_filtered_chapters(state), (std::vector<std::size_t>{1, 2}));
    state.search = "introuvable";
    EXPECT_TRUE(vq::guide_filtered_chapters(state).empty());
    state.search = "";
    EXPECT_EQ(vq::guide_filtered_chapters(state).size(), 3u);
    // The real guide: a trade word finds its chapters in both whole languages.
    EXPECT_FALSE(vq::guide_filtered_chapters({vq::user_guide_text(Language::French).chapters, "CHANT", 0, false}).empty());
    EXPECT_FALSE(
        vq::guide_filtered_chapters({vq::user_guide_text(Language::English).chapters, "edge band", 0, false}).empty());
}

// level is the depth of a bullet and number the figure of a numbered step; both stay 0 for the
// other kinds.
struct LineCase {
    const char* line;
    GuideLine::Kind kind;
    const char* text;
    int level;
    int number;
};

// Two leading spaces make one bullet level, rounded down: 2 and 3 spaces give level 1, 4 give
// level 2, and a tab counts for none. A step number has one or two digits, then a point and a
// space, so "123. Trop" and "1.5. Point" stay paragraphs.
TEST(UserGuideLines, AreClassifiedAsTheViewDrawsThem) {
    using K = GuideLine::Kind;
    const LineCase cases[] = {
        {"", K::Gap, "", 0, 0},
        {"   ", K::Gap, "", 0, 0},
        {"### Titre", K::Subheading, "Titre", 0, 0},
        {"> Note", K::Note, "Note", 0, 0},
        {" > pas une note", K::Paragraph, " > pas une note", 0, 0},
        {"- point", K::Bullet, "point", 0, 0},
        {"  - sous-point", K::Bullet, "sous-point", 1, 0},
        {"   - trois espaces", K::Bullet, "trois espaces", 1, 0},
        {"    - quatre", K::Bullet, "quatre", 2, 0},
        {"\t- tab", K::Bullet, "tab", 0, 0},
        {"3. Étape", K::Numbered, "Étape", 0, 3},
        {"12. Étape", K::Numbered, "Étape", 0, 12},
        {"123. Trop", K::Paragraph, "123. Trop", 0, 0},
        {"1.5. Point", K::Paragraph, "1.5. Point", 0, 0},
        {"a. Lettre", K::Paragraph, "a. Lettre", 0, 0},
        // Trailing spaces go first: bare markers are paragraphs.
        {"- ", K::Paragraph, "-", 0, 0},
        {"### ", K::Paragraph, "###", 0, 0},
        {"> ", K::Paragraph, ">", 0, 0},
        {"Texte **gras**  ", K::Paragraph, "Texte **gras**", 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const GuideLine line = vq::classify_guide_line(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.level, c.level);
        EXPECT_EQ(line.number, c.number);
    }
}

// The three flags are bold, italic and code. Marks nest, so "c" carries both bold and italic; a
// star inside backquotes is ordinary text; and the star before "g", never closed, styles the rest
// of the line.
TEST(UserGuideLines, InlineMarksMakeStyledRuns) {
    using vq::GuideRun;
    EXPECT_EQ(vq::guide_inline_runs("a **b *c* d** `e*f` *g"),
              (std::vector<GuideRun>{{"a ", false, false, false},
                                     {"b ", true, false, false},
                                     {"c", true, true, false},
                                     {" d", true, false, false},
                                     {" ", false, false, false},
                                     {"e*f", false, false, true},
                                     {" ", false, false, false},
                                     {"g", false, true, false}}));
}

struct HighlightCase {
    const char* run;
    const char* search;
    std::vector<GuideSpan> spans;
};

// The search is trimmed and folded, but the spans carry the run's own letters, so "étagère" marks
// "ÉTAGÈRE". The scan goes on behind a match: in "aaaa a" the matches are at 0 and 2, not at 1,
// and they stay two spans.
TEST(UserGuideHighlight, MarksLeftmostMatchesWithoutOverlap) {
    const HighlightCase cases[] = {
        {"étagère", "é", {{"étagère", false}}},  // under two characters: nothing
        {"Une ÉTAGÈRE", " étagère ", {{"Une ", false}, {"ÉTAGÈRE", true}}},
        {"etagere", "étagère", {{"etagere", false}}},
        {"aaaa a", "aa", {{"aa", true}, {"aa", true}, {" a", false}}},
        {"plan\u00A0de travail", "n d", {{"pla", false}, {"n\u00A0d", true}, {"e travail", false}}},
        {"", "ab", {}},
    };
    for (const HighlightCase& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(vq::guide_highlight_spans(c.run, c.search), c.spans);
    }
}

}  // namespace user_guide_test
