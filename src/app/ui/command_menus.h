#pragma once
// The "Meuble", "Implantation", "Extensions", "Affichage" and "Assistant IA"
// menus: adding cabinets and finishing parts, the room and its walls, the
// extension commands, the display options of the views and the MCP window.

#include <cstdint>
#include <memory>

namespace vq {

struct App;
enum class WallDisplayMode : std::uint8_t;
namespace mcp {
struct RunningServer;
}

void cabinet_menu(App& app);
void layout_menu(App& app);
void extensions_menu(App& app);
void view_menu(App& app);
// Only the server's presence and the window's flag: the menu reads and sets nothing else.
void assistant_menu(const std::unique_ptr<mcp::RunningServer>& server, bool& window_open);

// Which walls the 3-D view draws, as "Murs :" of the Implantation menu and
// "Affichage :" of the room form set it; not an edit of the project.
void choose_wall_display(App& app, WallDisplayMode mode);

// The tab numbers of the materials window that the menus ask for.
inline constexpr int materials_apply_tab = 2;
inline constexpr int materials_prices_tab = 4;
// Opens the materials window, on `tab` when one is given (-1: as it was).
void open_materials_window(App& app, int tab);

}  // namespace vq
