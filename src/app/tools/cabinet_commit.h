#pragma once
// How an assistant's cabinet enters the project, and the objects by which the
// cabinet tools describe a cabinet in their replies.
//
// A tool that creates a cabinet or replaces one whole hands it to
// `commit_assistant_cabinet_edit`: the names the library lacks are exchanged
// for the library's nearest stand-ins (unless the call named them), the
// cabinet is refused when a material or drawer system is still unknown or
// when it cannot be built, and otherwise it is stored as one undo step of its
// own, selected, with "Meuble modifié par l'assistant IA." on the status line
// (or the extension whose script made the change named there).

#include <cstdint>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "materials/name_resolution.h"
#include "model/cabinet.h"

namespace vq {
struct Session;
}

namespace vq::mcp {

struct CabinetCommit {
    std::uint32_t id = 0;
    std::vector<MaterialRename> replacements;  // in the order each default name was first replaced
};

// `is_new`: appended; else it replaces the project's cabinet of the same id
// (same place in the list). On a refusal (a French text, the role label in
// the current language) nothing of the session has changed.
std::expected<CabinetCommit, std::string> commit_assistant_cabinet_edit(Session& session, Cabinet cabinet,
                                                                         bool is_new,
                                                                         std::span<const std::string> requested_names);

// After an item was removed from the project: the removal recorded as an
// undo step of its own, nothing left selected.
void commit_removal(Session& session);

// The cabinet report: id, name, sizes, carcass depth, position and rotation;
// with its construction result also the count of cut pieces and the texts of
// its construction errors and warnings. An unknown id gives {"id": id}.
nlohmann::json cabinet_report_json(const Session& session, std::uint32_t id);

// {"back", "body", "faces": the cabinet's main materials, "replaced": [{"default",
// "used"}…]}; null when no cabinet has that id.
nlohmann::json default_materials_reply(std::span<const Cabinet> cabinets, std::uint32_t id,
                                       std::span<const MaterialRename> replacements);

}  // namespace vq::mcp
