#include "app/session/clipboard.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/session/scene_item_commands.h"
#include "costing/money.h"
#include "examples/standard_cabinets.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "i18n/correction_texts.h"
#include "i18n/parameter_kind.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "materials/material_refs.h"
#include "model/item_ids.h"
#include "model/presse_papiers_json.h"
#include "project/numeric_ranges.h"
#include "project/validation.h"
#include "room/plan_quad.h"

namespace vq {

namespace clipboard_detail {


std::string counted(std::string_view singular, std::string_view plural, std::size_t count) {
    return plural_text(current_language(), singular, plural, count, {});
}

// The edge-band fields of a cabinet.
template <class F>
void for_each_edge_ref(Cabinet& cabinet, F&& f) {
    for (std::optional<std::string>* band :
         {&cabinet.edges.body_front, &cabinet.edges.faces, &cabinet.edges.inner, &cabinet.edges.hidden}) {
        if (*band) f(**band);
    }
}

// Every sheet-material name of a cabinet, its shelves' own one included.
template <class F>
void for_each_panel_ref(Cabinet& cabinet, F&& f) {
    visit_cabinet_material_refs(cabinet, [&](std::string& name) { f(name); });
    if (cabinet.materials.shelves) f(*cabinet.materials.shelves);
}

bool is_payload(const PressePapiers& payload) {
    return payload.format == presse_papiers_format || payload.format == former_presse_papiers_format;
}

// Whether a saved project would keep every value of the payload's cabinets.
// No copy writes a cabinet a kilometre wide or with billions of shelves, and
// what is built on the cabinets (the finishing parts along a run, say) counts
// on the ranges that every opening and every command bring values back into.
bool keeps_its_values(const PressePapiers& payload) {
    Project probe;
    probe.cabinets = payload.cabinets;
    // The materials that travel with them join the library as they are, and
    // the parts are cut from them: held to the same ranges.
    probe.library.panels = payload.panneaux;
    probe.library.edges = payload.chants;
    return corrections_on_opening(probe).empty();
}

// The payload a text holds: read, and of one of the two formats; none for
// any other text.
std::optional<PressePapiers> payload_of(std::string_view text) {
    auto payload = read_presse_papiers(text);
    if (!payload || !is_payload(*payload)) return std::nullopt;
    return std::move(*payload);
}

// Whether the paste can use the payload: cabinets whose values a saved
// project keeps.
bool usable(const PressePapiers& payload) { return !payload.cabinets.empty() && keeps_its_values(payload); }

// The pasted cabinets' materials that neither they nor the library bring,
// put right now as the next opening would put them: left as they are, they
// would be priced at nothing until then. The corrections made; none in a
// library without sheet materials, which the paste then refuses whole.
std::vector<Correction> correct_pasted_materials(Project& project, const std::vector<std::uint32_t>& ids) {
    Project pasted;
    bool unknown = false;
    for (const Cabinet& cabinet : project.cabinets) {
        if (std::ranges::find(ids, cabinet.id) == ids.end()) continue;
        pasted.cabinets.push_back(cabinet);
        for_each_panel_ref(pasted.cabinets.back(), [&](const std::string& name) {
            unknown = unknown || (!name.empty() && !find_panel_material(project.library.panels, name));
        });
        for_each_edge_ref(pasted.cabinets.back(), [&](const std::string& name) {
            unknown = unknown || (!name.empty() && !find_edge_material(project.library.edges, name));
        });
    }
    if (!unknown) return {};
    pasted.library = project.library;
    const auto corrections = validate_project(pasted);
    if (!corrections || corrections->empty()) return {};
    for (Cabinet& corrected : pasted.cabinets) {
        const auto kept = std::ranges::find(project.cabinets, corrected.id, &Cabinet::id);
        if (kept != project.cabinets.end()) *kept = std::move(corrected);
    }
    return *corrections;
}

// "<name> (n)" for the first n from 2 that `taken` does not hold, among
// the names of a list of `count`: n = count + 2 at the latest.
template <class Taken>
std::string free_name(const std::string& name, std::size_t count, Taken&& taken) {
    const auto numbered = [&](std::uint64_t n) { return name + " (" + std::to_string(n) + ")"; };
    const std::uint64_t last = count + 2;
    return numbered(first_free_number(last, [&](std::uint64_t n) { return taken(numbered(n)); }).value_or(last));
}

// Adds the payload's materials of one kind to the library by the paste's
// rule; the names given to the ones renamed, by their name in the payload.
template <class Material>
std::map<std::string, std::string> merge_materials(std::vector<Material>& library, std::vector<Material> pasted,
                                                   std::vector<std::string>& renamed) {
    std::map<std::string, std::string> names;
    const auto find = [&](std::string_view name) {
        return std::find_if(library.begin(), library.end(), [&](const Material& m) { return m.name == name; });
    };
    for (Material& material : pasted) {
        const auto same_name = find(material.name);
        if (same_name == library.end()) {
            library.push_back(std::move(material));
            continue;
        }
        if (*same_name == material) continue;
        // A material equal to this one may have been renamed by an earlier paste.
        bool known = false;
        for (std::uint64_t n = 2; !known; ++n) {
            const auto renamed_before = find(material.name + " (" + std::to_string(n) + ")");
            if (renamed_before == library.end()) break;
            Material as_renamed = material;
            as_renamed.name = renamed_before->name;
            if (*renamed_before == as_renamed) {
                names[material.name] = renamed_before->name;
                known = true;
            }
        }
        if (known) continue;
        std::string name = free_name(material.name, library.size(), [&](const std::string& n) { return find(n) != library.end(); });
        renamed.push_back(material.name + " → " + name);
        names[material.name] = name;
        material.name = std::move(name);
        library.push_back(std::move(material));
    }
    return names;
}

auto plan_box(const Cabinet& cabinet) {
    const Placement& p = cabinet.placement;
    return quad_bounds(footprint_quad(p.position.x, p.position.z, cabinet.width, cabinet.depth, p.rotation_y_deg));
}

bool overlaps(const Cabinet& a, const Cabinet& b) {
    const auto pa = plan_box(a), pb = plan_box(b);
    const double ya = a.placement.position.y, yb = b.placement.position.y;
    return pa.min_x < pb.max_x && pb.min_x < pa.max_x && pa.min_z < pb.max_z && pb.min_z < pa.max_z &&
           ya < yb + b.height && yb < ya + a.height;
}

// Appends the cabinets as one group: new ids from the next cabinet id, names
// marked as copies where the project has them already, positions kept
// relative to each other unless the group would overlap a cabinet. Then, in a
// room, each one is placed as a duplicated cabinet is, beside the cabinet it
// was copied from or along the walls, the group's cabinets placed before it
// in the way: moved along X it could stand through a wall or outside the room.
// On the free floor the group moves beyond the rightmost cabinet. Selects the
// group; the ids given, or nothing when a cabinet finds no place (its message
// as the status, the project unchanged).
std::optional<std::vector<std::uint32_t>> add_cabinet_group(Session& session, std::vector<Cabinet> cabinets) {
    Project& project = session.project;
    const bool in_the_way = std::any_of(cabinets.begin(), cabinets.end(), [&](const Cabinet& added) {
        return std::any_of(project.cabinets.begin(), project.cabinets.end(),
                           [&](const Cabinet& c) { return overlaps(added, c); });
    });
    if (in_the_way && project.room) {
        const std::size_t before = project.cabinets.size();
        const std::vector<std::uint32_t> new_ids = next_cabinet_ids(project, cabinets.size());
        for (std::size_t i = 0; i < cabinets.size(); ++i) {
            Cabinet& cabinet = cabinets[i];
            const std::uint32_t source = cabinet.id;
            cabinet.id = new_ids[i];
            const PlacementOutcome placed = place_copy(project, cabinet, source);
            if (placed.kind == PlacementOutcome::Kind::Failed) {
                project.cabinets.resize(before);
                set_status(session, placed.message, NoticeKind::failure);
                return std::nullopt;
            }
            // In the way of the next ones, numbered and named below.
            project.cabinets.push_back(cabinet);
        }
        project.cabinets.resize(before);
    } else if (in_the_way) {
        double right = 0, left = 0;
        bool first = true;
        for (const Cabinet& c : project.cabinets) right = std::max(right, plan_box(c).max_x);
        for (const Cabinet& c : cabinets) {
            left = first ? plan_box(c).min_x : std::min(left, plan_box(c).min_x);
            first = false;
        }
        // Beyond the positions a project file keeps, the copies would be
        // moved back onto one another when the saved file opens: none is added.
        const UnitRange range = unit_label(ParameterKind::Position);
        for (const Cabinet& c : cabinets) {
            const double x = c.placement.position.x + right + 20 - left;
            if (!(x <= range.max)) {
                set_status(session, fill_placeholders(translated("{} : placement impossible."), {c.name}),
                           NoticeKind::failure);
                return std::nullopt;
            }
        }
        for (Cabinet& c : cabinets) c.placement.position.x += right + 20 - left;
    }
    const std::vector<std::uint32_t> ids = next_cabinet_ids(project, cabinets.size());
    // Names are compared with the cabinets the project had before the
    // group: two of the group alike are not copies of one another.
    const std::size_t before = project.cabinets.size();
    for (std::size_t i = 0; i < cabinets.size(); ++i) {
        Cabinet& cabinet = cabinets[i];
        cabinet.id = ids[i];
        const auto present = project.cabinets.begin() + static_cast<std::ptrdiff_t>(before);
        const bool name_taken =
            std::any_of(project.cabinets.begin(), present, [&](const Cabinet& c) { return c.name == cabinet.name; });
        if (name_taken) cabinet.name = copy_name(cabinet.name);
        project.cabinets.push_back(std::move(cabinet));
    }
    session.selection = ids.front();
    session.multi_selection = ids;
    session.selected_zone.reset();
    session.selected_parts.clear();
    return ids;
}

// Records the command's change as a step of its own under its label.
// Whether a step was recorded.
bool record_step(Session& session, std::string label) {
    session.history.break_merge();
    session.history.pending_label = std::move(label);
    const bool recorded = commit_edit(session);
    session.history.pending_label.reset();
    session.history.break_merge();
    return recorded;
}

std::vector<Cabinet> cabinets_of(const Project& project, std::span<const std::uint32_t> ids) {
    std::vector<Cabinet> found;
    for (std::uint32_t id : ids) {
        const auto cabinet = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                          [&](const Cabinet& c) { return c.id == id; });
        if (cabinet != project.cabinets.end()) found.push_back(*cabinet);
    }
    return found;
}

void remove_cabinets(Project& project, std::span<const std::uint32_t> ids) {
    std::erase_if(project.cabinets,
                  [&](const Cabinet& c) { return std::find(ids.begin(), ids.end(), c.id) != ids.end(); });
}

void duplicate_cabinets(Session& session, std::span<const std::uint32_t> ids) {
    std::vector<Cabinet> copies = cabinets_of(session.project, ids);
    for (Cabinet& copy : copies) copy.name = copy_name(copy.name);
    const auto added = add_cabinet_group(session, std::move(copies));
    if (!added) return;
    const std::size_t count = added->size();
    record_step(session, fill_placeholders(translated("dupliquer {} meubles"), {std::to_string(count)}));
    session.status_line = fill_placeholders(translated("{} meubles dupliqués."), {std::to_string(count)});
}

void delete_cabinets(Session& session, std::span<const std::uint32_t> ids) {
    const std::size_t count = cabinets_of(session.project, ids).size();
    remove_cabinets(session.project, ids);
    clear_selection(session);
    record_step(session, fill_placeholders(translated("supprimer {} meubles"), {std::to_string(count)}));
    session.status_line = fill_placeholders(translated("{} meubles supprimés."), {std::to_string(count)});
}

}  // namespace clipboard_detail

