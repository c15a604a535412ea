/*
 * Turns cut-list rows into text files through templates. Each row becomes a list of key and value
 * fields, fill_line_template puts those into a line template, and template_export_file joins the
 * lines, sets the line ends and converts to Windows-1252 as the last step. The simple and ERP
 * exports build one file from all their lines; the per-material export groups the lines first and
 * builds a file for each group. Everything before that last step works on ordinary strings, so a
 * new layout only has to supply lines.
 */
#include "export/csv/cut_list_templates.h"

#include <map>

#include "construction/part_making.h"
#include "costing/edge_band_lengths.h"
#include "export/csv/cut_list_csv.h"
#include "format/file_names.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "format/windows_1252.h"
#include "materials/library_updates.h"
#include "model/project.h"

namespace vq {

namespace cut_list_templates {

// Backslash-t and backslash-n as the characters they stand for.
std::string expand_escapes(std::string_view text) {
    return replace_text(replace_text(text, "\\t", "\t"), "\\n", "\n");
}

// A missing band gives an empty string, so its column stays in place: with no top edge the ERP
// line has two semicolons in a row and the later columns do not shift.
std::string edge_name(const std::optional<std::string>& band) {
    return band ? flatten_line_breaks(*band) : std::string();
}

// Letters and digits of any script, space and "-" kept; "_" for the rest.
std::string clean_material_name(std::string_view name) {
    // Works by code point rather than by byte, so an accented letter is kept whole and a symbol of
    // several bytes becomes a single "_". For example "Oak/A 19" gives "Oak_A 19".
    std::string out;
    while (!name.empty()) {
        const CodePoint cp = decode_utf8(name);
        if (cp.value == U' ' || cp.value == U'-' || is_decimal_digit(cp.value) ||
            (cp.size > 0 && is_alphabetic(cp.value)))
            out.append(name.substr(0, cp.size));
        else
            out += '_';
        name.remove_prefix(cp.size);
    }
    return out;
}

}  // namespace cut_list_templates

ExportTemplate default_ascii_template() {
    // The members are given in order: line, edge, hardware, header, line end. The edge and
    // hardware templates stay empty because only erp_export_file reads them.
    return {"{n};{ref};{length};{width};{qty};{material};{thickness}", "", "", "", true};
}

ExportTemplate default_per_material_template() {
    return {"{length};{width};{qty};{cabinet} {ref};{material};{grain}", "", "", "Length;Width;Qty;Label;Material;Grain",
            true};
}

ExportTemplate default_erp_template() {
    // The first letter tells the kinds of line apart: P for a part, E for an edge band, H for
    // hardware. The P columns are also read back by position by the cut-list import, so moving,
    // adding or removing one changes what an import finds.
    return {"P;{project};{cabinet};{ref};{length};{width};{qty};{material};{thickness};{grain};{edge_top};"
            "{edge_bottom};{edge_left};{edge_right}",
            "E;{material};{length_m};{price}", "H;{name};{qty}", "", true};
}

// The keys are what users write in their templates, so renaming one leaves its marker unfilled in
// templates already composed. The area is divided by 1,000,000 to go from mm² to m²: a panel of
// 720 × 560 mm has 403,200 mm², which is 0.4032 m². A grain above 2 is written as 0, none.
std::vector<TemplateField> row_template_fields(std::string_view project_name, const CutListRow& row) {
    return {
        {"n", std::to_string(row.mark)},
        {"project", flatten_line_breaks(project_name)},
        {"cabinet", flatten_line_breaks(row.cabinet)},
        {"ref", flatten_line_breaks(row.name)},
        {"length", format_trimmed_number(row.length)},
        {"width", format_trimmed_number(row.width)},
        {"thickness", format_trimmed_number(row.thickness)},
        {"qty", std::to_string(row.quantity)},
        {"material", flatten_line_breaks(row.material)},
        {"grain", std::to_string(row.grain <= 2 ? row.grain : 0)},
        {"cut_length", format_trimmed_number(row.cut_length)},
        {"cut_width", format_trimmed_number(row.cut_width)},
        {"edge_top", cut_list_templates::edge_name(row.edges.haut)},
        {"edge_bottom", cut_list_templates::edge_name(row.edges.bas)},
        {"edge_left", cut_list_templates::edge_name(row.edges.gauche)},
        {"edge_right", cut_list_templates::edge_name(row.edges.droite)},
        {"area", format_trimmed_number(row.area / 1'000'000)},
    };
}

std::string fill_line_template(std::string_view line_template, std::span<const TemplateField> fields) {
    // Escapes are expanded before any value goes in, so a backslash followed by t or n inside a
    // material or cabinet name is left as it is.
    std::string line = cut_list_templates::expand_escapes(line_template);
    for (const TemplateField& field : fields) {
        // The marker includes both braces, so "{length}" does not match the start of "{length_m}".
        // Each field is replaced over the whole line in turn: a key used twice is filled twice,
        // and a value holding the key of an earlier field keeps it as text, since that field's
        // turn has passed.
        std::string marker = "{";
        marker += field.key;
        marker += '}';
        line = replace_text(line, marker, field.value);
    }
    return line;
}

std::vector<std::string> template_lines(std::span<const CutListRow> rows, const ExportTemplate& export_template,
                                        std::string_view project_name) {
    std::vector<std::string> lines;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        lines.push_back(fill_line_template(export_template.line_template, row_template_fields(project_name, row)));
    }
    return lines;
}

