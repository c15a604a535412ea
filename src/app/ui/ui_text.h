#pragma once
// Texts as the toolkit draws them: a French source text translated into the
// current language, its pictographs mapped to the interface's glyphs; and
// labels in the theme's weak, strong or a given colour, and hover texts.
// The labels take texts already translated.

#include <imgui.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vq {

std::string ui_text(std::string_view french);
// A stored name (a hardware entry, a material) in the current language as the
// toolkit draws it: translated whole, or as a known name with its copy mark,
// number or variant (`translate_compound`); the stored name is never changed.
std::string ui_name(std::string_view name);

// A label in `colour` (straight alpha), on one line or wrapped at the
// window's edge.
void coloured_text(ImU32 colour, std::string_view text);
void coloured_wrapped(ImU32 colour, std::string_view text);

// A button and a selectable row whose shown text is a user's own, under the
// identifier `id`: "##" in the text shows as it is instead of hiding the
// rest, as it would in a label. The row is `width` wide, or as wide as its
// text when that is 0. Whether clicked.
bool literal_button(const char* id, std::string_view text);
bool literal_selectable(const char* id, std::string_view text, bool selected, float width = 0);

// A status line that stands above a list: the text in `colour`, or an empty
// line as high when there is none, so that the list never moves under the
// pointer when a status comes or goes. A status longer than the window is
// wide goes on over further lines (a path, a list of names), read whole.
void status_line(ImU32 colour, std::string_view text);

// Labels in the theme's dimmed text colour (its text colour when it has
// none), emphasised colour, or warning colour.
void weak_text(std::string_view text);
void weak_wrapped(std::string_view text);
void strong_text(std::string_view text);
// A text wrapped at the window's visible edge, even where wider lines let
// the window scroll sideways (the toolkit wraps at the width of its content).
void wrapped_within_view(std::string_view text);
// The same in `colour` (straight alpha), its pictographs mapped as a label's,
// or in the weak colour.
void coloured_within_view(ImU32 colour, std::string_view text);
void weak_within_view(std::string_view text);
void warning_text(std::string_view text);

// The hover text of the item just drawn, also when it is disabled: a text
// already translated, or a French source text. A long one wraps.
void hover_text(std::string_view text);

// The most pieces of a text, 1 to `count`, for which `fits` holds, fewer
// always fitting when more do; 0 when not even one does. Found by doubling,
// then halving, so that a text of any length is measured only about as far
// as its room, a few times over.
std::size_t most_that_fit(std::size_t count, const std::function<bool(std::size_t)>& fits);

// The text's longest start that fits `width` once "…" follows it, in `font`
// at `size`.
std::string shortened_to(ImFont* font, float size, std::string_view text, float width);

// The text whole when it fits `width` in the current font, else shortened to
// it as `shortened_to` does: what a caller shows in a room that may cut it.
std::string fitted_to(std::string_view text, float width);
// The message as it fits in `room` points: whole, else "…" and its end
// (whole characters dropped from its start), else empty; measured by
// `measure`, or in the current font. For a status line or a path, whose end
// says the most.
std::string shorten_message(std::string_view message, float room,
                            const std::function<float(std::string_view)>& measure);
std::string shorten_message(std::string_view message, float room);

// `ImGui::BeginCombo` whose closed face shows `face` fitted to the box as
// `fitted_to` does: the toolkit cuts a longer face off at the arrow, in the
// middle of a letter, with nothing to tell that more follows.
bool begin_combo(const char* id, std::string_view face, ImGuiComboFlags flags = 0);
// The width of a combo box whose face holds a text `text_width` wide whole.
float combo_width(float text_width);
void hover_hint(std::string_view french);

}  // namespace vq
