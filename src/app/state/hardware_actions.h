#pragma once
// What the hardware library page and the fittings section of a cabinet do to
// the project, apart from drawing: the in-use tests, the duplicate and delete
// requests of the page's lists (duplicate first, then delete, each index
// checked), renaming a catalogue entry together with every reference to it,
// the tier and span tables ("+ palier", "+ épaisseur", kept sorted), the
// placement rule's kinds, the drawer-system number lists and the kitchen
// thresholds. Messages come back translated into the current language.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/cabinet.h"
#include "model/hardware.h"
#include "model/project.h"

namespace vq {

// The catalogue lists whose entries cabinets name.
enum class HardwareFamily : std::uint8_t { Fastener, Hinge, ShelfPin, Runner, Sliding };

// The two request slots of a list of the page: the entry to duplicate and
// the entry to delete, each an index or none. A later click in the same
// frame overwrites an earlier one.
struct ListRequests {
    std::optional<std::size_t> duplicate;
    std::optional<std::size_t> remove;
};

// True when a cabinet's fittings name this fastener, hinge, shelf pin or
// runner (any of the four fields, byte for byte), or one of its doors names
// it as its own hinge.
bool hardware_name_in_use(std::string_view name, std::span<const Cabinet> cabinets);
// True when a drawer of some cabinet names this drawer system.
bool drawer_system_in_use(std::string_view name, std::span<const Cabinet> cabinets);

// The requests of a fastener, hinge, shelf-pin or runner list: the copy of
// the entry (named "{name} (copie)") appended, then the entry deleted unless
// a cabinet names it. The message of a refused deletion, else none.
std::optional<std::string> apply_list_requests(std::vector<FastenerDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets);
std::optional<std::string> apply_list_requests(std::vector<HingeDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets);
std::optional<std::string> apply_list_requests(std::vector<ShelfPinDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets);
std::optional<std::string> apply_list_requests(std::vector<RunnerDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets);
// Drawer systems: the copy named with its translated name and "(copie)"; a
// deletion refused for the last system of its box kind, or while a drawer
// names it.
std::optional<std::string> apply_list_requests(std::vector<DrawerSystemDef>& list, const ListRequests& requests,
                                               std::span<const Cabinet> cabinets);

// Renames the entry at `index` of a family and, in the same change, every
// place of the project that names it: the cabinets' fittings, their doors'
// hinges and sliding-door kits, and the drawer systems' runner. When another
// entry of the family still bears the former name the references stay (they
// still find an entry). An index out of the list changes nothing. Whether
// anything changed; refused, with "« {} » existe déjà." filled and
// translated, when another entry of the family already bears the new name
// (the cabinets naming either entry would then all find the first).
std::expected<bool, std::string> rename_hardware_entry(Project& project, HardwareFamily family, std::size_t index,
                                                       const std::string& new_name);

// ---- Step tables ---------------------------------------------------------

using HingeTier = std::pair<double, std::uint32_t>;

// After the rows of a tier list: the requested tier removed while more than
// one is left, a new tier appended when `add` (1.25 × the last threshold at
// most `max` with one hinge more; on an empty list 1.25 × `min` at most
// `max` with 3 hinges), then the list sorted by threshold (stable).
// `followed` is the index, before the call, of the tier whose field is being
// dragged; its index after the call is returned (none when it was removed),
// so that the drag stays with that tier when the sort moves it.
std::optional<std::size_t> finish_tier_list(std::vector<HingeTier>& tiers, std::optional<std::size_t> remove, bool add,
                                            double min, double max, std::optional<std::size_t> followed = std::nullopt);
// The same for span rows: a new row 3 mm thicker than the last with its
// spans (19 mm with 800, 700, 600 on an empty list), sorted by thickness.
std::optional<std::size_t> finish_span_rows(std::vector<SpanRow>& rows, std::optional<std::size_t> remove, bool add,
                                            std::optional<std::size_t> followed = std::nullopt);

// ---- Placement rules -----------------------------------------------------

enum class RuleKind : std::uint8_t { Fixed, Multiple, MaxDistance, Unique };
RuleKind rule_kind(const PlacementRule& rule);
// Choosing a kind: the same kind keeps the rule; another replaces it with
// that kind's starting values (80/80/128, 32/32/32, 80/80/235, centre 0).
void choose_rule_kind(PlacementRule& rule, RuleKind kind);

// ---- Drawer systems --------------------------------------------------------

// The rated load shown for a system without one: 45 kg for "Coulisse à
// billes", 30 kg for "Coffre métal préfabriqué" and "Coulisse invisible sous
// tiroir", 0 otherwise.
double default_max_load(std::string_view name);
// "250 ; 300 ; 350,5" read as a list of positive numbers in the typed order;
// none when no piece reads as one.
std::optional<std::vector<double>> parse_number_list(std::string_view text);
// The list written back: each number as the interface writes it, joined by " ; ".
std::string number_list_text(std::span<const double> values);

// ---- Fittings of a cabinet -------------------------------------------------

// A cabinet hangs when its base stands at least 300 mm above the floor and
// it is lower than 1 500 mm; a base height that is not a number stands.
bool cabinet_hangs(const Cabinet& cabinet);

// The rows of the fittings section that depend on the cabinet and the user
// level: the mitre row (mitred carcass), the sloped-roof row, the shelf-pin
// holes (no system 32) or the six system-32 rows, the wall hanging (the
// cabinet hangs) or the feet and anti-tip rows, and the hinge pilot-hole
// check box ("pro" level only).
struct FittingRows {
    bool mitre = false;
    bool slope = false;
    bool pin_row = false;
    bool system32 = false;
    bool hanging = false;
    bool feet = false;
    bool door_pilots = false;

    bool operator==(const FittingRows&) const = default;
};
FittingRows fitting_rows(const Cabinet& cabinet, bool pro);

// The runner the fittings section shows: with drawers, the runner of the
// first drawer's system (the cabinet's own when the system names none);
// `drawer_form` when the cabinet has drawers and a runner was found.
struct RunnerShown {
    std::optional<std::string> runner;
    bool drawer_form = false;
};
RunnerShown runner_shown(const Cabinet& cabinet, const HardwareLibrary& hardware);

// A runner chosen in the fittings section: through the drawer systems when
// the row has its drawer form, else the cabinet's own field. The message to
// show beside the row on failure; none on success.
std::optional<std::string> choose_cabinet_runner(Cabinet& cabinet, const HardwareLibrary& hardware,
                                                 const std::optional<std::string>& runner);

// The system-32 check box toggled: present or absent as asked, with the
// starting values pitch 32, offsets 37, first hole 32, Ø 5, depth 12.
void set_system32(FittingStyle& fittings, bool present);

}  // namespace vq
