/*
 * Splits the guide's Markdown into chapters at its "## " headings, filters them by a search text,
 * and breaks lines into blocks, styled runs and highlighted spans. French and English texts are
 * used whole; in the other languages a chapter replaces the English one with the same key. Filter
 * and highlighter both compare text in lower case with no-break spaces made ordinary, so a change
 * to one folding has to be made in the other.
 */
#include "app/shell/user_guide.h"

#include "format/unicode.h"

namespace vq {

namespace user_guide_detail {

// The included file supplies the initialiser. The semicolon stands on its own line because the
// directive takes up a whole one.
constexpr std::string_view guide_fr =
#include "app/shell/guide_texts/guide_fr.inc"
    ;
constexpr std::string_view guide_en =
#include "app/shell/guide_texts/guide_en.inc"
    ;
constexpr std::string_view guide_es =
#include "app/shell/guide_texts/guide_es.inc"
    ;
constexpr std::string_view guide_de =
#include "app/shell/guide_texts/guide_de.inc"
    ;
constexpr std::string_view guide_it =
#include "app/shell/guide_texts/guide_it.inc"
    ;
constexpr std::string_view guide_pt =
#include "app/shell/guide_texts/guide_pt.inc"
    ;

constexpr char32_t no_break_space = 0x00A0;

std::string_view trim_end(std::string_view text) {
    // Trims white space from the end only: the front of a line carries the
    // indentation of bullets.
    while (!text.empty()) {
        // Steps back over UTF-8 continuation bytes to the start of the last character: for one
        // coded C2 A0, from A0 to C2.
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const CodePoint last = decode_utf8(text.substr(start));
        // A decoded size that does not reach exactly the end means malformed bytes, which are
        // kept.
        if (start + last.size != text.size() || !is_white_space(last.value)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

// Lower case with no-break spaces made ordinary: how both the search and the
// text it is looked for in are compared.
std::string normalised(std::string_view text) {
    std::string lowered = to_lower_case(text);
    std::string out;
    out.reserve(lowered.size());
    // The loop advances by the decoded size, so it ends only if decode_utf8 reports at least one
    // byte for malformed input too.
    for (std::string_view rest = lowered; !rest.empty();) {
        const CodePoint c = decode_utf8(rest);
        if (c.value == no_break_space) {
            out.push_back(' ');
        } else {
            out.append(rest.substr(0, c.size));
        }
        rest.remove_prefix(c.size);
    }
    return out;
}

// Gives exactly one character for one, which keeps the character indexes of guide_highlight_spans
// in step with its byte offsets. When the lower case is longer, only its first character is kept.
char32_t fold_character(char32_t c) {
    if (c == no_break_space) return U' ';
    // Below U+00C0 only A to Z have a lower case, 32 places further on: 'G' (0x47) becomes 'g'
    // (0x67).
    if (c < 0xC0) return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
    std::string one;
    append_utf8(one, c);
    const std::string lowered = to_lower_case(one);
    return lowered.empty() ? c : decode_utf8(lowered).value;
}

std::vector<GuideChapter> chapters_of(Language language) {
    return parse_guide_chapters(user_guide_markdown(language));
}

// The number before a title's first point, or nothing when it has none.
std::optional<std::string_view> chapter_key(std::string_view title) {
    // The result is a view into `title` and lasts no longer than that text. What stands before the
    // point is not checked to be digits.
    const std::size_t point = title.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    return title.substr(0, point);
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace user_guide_detail

std::string_view user_guide_markdown(Language language) {
    using namespace user_guide_detail;
    switch (language) {
        case Language::French: return guide_fr;
        case Language::English: return guide_en;
        case Language::Spanish: return guide_es;
        case Language::German: return guide_de;
        case Language::Italian: return guide_it;
        case Language::Portuguese: return guide_pt;
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // about a language added without its case.
    return guide_en;
}

// Lines before the first "## " heading belong to no chapter and are dropped. "### " does not start
// a chapter, since its third character is not a space; it stays among the lines.
std::vector<GuideChapter> parse_guide_chapters(std::string_view markdown) {
    std::vector<GuideChapter> chapters;
    while (!markdown.empty()) {
        const std::size_t end = markdown.find('\n');
        // Without a final newline `end` is npos, and substr then takes all that remains.
        std::string_view line = markdown.substr(0, end);
        markdown.remove_prefix(end == std::string_view::npos ? markdown.size() : end + 1);
        if (line.starts_with("## ")) {
            chapters.push_back({std::string(trim_white_space(line.substr(3))), {}});
        } else if (!chapters.empty()) {
            chapters.back().lines.emplace_back(user_guide_detail::trim_end(line));
        }
    }
    return chapters;
}

GuideState user_guide_text() { return user_guide_text(current_language()); }

GuideState user_guide_text(Language language) {
    using namespace user_guide_detail;
    GuideState state;
    if (language == Language::French || language == Language::English) {
        state.chapters = chapters_of(language);
        return state;
    }
    // English goes first because the first list fixes which chapters there are and their order;
    // swapped, the translation would decide both.
    state.chapters = merge_quick_start(chapters_of(Language::English), chapters_of(language));
    return state;
}

// Titles may differ, only the keys count: "1. A", "2. B" merged with "2. C" gives "1. A", "2. C".
// A translated chapter whose key is not in the English list is left out, and the first of two with
// the same key wins.
std::vector<GuideChapter> merge_quick_start(std::vector<GuideChapter> english,
                                            const std::vector<GuideChapter>& quick_start) {
    using user_guide_detail::chapter_key;
    for (GuideChapter& chapter : english) {
        const std::optional<std::string_view> key = chapter_key(chapter.title);
        if (!key) continue;
        for (const GuideChapter& own : quick_start) {
            if (chapter_key(own.title) == key) {
                // This overwrites the title that `key` points into, so the loop must end here,
                // before `key` is compared again.
                chapter = own;
                break;
            }
        }
    }
    return english;
}

// guide_chapter_matches expects a needle made here: a capital left in it would never be found in
// lowered text. A search of white space alone becomes empty and matches every chapter.
std::string guide_search_needle(std::string_view search) {
    return user_guide_detail::normalised(trim_white_space(search));
}

bool guide_chapter_matches(const GuideChapter& chapter, std::string_view needle) {
    using user_guide_detail::normalised;
    if (needle.empty()) return true;
    if (normalised(chapter.title).find(needle) != std::string::npos) return true;
    // Each line is searched alone with its Markdown marks still in it, so a phrase running over
    // two lines does not match.
    for (const std::string& line : chapter.lines) {
        if (normalised(line).find(needle) != std::string::npos) return true;
    }
    return false;
}

// The results are indexes into state.chapters, in chapter order, and hold only while that list is
// unchanged.
std::vector<std::size_t> guide_filtered_chapters(const GuideState& state) {
    const std::string needle = guide_search_needle(state.search);
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < state.chapters.size(); ++i) {
        if (guide_chapter_matches(state.chapters[i], needle)) listed.push_back(i);
    }
    return listed;
}

GuideLine classify_guide_line(std::string_view raw) {
    using user_guide_detail::is_ascii_digit;
    // Trimming first makes a line of white space a gap, and a lone "- " becomes "-", an ordinary
    // paragraph.
    const std::string_view line = user_guide_detail::trim_end(raw);
    if (line.empty()) return {GuideLine::Kind::Gap, {}, 0, 0};
    if (line.starts_with("### ")) return {GuideLine::Kind::Subheading, line.substr(4), 0, 0};
    if (line.starts_with("> ")) return {GuideLine::Kind::Note, line.substr(2), 0, 0};
    std::size_t indent = 0;
    while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
    const std::string_view rest = line.substr(indent);
    if (rest.size() >= 2 && rest.starts_with("- ")) {
        // Two leading characters make one level, rounded down: four spaces give level 2, three
        // give 1. A tab counts as one character.
        return {GuideLine::Kind::Bullet, rest.substr(2), static_cast<int>(indent / 2), 0};
    }
    // Only one or two digits at the very start make a number: "12. Text" splits at 2 and gives 12,
    // while "100. Text" splits at 3 and stays a paragraph.
    if (const std::size_t split = line.find(". "); split == 1 || split == 2) {
        const std::string_view number = line.substr(0, split);
        if (is_ascii_digit(number[0]) && (split == 1 || is_ascii_digit(number[1]))) {
            const int value = split == 1 ? number[0] - '0' : (number[0] - '0') * 10 + (number[1] - '0');
            return {GuideLine::Kind::Numbered, line.substr(split + 2), 0, value};
        }
    }
    return {GuideLine::Kind::Paragraph, line, 0, 0};
}

// Marks switch a style on or off and are left out of the text: "a **b** c" gives "a ", bold "b"
// and " c". A mark never closed holds to the end. Going byte by byte cannot split a UTF-8
// character, as the marks are ASCII.
std::vector<GuideRun> guide_inline_runs(std::string_view text) {
    std::vector<GuideRun> runs;
    GuideRun current;
    const auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        // Only the text is cleared: the style flags carry over to the next run, and the caller
        // then switches just one.
        current.text.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '`') {
            flush();
            current.code = !current.code;
            // The backtick is tested before the code branch so that it can also end code; inside
            // code, stars are plain text.
            ++i;
        } else if (current.code) {
            current.text.push_back(text[i++]);
        } else if (text.substr(i).starts_with("**")) {
            flush();
            current.bold = !current.bold;
            i += 2;
        } else if (text[i] == '*') {
            flush();
            current.italic = !current.italic;
            ++i;
        } else {
            current.text.push_back(text[i++]);
        }
    }
    flush();
    return runs;
}

// The spans joined together give back `run` unchanged, with its own capitals and no-break spaces;
// only the comparison uses folded characters.
std::vector<GuideSpan> guide_highlight_spans(std::string_view run, std::string_view search) {
    using namespace user_guide_detail;
    std::vector<GuideSpan> spans;
    const std::string needle_text = normalised(trim_white_space(search));
    std::vector<char32_t> needle;
    for (std::string_view rest = needle_text; !rest.empty();) {
        const CodePoint c = decode_utf8(rest);
        needle.push_back(c.value);
        rest.remove_prefix(c.size);
    }
    // A search of fewer than two characters highlights nothing, though the chapter filter does
    // accept a single one.
    if (needle.size() < 2) {
        if (!run.empty()) spans.push_back({std::string(run), false});
        return spans;
    }
    std::vector<char32_t> folded;
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < run.size();) {
        const CodePoint c = decode_utf8(run.substr(at));
        folded.push_back(fold_character(c.value));
        offsets.push_back(at);
        at += c.size;
    }
    // One extra entry for the end of the text, so that offsets[end] exists when a match reaches
    // the last character.
    offsets.push_back(run.size());
    std::size_t plain_from = 0;  // character index where the text not yet given starts
    std::size_t i = 0;
    // Written as a sum because the sizes are unsigned: a subtraction would wrap round when the
    // needle is longer than the run.
    while (i + needle.size() <= folded.size()) {
        if (std::equal(needle.begin(), needle.end(), folded.begin() + static_cast<std::ptrdiff_t>(i))) {
            // In "Étagère" the search "ta" matches at character 1. The offsets begin 0, 2, 3, 4,
            // so "É" is plain, bytes 2 to 4 are highlighted and "gère" is left for the end.
            if (i > plain_from) spans.push_back({std::string(run.substr(offsets[plain_from], offsets[i] - offsets[plain_from])), false});
            const std::size_t end = i + needle.size();
            spans.push_back({std::string(run.substr(offsets[i], offsets[end] - offsets[i])), true});
            // The search resumes after the match, so matches do not overlap: "aa" in "aaa" is
            // marked once.
            plain_from = i = end;
        } else {
            ++i;
        }
    }
    if (plain_from < folded.size()) spans.push_back({std::string(run.substr(offsets[plain_from])), false});
    return spans;
}

}  // namespace vq
