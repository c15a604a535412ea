/*
 * Draws the documents page of the central area, from the user level and the cost summary down to
 * the export buttons and the last export message. documents_view runs the whole page once per
 * frame and passes clicks to the export commands. The costing and the offer are costly to make, so
 * both stay in the shared DocumentsUiState, stamped with the app's edit and project counters, and
 * are made again only when a stamp no longer matches. The cost area and the signable quote section
 * share one costing through keep_costing. The user level decides which rows and sections appear.
 */
#include "app/ui/documents_view.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/shell/document_exports.h"
#include "app/state/app.h"
#include "app/state/documents_views.h"
#include "app/state/export_commands.h"
#include "app/state/nesting_job.h"
#include "app/ui/chips.h"
#include "app/ui/documents_choices.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/export_windows.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/pricing_quote_rows.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "costing/compute_quote.h"
#include "costing/money.h"
#include "costing/offer.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "platform/clock.h"

namespace vq {

namespace documents_view_detail {

// The position counts: documents_view passes the chosen index unchanged to the label export, so
// reordering these texts changes which labels are printed.
constexpr std::string_view label_codes[3] = {"Simples", "Codes-barres", "Codes QR"};
// Ordered from most to least detail, while the export receives the opposite order: documents_view
// sends 2 minus the index.
constexpr std::string_view quote_details[3] = {"Détaillé", "Simplifié", "Minimaliste"};

// A collapsible section closed at first unless `open_at_first`.
bool section(std::string_view title, bool open_at_first) {
    // The stored state is keyed by the displayed title, so a title whose text changes starts again
    // from `open_at_first`.
    const std::string key = interface_text(title);
    // GetBoolRef writes the default only when the storage has no entry for this ID. The first
    // frame sets the state and later frames leave it alone, so `open_at_first` has no effect once
    // the section has been shown.
    ImGui::GetStateStorage()->GetBoolRef(ImGui::GetID(key.c_str()), open_at_first);
    return collapsible_header(title);
}

void level_chooser_row(App& app) {
    ImGui::TextUnformatted(ui_text("Je suis :").c_str());
    const Color32 green = rgb(0x34, 0xB4, 0x64);
    struct Chip {
        UserLevel level;
        std::string_view text;
        std::string_view hover;
    };
    const Chip chips[] = {
        {UserLevel::Amateur, "Amateur", "Je fabrique pour moi : liste d'achats, prix de revient, dossier d'atelier."},
        {UserLevel::Pro, "Professionnel", "Je vends mes meubles : en plus, devis, main-d'œuvre, marge et TVA."}};
    // SameLine comes before each chip, the first included, so all of them follow the "Je suis :"
    // label on one line.
    for (const Chip& chip : chips) {
        ImGui::SameLine();
        ImGui::PushID(static_cast<int>(chip.level));
        const ItemResponse response = colored_toggle(app.settings.niveau == chip.level, ui_text(chip.text), green);
        ImGui::PopID();
        hover_text(ui_text(chip.hover));
        // The level is written to the settings and saved at once. documents_view has already read
        // the level for this frame, so the rest of the page follows on the next one.
        if (response.clicked) {
            app.settings.niveau = chip.level;
            save_settings(app.settings);
        }
    }
}

// Whether a cache of the view was made for the open project as it is now.
bool made_for_now(const App& app, std::uint64_t revision, std::uint64_t projects_opened) {
    // Both counters have to match. A cache stamped with edit 12 of opening 3 is stale at edit 13
    // of opening 3, and also at edit 12 of opening 4, where the edit counter alone would accept
    // figures from another project.
    return revision == app.edit_counter && projects_opened == app.projects_opened;
}

// Stores a costing under the counters as they are now, so the caller must have computed it from
// the present state of the app; an older one passed here would be taken as up to date.
void keep_costing(App& app, QuoteCosting costing) {
    DocumentsUiState& state = documents_ui_state();
    state.costing = std::move(costing);
    state.costing_revision = app.edit_counter;
    state.costing_projects_opened = app.projects_opened;
}

// Shows the cost summary once the nesting result matches the present project, and until then a
// table of materials marked as being recalculated. The costing is computed only past the early
// return, so this function never starts one while the nesting is out of date.
void cost_area(App& app, bool professional) {
    DocumentsUiState& state = documents_ui_state();
    // Taken before the progress bar, so that the waiting frames and the finished summary are
    // measured from the same point.
    const float top = ImGui::GetCursorPosY();
    const double now = monotonic_seconds();
    const bool current = app.nesting_result && app.nesting_result_revision == app.edit_counter &&
                         app.nesting_projects_opened == app.projects_opened;
    if (!current) spawn_nesting_job(app, now);
    if (const auto progress = nesting_progress(app, now)) {
        ImGui::ProgressBar(progress->fraction, ImVec2(260, 0), progress->text.c_str());
    }
    if (!current) {
        if (ImGui::BeginTable("##cost_waiting", 2, ImGuiTableFlags_RowBg)) {
            for (const std::string& material : cost_waiting_materials(app.cut_list_rows)) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(translate_compound(material, current_language()).c_str());
                ImGui::TableNextColumn();
                weak_text(ui_text("recalcul…"));
            }
            ImGui::EndTable();
        }
        // The waiting rows keep the room of the summary they stand for: a
        // view scrolled to its foot would otherwise move up under the
        // pointer at each edit, the next click landing on another row.
        const float missing = top + state.cost_area_height - ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y;
        // Worked example: with top 100, a kept height of 200, the cursor at 160 and a spacing of
        // 4, 136 is missing; the filler ends at 296 and its spacing brings the cursor to 300,
        // where the summary ended. A height measured in another project is not used, and nothing
        // is added when the waiting rows are already taller.
        if (state.cost_area_projects_opened == app.projects_opened && missing > 0) ImGui::Dummy(ImVec2(0, missing));
        return;
    }
    // The costing may already have been made by signable_quote_section in an earlier frame, in
    // which case it is reused here.
    if (!state.costing || !made_for_now(app, state.costing_revision, state.costing_projects_opened)) {
        keep_costing(app, compute_quote(app.project, app.builds, app.cut_list_rows));
    }
    const Currency currency = app.project.library.pricing.currency;
    // The rows are rebuilt from the kept costing on every frame, so switching the level changes
    // the summary without computing the quote again.
    cost_summary_grid(cost_summary_rows(*state.costing, currency, professional), currency);
    state.cost_area_height = ImGui::GetCursorPosY() - top;
    state.cost_area_projects_opened = app.projects_opened;
}

void client_project_section(App& app) {
    ProjectInfo& info = app.project.info;
    struct Field {
        std::string_view label;
        std::string* text;
        std::string_view hover;
    };
    // Each row points at a string of the project itself, so the text fields edit it in place and
    // there is no separate step to apply the values.
    const Field fields[] = {
        {"Client", &info.client_name, {}},
        {"Adresse de facturation", &info.client_address, {}},
        {"Adresse du chantier", &info.site_address, "Laisser vide si le chantier est à l'adresse de facturation."},
        {"N° de projet", &info.reference, "Imprimé sur chaque fiche d'atelier, avec le nom du projet."},
        {"Entreprise", &info.company, {}},
    };
    if (ImGui::BeginTable("##client_block", 2)) {
        for (const Field& field : fields) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(ui_text(field.label).c_str());
            if (!field.hover.empty()) hover_text(ui_text(field.hover));
            ImGui::TableNextColumn();
            ImGui::SetNextItemWidth(-1);
            // Every field uses the ID "##value", so the label has to tell the rows apart and must
            // stay unique. PushID reads up to a terminating null, which holds here because the
            // labels are string literals.
            ImGui::PushID(field.label.data());
            text_field("##value", field.text);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
}

void signable_quote_section(App& app) {
    QuoteTerms& terms = app.project.info.quote;
    bool renumber = false;
    if (ImGui::BeginTable("##quote_settings", 2, ImGuiTableFlags_SizingFixedFit)) {
        show_quote_settings(terms, app.settings.numbering, renumber);
        ImGui::EndTable();
    }
    // The settings table only raises the flag; the number is assigned after the table is closed
    // and before the offer below is looked up.
    if (renumber) assign_project_quote_number(app, true);
    if (app.project.library.pricing.region == MarketRegion::France) {
        weak_within_view(
            ui_text("Les mentions légales (pénalités de retard, indemnité de recouvrement de 40 €) sont "
                    "ajoutées automatiquement."));
    }
    DocumentsUiState& state = documents_ui_state();
    // The offer carries its own stamp, apart from that of the costing, because this section may
    // stay closed while cost_area renews the costing.
    if (!state.quote_offer || !made_for_now(app, state.quote_offer_revision, state.quote_offer_projects_opened)) {
        // The costing shown above serves when it is of this revision;
        // otherwise the one made here is kept for it.
        if (state.costing && made_for_now(app, state.costing_revision, state.costing_projects_opened)) {
            state.quote_offer = build_offer_lines(app.project, app.builds, *state.costing);
        } else {
            // One call yields both the offer and the costing behind it. Keeping the costing too
            // spares cost_area from computing it again for the same revision.
            QuotedOffer quoted = quote_and_offer(app.project, app.builds, app.cut_list_rows);
            state.quote_offer = std::move(quoted.offer);
            keep_costing(app, std::move(quoted.costing));
        }
        state.quote_offer_revision = app.edit_counter;
        state.quote_offer_projects_opened = app.projects_opened;
    }
    const Offer& offer = *state.quote_offer;
    const Currency currency = app.project.library.pricing.currency;
    // The margin is given as a share of the cost, not of the selling price: a margin of 2500 on a
    // cost of 10000 shows 25. A cost of zero shows 0 instead of dividing by it.
    const double percent = offer.cost == 0 ? 0 : static_cast<double>(offer.margin) / static_cast<double>(offer.cost) * 100;
    // The view scrolls sideways where a wider row asks: the totals still wrap at its visible edge.
    wrapped_within_view(
        translate_and_fill("Total HT {} · TVA {} · TTC {} · acompte {} · marge {} ({} % du coût de revient)",
                           {format_money_cents(currency, offer.total_ht), format_money_cents(currency, offer.vat_total),
                            format_money_cents(currency, offer.total_ttc), format_money_cents(currency, offer.deposit),
                            format_money_cents(currency, offer.margin), format_number(percent)}));
    // A name made only of white space counts as empty. The warning blocks nothing: both export
    // buttons below stay available.
    if (trim_white_space(app.settings.company.name).empty()) {
        coloured_within_view(
            to_imgui_color(current_visual_style().warning_text),
            ui_text("Fiche entreprise vide : renseignez-la dans Options → Entreprise pour un devis signable."));
    }
    if (ImGui::Button(interface_text(ui_text("Devis client (PDF)…")).c_str())) export_client_quote(app);
    ImGui::SameLine();
    if (ImGui::Button(interface_text(ui_text("Export comptable (CSV)…")).c_str())) export_accounting_csv(app);
    hover_text(translate_and_fill("Tous les devis émis ({}) : numéro, date, client, HT par taux, TVA, TTC, acompte.",
                                  {std::to_string(app.settings.quote_journal.size())}));
}

void separate_documents_section(App& app, bool professional) {
    weak_text(ui_text("Déjà inclus dans le dossier d'atelier, si vous n'avez besoin que d'une partie."));
    struct Entry {
        std::string_view text;
        std::string_view hover;
        std::string_view name;
        std::string_view extension;
        DocumentKind kind;
    };
    // The row for part DXF files is recognised by its empty name. It goes to
    // export_part_dxfs_command, so the kind given in that row is never read; any other row added
    // here needs a name, or it would export the DXF files too.
    const Entry entries[] = {
        {"Plans de coupe (PDF)…", {}, "Plans de coupe", "pdf", DocumentKind::CuttingPlans},
        {"Fiches d'atelier (PDF)…", {}, "Fiches d'atelier", "pdf", DocumentKind::WorkshopSheets},
        {"Liste de débit (CSV)…", "Pour commander la coupe chez un fournisseur ou reprendre la liste dans un tableur.",
         "Debit", "csv", DocumentKind::CutListCsv},
        {"DXF de pièces dans un dossier…", {}, {}, {}, DocumentKind::ShoppingList},
        {"Image 3D (PDF)…", {}, "Image 3D", "pdf", DocumentKind::Image3dPdf},
        {"Image 3D (PNG)…", {}, "Image 3D", "png", DocumentKind::Image3dPng},
    };
    for (const Entry& entry : entries) {
        const bool dxf = entry.name.empty();
        if (ImGui::Button(interface_text(ui_text(entry.text)).c_str())) {
            if (dxf) {
                export_part_dxfs_command(app);
            } else {
                export_document(app, ui_text(entry.name), entry.extension, entry.kind, 0);
            }
        }
        if (dxf) {
            hover_text(ui_text("Pour une défonceuse à commande numérique ou un logiciel de découpe : un fichier par pièce, "
                             "avec ses perçages et rainures."));
        } else if (!entry.hover.empty()) {
            hover_text(ui_text(entry.hover));
        }
    }
    if (professional) {
        if (ImGui::Button(interface_text(ui_text("Codes QR + fiches (dossier)…")).c_str())) export_qr_labels_and_sheets(app);
        hover_text(ui_text("Chaque QR ouvre la fiche d'atelier de sa pièce (fichier PDF local, dossier « fiches » à côté des "
                         "étiquettes)."));
    }
}

void presentation_section(App& app) {
    // The names of both 3D exports are passed as they stand, without ui_text, so they are the same
    // in every language.
    if (ImGui::Button(interface_text(ui_text("DXF 3D…")).c_str())) export_document(app, "DXF 3D", "dxf", DocumentKind::Model3dDxf, 0);
    ImGui::SameLine();
    if (ImGui::Button(interface_text(ui_text("3DS (rendu)…")).c_str())) export_document(app, "3DS", "3ds", DocumentKind::Model3ds, 0);
}

// Edits one export template in place. The three editors repeat the same field IDs and are kept
// apart by the table's ID, which ImGui pushes while the table is open, so each caller has to pass
// a different `id`.
void text_list_format_editor(ExportTemplate& format, const char* id) {
    if (!ImGui::BeginTable(id, 2)) return;
    struct Row {
        std::string_view label;
        std::string* text;
    };
    const Row rows[] = {{"Ligne de pièce", &format.line_template},
                        {"Ligne de chant", &format.edge_template},
                        {"Ligne de quincaillerie", &format.hardware_template},
                        {"En-tête", &format.header}};
    for (const Row& row : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(ui_text(row.label).c_str());
        ImGui::TableNextColumn();
        ImGui::SetNextItemWidth(-1);
        ImGui::PushID(row.label.data());
        text_field("##line", row.text);
        ImGui::PopID();
    }
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(ui_text("Fins de ligne Windows").c_str());
    ImGui::TableNextColumn();
    ImGui::Checkbox("##crlf", &format.crlf);
    ImGui::EndTable();
}

void other_software_section(App& app) {
    strong_text(ui_text("Listes pour d'autres logiciels"));
    csv_options_row(app.csv_options, format_number(dim_step_mm(dimension_step())));
    // The number passed to write_text_list selects the list: 0 for plain ASCII, 1 for one file per
    // material, 2 for ERP. The template editors below follow the same order.
    if (flowing_button("ASCII simple…", true)) write_text_list(app, 0);
    if (flowing_button("Liste par matériau (un fichier chacun)…", false)) write_text_list(app, 1);
    if (flowing_button("ERP…", false)) write_text_list(app, 2);
    if (flowing_button("Importer un débit CSV…", false)) import_cut_list_command(app);
    if (section(ui_text("Modèles des formats texte"), false)) {
        // The field names are meant to be read with their braces, so this text goes through
        // ui_text and not through translate_and_fill.
        weak_within_view(
            ui_text("Champs : {n} {project} {cabinet} {ref} {length} {width} {thickness} {qty} {material} {grain} "
                    "{cut_length} {cut_width} {edge_top} {edge_bottom} {edge_left} {edge_right} {area} ; chants ERP : "
                    "{material} {length_m} {price} ; quincaillerie : {name} {qty} ; \\t = tabulation."));
        strong_text(ui_text("ASCII simple"));
        text_list_format_editor(app.ascii_template, "##format_ascii");
        strong_text(ui_text("Liste par matériau"));
        text_list_format_editor(app.per_material_template, "##format_material");
        strong_text(ui_text("ERP"));
        text_list_format_editor(app.erp_template, "##format_erp");
    }
}

}  // namespace documents_view_detail

void cost_summary_grid(std::span<const CostSummaryRow> rows, Currency currency) {
    // ImGui wants EndTable only after a BeginTable that returned true, hence the return without
    // it.
    if (!ImGui::BeginTable("##cost_summary", 2, ImGuiTableFlags_RowBg)) return;
    ImGui::TableSetupColumn("##label", ImGuiTableColumnFlags_WidthFixed, 320);
    ImGui::TableSetupColumn("##amount", ImGuiTableColumnFlags_WidthFixed, 120);
    for (const CostSummaryRow& row : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // A long label (a material with its sheets) wraps within its column
        // instead of running under the amount.
        ImGui::PushTextWrapPos(0.0f);
        if (row.strong) {
            strong_text(row.label);
        } else {
            ImGui::TextUnformatted(row.label.c_str());
        }
        ImGui::PopTextWrapPos();
        ImGui::TableNextColumn();
        const std::string amount = format_money_cents(currency, row.cents);
        if (row.strong) {
            strong_text(amount);
        } else {
            ImGui::TextUnformatted(amount.c_str());
        }
    }
    ImGui::EndTable();
}

// The width left for the title and description once the button, the optional choice box and the
// gaps are taken off. With button text 100 wide, 744 available gives 744 − 124 − 170 − 16 = 434
// with a choice and 604 without. It never goes below 120, so in a very narrow view the row may be
// wider than the space available.
float document_row_left_width(float available, const DocumentChoiceBox* choices) {
    const float button_width = ImGui::CalcTextSize(interface_text(ui_text("Créer le PDF…")).c_str()).x + 24;
    const float choice_width = choices != nullptr && choices->visible ? 170.0f : 0.0f;
    return std::max(available - button_width - choice_width - 16, 120.0f);
}

// Returns whether the button was clicked in this frame; a new choice is written through
// `choices->index` instead. A null `choices`, or one that is not visible, leaves out the box and
// gives its room to the text.
bool document_row(std::string_view title, std::string_view description, const DocumentChoiceBox* choices) {
    // Must stay equal to the width reserved in document_row_left_width, or the box and the button
    // would no longer fit the room left for them.
    const float choice_width = choices != nullptr && choices->visible ? 170.0f : 0.0f;
    const float left_width = document_row_left_width(ImGui::GetContentRegionAvail().x, choices);
    // The group turns title and description into one item, so the SameLine below returns to the
    // top of the title and not to the last line of the description.
    ImGui::BeginGroup();
    // The wrap position is counted from the window's left edge, not from the cursor, so the
    // cursor's own offset is added.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + left_width);
    strong_text(title);
    weak_text(description);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    ImGui::SameLine(left_width + 8);
    if (choices != nullptr && choices->visible) {
        // Limits only the index used to read the three entries; the caller's value changes only
        // when an entry is picked.
        const std::size_t index = std::min<std::size_t>(*choices->index, 2);
        ImGui::SetNextItemWidth(choice_width - 8);
        if (begin_combo(choices->id, ui_text(choices->entries[index]))) {
            for (std::size_t i = 0; i < 3; ++i) {
                if (selectable(ui_text(choices->entries[i]).c_str(), i == index)) *choices->index = i;
            }
            ImGui::EndCombo();
        }
        ImGui::SameLine();
    }
    return ImGui::Button(interface_text(ui_text("Créer le PDF…")).c_str());
}

// One framed group holding a document row; whether its button was clicked.
// The frame is as tall as the row's wrapped title and description: a
// description that a narrow window or a longer language wraps onto more
// lines stays whole in it.
bool document_group(std::string_view id, std::string_view title, std::string_view description,
                    const DocumentChoiceBox* choices) {
    const std::string child = "##group_" + std::string(id);
    // The frame stops growing at 760, so on a wide view the button stays near its text.
    const float width = std::min(ImGui::GetContentRegionAvail().x, 760.0f);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Uses the width inside the frame's padding, the same that document_row will find as available
    // in the child. A different width here would wrap the measured text otherwise than the drawn
    // one, and the height would be wrong.
    const float left = document_row_left_width(width - 2 * style.WindowPadding.x, choices);
    const float text_height = ImGui::CalcTextSize(interface_text(title).c_str(), nullptr, false, left).y +
                              style.ItemSpacing.y +
                              ImGui::CalcTextSize(interface_text(description).c_str(), nullptr, false, left).y;
    // With lines of 16, a spacing of 4 and a padding of 8, a one-line description needs 36 + 16 +
    // 2 = 54 and gets the minimum of 58; a two-line one needs 52 + 16 + 2 = 70 and gets 70.
    const float height = std::max(ImGui::GetTextLineHeightWithSpacing() * 2 + 18,
                                  std::max(text_height, ImGui::GetFrameHeight()) + 2 * style.WindowPadding.y + 2);
    ImGui::BeginChild(child.c_str(), ImVec2(width, height), true);
    const bool clicked = document_row(title, description, choices);
    ImGui::EndChild();
    return clicked;
}

void documents_view(App& app) {
    namespace d = documents_view_detail;
    DocumentsUiState& state = documents_ui_state();
    // Read once, before the chips are drawn, so one frame shows a single level from top to bottom
    // even when a chip is clicked in it.
    const bool professional = app.settings.niveau == UserLevel::Pro;
    d::level_chooser_row(app);
    ImGui::Dummy(ImVec2(0, 4));
    section_title(ui_text("Combien ça coûte"));
    d::cost_area(app, professional);

    ImGui::Dummy(ImVec2(0, 6));
    section_title(ui_text("Pour fabriquer"));
    if (document_group(
            "shopping", ui_text("Liste d'achats et prix de revient"),
            ui_text(professional ? "Le matériel à acheter, les usinages, la main-d'œuvre et le prix de vente."
                                 : "Les panneaux, chants et quincaillerie à acheter, avec le prix total."),
            nullptr)) {
        export_document(app, ui_text("Liste d'achats"), "pdf", DocumentKind::ShoppingList, 0);
    }
    if (document_group(
            "workshop", ui_text("Dossier d'atelier"),
            ui_text("Le pas à pas à imprimer, sans prix : préparer, couper, plaquer les chants, usiner, monter."),
            nullptr)) {
        export_document(app, ui_text("Dossier d'atelier"), "pdf", DocumentKind::WorkshopFile, 0);
    }
    // Keeps the index within the three label codes before it is shown or exported.
    state.label_code_index = std::min<std::size_t>(state.label_code_index, 2);
    // The box is hidden outside the professional level, but the index keeps its last value.
    const DocumentChoiceBox labels{"##label_code", d::label_codes, &state.label_code_index, professional};
    if (document_group("labels", ui_text("Étiquettes des pièces"),
                       ui_text("À coller sur chaque pièce dès la coupe pour ne pas les confondre."), &labels)) {
        // An amateur always gets variant 0: a QR choice of 2 left from the professional level is
        // ignored here, and returns when that level is chosen again.
        export_document(app, ui_text("Etiquettes"), "pdf", DocumentKind::Labels,
                        professional ? static_cast<std::uint8_t>(state.label_code_index) : 0);
    }
    if (professional) {
        ImGui::Dummy(ImVec2(0, 6));
        section_title(ui_text("Pour le client"));
        // The limit also protects the subtraction at the export below: an index of 3 would wrap
        // round to 255 instead of giving a level of detail.
        state.quote_detail_index = std::min<std::size_t>(state.quote_detail_index, 2);
        const DocumentChoiceBox quote{"##quote_detail", d::quote_details, &state.quote_detail_index, true};
        if (document_group("quote", ui_text("Devis"),
                           ui_text("Le niveau de détail choisi est celui que verra le client."), &quote)) {
            // Turns the order of the box round: "Détaillé", index 0, is sent as 2, "Simplifié" as
            // 1 and "Minimaliste" as 0.
            export_document(app, ui_text("Devis"), "pdf", DocumentKind::Quote,
                            static_cast<std::uint8_t>(2 - state.quote_detail_index));
        }
        if (d::section(ui_text("Client et projet"), false)) d::client_project_section(app);
        if (d::section(ui_text("Devis client signable"), std::getenv("VQ_SECTIONS") != nullptr)) {
            d::signable_quote_section(app);
        }
    }
    ImGui::Dummy(ImVec2(0, 6));
    // Only the presence of the variable counts, so an empty value opens the sections as well. As
    // it sets just their first state, they can still be closed by hand.
    const bool sections_open = std::getenv("VQ_SECTIONS") != nullptr;
    if (d::section(ui_text("Documents séparés"), sections_open)) d::separate_documents_section(app, professional);
    if (professional) {
        if (d::section(ui_text("Présentation"), false)) d::presentation_section(app);
        if (d::section(ui_text("Autres logiciels"), false)) d::other_software_section(app);
    }
    // With the variable set, every frame scrolls so that the end of the sections sits halfway up
    // the view.
    if (sections_open) ImGui::SetScrollHereY(0.5f);
    ImGui::Dummy(ImVec2(0, 8));
    if (ImGui::Button(interface_text(ui_text("Tout préparer dans un dossier…")).c_str())) export_all_documents(app);
    hover_text(ui_text("Crée en une fois les documents principaux de votre niveau."));
    if (!professional) {
        weak_text(ui_text("Devis, main-d'œuvre et TVA : choisissez « Professionnel » en haut de cette page."));
    }
    // The message is drawn on each frame for as long as it is not empty; this view does not clear
    // it.
    if (!app.export_message.empty()) wrapped_within_view(app.export_message);
    last_export_row(app);
    // The interface font's letters reach a little below their line: an empty
    // item after the last one ends the view a line's spacing lower, and its
    // last line is whole once the view is rolled to its foot.
    ImGui::Dummy(ImVec2(0, 0));
}

}  // namespace vq
