#pragma once
// Display labels of the domain enumerations, in the current language, and the
// keywords that read some of them back. Each label is a French source text
// translated at the moment it is asked for.

#include <optional>
#include <string_view>

#include "model/appliance.h"
#include "model/cabinet_template.h"
#include "model/enums_market.h"
#include "model/free_panel.h"
#include "model/materials.h"
#include "model/part_family.h"
#include "model/room.h"

namespace vq {

std::string_view appliance_kind_label(ApplianceKind kind);
std::string_view wall_finish_label(WallMaterial material);
std::string_view part_family_label(PartFamily family);
std::string_view finishing_kind_label(SorteFinition sorte);
std::string_view panel_kind_label(PanelKind kind);
std::string_view template_label(CabinetTemplate cabinet_template);
std::string_view panel_finish_label(Finish finish);
// A frame with an arched top rail has its own label.
std::string_view panel_structure_label(const PanelStructure& structure);

// Keywords, read after trimming white space and ignoring letter case:
// "fr", "us" for the market; "melamine", "particleboard", "mdf"… for the panel
// kinds; "matt", "satin", "gloss", "textured", "brushed" for the finishes.
// Anything else, the empty text included, gives none.
std::optional<MarketRegion> parse_region_code(std::string_view text);
std::optional<PanelKind> parse_panel_kind(std::string_view text);
std::optional<Finish> parse_finish(std::string_view text);
// The keyword that reads back as the value ("particleboard", "matt"…).
std::string_view panel_kind_keyword(PanelKind kind);
std::string_view finish_keyword(Finish finish);

}  // namespace vq
