/*
 * Writes panels and edge bands as CSV tables and reads them back. Both imports hand their text to
 * read_rows, which checks the header and the three cells a row cannot do without, then calls the
 * given `build` for each accepted row, where the rest of the record is filled in with fallbacks.
 * Problems are collected as messages in the current language, and one bad row does not stop the
 * others.
 */
#include "materials/materials_csv.h"

#include <algorithm>
#include <optional>

#include "format/language.h"
#include "format/unicode.h"
#include "i18n/parameter_kind.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/csv_table.h"
#include "materials/material_labels.h"
#include "model/domain_labels.h"

namespace vq {

namespace {
// The header of the export, whose order must match the cells pushed in panels_to_csv. The import
// looks cells up by column name, so this order does not bind it.
const std::vector<std::string> panel_columns = {
    "name",        "kind",     "thickness_mm", "grain",   "price_per_m2", "sheet_length_mm",
    "sheet_width_mm", "color", "accent_color", "specular", "opacity",     "density_kg_m3",
    "finish",      "reference", "supplier",    "note",
};
const std::vector<std::string> edge_columns = {"name", "kind", "thickness_mm", "price_per_m", "color", "reference",
                                               "note"};

// The French text with its {} is the translation key, so the value is filled in only after
// translating.
std::string message(std::string_view french, std::string_view value) {
    return fill_placeholders(translate(french, current_language()), {value});
}

// The common frame of both imports: the table, its required columns, and each
// data row with its line number once its name, thickness and price read.
struct RequiredCells {
    std::string name;
    double thickness;
    double price;
};

// A value as a saved project keeps it: a spreadsheet may hold what the
// program never stores (a 150 mm block, a 30 kg/m³ foam), which the next
// opening of the project would change behind the user's back.
bool kept_by_project(ParameterKind kind, double value) { return admits(unit_label(kind), value); }

// Returns one message and builds nothing when there is no table or a required column is absent.
// Otherwise each row gives either a call of `build` or one message, and the accepted rows keep
// their order.
template <class Build>
std::vector<std::string> read_rows(std::string_view text, std::string_view price_column, ParameterKind thickness_kind,
                                   Build build) {
    const std::optional<CsvTable> table = parse_csv_table(text);
    if (!table) return {message("Fichier vide.", "")};
    for (std::string_view column : {std::string_view("name"), std::string_view("thickness_mm"), price_column}) {
        if (!table->columns.contains(column))
            return {message("Colonne « {} » absente de l'en-tête.", column)};
    }
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const std::vector<std::string>& row = table->rows[i];
        const std::string line = std::to_string(i + 2);
        const std::optional<double> thickness = parse_csv_number(csv_cell(*table, row, "thickness_mm"));
        const std::optional<double> price = parse_csv_number(csv_cell(*table, row, price_column));
        if (!thickness || !price) {
            messages.push_back(message("Ligne {} : épaisseur ou prix illisible.", line));
            continue;
        }
        std::string name = csv_cell(*table, row, "name");
        // A price of 0 passes the sign test while a thickness of 0 does not. A value the project
        // would not keep is refused here rather than adjusted, unlike the density in
        // import_panels_csv.
        if (name.empty() || *thickness <= 0 || *price < 0 || !kept_by_project(thickness_kind, *thickness) ||
            !kept_by_project(ParameterKind::Price, *price)) {
            messages.push_back(message("Ligne {} : nom vide, épaisseur ou prix invalide.", line));
            continue;
        }
        build(*table, row, RequiredCells{std::move(name), *thickness, *price});
    }
    return messages;
}

std::string number(double value, bool decimal_comma) { return format_csv_number(value, decimal_comma); }

// An unreadable cell gives the fallback without a message.
double number_or(const CsvTable& table, std::span<const std::string> row, std::string_view column, double fallback) {
    return parse_csv_number(csv_cell(table, row, column)).value_or(fallback);
}
}  // namespace

std::string panels_to_csv(std::span<const PanelMaterial> panels, bool decimal_comma) {
    std::vector<std::vector<std::string>> rows;
    for (const PanelMaterial& p : panels) {
        if (p.excluded) continue;
        rows.push_back({p.name, std::string(panel_kind_keyword(p.kind)), number(p.thickness, decimal_comma),
                        p.grain ? "1" : "0", number(p.price_per_m2, decimal_comma), number(p.sheet[0], decimal_comma),
                        number(p.sheet[1], decimal_comma), format_csv_color(p.color),
                        p.color2 ? format_csv_color(*p.color2) : "", number(p.specular, decimal_comma),
                        number(p.opacity, decimal_comma), number(p.density, decimal_comma),
                        std::string(finish_keyword(p.finish)), p.reference, p.supplier, p.note});
    }
    return write_csv_table(panel_columns, rows);
}