std::string template_export_file(std::span<const std::string> lines, const ExportTemplate& export_template) {
    const std::string_view end = export_template.crlf ? "\r\n" : "\n";
    std::string text;
    if (!export_template.header.empty()) {
        text += cut_list_templates::expand_escapes(export_template.header);
        text += end;
    }
    for (const std::string& line : lines) {
        // The row and article texts were flattened when their fields were made, so a line feed
        // found here comes from an escape in the template. It takes the same line end as the rest
        // of the file.
        text += replace_text(line, "\n", end);
        text += end;
    }
    // The conversion comes last and covers header and lines together, so the replacements above
    // never run on converted bytes.
    return windows_1252_bytes(text);
}

std::string ascii_export_file(const Project& project, std::span<const CutListRow> rows,
                              const ExportTemplate& export_template) {
    return template_export_file(template_lines(rows, export_template, project.name), export_template);
}

std::vector<TemplateFile> per_material_files(std::string_view project_name, std::span<const CutListRow> rows,
                                             const ExportTemplate& export_template) {
    // Grouped by the full material name, not the cleaned one: "Oak/A" and "Oak_A" both clean to
    // "Oak_A" but keep separate files. The map also gives the files their byte order, while the
    // rows inside a file keep list order. With no row left to export, no file is made.
    std::map<std::string, std::vector<std::string>> lines_by_material;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        lines_by_material[row.material].push_back(
            fill_line_template(export_template.line_template, row_template_fields(project_name, row)));
    }
    const std::string project_part = safe_file_name(project_name);
    std::vector<TemplateFile> files;
    for (const auto& [material, lines] : lines_by_material) {
        // Cleaning affects the file name alone; the lines inside carry the material as the row has
        // it. The template's header is repeated in each file.
        files.push_back({{project_part, " - " + cut_list_templates::clean_material_name(material), ".txt"},
                         template_export_file(lines, export_template)});
    }
    return files;
}

std::string erp_export_file(const Project& project, std::span<const CabinetBuild> built_items,
                            std::span<const CutListRow> rows, const ExportTemplate& export_template) {
    std::vector<std::string> lines = template_lines(rows, export_template, project.name);
    if (!export_template.edge_template.empty()) {
        for (const auto& [band, metres] : edge_metres_by_band(rows)) {
            const EdgeMaterial* edge = find_edge_material(project.library.edges, band);
            // A band found in the library at 0.80 per metre with 12.5 m used gives 10; a null
            // result from the lookup gives a price of 0, and the line with its metres is still
            // written.
            const double price = metres * (edge != nullptr ? edge->price_per_m : 0);
            const TemplateField fields[] = {{"material", flatten_line_breaks(band)},
                                            {"length_m", format_trimmed_number(metres)},
                                            {"price", format_trimmed_number(price)}};
            lines.push_back(fill_line_template(export_template.edge_template, fields));
        }
    }
    if (!export_template.hardware_template.empty()) {
        // Counts are gathered over all the items before any line is written, so two cabinets with
        // 4 and 6 of the same hinge give one line with 10.
        std::vector<HardwareLine> articles;
        for (const CabinetBuild& item : built_items) {
            for (const HardwareLine& line : item.hardware) add_hardware_count(articles, line.name, line.quantity);
        }
        for (const HardwareLine& article : articles) {
            const TemplateField fields[] = {{"name", flatten_line_breaks(article.name)},
                                            {"qty", std::to_string(article.quantity)}};
            lines.push_back(fill_line_template(export_template.hardware_template, fields));
        }
    }
    return template_export_file(lines, export_template);
}

}  // namespace vq
