#pragma once
// The user guide that ships inside the program: its chapters as the guide
// window shows them, the search that filters them, and how one line of a
// chapter is read (subheading, note, bullet, numbered step or paragraph, with
// bold, italic and code runs). Nothing here draws; the window layer does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/language.h"

namespace vq {

struct GuideChapter {
    std::string title;               // the "## " heading without its marker, trimmed ("1. Bienvenue")
    std::vector<std::string> lines;  // the lines up to the next chapter, right-trimmed, blank ones kept
    bool operator==(const GuideChapter&) const = default;
};

struct GuideState {
    std::vector<GuideChapter> chapters;
    std::string search;          // what is typed in the search field
    std::size_t current = 0;     // the chapter shown; out of range: none
    bool scroll_to_top = false;  // the chapter area goes back to its top at the next frame
};

// The guide's Markdown text of a language: the whole guide in French and
// English, the quick start (chapters 1 and 4) in the four others.
std::string_view user_guide_markdown(Language language);

// Chapters of a Markdown text: a new one at each line beginning with "## ",
// its title the rest of that line trimmed; every other line, right-trimmed,
// goes to the current chapter; lines before the first chapter are dropped.
std::vector<GuideChapter> parse_guide_chapters(std::string_view markdown);

// A fresh guide state for the current language (the thread's override, else
// the interface's): French and English whole; the other languages show their
// own chapters where the quick start has them (matched by the number before
// the title's first point) and English for the rest, in the English order.
GuideState user_guide_text();
GuideState user_guide_text(Language language);

// The English chapters with each replaced by the first quick-start chapter
// of the same number; chapters without a number stay English, quick-start
// chapters of no English number are dropped.
std::vector<GuideChapter> merge_quick_start(std::vector<GuideChapter> english,
                                            const std::vector<GuideChapter>& quick_start);

// The search as the chapter filter uses it: trimmed, lower-cased, no-break
// spaces made ordinary spaces.
std::string guide_search_needle(std::string_view search);

// Whether a chapter holds the needle (already normalised) in its title or one
// of its lines, case aside; an empty needle matches every chapter.
bool guide_chapter_matches(const GuideChapter& chapter, std::string_view needle);

// The indices of the chapters the search lists, in order.
std::vector<std::size_t> guide_filtered_chapters(const GuideState& state);

// One line of a chapter, classified for drawing.
struct GuideLine {
    enum class Kind { Gap, Subheading, Note, Bullet, Numbered, Paragraph };
    Kind kind = Kind::Paragraph;
    std::string_view text;  // what is drawn (without the marker)
    int level = 0;          // Bullet: leading white-space bytes / 2
    int number = 0;         // Numbered: the step number
};
GuideLine classify_guide_line(std::string_view line);

// A run of a line's text with its style: bold, italic or code (bold wins
// over italic, code over both).
struct GuideRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool code = false;
    bool operator==(const GuideRun&) const = default;
};
// The runs of a line: "**" toggles bold, "*" italic, a backquote code (inside
// code every other mark is text). An unclosed mark runs to the end of the line.
std::vector<GuideRun> guide_inline_runs(std::string_view text);

// A piece of a run, highlighted when it matches the search.
struct GuideSpan {
    std::string text;
    bool highlighted = false;
    bool operator==(const GuideSpan&) const = default;
};
// The run cut where the search (trimmed, not otherwise changed) matches it,
// leftmost first and never overlapping; a search of fewer than two characters
// highlights nothing. Case is folded on both sides (the search by the full
// lower-case mapping, the run character by character), no-break spaces match
// spaces, accents stay significant.
std::vector<GuideSpan> guide_highlight_spans(std::string_view run, std::string_view search);

}  // namespace vq
