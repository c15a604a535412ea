/*
 * Reads a CSV cut list and turns it into free panels, in two stages. parse_cut_list_csv decodes
 * the bytes, picks the separator, splits the records and reads them by header titles or by fixed
 * positions; it touches no project and hands over rows, line messages or a refusal.
 * import_cut_list_rows makes its checks first, builds the panels in a list of its own and appends
 * them at the end, so a refused import leaves the project as it was. An unreadable line costs only
 * that line and adds a message.
 */
#include "export/csv/cut_list_import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "construction/free_part_helpers.h"
#include "export/csv/cut_list_csv.h"
#include "export/pdf/text_encoding.h"
#include "format/language.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/parameter_kind.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/project.h"
#include "project/text_checks.h"

namespace vq {

namespace cut_list_import {

// One record of the file and its number among the records kept, the first
// being 1: the messages name a line by it.
struct Record {
    // Holds at least one field, since read_records starts a record with an empty one and appends
    // to fields.back() without looking.
    std::vector<std::string> fields;
    std::size_t line = 0;
};

// "," when the first line that is not blank holds more commas than
// semicolons, else ";".
char detect_separator(std::string_view text) {
    for (std::string_view line : split_text(text, "\n")) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (trim_white_space(line).empty()) continue;
        // Quotes are not considered, so a comma inside a quoted cell counts too. A tie goes to the
        // semicolon, which suits decimal commas: "P;1,5;2,5" has two of each and is split at ";".
        const auto commas = std::count(line.begin(), line.end(), ',');
        const auto semicolons = std::count(line.begin(), line.end(), ';');
        return commas > semicolons ? ',' : ';';
    }
    return ';';
}

// A blank line, or a row of separators only: spreadsheets write their
// formatted empty rows so.
bool blank_record(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trim_white_space(field).empty(); });
}

// The records of the text, blank lines dropped. Stops once `limit` records
// are read and one more starts: the caller then refuses the file.
std::vector<Record> read_records(std::string_view text, char separator, std::size_t limit, bool& over_limit) {
    std::vector<Record> records;
    Record record{{std::string()}, 0};
    // True only before the first character of a field, the one place where a quote opens a quoted
    // field. Further on, as in 12" board, a quote is ordinary text.
    bool field_start = true;
    bool quoted = false;
    over_limit = false;
    // Closes the current record, keeps it unless it is blank, and starts the next. The number is
    // taken from the records kept, so in a file with blank lines it can be lower than the line
    // seen in an editor. Returns true once more than `limit` are held.
    const auto end_record = [&] {
        if (!blank_record(record)) {
            record.line = records.size() + 1;
            records.push_back(std::move(record));
        }
        // The record may have been moved from, so it is replaced whole rather than reused.
        record = Record{{std::string()}, 0};
        field_start = true;
        return records.size() > limit;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes, separators and line ends are part of the field.
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    record.fields.back() += '"';
                    ++i;
                } else {
                    // field_start is already false here, so characters between the closing quote
                    // and the separator are simply appended: "ab"c reads as abc.
                    quoted = false;
                }
            } else {
                record.fields.back() += c;
            }
            continue;
        }
        if (c == '"' && field_start) {
            quoted = true;
            field_start = false;
        } else if (c == separator) {
            record.fields.emplace_back();
            field_start = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF is one line end; a lone CR or LF ends a record as well.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (end_record()) {
                // The records read so far are dropped, so this flag is what tells a file that is
                // too long from an empty one.
                over_limit = true;
                return {};
            }
        } else {
            record.fields.back() += c;
            field_start = false;
        }
    }
    // Takes in a last line without a line end. After a final line end the record is blank and
    // dropped; with a quote left open, it holds the rest of the text.
    if (end_record()) {
        over_limit = true;
        return {};
    }
    return records;
}

// A column the header lacks and a record shorter than the header both read as an empty cell. The
// view points into the record and must not outlive it.
std::string_view field_at(const Record& record, std::optional<std::size_t> column) {
    if (!column || *column >= record.fields.size()) return {};
    return record.fields[*column];
}

std::string trimmed(std::string_view text) { return std::string(trim_white_space(text)); }

