#pragma once
// The cut list in layouts the user composes: a line template with named
// fields ("{length};{width};{qty}"), filled for each row and written as a
// Windows-1252 text file. Three layouts: "ASCII simple" (one file), "Liste
// par matériau" (one file per sheet material) and "ERP" (the part lines,
// then a line per edge band and per hardware article).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/file_names.h"
#include "model/cabinet_build.h"
#include "nesting/cut_list.h"

namespace vq {

struct Project;

struct ExportTemplate {
    std::string line_template;      // one line per cut-list row
    std::string edge_template;      // one line per edge band (ERP only)
    std::string hardware_template;  // one line per hardware article (ERP only)
    std::string header;             // first line of the file; none when empty
    bool crlf = true;               // line end CR LF, else LF

    bool operator==(const ExportTemplate&) const = default;
};

// The templates every start of the program begins with.
ExportTemplate default_ascii_template();
ExportTemplate default_per_material_template();
ExportTemplate default_erp_template();

struct TemplateField {
    std::string key;
    std::string value;
};

// The seventeen fields of a row, in the order they are substituted: n,
// project, cabinet, ref, length, width, thickness, qty, material, grain,
// cut_length, cut_width, edge_top, edge_bottom, edge_left, edge_right, area
// (m²). Texts have their line breaks flattened; numbers are written by
// `format_trimmed_number`, never rounded to the dimension step.
std::vector<TemplateField> row_template_fields(std::string_view project_name, const CutListRow& row);

// The template with backslash-t made a tab and backslash-n a line feed, then
// every "{key}" of each field in list order replaced by its value; a value
// holding a later field's "{key}" is substituted in turn. Unknown braces stay.
std::string fill_line_template(std::string_view line_template, std::span<const TemplateField> fields);

// The filled `line_template` of each row that is not excluded, in list order.
std::vector<std::string> template_lines(std::span<const CutListRow> rows, const ExportTemplate& export_template,
                                        std::string_view project_name);

// The file: the header (backslash-t and backslash-n turned as above) and each
// line, every line feed inside a line and every end of line being the
// template's line end, all in Windows-1252 without byte-order mark.
std::string template_export_file(std::span<const std::string> lines, const ExportTemplate& export_template);

// The "ASCII simple" file of the project's cut list.
std::string ascii_export_file(const Project& project, std::span<const CutListRow> rows,
                              const ExportTemplate& export_template);

// One file of "Liste par matériau": its name, in parts (the project's stem,
// " - " and the material, ".txt") and its bytes.
struct TemplateFile {
    FileNameParts name_parts;
    std::string bytes;

    // The name fitted to the longest written file name.
    std::string name() const { return fitted_file_name(name_parts); }
};

// One file per material of the rows that are not excluded, materials in
// ascending byte order: "{project} - {material}.txt", where the material
// keeps its letters, digits, spaces and "-" and has "_" for anything else,
// and the project name is the stem every export file name starts with
// (`safe_file_name`).
// Two materials may clean to the same name; the writer makes them unique.
std::vector<TemplateFile> per_material_files(std::string_view project_name, std::span<const CutListRow> rows,
                                             const ExportTemplate& export_template);

// The "ERP" file: the part lines; then, when the edge template is not
// empty, one line per edge band of the rows (metres and price at the
// library's price per metre, 0 for a band the library lacks), bands in
// name order; then, when the hardware template is not empty, one line per
// hardware article of the built items, counts added by name, in order of
// first appearance.
std::string erp_export_file(const Project& project, std::span<const CabinetBuild> built_items,
                            std::span<const CutListRow> rows, const ExportTemplate& export_template);

}  // namespace vq