PressePapiers cabinets_payload(const Project& project, std::span<const std::uint32_t> ids) {
    using namespace clipboard_detail;
    PressePapiers payload;
    payload.format = presse_papiers_format;
    payload.version = presse_papiers_version;
    payload.cabinets = cabinets_of(project, ids);
    std::vector<std::string> panels, bands;
    for (Cabinet& cabinet : payload.cabinets) {
        for_each_panel_ref(cabinet, [&](const std::string& name) { panels.push_back(name); });
        for_each_edge_ref(cabinet, [&](const std::string& name) { bands.push_back(name); });
    }
    const auto named = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const PanelMaterial& panel : project.library.panels) {
        if (named(panels, panel.name)) payload.panneaux.push_back(panel);
    }
    for (const EdgeMaterial& band : project.library.edges) {
        if (named(bands, band.name)) payload.chants.push_back(band);
    }
    return payload;
}

bool copy_selected_cabinets(Session& session, bool cut) {
    using namespace clipboard_detail;
    const std::vector<std::uint32_t> ids = selected_cabinet_ids(session);
    if (ids.empty()) return false;
    const std::string text = presse_papiers_text(cabinets_payload(session.project, ids));
    if (session.system_clipboard.set) session.system_clipboard.set(text);
    session.cabinet_clipboard = text;
    const std::size_t count = ids.size();
    if (!cut) {
        session.status_line = counted("{} meuble copié.", "{} meubles copiés.", count);
        return true;
    }
    remove_cabinets(session.project, ids);
    clear_selection(session);
    record_step(session, counted("couper {} meuble", "couper {} meubles", count));
    session.status_line = counted("{} meuble coupé.", "{} meubles coupés.", count);
    return true;
}

