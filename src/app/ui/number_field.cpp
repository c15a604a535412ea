#include "app/ui/number_field.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/ui/ui_memory.h"
#include "app/ui/visual_style.h"
#include "app/ui/window_order.h"
#include "bilan/numeric_input.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/number.h"

namespace vq {

namespace number_field_detail {

// Salts that derive a field's other identifiers from its own.
constexpr unsigned message_salt = 0x6d657373;  // the refusal message
constexpr unsigned bubble_salt = 0x62756262;   // the bubble showing it
constexpr unsigned edit_salt = 0x65646974;     // the text being typed
constexpr unsigned initial_salt = 0x696e6974;  // the text the typing started from
constexpr unsigned typed_salt = 0x74797065;    // whether anything was typed since
constexpr unsigned refused_salt = 0x72656675;  // the value held when the refusal was made

// The widest line of a refusal message, in points.
constexpr float refusal_wrap_width = 320.0f;
// The gap between a field and its refusal's bubble, in points.
constexpr float refusal_gap = 3.0f;

ImGuiID salted(ImGuiID id, unsigned salt) { return ImHashData(&salt, sizeof salt, id); }

// A value written so that no two values give the same text.
std::string exact_text(double value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string plain_decimals(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The decimals a drag rounds to: as many as the speed moves by.
int drag_decimals(double speed, int min_decimals, int max_decimals) {
    int decimals = 0;
    if (speed > 0 && std::isfinite(speed)) decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(speed) - 1e-9)));
    return std::clamp(decimals, min_decimals, std::max(min_decimals, max_decimals));
}

// The label of the row being drawn, where its fields begin.
struct RowLabel {
    std::string text;
    const ImGuiWindow* window = nullptr;
    int frame = -1;
    float line_y = 0;
};
RowLabel row_label;

// The name a general dimension's refusals give: its row's; none (its kind's)
// for any other field, whose kind names it already ("Largeur", "Épaisseur").
std::string field_name(const NumberFieldSpec& spec, float line_y) {
    const bool general = spec.kind == ParameterKind::Dimension || spec.kind == ParameterKind::ObjectDimension ||
                         spec.kind == ParameterKind::RoomDimension;
    if (!general) return {};
    const ImGuiContext& g = *GImGui;
    const bool here = row_label.window == g.CurrentWindow && row_label.frame == g.FrameCount &&
                      std::fabs(row_label.line_y - line_y) < 0.5f;
    return here ? row_label.text : std::string();
}

// The field typed into in the last frame drawn, where it stood; and the one
// whose typing ends in the next frame because of a press elsewhere.
struct TypingField {
    ImGuiID id = 0;
    ImRect frame;
    int frame_count = -1;
};
TypingField typing_field;
ImGuiID typing_to_end = 0;

// Forgets a typing session's text, unread.
void drop_typing(ImGuiID id) {
    forget_text(salted(id, edit_salt));
    forget_text(salted(id, initial_salt));
    ui_memory().flags.erase(salted(id, typed_salt));
}

// How a typing session ended.
struct TypingEnd {
    bool accepted = false;  // the text reads as a value the field takes
    bool changed = false;   // and that value is not the field's already
};

// Ends a typing session (`escaped` when Escape ended it): the text goes to
// the parser, which writes a refusal into `slot`. The text the session
// started from changes nothing: left untouched or brought back by Escape, it
// is not read at all; typed again, it is an accepted value when it reads
// within the range, and is never refused, so that a stored value outside the
// range stays as it is shown.
TypingEnd finish_typing(ImGuiID id, double& value, const NumberFieldSpec& spec, const NumericMessageSlot& slot,
                        float line_y, bool escaped) {
    const std::optional<std::string> text = stored_text(salted(id, edit_salt));
    const std::optional<std::string> start = stored_text(salted(id, initial_salt));
    const bool typed = ui_memory().flags.contains(salted(id, typed_salt));
    drop_typing(id);
    if (!text) return {};
    const bool as_started = text == start;
    if (as_started && (!typed || escaped)) return {};
    const auto parser = numeric_field_parser(spec.kind, spec.min, spec.max,
                                             as_started ? std::make_shared<std::optional<std::string>>() : slot,
                                             field_name(spec, line_y));
    const std::optional<double> accepted = parser(*text);
    if (!accepted) return {};
    if (as_started || *accepted == value) return {true, false};
    value = *accepted;
    return {true, true};
}

// The size of the bubble that shows `message`: the message wrapped at its
// widest line, within the window's padding.
ImVec2 refusal_bubble_size(const std::string& message) {
    return ImGui::CalcTextSize(message.c_str(), nullptr, false, refusal_wrap_width) +
           ImGui::GetStyle().WindowPadding * 2.0f;
}

// How far below its field the bubble showing `message` reaches.
float refusal_reach(const std::string& message) { return refusal_gap + refusal_bubble_size(message).y; }

void show_refusal(ImGuiID id, const ImRect& frame, const std::string& message) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", message.c_str());
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImU32 error = to_imgui_color(current_visual_style().error_text);
    // A 1.5-point stroke lying outside the field's rectangle grown by 1 point.
    const float grow = 1.0f + 0.75f;
    window->DrawList->AddRect(frame.Min - ImVec2(grow, grow), frame.Max + ImVec2(grow, grow), error, 2.0f + 0.75f, 0,
                              1.5f);
    // Under the field, moved left as far as it takes to keep the whole
    // message inside the window: a field by the right edge would cut it.
    const float bubble_width = refusal_bubble_size(message).x;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float right = viewport->Pos.x + viewport->Size.x;
    const float x = std::max(viewport->Pos.x, std::min(frame.Min.x, right - bubble_width));
    ImGui::SetNextWindowPos(ImVec2(x, frame.Max.y + refusal_gap));
    char name[32];
    std::snprintf(name, sizeof name, "##refus%08X", salted(id, bubble_salt));
    // The bubble stands just above the window of its field, not over every
    // window as a tooltip would: a window opened over the field covers its
    // message too.
    ImGuiWindow* holder = window->RootWindow;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoNav;
    // It keeps the look of a tooltip.
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, style.Colors[ImGuiCol_PopupBg]);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.PopupRounding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.PopupBorderSize);
    const bool shown = ImGui::Begin(name, nullptr, flags);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    stand_above(ImGui::GetCurrentWindow(), holder);
    if (shown) refusal_bubble_body(error, message);
    ImGui::End();
}