std::optional<std::uint32_t> parse_count(std::string_view cell) {
    // The upper bound is what keeps the cast below from cutting off a larger number.
    const auto value = parse_unsigned_decimal(trim_white_space(cell), std::numeric_limits<std::uint32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// A number in the French of the line messages: "0,5".
std::string french_number(double value) { return replace_text(format_trimmed_number(value), ".", ","); }

// A row holding the line's number, its three sizes and its quantity, or the
// message that refuses the line.
std::optional<ImportedRow> read_sizes(std::string_view length, std::string_view width, std::string_view thickness,
                                std::string_view quantity, std::size_t line, std::vector<std::string>& messages) {
    // The checks run in a fixed order and the first that fails ends the line, so a refused line
    // adds exactly one message.
    const std::string number = std::to_string(line);
    const auto l = parse_cut_list_number(length);
    const auto w = parse_cut_list_number(width);
    const auto t = parse_cut_list_number(thickness);
    if (!l || !w || !t) {
        messages.push_back(fill_placeholders("ligne {} : dimensions illisibles", {number}));
        return std::nullopt;
    }
    // Zero is refused here with the unreadable quantities, so an accepted row stands for at least
    // one piece.
    const auto q = parse_count(quantity);
    if (!q || *q == 0) {
        messages.push_back(fill_placeholders("ligne {} : quantité invalide", {number}));
        return std::nullopt;
    }
    // Tested before the ranges so that a zero or negative size is reported as such and not as out
    // of bounds.
    if (*l <= 0 || *w <= 0 || *t <= 0) {
        messages.push_back(fill_placeholders("ligne {} : dimensions nulles ou négatives", {number}));
        return std::nullopt;
    }
    // A panel is stored within these ranges; a size beyond them would be
    // brought back to the bound the next time the project opens.
    const UnitRange sizes = unit_label(ParameterKind::Length);
    const UnitRange thicknesses = unit_label(ParameterKind::Thickness);
    if (!admits(sizes, *l) || !admits(sizes, *w) || !admits(thicknesses, *t)) {
        messages.push_back(fill_placeholders(
            "ligne {} : dimensions hors limites (longueur et largeur de {} à {} mm, épaisseur de {} à {} mm)",
            {number, french_number(sizes.min), french_number(sizes.max), french_number(thicknesses.min),
             french_number(thicknesses.max)}));
        return std::nullopt;
    }
    // The fields not set here are left to the caller, which knows the layout of the record.
    ImportedRow row;
    row.length = *l;
    row.width = *w;
    row.thickness = *t;
    row.quantity = *q;
    row.line = line;
    return row;
}

// A title's position is the value of its Column, and columns[t] holds the place where title t was
// found. This table, the enum and the arrays of fifteen therefore change together.
constexpr std::array<std::string_view, 15> column_titles{
    "Repère",    "Désignation", "Matériau", "Qté",       "Finie L",    "Finie l",      "Débit L",     "Débit l",
    "Épaisseur", "Fil",         "Chant bas", "Chant haut", "Chant gauche", "Chant droit", "Meuble",
};
// Unscoped, so that a Column can index those arrays without a cast.
enum Column : std::size_t {
    mark,
    label,
    material,
    quantity,
    length,
    width,
    cut_length,
    cut_width,
    thickness,
    grain,
    edge_bottom,
    edge_top,
    edge_left,
    edge_right,
    cabinet
};

// Accepts the digits as well as the words that cut_list_csv writes, in any interface language.
// Other text, or an empty cell, gives 0.
std::uint8_t header_grain(std::string_view cell) {
    const std::string_view text = trim_white_space(cell);
    if (text == "1" || header_label_matches("Sur la longueur", text)) return 1;
    if (text == "2" || header_label_matches("Sur la largeur", text)) return 2;
    return 0;
}

// Without a readable number, the mark is the row's place among those accepted: after 4 accepted
// rows the next gets 5. Marks read from the file are kept as they are, so two rows may carry the
// same one.
std::uint32_t row_mark(std::string_view cell, std::size_t accepted) {
    return parse_count(cell).value_or(static_cast<std::uint32_t>(accepted + 1));
}

// Expects the columns for length, width, thickness and quantity to be known; the others may be
// missing and then read as empty. The two cut sizes are not read: a panel is made from its
// finished sizes.
void read_with_header(const std::vector<Record>& records, const std::array<std::optional<std::size_t>, 15>& columns,
                      ParsedCutList& parsed) {
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        const auto cell = [&](Column c) { return field_at(record, columns[c]); };
        auto sized =
            read_sizes(cell(length), cell(width), cell(thickness), cell(quantity), record.line, parsed.messages);
        if (!sized) continue;
        ImportedRow& row = *sized;
        row.grain = header_grain(cell(grain));
        row.mark = row_mark(cell(mark), parsed.rows.size());
        row.label = trimmed(cell(label));
        row.material = trimmed(cell(material));
        row.cabinet = trimmed(cell(cabinet));
        row.edge_top = trimmed(cell(edge_top));
        row.edge_bottom = trimmed(cell(edge_bottom));
        row.edge_left = trimmed(cell(edge_left));
        row.edge_right = trimmed(cell(edge_right));
        parsed.rows.push_back(std::move(row));
    }
}

// The part lines of the ERP layout: P;project;cabinet;ref;length;width;qty;
// material;thickness;grain, then the edge bands top, bottom, left and right
// in fields 11, 13, 15 and 17, each with a field of its own after it.
void read_fixed_columns(const std::vector<Record>& records, ParsedCutList& parsed) {
    for (const Record& record : records) {
        const std::vector<std::string>& f = record.fields;
        // f[9] is the highest index read directly below, hence the minimum of ten fields; the edge
        // bands after it are optional.
        if (f.size() < 10) {
            parsed.messages.push_back(fill_placeholders("ligne {} : {} colonnes au lieu de 10 au moins",
                                                        {std::to_string(record.line), std::to_string(f.size())}));
            continue;
        }
        auto sized = read_sizes(f[4], f[5], f[8], f[6], record.line, parsed.messages);
        if (!sized) continue;
        ImportedRow& row = *sized;
        const std::string_view grain_cell = trim_white_space(f[9]);
        row.grain = grain_cell == "1" ? 1 : grain_cell == "2" ? 2 : 0;
        // With the letter P in this field no number can be read, and the row is numbered by its
        // place.
        row.mark = row_mark(f[0], parsed.rows.size());
        row.project = trimmed(f[1]);
        row.cabinet = trimmed(f[2]);
        row.label = trimmed(f[3]);
        row.material = trimmed(f[7]);
        // Field 11 of the layout is index 10 here, and a record that ends earlier leaves the
        // remaining sides without a band.
        const auto edge = [&](std::size_t index) { return index < f.size() ? trimmed(f[index]) : std::string(); };
        row.edge_top = edge(10);
        row.edge_bottom = edge(12);
        row.edge_left = edge(14);
        row.edge_right = edge(16);
        parsed.rows.push_back(std::move(row));
    }
}

// How far along X a free panel reaches past its position.
double extent_along_x(const SimplePanel& panel) {
    // The orientation decides which of the three sizes lies along X. Imported panels are FrontY,
    // so they take up their width, which is also what spaces them out in import_cut_list_rows.
    switch (panel.orientation) {
        case Orientation::HorizontalX:
            return panel.length;
        case Orientation::HorizontalZ:
        case Orientation::FrontY:
            return panel.width;
        case Orientation::SideY:
            return panel.thickness;
    }
    // Reached only by a value that no case above names.
    return panel.width;
}

// Keeps the order of first appearance, so a material missing from 200 rows is reported once.
void note_once(std::vector<std::string>& notes, std::string message) {
    if (std::find(notes.begin(), notes.end(), message) == notes.end()) notes.push_back(std::move(message));
}

// The library's panel material of that name, else the one nearest in
// thickness (the first among equals); null with an empty library.
const PanelMaterial* chosen_material(const MaterialLibrary& library, const ImportedRow& row, bool& exact) {
    // Tells the caller whether the name itself matched; it stays false for a panel chosen by
    // thickness and for null.
    exact = false;
    for (const PanelMaterial& panel : library.panels) {
        if (panel.name == row.material) {
            exact = true;
            return &panel;
        }
    }
    const PanelMaterial* nearest = nullptr;
    for (const PanelMaterial& panel : library.panels) {
        // The strict comparison keeps the earlier panel on a tie: for a row of 18 mm, panels of 19
        // and 17 mm listed in that order give the one of 19 mm.
        if (nearest == nullptr ||
            std::fabs(panel.thickness - row.thickness) < std::fabs(nearest->thickness - row.thickness))
            nearest = &panel;
    }
    return nearest;
}

}  // namespace cut_list_import

