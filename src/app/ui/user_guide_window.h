#pragma once
// The "Guide d'utilisation" window: a search row, the chapter list on a
// resizable side panel, and the chapter shown with its search matches marked
// and buttons to the previous and next chapters. F1 opens and closes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/user_guide.h"

namespace vq {


// The window, drawn while `open` is set; its close button clears it.
void show_user_guide_window(GuideState& guide, bool& open);

// The window's inside: search row, separator, side panel and chapter area.
void guide_window_body(GuideState& guide);

// The left pane: the chapter list, a click reported through `clicked`.
void guide_chapter_pane(const GuideState& guide, std::optional<std::size_t>& clicked);

// The right pane: the current chapter from its top when asked; nothing when
// `current` is out of range.
void guide_content_pane(GuideState& guide);

// "Rechercher :", the field (260 points, hint "mot du guide…"), "✕" while
// the field is not empty, and the F1 reminder.
void guide_search_bar(std::string& search);

// The titles the search lists, the current one selected; the index clicked
// this frame. "Aucun chapitre ne contient ce mot." when none is listed.
std::optional<std::size_t> guide_chapter_list(const GuideState& guide);

// One chapter drawn line by line, then the previous/next row.
void guide_chapter_view(const GuideChapter& chapter, GuideState& guide);

// "← Chapitre précédent" above the first chapter, "Chapitre suivant →" below
// the last; a click moves `current` and asks for the top of the chapter.
void guide_chapter_nav(GuideState& guide);

// Line renderers of the chapter view.
void guide_note_line(std::string_view text, std::string_view search, float width);
void guide_numbered_line(int number, std::string_view text, std::string_view search);
void guide_bullet_line(int level, std::string_view text, std::string_view search);

// A wrapping label of one line's styled runs with the search matches on a
// translucent yellow ground, wrapped at `wrap_width` (0: the width left).
void guide_rich_text(std::string_view text, std::string_view search, float wrap_width = 0);

// The indent before a bullet of a level, in points (12 per level, to 1/32).
float guide_bullet_indent(int level);

}  // namespace vq
