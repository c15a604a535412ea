#include "app/ui/text_field.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <deque>

#include "app/ui/interface_fonts.h"

namespace vq {

namespace text_field_detail {

// The stand-ins typed, in the order of their marks in the toolkit's queue,
// each with the frame after which it was typed. The active field takes the
// marks of one frame in the next and turns each into its stand-in; marks no
// field took (none was active, or it was read-only) are dropped with that
// frame, as the toolkit drops what it gives no field.
struct TypedStandIn {
    char32_t stand_in;
    int frame;
};
std::deque<TypedStandIn> typed;

void drop_stale_stand_ins() {
    const int frame = ImGui::GetFrameCount();
    while (!typed.empty() && typed.front().frame < frame - 1) typed.pop_front();
}

// The toolkit's own typing inserts the stand-in where the mark came, so the
// field's undo, redo and selection take it as any typed character.
int take_stand_ins(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag != ImGuiInputTextFlags_CallbackCharFilter || data->EventChar != stand_in_typed) return 0;
    drop_stale_stand_ins();
    if (typed.empty()) return 1;
    data->EventChar = static_cast<ImWchar>(typed.front().stand_in);
    typed.pop_front();
    return 0;
}

// The field is drawn over the text as the toolkit holds it; the text is set
// whenever the field's differs, whatever the call returns (a field that
// answers only Enter has been written to all the same).
template <class Draw>
bool mapped_field(std::string* text, Draw draw) {
    const std::string given = field_text(*text);
    std::string shown = given;
    const bool answer = draw(&shown);
    if (shown != given) *text = text_from_field(shown);
    return answer;
}

constexpr ImGuiInputTextFlags typing = ImGuiInputTextFlags_CallbackCharFilter;

// Escape ends the typing and keeps the text: the field hands every keystroke
// on as it comes (a name, the company's details saved at once), so the
// toolkit's return to the text the typing began with would take back, unasked,
// what was already applied and saved.
void keep_text_on_escape(const char* label) {
    const ImGuiContext& g = *GImGui;
    if (g.ActiveId != 0 && g.ActiveId == ImGui::GetID(label) && ImGui::IsKeyPressedMap(ImGuiKey_Escape, false)) {
        ImGui::ClearActiveID();
    }
}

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
    keep_text_on_escape(label);
    return mapped_field(text, [&](std::string* shown) {
        return ImGui::InputText(label, shown, flags | typing, take_stand_ins);
    });
}

bool text_field_with_hint(const char* label, const char* hint, std::string* text, ImGuiInputTextFlags flags) {
    using namespace text_field_detail;
    keep_text_on_escape(label);
    return mapped_field(text, [&](std::string* shown) {
        return ImGui::InputTextWithHint(label, hint, shown, flags | typing, take_stand_ins);
    });
}

bool text_field_multiline(const char* label, std::string* text, const ImVec2& size, ImGuiInputTextFlags flags) {
    using namespace text_field_detail;
    keep_text_on_escape(label);
    return mapped_field(text, [&](std::string* shown) {
        return ImGui::InputTextMultiline(label, shown, size, flags | typing, take_stand_ins);
    });
}

char32_t toolkit_character(char32_t c) {
    using namespace text_field_detail;
    const char32_t in_field = field_character(c);
    if (!is_private_use(in_field)) return in_field;
    drop_stale_stand_ins();
    typed.push_back({in_field, ImGui::GetFrameCount()});
    return stand_in_typed;
}

int drop_stand_ins_typed(ImGuiInputTextCallbackData* data) { return data->EventChar == stand_in_typed ? 1 : 0; }

void map_toolkit_clipboard() {
    using namespace text_field_detail;
    ImGuiIO& io = ImGui::GetIO();
    if (io.GetClipboardTextFn == get_clipboard) return;
    system_get = io.GetClipboardTextFn;
    system_set = io.SetClipboardTextFn;
    io.GetClipboardTextFn = get_clipboard;
    io.SetClipboardTextFn = set_clipboard;
}

bool typing_in_window(const ImGuiWindow* root) {
    const ImGuiContext& g = *GImGui;
    return root != nullptr && g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId && g.ActiveIdWindow != nullptr &&
           g.ActiveIdWindow->RootWindow == root;
}

}  // namespace vq
