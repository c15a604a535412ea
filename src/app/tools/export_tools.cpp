#include "app/tools/export_tools.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/shell/document_exports.h"
#include "app/shell/folders.h"
#include "app/shell/quote_issue.h"
#include "app/state/app.h"
#include "app/tools/cutting_tools.h"
#include "export/csv/accounting_csv.h"
#include "export/csv/cut_list_csv.h"
#include "export/documents/cut_list_and_plans.h"
#include "export/documents/cutting_plans.h"
#include "export/documents/document_context.h"
#include "export/documents/part_labels.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "export/documents/workshop_file.h"
#include "export/dxf/dxf_check.h"
#include "export/dxf/model3d.h"
#include "export/dxf/part_dxf.h"
#include "export/dxf/part_dxf_export.h"
#include "export/labels/label_code.h"
#include "export/machining/machining_checks.h"
#include "export/machining/part_machining.h"
#include "format/dates.h"
#include "error.h"
#include "format/unicode.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "i18n/rejection_messages.h"
#include "i18n/translate.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"
#include "platform/folders.h"
#include "project/core_error.h"
#include "project/project_writer.h"
#include "render/raster/png.h"
#include "render/raster/rasterize.h"
#include "render/scene/cabinet_meshes.h"

namespace vq::mcp {

namespace export_tools_detail {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::string_view unknown_format_text =
    "Format « {} » inconnu : csv, pdf_plans, pdf_quote, pdf_customer_quote, csv_accounting, pdf_sheets, pdf_nesting, "
    "pdf_shopping, pdf_workshop_file, pdf_labels, png, dxf, dxf3d.";

std::string joined(std::span<const std::string> texts, std::string_view separator) {
    std::string text;
    for (const std::string& part : texts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

const json* string_member(const json& arguments, const char* key) {
    if (!arguments.is_object()) return nullptr;
    const auto found = arguments.find(key);
    return found != arguments.end() && found->is_string() ? &*found : nullptr;
}

// The text of a string argument; empty when absent or of another type.
std::optional<std::string> text_arg(const json& arguments, const char* key) {
    if (const json* value = string_member(arguments, key)) return value->get<std::string>();
    return std::nullopt;
}

// A component of the path climbs out of the folder it starts from.
bool climbs(const fs::path& path) {
    return std::ranges::any_of(path, [](const fs::path& part) { return part == ".."; });
}

// The keys of `formats` (or `kinds`), by default the cut-list CSV, the cut
// list with plans and the detailed quote; elements that are not texts are
// skipped.
std::vector<std::string> format_list(const json& arguments) {
    const json* list = nullptr;
    if (arguments.is_object()) {
        if (const auto formats = arguments.find("formats"); formats != arguments.end()) {
            list = &*formats;
        } else if (const auto kinds = arguments.find("kinds"); kinds != arguments.end()) {
            list = &*kinds;
        }
    }
    if (list == nullptr || !list->is_array()) return {"csv", "pdf_plans", "pdf_quote"};
    std::vector<std::string> keys;
    for (const json& element : *list) {
        if (element.is_string()) keys.push_back(element.get<std::string>());
    }
    return keys;
}

constexpr std::string_view format_keys[] = {"csv",       "pdf_plans",    "pdf_quote",         "pdf_customer_quote",
                                            "csv_accounting", "pdf_sheets", "pdf_nesting",  "pdf_shopping",
                                            "pdf_workshop_file", "pdf_labels", "png", "dxf", "dxf3d"};

// The refusal of the first key that names no document; none when all do.
std::optional<std::string> unknown_format(std::span<const std::string> keys) {
    for (const std::string& key : keys) {
        if (std::ranges::find(format_keys, key) == std::end(format_keys)) {
            return fill_placeholders(unknown_format_text, {key});
        }
    }
    return std::nullopt;
}

// The first characters of a name, "…" after them when it is longer.
std::string name_start(std::string_view name) {
    std::string start;
    for (int count = 0; !name.empty(); ++count) {
        if (count == 24) return start + "…";
        const std::size_t size = decode_utf8(name).size;
        start += name.substr(0, size);
        name.remove_prefix(size);
    }
    return start;
}

// The refusal of a path that the system cannot name: a component longer
// than a name may be, or the whole longer than a path.
std::optional<std::string> too_long(const fs::path& folder) {
    for (const fs::path& part : folder) {
        if (part.native().size() > NAME_MAX) {
            return fill_placeholders("Dossier d'export refusé : le nom « {} » est trop long ({} octets, {} au plus).",
                                     {name_start(part.native()), std::to_string(part.native().size()),
                                      std::to_string(NAME_MAX)});
        }
    }
    if (folder.native().size() >= PATH_MAX) {
        return fill_placeholders("Dossier d'export refusé : le chemin est trop long ({} octets, {} au plus).",
                                 {std::to_string(folder.native().size()), std::to_string(PATH_MAX - 1)});
    }
    return std::nullopt;
}

CsvOptions csv_options_arg(const json& arguments) {
    CsvOptions options;
    options.comma_separator = text_arg(arguments, "csv_separator") == ",";
    options.decimal_comma = text_arg(arguments, "csv_decimal") != ".";
    const std::string encoding = text_arg(arguments, "csv_encoding").value_or("");
    options.windows_1252 = encoding.size() == 12 && std::ranges::equal(encoding, std::string_view("windows-1252"),
                                                                       [](char a, char b) {
                                                                           return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b;
                                                                       });
    options.exact_rounding = text_arg(arguments, "csv_rounding") == "0.01";
    return options;
}

// Today as the documents print it, in the current language.
std::string document_date_text(std::string_view today) {
    const std::optional<CalendarDate> date = parse_date(today);
    return date ? format_date(date->year, date->month, date->day) : std::string(today);
}

// The files, failures and notes of one export call.
// One file the call could not write, in the language of the call: the
// entries are joined into the call's own sentence, whose translation keeps
// its values as they are.
std::string write_failure(std::string_view base_name, std::string_view reason) {
    return translate_and_fill("Écriture impossible ({}) : {}", {base_name, reason});
}

struct ExportRun {
    fs::path folder;
    std::string project_name;
    std::string today;  // year-month-day, in the file names
    std::vector<std::string> written;
    std::vector<std::string> failed;
    std::vector<std::string> dxf_warnings;
    json manual_operations = json::array();
    std::vector<fs::path> unflushed;  // the files written since the last flush
    std::size_t unflushed_bytes = 0;

    // The free name made from the base file name in the folder; the failure
    // listed when there is none.
    std::optional<fs::path> free_path(std::string_view base_name) {
        const std::size_t dot = base_name.rfind('.');
        const std::string_view stem = dot == std::string_view::npos ? base_name : base_name.substr(0, dot);
        const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : base_name.substr(dot + 1);
        auto path = unique_file_path(folder, export_file_parts(project_name, stem, today, extension));
        if (!path) {
            failed.push_back(write_failure(base_name, translate_message(path.error(), current_language())));
            return std::nullopt;
        }
        return std::move(*path);
    }

    // The file listed as written, or its failure; whether it was written.
    bool list(std::string_view base_name, const fs::path& path, const std::optional<CoreError>& error) {
        if (error) {
            failed.push_back(write_failure(base_name, error_message_text(*error)));
            return false;
        }
        written.push_back(path.string());
        return true;
    }

    // Writes `bytes` under the free name made from the base file name;
    // whether the file is in place. The file replaces its temporary one in
    // one step; it reaches the storage device with all the others of the
    // call, in `flush`.
    bool write(std::string_view base_name, std::string_view bytes) {
        const auto path = free_path(base_name);
        if (!path) return false;
        const CoreResult<void> done = replace_file_unflushed(bytes, *path);
        if (!list(base_name, *path, done ? std::nullopt : std::optional<CoreError>(done.error()))) return false;
        unflushed.push_back(*path);
        unflushed_bytes += bytes.size();
        return true;
    }

    // Every document of the call waits for the device at once, before the
    // reply names them: a wait per file in turn cost more than writing most
    // of them.
    void flush() {
        if (unflushed.empty()) return;
        const std::vector<fs::path> files = std::exchange(unflushed, {});
        const fs::path folders[] = {folder};
        if (auto done = flush_written_files(files, folders, std::exchange(unflushed_bytes, 0)); !done) {
            failed.push_back(write_failure(folder.filename().string(), error_message_text(done.error())));
        }
    }
};

void export_dxf_output(const App& app, const json& arguments, ExportRun& run) {
    const std::vector<PartMachining> records = part_machining_list(app.project.name, app.builds, app.cut_list_rows);
    // Every text is built and read back before the first file is written,
    // and the files are written from these very texts.
    const CheckedPartDxfTexts checked = checked_part_dxf_texts(records);
    if (!checked.problems.empty()) {
        run.failed.push_back(translate_and_fill("DXF refusé par le contrôle interne : {}", {joined(checked.problems, " ; ")}));
    } else if (auto files = export_checked_part_dxfs(run.folder, app.project.name, records, checked.texts)) {
        run.written.push_back(fill_placeholders("{} ({} fichier(s))", {part_dxf_folder(run.folder, app.project.name).string(),
                                                                       std::to_string(*files)}));
    } else {
        run.failed.push_back("DXF : " + error_message_text(files.error()));
    }
    if (arguments.is_object() && arguments.contains("dxf_styles")) {
        // Said in the call's language, as the drilling warnings beside it.
        run.dxf_warnings.push_back(
            translated("« dxf_styles » ignoré : il n'y a plus qu'une convention DXF, décrite dans docs/FORMATS.md."));
    }
    if (auto notice = edge_drilling_notice(records)) run.dxf_warnings.push_back(std::move(*notice));
    for (std::string& warning : drilling_checks(records)) run.dxf_warnings.push_back(std::move(warning));
    for (const ManualOperation& operation : manual_operations(records)) {
        run.manual_operations.push_back({{"cabinet", operation.cabinet},
                                         {"count", operation.count},
                                         {"number", operation.number},
                                         {"operation", operation.operation},
                                         {"piece", operation.piece}});
    }
}

void export_dxf3d_output(const App& app, ExportRun& run) {
    const CoreResult<std::string> bytes = checked_model3d_dxf(app.project.name, app.builds);
    // A refusal of the read-back check carries its own sentence.
    if (!bytes) {
        run.failed.push_back(error_message_text(bytes.error()));
        return;
    }
    run.write("Modele 3D.dxf", *bytes);
}

void export_png_output(const App& app, ExportRun& run) {
    const SceneMeshes meshes = build_cabinet_meshes(app.project, app.builds, document_image_options());
    const Vec3f low = meshes.bounds_min;
    const Vec3f high = meshes.bounds_max;
    const float hx = (high.x - low.x) / 2, hy = (high.y - low.y) / 2, hz = (high.z - low.z) / 2;
    const float half_diagonal = std::sqrt(hx * hx + hy * hy + hz * hz);
    OrbitCamera camera;
    camera.target = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    camera.distance = 1.05f * std::max(half_diagonal, 100.0f) / 0.34202012f;
    camera.yaw = 0.6f;
    camera.pitch = 0.4f;
    camera.fov_y = 0.6981317f;
    camera.projection = CameraProjection::Perspective;
    const RasterOptions options{1600, 1000, 2, {245, 246, 248}, true};
    const auto bytes = rasterize_png(meshes, camera, options);
    if (!bytes) {
        run.failed.push_back(write_failure("Image 3D.png", error_message(bytes.error())));
        return;
    }
    run.write("Image 3D.png", std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace export_tools_detail

std::expected<std::filesystem::path, std::string> export_folder_arg(const nlohmann::json& arguments,
                                                                    std::string_view project_name) {
    using namespace export_tools_detail;
    const fs::path root = documents_root();
    const fs::path exports = root / "Exports";
    const std::string text = text_arg(arguments, "folder").value_or("");
    if (auto refusal = control_character_refusal(text, true)) return std::unexpected(std::move(*refusal));
    const std::string given(trim_white_space(text));
    if (given.empty()) return project_exports_dir(project_name);
    const fs::path asked(given);
    const fs::path folder = asked.is_absolute() ? asked : exports / asked;
    if (auto refusal = too_long(folder)) return std::unexpected(std::move(*refusal));
    // The exports folder counts as inside even when the user made it a link
    // to another place: the program exports there without a folder named.
    // The root itself is not within itself: files go into a folder of it.
    if (climbs(asked) || !(path_is_within(folder, root) || path_is_within_or_is(folder, exports))) {
        return std::unexpected(fill_placeholders("Dossier d'export refusé : {} est hors du dossier {}.",
                                                 {folder.string(), root.string()}));
    }
    return folder;
}

ToolResult export_documents_tool(App& app, nlohmann::json& arguments) {
    using namespace export_tools_detail;
    commit_edit(app);
    if (app.project.cabinets.empty()) return ToolResult::fail("Le projet est vide : rien à exporter.");
    const std::vector<std::string> formats = format_list(arguments);
    if (std::ranges::find(formats, "cnc") != formats.end()) {
        return ToolResult::fail("Les formats machine ont été retirés en 2.0.0 : utilisez \"dxf\" et \"csv\".");
    }
    // Every key is known before anything is written or numbered.
    if (auto refusal = unknown_format(formats)) return ToolResult::fail(std::move(*refusal));
    auto folder = export_folder_arg(arguments, app.project.name);
    if (!folder) return ToolResult::fail(std::move(folder.error()));
    if (std::error_code error; !fs::create_directories(*folder, error) && error) {
        return ToolResult::fail(fill_placeholders("Dossier d'export illisible : {}", {error.message()}));
    }

    // The assistant waits a limited time for the reply: every nesting of the
    // call, also those of the quotes and lists inside the documents, ends by
    // the call's nesting limit, and the rest of the time is left for writing.
    const NestingDeadline nesting_deadline(call_nesting_limit);
    ExportRun run{*folder, app.project.name, today_iso_date(), {}, {}, {}, json::array(), {}, 0};
    const CsvOptions csv = csv_options_arg(arguments);
    const std::string date_text = document_date_text(run.today);

    std::optional<IssuedCustomerQuote> customer_quote;

    LabelKind label_kind = LabelKind::Simple;
    std::vector<std::string> label_warnings;
    if (const auto asked = text_arg(arguments, "label_kind")) {
        if (*asked == "barcode") {
            label_kind = LabelKind::Barcode;
        } else if (*asked == "qr") {
            label_kind = LabelKind::Qr;
        } else if (*asked != "simple") {
            return ToolResult::fail(fill_placeholders("Étiquettes « {} » inconnues : simple, barcode ou qr.", {*asked}));
        }
        if (label_kind != LabelKind::Simple && app.settings.niveau != UserLevel::Pro) {
            label_kind = LabelKind::Simple;
            if (std::ranges::find(formats, "pdf_labels") != formats.end()) {
                label_warnings.push_back(translate_and_fill(
                    "Étiquettes « {} » réservées au niveau Pro : étiquettes simples écrites.", {*asked}));
            }
        }
    }

    // The documents of the call draw each item's sheets once between them.
    DrawnSheetPages drawn_sheets;
    const DocumentContext context{app.project, app.builds, app.cut_list_rows, date_text, &drawn_sheets};
    // The cutting plans of the call, computed once for every document that shows them.
    std::optional<std::vector<NestingResult>> plans;
    const auto cutting_plans = [&]() -> const std::vector<NestingResult>& {
        if (!plans) plans = nest_parts(app.cut_list_rows, app.project.library.panels, app.project.nesting);
        return *plans;
    };

    // The last document of the call that shows the items' sheets takes their
    // pages rather than copying them.
    const auto shows_sheets = [](const std::string& key) {
        return key == "pdf_plans" || key == "pdf_sheets" || key == "pdf_workshop_file";
    };
    auto sheet_documents_left = std::ranges::count_if(formats, shows_sheets);

    for (const std::string& key : formats) {
        if (shows_sheets(key) && --sheet_documents_left == 0) drawn_sheets.one_document = true;
        if (key == "csv") {
            run.write("Debit.csv", cut_list_csv(app.cut_list_rows, csv));
        } else if (key == "pdf_plans") {
            run.write("Liste de debit et plans.pdf", cut_list_and_plans_pdf(context));
        } else if (key == "pdf_quote") {
            run.write("Devis detaille.pdf", quote_pdf(context, QuoteDetailLevel::Detailed));
        } else if (key == "pdf_customer_quote") {
            // The number is recorded once the file is on the disk, never for a file that was not written.
            if (const auto path = run.free_path("Devis client.pdf")) {
                customer_quote = issue_customer_quote(
                    app.settings, settings_path(), app.project, app.builds, app.cut_list_rows, run.today, date_text,
                    [&](std::string_view pdf) { return stage_file(pdf, *path); });
                if (customer_quote->refusal.empty()) {
                    run.list("Devis client.pdf", *path, customer_quote->write_error);
                } else {
                    run.failed.push_back(customer_quote->refusal);
                }
            }
        } else if (key == "csv_accounting") {
            run.write("Journal des devis.csv", accounting_csv(app.settings.quote_journal));
        } else if (key == "pdf_sheets") {
            run.write("Fiches d'atelier.pdf", workshop_sheets_pdf(context));
        } else if (key == "pdf_nesting") {
            run.write("Plans de coupe.pdf", cutting_plans_pdf(context, cutting_plans(), app.project.nesting));
        } else if (key == "pdf_shopping") {
            run.write("Liste d'achats.pdf", shopping_list_pdf(context, app.settings.niveau == UserLevel::Pro));
        } else if (key == "pdf_workshop_file") {
            run.write("Dossier d'atelier.pdf", workshop_file_pdf(context, cutting_plans(), app.project.nesting));
        } else if (key == "pdf_labels") {
            run.write("Etiquettes.pdf", labels_pdf(context, label_kind, std::nullopt));
        } else if (key == "png") {
            export_png_output(app, run);
        } else if (key == "dxf") {
            export_dxf_output(app, arguments, run);
        } else if (key == "dxf3d") {
            export_dxf3d_output(app, run);
        }
    }

    run.flush();
    if (run.written.empty() && !run.failed.empty()) {
        return ToolResult::fail(fill_placeholders("Aucun fichier écrit : {}", {joined(run.failed, " ; ")}));
    }
    const bool quote_placed = customer_quote && customer_quote->placed;
    std::vector<std::string> warnings;
    if (quote_placed && !customer_quote->warning.empty()) warnings.push_back(customer_quote->warning);
    warnings.insert(warnings.end(), run.dxf_warnings.begin(), run.dxf_warnings.end());
    warnings.insert(warnings.end(), label_warnings.begin(), label_warnings.end());

    json reply = {{"failed", run.failed}, {"written", run.written}};
    if (!run.manual_operations.empty()) reply["manual_operations"] = std::move(run.manual_operations);
    if (quote_placed) reply["quote_number"] = customer_quote->number;
    if (!warnings.empty()) reply["warnings"] = warnings;
    return tool_result_json(reply);
}

ToolResult export_workshop_sheets_tool(App& app, nlohmann::json& arguments) {
    using namespace export_tools_detail;
    commit_edit(app);
    const std::string today = today_iso_date();
    const DocumentContext context{app.project, app.builds, app.cut_list_rows, document_date_text(today)};
    std::string pdf;
    std::string document = "Fiches d'atelier";
    if (const auto part = text_arg(arguments, "panel_id")) {
        auto sheet = piece_sheets_pdf(context, *part);
        if (!sheet) return ToolResult::fail(fill_placeholders("Pièce « {} » introuvable ou non fabriquée.", {*part}));
        pdf = std::move(*sheet);
        document = "Fiche " + safe_file_name(*part);
    } else {
        pdf = workshop_sheets_pdf(context);
    }
    const fs::path folder = project_exports_dir(app.project.name);
    if (std::error_code error; !fs::create_directories(folder, error) && error) {
        return ToolResult::fail(fill_placeholders("Dossier d'export illisible : {}", {error.message()}));
    }
    const auto path = unique_file_path(folder, export_file_parts(app.project.name, document, today, "pdf"));
    if (!path) return ToolResult::fail(fill_placeholders("Écriture impossible : {}", {path.error()}));
    if (auto done = write_file_atomic(*path, pdf); !done) {
        return ToolResult::fail(fill_placeholders("Écriture impossible : {}", {error_message_text(done.error())}));
    }
    return tool_result_json({{"written", path->string()}});
}

}  // namespace vq::mcp