// Tries the French text, then its translations. Upper and lower case are distinct, which is what
// separates the title "Finie L" from "Finie l".
bool header_label_matches(std::string_view french, std::string_view cell) {
    const std::string_view text = trim_white_space(cell);
    if (text == french) return true;
    for (int l = 1; l < language_count; ++l) {
        if (text == translate(french, static_cast<Language>(l))) return true;
    }
    return false;
}

// Comma and point both serve as decimal mark, and there is no grouping: "720,5" gives 720.5, while
// "1.234,5" becomes "1.234.5" and is refused because reading stops at the second point. An
// exponent is accepted, so "1e3" is 1000.
std::optional<double> parse_cut_list_number(std::string_view cell) {
    std::string text(trim_white_space(cell));
    std::replace(text.begin(), text.end(), ',', '.');
    std::string_view number = text;
    // std::from_chars takes no leading plus, so it is removed first. The minus test then refuses
    // "+-5", which would otherwise read as -5.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        if (number.starts_with('-')) return std::nullopt;
    }
    double value = 0;
    const char* last = number.data() + number.size();
    const auto result = std::from_chars(number.data(), last, value, std::chars_format::general);
    // Reading must reach the end of the cell, so "18mm" is refused. The last test is needed
    // because std::from_chars also reads "inf" and "nan".
    if (number.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

ParsedCutList parse_cut_list_csv(std::string_view bytes) {
    ParsedCutList parsed;
    // Read as eight-bit text, UTF-16 would give a column of letters and zero
    // bytes and a message about every line.
    if (is_utf16_text(bytes)) {
        parsed.refusal = utf16_file_message;
        return parsed;
    }
    const std::string text = pdf::decode_text_bytes(bytes);
    const char separator = cut_list_import::detect_separator(text);
    bool over_limit = false;
    // The header, when there is one, is a record more than the limit counts.
    const std::vector<cut_list_import::Record> records =
        cut_list_import::read_records(text, separator, max_import_records + 1, over_limit);
    if (over_limit) {
        parsed.refusal = "Fichier refusé : plus de {} lignes ; rien n'a été importé.";
        parsed.refusal_count = max_import_records;
        return parsed;
    }
    // A file without records is not a refusal: it gives no rows, and the import then reports 0
    // pieces.
    if (records.empty()) return parsed;

    std::array<std::optional<std::size_t>, 15> columns{};
    const std::vector<std::string>& first = records.front().fields;
    for (std::size_t t = 0; t < cut_list_import::column_titles.size(); ++t) {
        // The first matching cell wins. Columns may stand in any order, and titles that are not
        // recognised are ignored.
        for (std::size_t f = 0; f < first.size() && !columns[t]; ++f) {
            if (header_label_matches(cut_list_import::column_titles[t], first[f])) columns[t] = f;
        }
    }
    using cut_list_import::Column;
    // These four are what read_sizes needs. If one is missing, the first record is taken for data
    // and the whole file is read by fixed positions.
    const bool header = columns[Column::quantity] && columns[Column::length] && columns[Column::width] &&
                        columns[Column::thickness];
    if (header) {
        cut_list_import::read_with_header(records, columns, parsed);
    } else {
        // The extra record allowed for a header is a data line in this layout, so the real limit
        // is applied here.
        if (records.size() > max_import_records) {
            parsed.refusal = "Fichier refusé : plus de {} lignes ; rien n'a été importé.";
            parsed.refusal_count = max_import_records;
            return parsed;
        }
        cut_list_import::read_fixed_columns(records, parsed);
    }
    return parsed;
}

// Returns the sentence to show in both cases: the summary of the import, or the reason for its
// refusal.
std::expected<std::string, std::string> import_cut_list_rows(Project& project, const ParsedCutList& parsed,
                                                             std::string_view path) {
    // The parser leaves the refusal untranslated with its count beside it; the two are joined
    // here.
    if (!parsed.refusal.empty())
        return std::unexpected(translate_and_fill(parsed.refusal, {std::to_string(parsed.refusal_count)}));

    std::vector<std::string> notes;
    std::size_t panel_count = 0;
    // Uses the same cap as the loop that makes the panels, so the limit check, the reserved space
    // and the final count agree with what is added.
    for (const ImportedRow& row : parsed.rows) panel_count += std::min(row.quantity, max_panels_per_row);
    if (panel_count > max_import_panels) {
        return std::unexpected(
            translate_and_fill("Import refusé : {} pièces dépasseraient la limite de {} ; rien n'a été importé.",
                               {std::to_string(panel_count), std::to_string(max_import_panels)}));
    }

    // Plinths and panels share one series of ids, so the next is one past the highest of both, or
    // 1 when there are none.
    std::uint32_t next_id = 1;
    for (const Plinth& plinth : project.plinths) next_id = std::max(next_id, plinth.id + 1);
    for (const SimplePanel& panel : project.panels) next_id = std::max(next_id, panel.id + 1);

    // Starts at 0, so the new panels never begin left of x = 100. With one cabinet at x = 500 that
    // is 600 wide, the right end is 1100 and the first panel stands at 1200.
    double right_end = 0;
    for (const Cabinet& cabinet : project.cabinets)
        right_end = std::max(right_end, cabinet.placement.position.x + cabinet.width);
    for (const SimplePanel& panel : project.panels)
        right_end = std::max(right_end, panel.position.x + cut_list_import::extent_along_x(panel));
    const double start_x = right_end + 100;

    std::vector<SimplePanel> panels;
    panels.reserve(panel_count);
    double offset = 0;
    const std::string default_name(translate("Pièce importée", current_language()));
    for (const ImportedRow& row : parsed.rows) {
        bool exact = false;
        const PanelMaterial* material = cut_list_import::chosen_material(project.library, row, exact);
        const std::string material_name = material != nullptr ? material->name : std::string();
        // The material's thickness replaces the row's, even when the name matched: a row of 18 mm
        // given a 19 mm material makes panels of 19 mm. The row's own thickness serves only when
        // the library has no panel.
        const double thickness = material != nullptr ? material->thickness : row.thickness;
        if (!exact) {
            cut_list_import::note_once(notes, fill_placeholders("matériau « {} » inconnu : remplacé par « {} »",
                                                                {row.material, material_name}));
        }
        EdgeBands edges;
        // An empty name leaves the side without a band and says nothing; an unknown one does the
        // same but adds a note. The side stores the row's text, not the library entry found.
        const auto take_edge = [&](const std::string& name, std::optional<std::string>& side) {
            if (name.empty()) return;
            if (find_edge_material(project.library.edges, name) != nullptr)
                side = name;
            else
                cut_list_import::note_once(notes, fill_placeholders("chant « {} » inconnu : ignoré", {name}));
        };
        take_edge(row.edge_top, edges.haut);
        take_edge(row.edge_bottom, edges.bas);
        take_edge(row.edge_left, edges.gauche);
        take_edge(row.edge_right, edges.droite);
        const std::uint32_t count = std::min(row.quantity, max_panels_per_row);
        for (std::uint32_t k = 0; k < count; ++k) {
            SimplePanel panel = new_simple_panel(next_id++, row.label.empty() ? default_name : row.label,
                                                 material_name, row.length, row.width, thickness, Orientation::FrontY);
            panel.edges = edges;
            panel.position = {start_x + offset, 0, 0};
            // Advances for each copy and not for each row, leaving 50 mm between neighbours: two
            // pieces 400 wide stand at start_x and start_x + 450.
            offset += row.width + 50;
            panels.push_back(std::move(panel));
        }
    }
    // The project's panels change only here, after the last refusal, and the local list is not
    // used again.
    project.panels.insert(project.panels.end(), std::make_move_iterator(panels.begin()),
                          std::make_move_iterator(panels.end()));

    // Line messages come before the notes on materials and edge bands. Both were filled in without
    // translation, so they stay in French inside the translated sentence.
    std::vector<std::string> messages = parsed.messages;
    messages.insert(messages.end(), notes.begin(), notes.end());
    std::string suffix;
    if (!messages.empty()) {
        suffix = " — ";
        suffix += join_with_separator(messages, " ; ");
    }
    return translate_and_fill("{} pièces importées de {}{}", {std::to_string(panel_count), path, suffix});
}

}  // namespace vq