std::string edge_bands_to_csv(std::span<const EdgeMaterial> edges, bool decimal_comma) {
    std::vector<std::vector<std::string>> rows;
    for (const EdgeMaterial& e : edges) {
        // The cells follow edge_columns one for one; a column added there needs its cell here.
        rows.push_back({e.name, std::string(edge_kind_keyword(e.kind)), number(e.thickness, decimal_comma),
                        number(e.price_per_m, decimal_comma), format_csv_color(e.color), e.reference, e.note});
    }
    return write_csv_table(edge_columns, rows);
}

PanelCsvImport import_panels_csv(std::string_view text) {
    PanelCsvImport result;
    result.messages = read_rows(text, "price_per_m2", ParameterKind::Thickness, [&](const CsvTable& table, std::span<const std::string> row,
                                                          RequiredCells cells) {
        PanelMaterial panel;
        panel.name = std::move(cells.name);
        panel.thickness = cells.thickness;
        panel.price_per_m2 = cells.price;
        panel.kind = parse_panel_kind(csv_cell(table, row, "kind")).value_or(PanelKind::Melamine);
        const std::string grain = to_lower_case(csv_cell(table, row, "grain"));
        // Besides the 1 that the export writes, these words count as yes whatever their case;
        // other text means no grain.
        panel.grain = grain == "true" || grain == "oui" || grain == "yes" || grain == "1" || grain == "x";
        const std::optional<double> length = parse_csv_number(csv_cell(table, row, "sheet_length_mm"));
        const std::optional<double> width = parse_csv_number(csv_cell(table, row, "sheet_width_mm"));
        panel.sheet = {2800, 2070};
        // Both sizes must be readable and in range, otherwise the default pair stays whole. The
        // longer side goes first: 1250 by 2500, if admitted, becomes 2500 by 1250.
        if (length && width && kept_by_project(ParameterKind::SheetSize, *length) &&
            kept_by_project(ParameterKind::SheetSize, *width))
            panel.sheet = {std::max(*length, *width), std::min(*length, *width)};
        panel.color = parse_hex_color(csv_cell(table, row, "color")).value_or(Rgb{0.8f, 0.8f, 0.8f});
        panel.color2 = parse_hex_color(csv_cell(table, row, "accent_color"));
        // Kept as a double for the finish below: as a float, 0.12 becomes about 0.119999997 and
        // would fall under the Matt limit instead of giving Satin.
        const double specular = std::clamp(number_or(table, row, "specular", 0.15), 0.0, 1.0);
        panel.specular = static_cast<float>(specular);
        // An opacity of 0 is raised to 0.05.
        panel.opacity = static_cast<float>(std::clamp(number_or(table, row, "opacity", 1.0), 0.05, 1.0));
        panel.density = static_cast<float>(
            bring_into_range(unit_label(ParameterKind::Density), number_or(table, row, "density_kg_m3", 650.0)));
        const std::optional<Finish> finish = parse_finish(csv_cell(table, row, "finish"));
        // A readable finish wins; otherwise the specular value decides. With both cells unreadable
        // specular is 0.15, which is not below 0.12 but is below 0.35, so the panel is Satin.
        panel.finish = finish ? *finish : specular < 0.12 ? Finish::Matt : specular < 0.35 ? Finish::Satin : Finish::Gloss;
        panel.reference = csv_cell(table, row, "reference");
        panel.supplier = csv_cell(table, row, "supplier");
        panel.note = csv_cell(table, row, "note");
        // The exported table has no column for the category or the price source, so a round trip
        // loses both.
        panel.category.clear();
        panel.price_source = PriceSource::Unknown;
        result.panels.push_back(std::move(panel));
    });
    return result;
}

EdgeCsvImport import_edge_bands_csv(std::string_view text) {
    EdgeCsvImport result;
    result.messages = read_rows(text, "price_per_m", ParameterKind::EdgeThickness, [&](const CsvTable& table, std::span<const std::string> row,
                                                         RequiredCells cells) {
        EdgeMaterial band;
        band.name = std::move(cells.name);
        band.thickness = cells.thickness;
        band.price_per_m = cells.price;
        // Only the keywords are known here: a French label such as "Placage bois" is not
        // recognised and gives Abs.
        band.kind = parse_edge_kind(csv_cell(table, row, "kind")).value_or(EdgeKind::Abs);
        band.color = parse_hex_color(csv_cell(table, row, "color")).value_or(Rgb{0.9f, 0.9f, 0.9f});
        band.reference = csv_cell(table, row, "reference");
        band.note = csv_cell(table, row, "note");
        band.price_source = PriceSource::Unknown;
        result.edges.push_back(std::move(band));
    });
    return result;
}

}  // namespace vq
