#pragma once
// The project document: everything a `.quorde` file holds, in the order of
// the file, and the two lists that the opening of a file leaves for the user.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "i18n/correction.h"
#include "model/appliance.h"
#include "model/cabinet.h"
#include "model/decor.h"
#include "model/free_panel.h"
#include "model/material_library.h"
#include "model/nesting_settings.h"
#include "model/plinth.h"
#include "model/project_info.h"
#include "model/project_settings.h"
#include "model/room.h"
#include "model/suivi.h"

namespace vq {

struct Project {
    std::uint32_t format_version = 7;  // the format this version writes; every opened project leaves with it
    std::string name;
    std::vector<Cabinet> cabinets;
    MaterialLibrary library;
    ProjectInfo info;
    std::vector<Plinth> plinths;
    std::vector<SimplePanel> panels;  // free panels, worktop pieces and finishing parts
    std::optional<Room> room;
    NestingSettings nesting;
    std::vector<Appliance> appliances;
    std::vector<DecorModel> decor_models;
    std::vector<DecorObject> decor;
    ReglagesPlan plan_travail;
    PoseRangee pose;
    ReglagesPlacement placement;
    ReglagesFinitions finitions;
    Suivi suivi;

    // Never written to the file; empty unless the project was just opened.
    // They belong to the value: copies (undo snapshots) keep them.
    std::vector<std::string> open_notices;     // translated sentences, in the order they arose
    std::vector<Correction> open_corrections;  // range check, then validation, then migrations

    bool operator==(const Project&) const = default;
};

// A copy of the whole project (an undo snapshot, the copy kept at the last
// save, a trial copy): it owns all it holds but the texture images and decor
// meshes, which are never changed in place and which it shares with its
// source.
inline Project clone_project(const Project& project) { return project; }

// Whether two projects are the same, member by member and exactly (0 equals
// -0): the test of every frame for unsaved changes and of every undo step.
// A project is equal to itself, and shared images and meshes are equal
// without their bytes being read; it allocates nothing.
bool eq_project(const Project& a, const Project& b);

}  // namespace vq