bool paste_cabinets(Session& session, std::optional<std::string_view> text) {
    using namespace clipboard_detail;
    // Without a text of its own, the paste reads the system clipboard first,
    // where another window or an assistant may have put cabinets.
    std::optional<std::string> system_text;
    if (!text && session.system_clipboard.get) {
        system_text = session.system_clipboard.get();
        if (system_text) text = *system_text;
    }
    // A payload on the system clipboard is the one pasted, or refused: the
    // program's own copy, older, is pasted only when that text holds none.
    std::optional<PressePapiers> payload;
    if (text && (text->find(presse_papiers_format) != std::string_view::npos ||
                 text->find(former_presse_papiers_format) != std::string_view::npos)) {
        payload = payload_of(*text);
    }
    if (!payload && session.cabinet_clipboard) payload = payload_of(*session.cabinet_clipboard);
    if (payload && !usable(*payload)) payload.reset();
    if (!payload) {
        announce(session, translated("Le presse-papiers ne contient pas de meuble copié depuis Corvalinde."),
                 NoticeKind::failure);
        return false;
    }

    MaterialLibrary& library = session.project.library;
    // Taken back when the cabinets find no place.
    std::vector<PanelMaterial> former_panels = library.panels;
    std::vector<EdgeMaterial> former_edges = library.edges;
    std::vector<std::string> renamed;
    const std::map<std::string, std::string> panel_names =
        merge_materials(library.panels, std::move(payload->panneaux), renamed);
    const std::map<std::string, std::string> band_names =
        merge_materials(library.edges, std::move(payload->chants), renamed);
    const auto rename = [](const std::map<std::string, std::string>& names, std::string& name) {
        if (const auto found = names.find(name); found != names.end()) name = found->second;
    };
    for (Cabinet& cabinet : payload->cabinets) {
        for_each_panel_ref(cabinet, [&](std::string& name) { rename(panel_names, name); });
        for_each_edge_ref(cabinet, [&](std::string& name) { rename(band_names, name); });
    }
    const auto added = add_cabinet_group(session, std::move(payload->cabinets));
    if (!added) {
        library.panels = std::move(former_panels);
        library.edges = std::move(former_edges);
        return false;
    }
    if (!renamed.empty()) {
        std::string list;
        for (const std::string& r : renamed) list += (list.empty() ? "" : ", ") + r;
        notify(
            session,
            fill_placeholders(translated("Matériaux collés sous un autre nom, car la bibliothèque en a un du même nom "
                                         "avec d'autres valeurs : {}"),
                              {std::string_view(list)}),
            NoticeKind::warning);
    }

    const std::size_t count = added->size();
    // The materials the catalogue holds come in first, as any edit brings them.
    add_referenced_materials(session);
    if (const std::vector<Correction> corrections = correct_pasted_materials(session.project, *added);
        !corrections.empty()) {
        notify(session, corrections_list(corrections), NoticeKind::warning);
    }
    const bool recorded = record_step(session, counted("coller {} meuble", "coller {} meubles", count));
    // Cabinets naming sheet materials that neither they nor the catalogue
    // bring, in a library without any: the file saved now would not open
    // again, so the paste is taken back whole.
    Project trial = clone_project(session.project);
    if (const auto valid = validate_project(trial); !valid) {
        if (recorded) take_back_edit(session);
        clear_selection(session);
        set_status(session, error_message_text(valid.error()), NoticeKind::failure);
        return false;
    }
    session.status_line = counted("{} meuble collé.", "{} meubles collés.", count);
    return true;
}

