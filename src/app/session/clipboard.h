#pragma once
// Copying, cutting and pasting cabinets, within a project or from one project
// to another, and the commands of the Édition menu that run them.
//
// The copied cabinets travel as the clipboard payload, with the sheet
// materials and edge bands they name, as compact JSON text: on the system
// clipboard, so that another window can paste them, and in the program's own
// clipboard, which a paste falls back on when the system clipboard holds
// something else.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/session/session.h"
#include "model/presse_papiers.h"

namespace vq {

// The editing commands of the Édition menu, its keys and the clipboard events.
enum class EditCommand : std::uint8_t { Undo, Redo, Cut, Copy, Paste, Duplicate, Delete, SelectAll, Deselect };

// The payload of the cabinets of those ids, in that order (ids the project
// lacks are passed over), with the library's sheet materials and edge bands
// that they name, in library order; the current format and version.
PressePapiers cabinets_payload(const Project& project, std::span<const std::uint32_t> ids);

// Copy, or cut, of the selected cabinets: the payload's text on the system
// clipboard and in `cabinet_clipboard`; "{} meuble copié." / "{} meubles
// copiés.", or for a cut the cabinets removed as the step "couper {}
// meuble(s)" and "{} meuble(s) coupé(s).". Nothing without a selected cabinet.
// Whether anything was copied.
bool copy_selected_cabinets(Session& session, bool cut);

// Pastes the cabinets of `text` (without one, of the system clipboard's
// text) when it is the program's payload (by its format, the current one or
// the former name's; its version is not looked at), else those of
// `cabinet_clipboard`; with neither, "Le presse-papiers ne contient pas de
// meuble copié depuis Corvalinde.".
//
// The pasted cabinets get new ids, from the next cabinet id on, and keep
// their positions relative to each other: the group stays where it was
// copied unless it would overlap a cabinet of the project. Then, in a room,
// each cabinet is placed as a duplicated one is, beside the cabinet it was
// copied from when that one is in the project, else along the walls; when one
// finds no place, nothing is pasted and the placement's message is the
// status. On the free floor the group moves along X to start 20 mm beyond the
// rightmost cabinet. A name that a cabinet
// of the project bears already is marked as a copy. The payload's sheet
// materials and edge bands the library lacks are added to it; one whose name
// the library holds with the same values is the library's; one whose name
// the library holds with other values is never merged into it: it is added
// under "<name> (2)" (or the first such number free), the pasted cabinets
// refer to it under that name, and a notice lists the renamed ones.
//
// One undo step "coller {} meuble(s)", the pasted cabinets selected, "{}
// meuble(s) collé(s).". Whether anything was pasted.
bool paste_cabinets(Session& session, std::optional<std::string_view> text = std::nullopt);

// Runs an editing command on the open project: undo and redo; cut and copy;
// paste from the system clipboard, else the program's own; duplicate and
// delete (the selected cabinets together when two or more are selected:
// "dupliquer {} meubles" / "{} meubles dupliqués.", "supprimer {} meubles" /
// "{} meubles supprimés.", else the selected item alone, an appliance or
// decor object selected alone included); select every
// cabinet (without one, the selection stays as it is); clear the selection,
// the selected appliance and decor object with it.
void edit_clipboard_command(Session& session, EditCommand command);

}  // namespace vq
