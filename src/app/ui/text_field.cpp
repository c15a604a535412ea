#include "app/ui/text_field.h"

#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdlib>

#include "app/ui/interface_fonts.h"
#include "format/unicode.h"

namespace vq {

namespace text_field_detail {

// The typed characters the active field inserts, at their stand-ins, and
// the frame in which they were typed: a field takes them in the next frame,
// after which they are dropped, as the toolkit drops what is typed while no
// field is active.
std::string typed;
int typed_frame = 0;

int insert_typed(ImGuiInputTextCallbackData* data) {
    if (typed.empty() || (data->Flags & ImGuiInputTextFlags_ReadOnly) != 0) return 0;
    if (data->HasSelection()) {
        const int start = std::min(data->SelectionStart, data->SelectionEnd);
        data->DeleteChars(start, std::abs(data->SelectionEnd - data->SelectionStart));
    }
    data->InsertChars(data->CursorPos, typed.c_str());
    typed.clear();
    return 0;
}

// The field is drawn over the text as the toolkit holds it; the text is set
// whenever the field's differs, whatever the call returns (a field that
// answers only Enter has been written to all the same).
template <class Draw>
bool mapped_field(std::string* text, Draw draw) {
    if (!typed.empty() && typed_frame < ImGui::GetFrameCount() - 1) typed.clear();
    const std::string given = field_text(*text);
    std::string shown = given;
    const bool answer = draw(&shown);
    if (shown != given) *text = text_from_field(shown);
    return answer;
}

constexpr ImGuiInputTextFlags typing = ImGuiInputTextFlags_CallbackAlways;

const char* (*system_get)(void*) = nullptr;
void (*system_set)(void*, const char*) = nullptr;

const char* get_clipboard(void* user_data) {
    static std::string pasted;
    const char* text = system_get != nullptr ? system_get(user_data) : nullptr;
    if (text == nullptr) return nullptr;
    pasted = field_text(text);
    return pasted.c_str();
}

void set_clipboard(void* user_data, const char* text) {
    if (system_set != nullptr) system_set(user_data, text_from_field(text != nullptr ? text : "").c_str());
}

}  // namespace text_field_detail

bool text_field(const char* label, std::string* text, ImGuiInputTextFlags flags) {
    using namespace text_field_detail;
    return mapped_field(text, [&](std::string* shown) {
        return ImGui::InputText(label, shown, flags | typing, insert_typed);
    });
}

bool text_field_with_hint(const char* label, const char* hint, std::string* text, ImGuiInputTextFlags flags) {
    using namespace text_field_detail;
    return mapped_field(text, [&](std::string* shown) {
        return ImGui::InputTextWithHint(label, hint, shown, flags | typing, insert_typed);
    });
}

bool text_field_multiline(const char* label, std::string* text, const ImVec2& size, ImGuiInputTextFlags flags) {
    using namespace text_field_detail;
    return mapped_field(text, [&](std::string* shown) {
        return ImGui::InputTextMultiline(label, shown, size, flags | typing, insert_typed);
    });
}

std::optional<char32_t> toolkit_character(char32_t c) {
    using namespace text_field_detail;
    const char32_t in_field = field_character(c);
    // Once the field inserts one, the characters typed after it go with it,
    // so that they come after it and not before.
    if (!is_private_use(in_field) && typed.empty()) return in_field;
    if (typed.empty()) typed_frame = ImGui::GetFrameCount();
    append_utf8(typed, in_field);
    return std::nullopt;
}

void map_toolkit_clipboard() {
    using namespace text_field_detail;
    ImGuiIO& io = ImGui::GetIO();
    if (io.GetClipboardTextFn == get_clipboard) return;
    system_get = io.GetClipboardTextFn;
    system_set = io.SetClipboardTextFn;
    io.GetClipboardTextFn = get_clipboard;
    io.SetClipboardTextFn = set_clipboard;
}

}  // namespace vq
