#pragma once
// What the materials window does to the open project, apart from drawing:
// the panel list's filter and order, the usage figures of a panel, renaming,
// deleting and replacing a panel everywhere, new panels and edge bands, the
// applying of a material or an edge band to cabinets, and the library
// import preview with the exports. Every function changes the project in
// place; the frame's end-of-frame recording makes one undo step of it.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/session.h"
#include "materials/cabinet_edge_band.h"
#include "materials/colour_schemes.h"
#include "materials/material_roles.h"
#include "model/library_file.h"
#include "model/material_library.h"

namespace vq {

struct CabinetBuild;
struct Project;
struct Session;

// The order of the panel list.
enum class PanelSort : std::uint8_t { Name = 0, Thickness = 1, Price = 2, Hue = 3 };

// The panel kind filter byte meaning every kind.
inline constexpr std::uint8_t every_panel_kind = 255;

// Whether the panel is listed: the lower-cased search text found in its
// lower-cased name or reference (an empty text lets every panel through),
// its kind the filter's (255: any) and, with `favourites_only`, a favourite.
bool panel_list_filter(const PanelMaterial& panel, std::string_view lower_search, std::uint8_t kind_filter,
                       bool favourites_only);

// The comes-before test of the list's stable sort: favourites first, then by
// the sort key (names lower-cased and compared byte by byte; thickness;
// price; coloured before grey, then hue angle, then brightness).
bool panel_list_order(PanelSort sort, const PanelMaterial& a, const PanelMaterial& b);

// The indices of the listed panels, in display order.
std::vector<std::size_t> listed_panel_indices(std::span<const PanelMaterial> panels, std::string_view search,
                                              std::uint8_t kind_filter, bool favourites_only, PanelSort sort);

// The usage figures of one panel material.
struct UsageCache {
    std::string material;
    std::size_t uses = 0;  // material-name fields of the project naming it
    double area_m2 = 0;    // built parts cut from it, excluded ones left out

    bool operator==(const UsageCache&) const = default;
};

// The fields of the project naming `material` byte for byte: every slot of
// the shared walk, the cabinets' shelf material, the backsplash and the
// offcut stock.
std::size_t panel_name_uses(const Project& project, const std::string& material);

// The figures of `material` over the project's fields and the parts built.
UsageCache compute_usage(const Project& project, std::span<const CabinetBuild> builds, const std::string& material);

// The area of a part: its outline's when it has one, else length × width (mm²).
double part_area_mm2(double length, double width, const std::optional<std::vector<std::pair<double, double>>>& outline);

// `base` when no panel bears it, else "base (2)", "base (3)"… the first free one.
std::string unique_panel_name(std::span<const PanelMaterial> panels, std::string_view base);

// Appends a panel named after the translation of "Nouveau panneau" made
// unique, with the library defaults; gives its name.
std::string add_new_panel(MaterialLibrary& library);
// Appends a copy of the named panel under a unique name; none when there is
// no panel of that name.
std::optional<std::string> duplicate_panel(MaterialLibrary& library, std::string_view name);

// Appends a band named "Chant n" (translated), n the number of bands plus
// one, raised until no band bears the name; 1 mm ABS, 0.5 a metre, light
// grey. Gives its name.
std::string add_new_edge_band(MaterialLibrary& library);

// Renames the library's edge band and every band name of the cabinets' edge
// styles and of the simple panels' sides that names it. Refused, with the
// message "« {} » existe déjà." filled and translated, when a band of the
// library (the renamed one included) already bears the new name exactly;
// nothing is changed then.
std::expected<void, std::string> rename_edge_band(Project& project, std::string_view old_name,
                                                  std::string_view new_name);

// How many band names of the cabinets' edge styles and of the simple panels'
// sides name the edge band.
std::size_t edge_band_uses(const Project& project, std::string_view name);

// The names of the first six panels, in library order and leaving out the
// excluded ones, whose colour lies under 8 ΔE from the band's colour.
std::vector<std::string> panels_matching_edge(std::span<const PanelMaterial> panels, const Rgb& band_colour);

// Deletes the named band when nothing of the project names it; whether it was.
bool delete_edge_band(Project& project, std::string_view name);

// Renames the library's panel and every place of the project naming it (the
// cabinets' material slots and interior, shelves, plinths, free panels, the
// backsplash material, the offcut stock and the library's market memories).
// Refused, with the message "« {} » existe déjà." filled and translated,
// when a panel of the library already bears the new name; nothing is changed
// then. A blank or identical name changes nothing.
std::expected<void, std::string> rename_panel_material(Project& project, std::string_view old_name,
                                                       std::string_view new_name);

// Renames every material-name field of the project from one name to another,
// the library's panel list left alone.
void rename_material_references(Project& project, std::string_view old_name, std::string_view new_name);

// Deletes the panel at `index` when another panel remains and nothing of the
// project names it; the message to show ("« {} » supprimé."), or none when
// nothing was deleted.
std::optional<std::string> delete_panel_material(Project& project, std::size_t index);

// Points every use of the panel at `index` to `replacement`, then deletes it;
// the message ("« {} » remplacé par « {} » partout."), or none when the
// replacement is empty, the panel itself or not in the library.
std::optional<std::string> replace_panel_material(Project& project, std::size_t index, std::string_view replacement);

// Adds to the library the catalogue band of its market nearest to the
// panel's colour at 1 mm, its price brought into the library's currency;
// the message "Chant « {} » ajouté.", or none when the catalogue has none.
std::optional<std::string> add_matching_edge(MaterialLibrary& library, const PanelMaterial& panel);

// The word of a panel kind in a proposed name ("Mélaminé", "MDF laqué"…), translated.
std::string chart_kind_word(PanelKind kind);

// "<kind word> <nearest chart colour name> <thickness>mm".
std::string default_panel_name(PanelKind kind, const Rgb& tint, double thickness);

// The price per m² a panel made from a colour would take: the nearest
// catalogue panel's, in the library's currency; none without one.
std::optional<double> estimated_panel_price(const MaterialLibrary& library, PanelKind kind, const Rgb& tint,
                                            double thickness);

// Appends a panel of the tint, kind and thickness under a unique form of the
// trimmed name, taking sheet, gloss, density, finish, price (and grain for
// decors with a grain) from the market's nearest catalogue panel, and adds
// the nearest catalogue band when the library has none within 8 ΔE of the
// tint; the new panel's name, or none for a blank name.
std::optional<std::string> create_panel_from_colour(MaterialLibrary& library, std::string_view name, PanelKind kind,
                                                    const Rgb& tint, double thickness);

// A price typed for the whole raw sheet: the price per m² becomes it over
// the sheet's area, to the cent, and the price counts as typed. Dropped
// (false) when the area is 0.
bool apply_sheet_price(PanelMaterial& panel, double sheet_price);

// Reads the picture file and makes it the panel's texture, the panel taking
// the picture's mean colour; the message to show: "Texture « {} » appliquée."
// or, as a failure, why the file was refused (the panel then untouched).
NoticeText apply_texture_file(PanelMaterial& panel, const std::filesystem::path& path);

// The colour distance (CIE 1976) between two colours.
float colour_distance(const Rgb& a, const Rgb& b);

// Where an application acts: one cabinet (by id) or every cabinet.
struct ApplyScope {
    bool all = false;
    std::uint32_t cabinet_id = 0;

