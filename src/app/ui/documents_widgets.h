#pragma once
// What the documents window's views keep between frames and the few text
// styles they share: weak and strong labels, the warning line, the label
// with a hover text.

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/ui_text.h"
#include "app/state/documents_views.h"
#include "app/state/export_commands.h"
#include "costing/offer.h"
#include "costing/quote_costing.h"

namespace vq {

// The state of the documents window's views, outside the undo history and
// never saved. Caches keep the project revision (`edit_counter`) and the
// project (`projects_opened`) they were made for.
struct DocumentsUiState {
    // Documents view.
    std::size_t label_code_index = 0;    // "Simples", "Codes-barres", "Codes QR"
    std::size_t quote_detail_index = 0;  // "Détaillé", "Simplifié", "Minimaliste"
    std::optional<QuoteCosting> costing;
    std::uint64_t costing_revision = 0;
    std::uint64_t costing_projects_opened = 0;
    // The cost summary's height when last shown whole, for its project.
    float cost_area_height = 0;
    std::uint64_t cost_area_projects_opened = 0;
    std::optional<Offer> quote_offer;  // the signable quote's totals
    std::uint64_t quote_offer_revision = 0;
    std::uint64_t quote_offer_projects_opened = 0;

    // Cut-list view: its settings and the rows made for them.
    std::array<float, 10> column_widths = cut_list_default_widths;
    CutListSort sort;
    std::optional<std::string> material_filter;
    std::optional<CutListView> cut_list;
    std::uint64_t cut_list_revision = 0;
    std::uint64_t cut_list_projects_opened = 0;
    std::optional<std::string> cut_list_filter_built;  // the filter and sort the rows were made for
    CutListSort cut_list_sort_built;

    // Part sheet view.
    float sheet_zoom = 1;
    ImVec2 sheet_pan{0, 0};
    SheetEntriesCache sheet_entries;

    // Cutting-plans view: the width the user gave its side column (0 until
    // the first drag of its handle).
    float plan_panel_width = 0;

    // Print window and notices.
    ProductionDocument print_choice = ProductionDocument::WorkshopFile;
    std::string seen_export_message;
};

DocumentsUiState& documents_ui_state();



}  // namespace vq
