#pragma once
// The text fields of the windows: the toolkit's fields over a std::string,
// given the text with its characters above U+FFFF at their stand-ins and
// handing the edited text back with them restored (`field_text`), so that
// editing a name that holds one keeps it.

#include <imgui.h>

#include <string>

struct ImGuiWindow;

namespace vq {

bool text_field(const char* label, std::string* text, ImGuiInputTextFlags flags = 0);
bool text_field_with_hint(const char* label, const char* hint, std::string* text, ImGuiInputTextFlags flags = 0);
bool text_field_multiline(const char* label, std::string* text, const ImVec2& size = ImVec2(0, 0),
                          ImGuiInputTextFlags flags = 0);

// A character typed, as the window hands it to the toolkit's queue. The
// toolkit drops the Private Use Area's characters typed from the keyboard,
// where a character above U+FFFF has its stand-in: for one of those the
// queue is given `stand_in_typed`, which the active field's own typing turns
// into the stand-in at the next frame.
char32_t toolkit_character(char32_t typed);

// A character filter for the toolkit's fields over a character buffer, which
// hold no stand-in: drops the mark of one typed.
int drop_stand_ins_typed(ImGuiInputTextCallbackData* data);

// Whether a text is being typed into a field of the window `root` or of a
// child window of it; false for a null `root`.
bool typing_in_window(const ImGuiWindow* root);

// The toolkit's clipboard functions, wrapped so that what a field copies
// reaches the system clipboard with its characters restored and what it
// pastes comes in at their stand-ins. Called once the platform backend has
// installed its own.
void map_toolkit_clipboard();

}  // namespace vq