void edit_clipboard_command(Session& session, EditCommand command) {
    using namespace clipboard_detail;
    switch (command) {
        case EditCommand::Undo:
            request_undo(session);
            return;
        case EditCommand::Redo:
            request_redo(session);
            return;
        case EditCommand::Cut: copy_selected_cabinets(session, true); return;
        case EditCommand::Copy: copy_selected_cabinets(session, false); return;
        case EditCommand::Paste: paste_cabinets(session); return;
        case EditCommand::Duplicate:
        case EditCommand::Delete: {
            const std::vector<std::uint32_t> ids = selected_cabinet_ids(session);
            const bool duplicate = command == EditCommand::Duplicate;
            if (const std::optional<ItemRef> object = selected_object(session)) {
                duplicate ? duplicate_item(session, object->kind, object->id)
                          : delete_item(session, object->kind, object->id);
            } else if (ids.size() < 2) {
                duplicate ? duplicate_selected(session) : delete_selected(session);
            } else {
                duplicate ? duplicate_cabinets(session, ids) : delete_cabinets(session, ids);
            }
            return;
        }
        case EditCommand::SelectAll: {
            // Without a cabinet there is nothing to select: what is selected stays.
            if (session.project.cabinets.empty()) return;
            clear_selection(session);
            for (const Cabinet& cabinet : session.project.cabinets) session.multi_selection.push_back(cabinet.id);
            if (!session.multi_selection.empty()) session.selection = session.multi_selection.front();
            return;
        }
        case EditCommand::Deselect:
            clear_selection(session);
            session.selected_appliance.reset();
            session.selected_decor.reset();
            return;
    }
}

}  // namespace vq
