#pragma once
// The command ribbon under the menu bar: seven groups of tool buttons side
// by side (Meubles, Pièce, Aspect, Fabrication, Assistant, Extensions,
// Édition) in a strip that scrolls horizontally and turns compact when the
// window is narrower than its natural width.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/main_commands.h"
#include "app/ui/readable_colors.h"

namespace vq {

struct App;

// What a tool does when clicked: run its request, or open a drop-down menu.
enum class ToolMenu : std::uint8_t { None, CabinetTemplates, Appliances, DecorObjects };

struct RibbonTool {
    std::string icon;
    std::string label;    // translated
    std::string tooltip;  // translated; empty: none
    Color32 color;
    bool selected = false;
    bool enabled = true;
    ToolMenu menu = ToolMenu::None;
    MainRequest request;
};

struct RibbonGroup {
    std::string title;  // translated
    Color32 accent;     // before the contrast adjustment
    std::vector<RibbonTool> tools;
};

// The seven groups with their tools as they stand for the application state.
// The Édition group's accent is `weak_text`.
std::vector<RibbonGroup> ribbon_groups(App& app, Color32 weak_text);

// The ribbon is compact when a natural width was measured and exceeds the
// width available.
bool ribbon_is_compact(std::optional<float> natural_width, float available);

// The template menu of "Meuble": the eleven templates, each an `AddCabinet`.
std::vector<std::pair<std::string, MainRequest>> cabinet_template_entries();

// The ribbon panel's body: the compact decision, then the scrolling strip.
// The tools' requests are added to `requests`.
void ribbon_panel(App& app, MainRequests& requests);

// A drop-down under the button drawn last, opened by `clicked` (that
// button's click) and closed by a further click on it; `body` draws what it
// holds while it is open.
void drop_down_under_button(const char* popup_id, bool clicked, const std::function<void()>& body);

// Draws the drop-down of a menu tool or button while it is open (shared with
// the project panel's add menus).
void draw_tool_menu(App& app, ToolMenu menu, MainRequests& requests);

}  // namespace vq
