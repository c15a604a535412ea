#pragma once
// The checked number field: one widget for every length, angle, price and
// count the user enters. The value follows the pointer when the field is
// dragged sideways and becomes a text box on a single click (or when tabbed
// to). Typed text is read the workshop's way (decimal comma, spaces between
// thousands, a unit after the number) only when the typing ends (Enter or
// loss of focus), never at each keystroke, and is checked against the
// field's value kind narrowed by its bounds. A refused text keeps the value
// and shows its message under the field (an outline in the error colour, a
// bubble below, the hover text) until a value is accepted: dragged, or typed,
// the one the field holds included. A stored value outside the range is shown
// as it is until the user changes it.

#include <imgui.h>

#include <string>
#include <string_view>

#include "i18n/parameter_kind.h"
#include "model/enums_market.h"

namespace vq {

struct NumberFieldSpec {
    ParameterKind kind = ParameterKind::Dimension;
    // The caller's bounds, handed to the parser; the field's range is the
    // kind's range narrowed by them (a NaN bound is no bound).
    double min = 0;
    double max = 0;
    double speed = 1;  // change of the shown value per point of pointer travel
    int min_decimals = 0;
    int max_decimals = 16;
    std::string_view suffix;  // after the number, e.g. " mm"
};

struct NumberFieldResponse {
    ImGuiID id = 0;
    bool changed = false;  // by a drag or by accepted typed text, this frame
    bool hovered = false;
    ImVec2 min, max;  // the field's rectangle
    // How far below the field its refusal's bubble reaches, 0 with none
    // standing: the bubble floats, and covers what the caller draws there
    // unless the caller leaves it that room.
    float refusal_below = 0;
};

// The text a field shows for a value: the fewest decimals between the two
// counts (at most 16) that read back as the value, the decimal point written
// as a comma unless the current language is English; no digit grouping.
std::string number_field_formatter(double value, int min_decimals, int max_decimals);

// What the field shows for a value: the number, then the suffix.
std::string number_field_text(double value, const NumberFieldSpec& spec);

// The field itself, under the identifier `id` of the current window.
NumberFieldResponse number_field(const char* id, double& value, const NumberFieldSpec& spec);
// The field on a single-precision value: it works on the shortest decimal
// that reads back as the value, so that 652,3 typed shows as 652,3 and not
// as the nearest binary value, 652,2999877929688.
NumberFieldResponse number_field(const char* id, float& value, const NumberFieldSpec& spec);

// Whether a press of a pointer's button at (x, y), about to reach the next
// frame, lands outside the number field typed into in the last frame; if so,
// that field ends its typing in the next frame, as a click elsewhere ends
// it, and the press is to wait for the frame after. Let through at once, the
// press could first change what the window shows (another cabinet selected
// in the tree, drawn before the field), and the typed text would go to the
// field shown in its place or be kept for later.
bool typing_ends_before_press(float x, float y);

// Whether the number field typed into in the last frame drawn holds a text
// typed there and not yet confirmed: work the project does not hold yet.
// Asked between frames.
bool number_typed_under_way();

// Ends the typing under way in any field with nothing applied: the item it
// was typed for went with the project another one replaced, whose items
// may have the same ids and so the same fields.
void drop_typing_under_way();

// Takes away every refusal standing on a field, for the same reason: it was
// made for an item of the project that went, whose field another project's
// item may show with the same value.
void drop_refusals();

// Ends the typing under way in any field as a click elsewhere ends it: the
// field takes what was typed when it is drawn next, in the same frame when
// called before the frame's fields are drawn.
void end_typing_under_way();

// Names the number fields of a general dimension kind (`Dimension`,
// `ObjectDimension`, `RoomDimension`) drawn next on the current line of this
// window, in this frame: the label shown at the head of their row (a trailing
// colon is dropped). Label helpers call it where the row's fields begin, so
// that a refused length says "Largeur : … refusé", not "Cote : … refusé"; a
// field on no named line keeps its kind's name.
void name_fields_here(std::string_view shown_label);

// The identifier under which a field's refusal message is kept.
ImGuiID field_message_id(ImGuiID field_id);

// The family of fields of the editors (value in millimetres or money):
// - `drag_mm`: "Cote", range max(min, 0) to max(min(max, 100 000), low),
//   drag 1 mm a point, at most 2 decimals, " mm";
// - `drag_mm_room`: as `drag_mm`, drag 10, no fixed decimals;
// - `drag_mm_shape`: as `drag_mm`, no fixed decimals;
// - `drag_mm_appliance`: "Dimension de l'objet", 5 to 6 000 narrowed, drag 1;
// - `drag_hardware_value`: "Prix", 0 to 2 000, drag 0.05, at least 2
//   decimals, a space and the currency's symbol;
// - `drag_scaled_price`: shows value × scale in a "Prix" field from 0 to
//   max × scale (at most 100 000), drag speed × scale, exactly `decimals`
//   decimals, no suffix; writes the shown value ÷ scale back and answers
//   true only when it changed and the scale is above 0.
bool drag_mm(const char* id, double& value, double min, double max);
bool drag_mm_room(const char* id, double& value, double min, double max);
void drag_mm_shape(const char* id, double& value, double min, double max);
void drag_mm_appliance(const char* id, double& value, double min, double max);
void drag_hardware_value(const char* id, double& value, Currency currency);
bool drag_scaled_price(const char* id, double& value, double scale, double speed, double max, unsigned decimals);

// A millimetre field whose bounds come from a value kind (walls and reliefs):
// drag 10 mm a point, no fixed decimals, " mm".
NumberFieldResponse drag_mm_wall(const char* id, double& value, ParameterKind kind, double min, double max);

// The inside of the refusal bubble: the message in `color`, wrapping at 320
// points, so that a short message gives a narrow bubble.
void refusal_bubble_body(ImU32 color, std::string_view text);

// A slider between `min` and `max` showing `before` then the value with
// `decimals` decimals, written with the language's decimal mark ("0,50" in
// French, "0.50" in English). The slider takes no typed text: the toolkit
// would read it with a decimal point only. Whether the value changed.
bool number_slider(const char* id, float& value, float min, float max, unsigned decimals,
                   std::string_view before = {});

}  // namespace vq