    bool operator==(const ApplyScope&) const = default;
};

struct MaterialApplyRequest {
    ApplyScope scope;
    MaterialRole role = MaterialRole::Fronts;
};

struct EdgeApplyRequest {
    ApplyScope scope;
    EdgeBandTarget target = EdgeBandTarget::CarcassFront;
};

// Carries out the Apply tab's requests, the material first; notices go to
// the session. Gives the result line, or none when no request was made.
std::optional<std::string> execute_apply_requests(Session& session, const std::optional<MaterialApplyRequest>& material,
                                                  std::string_view material_name,
                                                  const std::optional<EdgeApplyRequest>& edge,
                                                  std::string_view edge_name);

// Installs the set's six picked materials in the library (those of a name it
// lacks), then, with a scope, puts them on the cabinets (carcass, drawer
// interiors, fronts, backs, plinths, then the two edge bands); the result
// line, or none when the market's catalogue gives no materials.
std::optional<std::string> apply_ambiance(Project& project, const Ambiance& ambiance, const std::optional<ApplyScope>& scope);

// An import waiting for the user's choices: a library file read, or the
// panels or edge bands of a CSV table.
struct ImportPreview {
    LibraryFile file;
    std::string file_name;
    double rate = 1.0;  // project units for one file unit, used while the currencies differ
    bool replace = false;
    bool hardware = true;
    bool machining = false;
};

// The rate a file's prices take by default: rate(project) / rate(file).
double default_import_rate(Currency project, Currency file);

// The last component of a path, as text; empty when it has none.
std::string file_display_name(const std::filesystem::path& path);

// What the merge of the preview into a library would count (the library is
// copied) or does (`merge_import_preview`).
struct ImportCounts {
    std::uint64_t panels_added = 0, panels_replaced = 0, panels_ignored = 0;
    std::uint64_t edges_added = 0, edges_replaced = 0, edges_ignored = 0;
    std::uint64_t hardware_added = 0;
    double rate = 1.0;
};
ImportCounts preview_import_counts(const MaterialLibrary& library, const ImportPreview& preview);
ImportCounts merge_import_preview(MaterialLibrary& library, const ImportPreview& preview);

// The preview of a library file, opened with the default choices for the
// project's currency, and the line of the values corrected on reading (when
// any); or the message why the file is refused.
struct OpenedImport {
    ImportPreview preview;
    std::optional<std::string> corrections;
};
std::expected<OpenedImport, std::string> open_library_for_import(Currency project_currency,
                                                                 const std::filesystem::path& path);

// A CSV file's text: its bytes when they are UTF-8, else read as
// Windows-1252 (the spreadsheets' 8-bit export, with "€" and "œ"); or the
// message "Lecture impossible : {}", or the refusal of a UTF-16 file.
std::expected<std::string, std::string> read_csv_text(const std::filesystem::path& path);
std::expected<std::string, std::string> decode_csv_bytes(std::string_view bytes);

// "{} ligne(s) ignorée(s) :" and the first four messages joined with " · ";
// empty without messages.
std::string skipped_lines_message(std::span<const std::string> messages);

// The preview of panels or edge bands read from a CSV table in the
// project's currency and market.
ImportPreview csv_import_preview(const MaterialLibrary& library, std::string file_name,
                                 std::vector<PanelMaterial> panels, std::vector<EdgeMaterial> edges);

// The exports, each written through a temporary file renamed over the
// target; the message to show (success or "Écriture impossible : {}").
std::string export_library(const MaterialLibrary& library, std::string_view name, bool with_hardware,
                           const std::filesystem::path& path);
std::string export_panels_csv(const MaterialLibrary& library, const std::filesystem::path& path);
std::string export_edge_bands_csv(const MaterialLibrary& library, const std::filesystem::path& path);

}  // namespace vq
