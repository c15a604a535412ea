#pragma once
// The commands the ribbon, the project tree and its context menu offer. A
// frame's widgets only note the command that was chosen; it is carried out
// after they are drawn, so that what each button asks can be checked without
// a window.

#include <cstdint>
#include <vector>

namespace vq {

struct App;

enum class MainCommand : std::uint8_t {
    AddCabinet,        // template `index`
    AddSimplePanel,
    GeneratePlinths,
    GenerateWorktops,
    GenerateFinishes,
    ToggleRoomWindow,
    DrawWalls,
    ToggleFinishesWindow,
    ToggleMaterialsWindow,
    ToggleRenderWindow,
    ShowTab,           // central tab `index`
    ToggleOffcutStock,
    ToggleTracking,
    ToggleAssistantWindow,
    ToggleExtensionsWindow,
    RunExtensionCommand,  // `index` in the enabled extensions' command list
    Undo,
    Redo,
    ZoomToFit,
    DuplicateSelected,
    ToggleHideSelected,
    DeleteSelected,
    OpenFirstStepsGuide,
};

struct MainRequest {
    MainCommand command = MainCommand::Undo;
    std::uint32_t index = 0;

    bool operator==(const MainRequest&) const = default;
};

// The requests of one frame, in the order they were made.
using MainRequests = std::vector<MainRequest>;

// Carries one request out on the open project and the window flags.
void apply_main_request(App& app, const MainRequest& request);

// Carries them all out, in order, and empties the list.
void apply_main_requests(App& app, MainRequests& requests);

}  // namespace vq