NumberFieldSpec with_range(ParameterKind kind, double min, double max, double speed, int max_decimals,
                           std::string_view suffix) {
    return {kind, min, max, speed, 0, max_decimals, suffix};
}

}  // namespace number_field_detail

std::string number_field_formatter(double value, int min_decimals, int max_decimals) {
    using number_field_detail::plain_decimals;
    max_decimals = std::clamp(max_decimals, 0, 16);
    min_decimals = std::clamp(min_decimals, 0, max_decimals);
    if (value == 0) value = 0;  // no minus sign on zero
    std::string text = plain_decimals(value, max_decimals);
    if (std::isfinite(value)) {
        const double tolerance = 8 * DBL_EPSILON * std::fabs(value);
        for (int decimals = min_decimals; decimals < max_decimals; ++decimals) {
            std::string candidate = plain_decimals(value, decimals);
            if (std::fabs(std::strtod(candidate.c_str(), nullptr) - value) <= tolerance) {
                text = std::move(candidate);
                break;
            }
        }
    }
    if (current_language() != Language::English) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string number_field_text(double value, const NumberFieldSpec& spec) {
    return number_field_formatter(value, spec.min_decimals, spec.max_decimals) + std::string(spec.suffix);
}

void name_fields_here(std::string_view shown_label) {
    while (shown_label.ends_with(' ') || shown_label.ends_with(':')) shown_label.remove_suffix(1);
    const ImGuiContext& g = *GImGui;
    number_field_detail::row_label = {std::string(shown_label), g.CurrentWindow, g.FrameCount,
                                      g.CurrentWindow->DC.CursorPos.y};
}

ImGuiID field_message_id(ImGuiID field_id) {
    return number_field_detail::salted(field_id, number_field_detail::message_salt);
}

NumberFieldResponse number_field(const char* label, double& value, const NumberFieldSpec& spec) {
    using namespace number_field_detail;
    NumberFieldResponse response;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return response;
    ImGuiContext& g = *GImGui;
    const ImGuiStyle& style = g.Style;
    const ImGuiID id = window->GetID(label);
    response.id = id;

    const UnitRange range = narrow_range(unit_label(spec.kind), spec.min, spec.max);
    const int decimals = drag_decimals(spec.speed, spec.min_decimals, spec.max_decimals);
    const auto shown_text = [&] { return number_field_text(value, spec); };

    const bool sized_by_caller = (g.NextItemData.Flags & ImGuiNextItemDataFlags_HasWidth) != 0;
    float width = sized_by_caller ? ImGui::CalcItemWidth()
                                  : std::max(60.0f, ImGui::CalcTextSize(shown_text().c_str()).x +
                                                        style.FramePadding.x * 2.0f);
    // A field sized by its number widens while the user types a longer one,
    // a digit ahead of the text, so that no typed character scrolls out of
    // sight.
    const ImGuiID edit = salted(id, edit_salt);
    if (const std::optional<std::string> typed = stored_text(edit); typed && !sized_by_caller) {
        const std::string ahead = *typed + "0";
        width = std::max(width, ImGui::CalcTextSize(ahead.c_str()).x + style.FramePadding.x * 2.0f + 1.0f);
    }
    const ImRect frame(window->DC.CursorPos,
                       window->DC.CursorPos + ImVec2(width, g.FontSize + style.FramePadding.y * 2.0f));
    response.min = frame.Min;
    response.max = frame.Max;
    ImGui::ItemSize(frame, style.FramePadding.y);
    // Told also while the field is out of sight, so that the room the caller
    // leaves for the bubble does not come and go as the window scrolls.
    if (const std::optional<std::string> standing = stored_text(field_message_id(id))) {
        response.refusal_below = refusal_reach(*standing);
    }
    if (!ImGui::ItemAdd(frame, id, &frame, ImGuiItemFlags_Inputable)) return response;

    const bool hovered = ImGui::ItemHoverable(frame, id);
    if (typing_to_end == id) {
        typing_to_end = 0;
        if (g.ActiveId == id) ImGui::ClearActiveID();
    }
    bool typing = ImGui::TempInputIsActive(id);
    if (!typing) {
        const bool tabbed_to = (g.LastItemData.StatusFlags & ImGuiItemStatusFlags_FocusedByTabbing) != 0;
        const bool clicked = hovered && g.IO.MouseClicked[0];
        if (tabbed_to || clicked || g.NavActivateId == id || g.NavActivateInputId == id) {
            ImGui::SetActiveID(id, window);
            ImGui::SetFocusID(id, window);
            ImGui::FocusWindow(window);
            g.ActiveIdUsingNavDirMask = (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right);
            typing = tabbed_to || g.NavActivateInputId == id;
        }
        // A click released without a drag turns the field into a text box.
        if (!typing && g.ActiveId == id && hovered && g.IO.MouseReleased[0] &&
            !ImGui::IsMouseDragPastThreshold(0, g.IO.MouseDragThreshold * 0.5f)) {
            typing = true;
        }
        if (typing) {
            g.NavActivateId = g.NavActivateInputId = id;
            g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
            g.TempInputId = 0;  // the text box starts anew from the shown number,
            // unscrolled: the toolkit would keep the scroll of the field's last typing.
            if (g.InputTextState.ID == id) g.InputTextState.ID = 0;
            const std::string start = number_field_formatter(value, spec.min_decimals, spec.max_decimals);
            store_text(edit, start);
            store_text(salted(id, initial_salt), start);
            ui_memory().flags.erase(salted(id, typed_salt));
        }
    }

    const NumericMessageSlot slot = std::make_shared<std::optional<std::string>>();
    TypingEnd ended;
    bool dragged = false;
    if (typing) {
        char buffer[256];
        const std::string text = stored_text(edit).value_or(std::string());
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
        // The text box draws its identifier after the frame, as a label; the
        // field shows none, typing or not: it is clipped to the frame.
        ImGui::PushClipRect(frame.Min, frame.Max, true);
        ImGui::TempInputText(frame, id, label, buffer, sizeof buffer,
                             static_cast<ImGuiInputTextFlags>(ImGuiInputTextFlags_AutoSelectAll) |
                                 static_cast<ImGuiInputTextFlags>(ImGuiInputTextFlags_NoMarkEdited));
        ImGui::PopClipRect();
        // Typed into, even when the text ends as it started (the shown number
        // typed over itself): the box tells apart only a text that differs.
        if (g.InputTextState.ID == id && g.InputTextState.Edited) ui_memory().flags[salted(id, typed_salt)] = true;
        store_text(edit, buffer);
        // More typed at once than the digit ahead: the box holds it all from
        // the next frame, unscrolled.
        if (!sized_by_caller && g.InputTextState.ID == id) g.InputTextState.ScrollX = 0;
        if (g.ActiveId == id) typing_field = {id, frame, g.FrameCount};
        // Enter, Escape and a click elsewhere all end the typing.
        if (g.ActiveId != id) {
            const bool escaped = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
            ended = finish_typing(id, value, spec, slot, frame.Min.y, escaped);
        }
    } else {
        // Typing that ended without the field drawn in the next frame (what
        // showed it shows something else) ends with nothing: its text was
        // typed for a value the field may no longer show.
        if (stored_text(edit)) {
            if (typing_field.id == id && typing_field.frame_count == g.FrameCount - 1) {
                ended = finish_typing(id, value, spec, slot, frame.Min.y, false);
            } else {
                drop_typing(id);
            }
        }
        const VisualStyle& look = current_visual_style();
        const Color32 fill = g.ActiveId == id ? look.active_weak_fill : hovered ? look.hovered_fill : look.inactive_fill;
        ImGui::RenderNavHighlight(frame, id);
        ImGui::RenderFrame(frame.Min, frame.Max, to_imgui_color(fill), true, style.FrameRounding);
        const double before = value;
        char format[16];
        std::snprintf(format, sizeof format, "%%.%df", decimals);
        if (ImGui::DragBehavior(id, ImGuiDataType_Double, &value, static_cast<float>(spec.speed), &range.min,
                                &range.max, format, ImGuiSliderFlags_None)) {
            // Dragging keeps within the range, also when it is one value.
            value = std::clamp(value, range.min, range.max);
            dragged = value != before;
        }
        const std::string shown = shown_text();
        ImGui::RenderTextClipped(frame.Min, frame.Max, shown.c_str(), nullptr, nullptr, ImVec2(0.5f, 0.5f));
    }
    const bool changed = ended.changed || dragged;
    if (changed) {
        // Typing ended by a click on another item, drawn earlier in the
        // frame, finds that item active: the toolkit marks an edit only for
        // the active item (or none) and aborts otherwise. The field is still
        // reported as edited.
        if (g.ActiveId == id || g.ActiveId == 0 || g.DragDropActive) ImGui::MarkItemEdited(id);
        else g.LastItemData.StatusFlags |= ImGuiItemStatusFlags_Edited;
    }
    response.changed = changed;
    response.hovered = hovered;

    const ImGuiID message = field_message_id(id);
    // The refusal stands for the value the field held when it was made: a
    // value accepted, typed or dragged, ends it (also one that leaves the
    // value as it was), and so does a value changed elsewhere (undone, or
    // another item's shown in the same field).
    const ImGuiID refused_at = salted(id, refused_salt);
    if (*slot) {
        store_text(message, **slot);
        store_text(refused_at, exact_text(value));
        ui_memory().refusals[message] = refused_at;
    } else if (changed || ended.accepted ||
               (stored_text(message) && stored_text(refused_at) != std::optional(exact_text(value)))) {
        forget_text(message);
        forget_text(refused_at);
        ui_memory().refusals.erase(message);
    }
    response.refusal_below = 0;
    if (const std::optional<std::string> shown_message = stored_text(message)) {
        // The bubble is a window of its own: the caller still reads the field as the last item.
        const ImGuiLastItemData field_item = g.LastItemData;
        show_refusal(id, frame, *shown_message);
        g.LastItemData = field_item;
        response.refusal_below = refusal_reach(*shown_message);
    }
    return response;
}

void drop_typing_under_way() {
    using namespace number_field_detail;
    const ImGuiID id = GImGui->ActiveId;
    if (id == 0) return;
    drop_typing(id);
    ImGui::ClearActiveID();
}

void drop_refusals() {
    UiMemory& memory = ui_memory();
    for (const auto& [message, refused_at] : memory.refusals) {
        forget_text(message);
        forget_text(refused_at);
    }
    memory.refusals.clear();
}

void end_typing_under_way() { ImGui::ClearActiveID(); }

bool number_typed_under_way() {
    using namespace number_field_detail;
    const ImGuiContext& g = *GImGui;
    if (typing_field.id == 0 || typing_field.frame_count != g.FrameCount || g.ActiveId != typing_field.id) return false;
    const auto typed = ui_memory().flags.find(salted(typing_field.id, typed_salt));
    return typed != ui_memory().flags.end() && typed->second;
}

bool typing_ends_before_press(float x, float y) {
    using number_field_detail::typing_field;
    const ImGuiContext& g = *GImGui;
    if (typing_field.id == 0 || typing_field.frame_count != g.FrameCount || g.ActiveId != typing_field.id) return false;
    if (typing_field.frame.Contains(ImVec2(x, y))) return false;
    number_field_detail::typing_to_end = typing_field.id;
    return true;
}

NumberFieldResponse number_field(const char* label, float& value, const NumberFieldSpec& spec) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    double shown = std::strtod(std::string(text, written.ptr).c_str(), nullptr);
    const NumberFieldResponse response = number_field(label, shown, spec);
    if (response.changed) value = static_cast<float>(shown);
    return response;
}

