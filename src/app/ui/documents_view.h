#pragma once
// The "Documents" view of the central area: what the project costs, the
// documents the workshop needs and, at the professional level, those for the
// customer, then the sections of separate documents, presentation files and
// lists for other software, the message of the last export and its path.

#include <cstddef>
#include <span>
#include <string_view>

#include "app/state/documents_views.h"

namespace vq {

struct App;

// One document row: the title and description on the left, "Créer le PDF…"
// on the right with, when `choices` is given and visible, a choice box of
// three entries before it. Whether the button was clicked this frame.
struct DocumentChoiceBox {
    const char* id;
    const std::string_view* entries;  // three French texts
    std::size_t* index;
    bool visible = true;
};
bool document_row(std::string_view title, std::string_view description, const DocumentChoiceBox* choices);
// The width of a document row's title and description, in a row `available` wide.
float document_row_left_width(float available, const DocumentChoiceBox* choices);
// A document row in a framed group as tall as its wrapped title and
// description; whether its button was clicked.
bool document_group(std::string_view id, std::string_view title, std::string_view description,
                    const DocumentChoiceBox* choices);

// The cost summary's grid: each label, wrapped within its column, then its
// amount in the currency.
void cost_summary_grid(std::span<const CostSummaryRow> rows, Currency currency);

void documents_view(App& app);

}  // namespace vq