bool drag_mm(const char* id, double& value, double min, double max) {
    return number_field(id, value, number_field_detail::with_range(ParameterKind::Dimension, min, max, 1, 2, " mm"))
        .changed;
}

bool drag_mm_room(const char* id, double& value, double min, double max) {
    return number_field(id, value, number_field_detail::with_range(ParameterKind::Dimension, min, max, 10, 16, " mm"))
        .changed;
}

void drag_mm_shape(const char* id, double& value, double min, double max) {
    number_field(id, value, number_field_detail::with_range(ParameterKind::Dimension, min, max, 1, 16, " mm"));
}

void drag_mm_appliance(const char* id, double& value, double min, double max) {
    number_field(id, value, number_field_detail::with_range(ParameterKind::ObjectDimension, min, max, 1, 16, " mm"));
}

void drag_hardware_value(const char* id, double& value, Currency currency) {
    const std::string suffix = " " + std::string(currency_symbol(currency));
    // Money shows its cents: "0,30 €", never "0,3 €"; a fraction of a cent stays visible.
    number_field(id, value, NumberFieldSpec{ParameterKind::Price, 0, 2000, 0.05, 2, 16, suffix});
}

bool drag_scaled_price(const char* id, double& value, double scale, double speed, double max, unsigned decimals) {
    double shown = value * scale;
    const int fixed = static_cast<int>(std::min(decimals, 16u));
    const NumberFieldSpec spec{ParameterKind::Price, 0, max * scale, speed * scale, fixed, fixed, {}};
    const bool changed = number_field(id, shown, spec).changed;
    if (!changed || !(scale > 0)) return false;
    value = shown / scale;
    return true;
}

NumberFieldResponse drag_mm_wall(const char* id, double& value, ParameterKind kind, double min, double max) {
    return number_field(id, value, number_field_detail::with_range(kind, min, max, 10, 16, " mm"));
}

bool number_slider(const char* id, float& value, float min, float max, unsigned decimals, std::string_view before) {
    const bool changed = ImGui::SliderFloat(id, &value, min, max, "", ImGuiSliderFlags_NoInput);
    const std::string text = std::string(before) + format_fixed(value, decimals);
    ImGui::RenderTextClipped(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), text.c_str(), nullptr, nullptr,
                             ImVec2(0.5f, 0.5f));
    return changed;
}

void refusal_bubble_body(ImU32 color, std::string_view text) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + number_field_detail::refusal_wrap_width);
    ImGui::PushStyleColor(ImGuiCol_Text, color);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

}  // namespace vq
