/*
 * Runs the export, print and cut-list import commands on the application state. A typical command
 * asks for a path, builds the bytes in memory, writes them with write_file_atomic and leaves a
 * message through report_export_result; a cancelled dialog ends it early. build_document supplies
 * the bytes for single exports, for the export of several documents at once and for printing. The
 * part DXF export can pause: export_part_dxfs_command stores the operations to do by hand, and
 * answer_hand_operations later decides whether write_part_dxfs runs. append_warning extends the
 * message already present, so it has to come after the report.
 */
#include "app/state/export_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <expected>
#include <utility>

#include "app/shell/document_exports.h"
#include "app/shell/folders.h"
#include "app/shell/quote_issue.h"
#include "app/state/app.h"
#include "costing/oversize_notice.h"
#include "export/csv/accounting_csv.h"
#include "export/csv/cut_list_csv.h"
#include "export/csv/cut_list_templates.h"
#include "export/documents/cutting_plans.h"
#include "export/documents/document_context.h"
#include "export/documents/document_image.h"
#include "export/documents/manual_machining_document.h"
#include "export/documents/part_labels.h"
#include "export/documents/part_sheet.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "export/documents/workshop_file.h"
#include "export/dxf/model3d.h"
#include "export/dxf/model_3ds.h"
#include "export/dxf/part_dxf_export.h"
#include "export/labels/label_code.h"
#include "export/machining/machining_checks.h"
#include "export/machining/part_machining.h"
#include "format/dates.h"
#include "format/text_ops.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/piece_list.h"
#include "nesting/nest_parts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/shell_open.h"
#include "project/project_writer.h"
#include "render/raster/png.h"
#include "render/raster/rasterize.h"
#include "render/scene/cabinet_meshes.h"

namespace vq {

namespace export_commands_detail {

namespace fs = std::filesystem;

// Gathers what the PDF builders need, dated with the day of the call, so a document carries the
// date it was made rather than a date stored in the project.
DocumentContext context_of(const App& app) {
    return DocumentContext{app.project, app.builds, app.cut_list_rows, today_document_date()};
}

// Nests again at each call from the current rows, panels and settings, so the plans in a document
// match the cut list it is built from. This is real work; call it only for documents that show
// plans.
std::vector<NestingResult> fresh_plans(const App& app) {
    return nest_parts(app.cut_list_rows, app.project.library.panels, app.project.nesting);
}

// The PNG of the project seen from the 3-D view's angles, framed on the
// whole scene, 1600 × 1000 pixels.
std::string image_png(const App& app) {
    const SceneMeshes meshes = build_cabinet_meshes(app.project, app.builds, document_image_options());
    const Vec3f low = meshes.bounds_min;
    const Vec3f high = meshes.bounds_max;
    // Half the diagonal of the bounding box, the radius of a sphere that holds the scene from any
    // angle. A box of 600 × 400 × 1200 has halves 300, 200 and 600, so the radius is 700.
    const float hx = (high.x - low.x) / 2, hy = (high.y - low.y) / 2, hz = (high.z - low.z) / 2;
    const float radius = std::sqrt(hx * hx + hy * hy + hz * hz);
    // A copy: the angles come from the user's view, but the target and distance set below leave
    // that view unchanged.
    OrbitCamera camera = app.camera;
    camera.target = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    // A sphere fits the view at radius / sin(half the angle), with 5 % of margin: radius 700 and a
    // 60° field give 1.05 × 700 / 0.5 = 1470. The vertical angle is enough because the image is
    // wider than high. The floors of 100 and 0.1 keep the camera off the target for an empty scene
    // and the division away from zero.
    camera.distance = 1.05f * std::max(radius, 100.0f) / std::max(std::sin(camera.fov_y / 2), 0.1f);
    const RasterOptions options{1600, 1000, 2, {245, 246, 248}, true};
    const auto image = rasterize_scene(meshes, camera, options);
    if (!image) return {};
    const auto bytes = encode_png(*image);
    if (!bytes) return {};
    // The size is passed explicitly because PNG data contains zero bytes, where a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// Gives none when the user cancels, and callers then stop without a message. The folder is
// remembered only after a real choice, so cancelling leaves the next dialog's starting place
// alone.
std::optional<fs::path> ask_save_path(const App& app, std::string_view label, std::string_view extension) {
    FileDialogOptions options = default_export_path(app.project.name, label, extension);
    options.filters = {FileFilter{std::string(extension), {std::string(extension)}}};
    const auto chosen = pick_save_path(options);
    if (chosen) remember_folder(DialogKind::Exports, *chosen);
    return chosen;
}

std::optional<fs::path> ask_folder(const App& app) {
    const auto chosen = pick_folder(exports_dir(app.project.name));
    if (chosen) remember_folder(DialogKind::Exports, *chosen);
    return chosen;
}

// The warning after the export's message, which becomes a warning unless it
// tells of a failure already.
void append_warning(App& app, std::string_view warning) {
    if (warning.empty()) return;
    const NoticeKind kind = export_message_kind(app) == NoticeKind::failure ? NoticeKind::failure : NoticeKind::warning;
    // Joins the warning to the message already in the state, as "message — warning"; called before
    // that message is set, it would extend the one of an earlier export.
    set_export_message(app, fill_placeholders("{} — {}", {app.export_message, std::string(warning)}), kind);
}

// A message made below the interface's state: a success, or its error as a failure.
void set_outcome_message(App& app, std::expected<std::string, std::string> outcome) {
    if (outcome)
        set_export_message(app, std::move(*outcome), NoticeKind::success);
    else
        set_export_message(app, std::move(outcome.error()), NoticeKind::failure);
}

void write_and_report(App& app, const fs::path& path, std::string_view bytes) {
    report_export_result(app, path, write_file_atomic(path, bytes));
}

}  // namespace export_commands_detail

using namespace export_commands_detail;

// The variant has a meaning only for quotes and labels, where build_document casts it to a detail
// level or a label kind; the other documents ignore it. Here 2 selects the quote's detail level.
DocumentChoice production_document_choice(ProductionDocument document) {
    switch (document) {
        case ProductionDocument::ShoppingList: return {DocumentKind::ShoppingList, 0};
        case ProductionDocument::WorkshopFile: return {DocumentKind::WorkshopFile, 0};
        case ProductionDocument::CuttingPlans: return {DocumentKind::CuttingPlans, 0};
        case ProductionDocument::WorkshopSheets: return {DocumentKind::WorkshopSheets, 0};
        case ProductionDocument::Labels: return {DocumentKind::Labels, 0};
        case ProductionDocument::DetailedQuote: return {DocumentKind::Quote, 2};
    }
    return {};
}

std::string document_kind_label(ProductionDocument document) {
    // Indexed by the enumerator's value, so the table must keep the order of ProductionDocument; a
    // reordered enum would silently give documents the wrong name.
    static constexpr std::array<std::string_view, 6> labels = {
        "Liste d'achats et prix de revient", "Dossier d'atelier", "Plans de coupe",
        "Fiches d'atelier",                  "Étiquettes",        "Devis détaillé"};
    const auto index = static_cast<std::size_t>(document);
    // A value past the table gives an empty label rather than a read out of bounds.
    return index < labels.size() ? std::string(translated(labels[index])) : std::string();
}

std::vector<ProductionDocument> offered_production_documents(UserLevel level) {
    std::vector<ProductionDocument> documents = {ProductionDocument::WorkshopFile, ProductionDocument::ShoppingList,
                                                 ProductionDocument::Labels};
    // Inserted here rather than at the end, so the quote sits between the labels and the cutting
    // plans in the offered list.
    if (level == UserLevel::Pro) documents.push_back(ProductionDocument::DetailedQuote);
    documents.push_back(ProductionDocument::CuttingPlans);
    documents.push_back(ProductionDocument::WorkshopSheets);
    return documents;
}

std::string view_tab_label(std::uint8_t view) {
    // The position is the view's number, so a new view must be added at the matching place. View 0
    // returns before the translation, and unknown views get an empty label.
    static constexpr std::array<std::string_view, 8> labels = {
        "3D", "Face", "Dessus", "Côté", "Fiche d'atelier", "Débit", "Plans de coupe", "Documents"};
    if (view == 0) return "3D";
    return view < labels.size() ? std::string(translated(labels[view])) : std::string();
}

// Counts the banded edges on the long sides (L) and on the short sides (l). The text is also the
// sort key of the edge column in the cut-list table, so changing its form changes that order.
std::string edge_count_label(const CutListRow& row) {
    const int along = static_cast<int>(row.edges.gauche.has_value()) + static_cast<int>(row.edges.droite.has_value());
    const int ends = static_cast<int>(row.edges.haut.has_value()) + static_cast<int>(row.edges.bas.has_value());
    // Gauche and droite run along the length, which may be the smaller size. With gauche, haut and
    // bas banded, 800 × 400 gives "1 L · 2 l", but length 400 and width 800 give "2 L · 1 l". For
    // a square part the length counts as long.
    const bool length_is_long = row.length >= row.width;
    const int long_count = length_is_long ? along : ends;
    const int short_count = length_is_long ? ends : along;
    if (long_count > 0 && short_count > 0) {
        return std::to_string(long_count) + " L · " + std::to_string(short_count) + " l";
    }
    if (long_count > 0) return std::to_string(long_count) + " L";
    if (short_count > 0) return std::to_string(short_count) + " l";
    return "—";
}

std::string today_document_date() {
    // The day is taken in UTC, so around midnight it can differ from the local calendar.
    const CalendarDate date = utc_today();
    return format_date(date.year, date.month, date.day);
}

// Makes the folder and its parents, and succeeds when it exists already. What counts is whether
// the directory is there in the end, not whether each call reported success.
std::expected<void, std::error_code> ensure_dir(const fs::path& folder) {
    const auto is_dir = [](const fs::path& path) {
        std::error_code error;
        // symlink_status looks at the link itself, so a link to a directory does not count as a
        // directory here. The error code overload keeps a missing path from throwing; it simply
        // gives false.
        return fs::is_directory(fs::symlink_status(path, error));
    };
    if (is_dir(folder)) return {};
    std::error_code first;
    fs::create_directories(folder, first);
    // The directory is checked even after an error, since another process may have made it in the
    // meantime.
    if (!first || is_dir(folder)) {
        if (is_dir(folder)) return {};
    }
    // Second attempt, one level at a time: for /a/b it tries /, then /a, then /a/b. Levels already
    // there are passed over, so only a level that truly cannot be made stops the loop.
    fs::path prefix;
    for (const fs::path& part : folder) {
        prefix /= part;
        if (is_dir(prefix)) continue;
        std::error_code error;
        fs::create_directory(prefix, error);
        // file_exists is tolerated, as the level may have appeared since the test. Otherwise the
        // error of the first attempt is preferred, being the answer for the whole path.
        if (error && error != std::errc::file_exists) return std::unexpected(first ? first : error);
    }
    if (is_dir(folder)) return {};
    // Reached when no level reported an error and the path is still not a directory.
    return std::unexpected(first ? first : std::make_error_code(std::errc::not_a_directory));
}

// Returns the complete file contents in memory and writes nothing, so the callers choose the
// destination and report the result.
std::string build_document(const App& app, DocumentKind kind, std::uint8_t variant) {
    const DocumentContext context = context_of(app);
    switch (kind) {
        case DocumentKind::ShoppingList: return shopping_list_pdf(context, app.settings.niveau == UserLevel::Pro);
        // Plans are nested only for the workshop file and the cutting plans; the other documents
        // do without that cost.
        case DocumentKind::WorkshopFile: return workshop_file_pdf(context, fresh_plans(app), app.project.nesting);
        case DocumentKind::WorkshopSheets: return workshop_sheets_pdf(context);
        case DocumentKind::CutListCsv: return cut_list_csv(app.cut_list_rows, app.csv_options);
        case DocumentKind::Quote:
            // Caps the variant at 2 before the cast, so that 7 becomes 2 instead of an enumerator
            // value above that limit. The labels below do the same.
            return quote_pdf(context, static_cast<QuoteDetailLevel>(std::min<std::uint8_t>(variant, 2)));
        case DocumentKind::Labels:
            // No folder is given here, whereas export_qr_labels_and_sheets passes the one it has
            // just filled with sheets.
            return labels_pdf(context, static_cast<LabelKind>(std::min<std::uint8_t>(variant, 2)), std::nullopt);
        case DocumentKind::Image3dPdf: return image_3d_pdf(context);
        case DocumentKind::Image3dPng: return image_png(app);
        case DocumentKind::Model3dDxf: return export_model3d(app.project.name, app.builds);
        case DocumentKind::Model3ds: return export_3ds(app.project.library.panels, app.builds);
        case DocumentKind::CuttingPlans: return cutting_plans_pdf(context, fresh_plans(app), app.project.nesting);
    }
    return {};
}

void report_export_result(App& app, const fs::path& path, const CoreResult<void>& written) {
    set_export_message(app, export_write_message(path, written), written ? NoticeKind::success : NoticeKind::failure);
    // Updated only on success, so after a failure it still points to the last file really written.
    if (written) app.last_export = LastExport{path, monotonic_seconds()};
}

void export_document(App& app, std::string_view label, std::string_view extension, DocumentKind kind,
                     std::uint8_t variant) {
    // Asked before the document is built, so cancelling costs no nesting or rendering.
    const auto path = ask_save_path(app, label, extension);
    if (!path) return;
    write_and_report(app, *path, build_document(app, kind, variant));
    // The notice about oversize parts goes with the documents that rest on panels and prices. It
    // follows the report because it extends that message, and it does not prevent the file from
    // being written.
    if (kind == DocumentKind::CuttingPlans || kind == DocumentKind::Quote) {
        if (auto notice = oversize_parts_notice(app.project, app.cut_list_rows)) append_warning(app, *notice);
    }
}

void export_production_document(App& app, ProductionDocument document) {
    const DocumentChoice choice = production_document_choice(document);
    export_document(app, document_kind_label(document), "pdf", choice.kind, choice.variant);
}

// Writes a fixed set of documents into one folder without asking for each name. A document that
// fails is noted and the others are still tried.
void export_all_documents(App& app) {
    const auto folder = ask_folder(app);
    if (!folder) return;
    struct Entry {
        std::string_view label;
        std::string_view extension;
        DocumentKind kind;
        std::uint8_t variant;
    };
    std::vector<Entry> entries = {{"Liste d'achats", "pdf", DocumentKind::ShoppingList, 0},
                                  {"Dossier d'atelier", "pdf", DocumentKind::WorkshopFile, 0},
                                  {"Etiquettes", "pdf", DocumentKind::Labels, 0},
                                  {"Image 3D", "pdf", DocumentKind::Image3dPdf, 0}};
    // The quote and the cut list in CSV are added only at the professional level, which makes six
    // files instead of four.
    if (app.settings.niveau == UserLevel::Pro) {
        entries.push_back({"Devis", "pdf", DocumentKind::Quote, 2});
        entries.push_back({"Debit", "csv", DocumentKind::CutListCsv, 0});
    }
    // Read once, so that all the file names carry the same date even if midnight passes during the
    // export.
    const std::string today = today_iso_date();
    std::size_t count = 0;
    std::vector<std::string> errors;
    for (const Entry& entry : entries) {
        const FileNameParts parts =
            export_file_parts(app.project.name, translated(entry.label), today, entry.extension);
        const std::string name = fitted_file_name(parts);
        // The path is settled first; when none can be had, the document is not built and the
        // fitted name serves in the error text.
        const auto path = unique_file_path(*folder, parts);
        if (!path) {
            errors.push_back(fill_placeholders("{} : {}", {name, translate_message(path.error(), current_language())}));
        } else if (auto written = write_file_atomic(*path, build_document(app, entry.kind, entry.variant)); !written) {
            errors.push_back(fill_placeholders("{} : {}", {name, write_error_text(written.error())}));
        } else {
            ++count;
        }
    }
    // One error is enough to make the message a failure, but it still tells how many files were
    // written: with five done and one refused, it says 5 and lists the one error.
    if (errors.empty()) {
        set_export_message(
            app, translate_and_fill("{} documents exportés dans {}", {std::to_string(count), folder->string()}),
            NoticeKind::success);
    } else {
        set_export_message(app,
                           translate_and_fill("{} exportés, erreurs : {}",
                                              {std::to_string(count), join_with_separator(errors, " ; ")}),
                           NoticeKind::failure);
    }
}

// First half of the part DXF export. When some operations must be done by hand, nothing is written
// yet: they are parked in the state, and answer_hand_operations carries on with the user's answer.
void export_part_dxfs_command(App& app) {
    const std::vector<PartMachining> records = part_machining_list(app.project.name, app.builds, app.cut_list_rows);
    std::vector<ManualOperation> by_hand = manual_operations(records);
    if (!by_hand.empty()) {
        app.pending_hand_operations = std::move(by_hand);
        return;
    }
    write_part_dxfs(app);
}

void write_part_dxfs(App& app) {
    const auto folder = ask_folder(app);
    if (!folder) return;
    // Worked out again rather than kept from export_part_dxfs_command, since the answer may come
    // much later and the files must follow the project as it is now.
    const std::vector<PartMachining> records = part_machining_list(app.project.name, app.builds, app.cut_list_rows);
    const auto files = export_part_dxfs(*folder, app.project.name, records);
    if (!files) {
        set_export_message(app, translate_and_fill("Export impossible : {}", {write_error_text(files.error())}),
                           NoticeKind::failure);
        return;
    }
    // The first line tells of the success, and each notice adds another. The number of lines then
    // decides the kind of message, so a line added here for mere information would turn the
    // message into a warning.
    std::vector<std::string> lines = {translate_and_fill(
        "{} fichiers DXF écrits dans {}",
        {std::to_string(*files), part_dxf_folder(*folder, app.project.name).string()})};
    if (auto notice = edge_drilling_notice(records)) lines.push_back(std::move(*notice));
    if (const std::vector<std::string> alerts = drilling_checks(records); !alerts.empty()) {
        // Shows the number of alerts and only the first as an example, which keeps the message
        // short when there are many.
        lines.push_back(translate_and_fill("{} alerte(s) de perçage (ex. {})",
                                           {std::to_string(alerts.size()), alerts.front()}));
    }
    set_export_message(app, join_with_separator(lines, "\n"),
                       lines.size() > 1 ? NoticeKind::warning : NoticeKind::success);
}

void answer_hand_operations(App& app, HandOperationsAnswer answer) {
    switch (answer) {
        // No answer yet: the pending operations stay, and so does the question.
        case HandOperationsAnswer::None: return;
        case HandOperationsAnswer::Cancel:
            app.pending_hand_operations.reset();
            set_export_message(app, translated("Export annulé : aucun fichier écrit."), NoticeKind::warning);
            return;
        case HandOperationsAnswer::ExportAnyway:
            // Cleared before the export, so the question does not come back even if the folder
            // dialog is then cancelled.
            app.pending_hand_operations.reset();
            write_part_dxfs(app);
            return;
        case HandOperationsAnswer::ExportList: {
            // The list is written from the pending operations, so they must exist. They are not
            // cleared afterwards: the user can still choose to export or cancel once the list is
            // saved.
            if (!app.pending_hand_operations) return;
            const auto path = ask_save_path(app, translated("Usinages a faire a la main"), "pdf");
            if (!path) return;
            write_and_report(app, *path, manual_machining_pdf(context_of(app), *app.pending_hand_operations));
            return;
        }
    }
}

// Mode 1 writes one file per material into a folder, mode 2 the ERP file, and any other mode the
// ASCII file, the last two to a single chosen path.
void write_text_list(App& app, int mode) {
    if (mode == 1) {
        const auto folder = ask_folder(app);
        if (!folder) return;
        const std::vector<TemplateFile> files =
            per_material_files(app.project.name, app.cut_list_rows, app.per_material_template);
        set_outcome_message(app, write_per_material_lists(*folder, files));
        app.last_export = LastExport{*folder, monotonic_seconds()};
        return;
    }
    const bool erp = mode == 2;
    const auto path = ask_save_path(app, erp ? "ERP" : "ASCII", "txt");
    if (!path) return;
    const std::string bytes = erp ? erp_export_file(app.project, app.builds, app.cut_list_rows, app.erp_template)
                                  : ascii_export_file(app.project, app.cut_list_rows, app.ascii_template);
    write_and_report(app, *path, bytes);
}

void import_cut_list_command(App& app) {
    FileDialogOptions options;
    options.filters = {FileFilter{"csv", {"csv", "txt"}}};
    set_dialog_start_folder(options, DialogKind::Exports);
    const auto chosen = pick_path(FileDialogMode::OpenFile, options);
    if (!chosen) return;
    // Remembered before the file is read, so the next dialog opens there even when the import
    // fails.
    remember_folder(DialogKind::Exports, *chosen);
    set_outcome_message(app, import_cut_list_file(app.project, *chosen));
    // The import is a step of its own, not merged with a recent edit.
    app.history.break_merge();
}

void assign_project_quote_number(App& app, bool force) {
    // The project is marked modified only when renumber_quote says it changed something; a project
    // that keeps its number is not reported as having unsaved work.
    if (renumber_quote(app.settings, settings_path(), app.project, today_iso_date(), force)) app.modified = true;
}

void export_client_quote(App& app) {
    // Must come first, as the number is part of the suggested file name. It stays assigned if the
    // dialog is then cancelled.
    assign_project_quote_number(app, false);
    const std::string label = translate_and_fill("Devis {}", {app.project.info.quote.number});
    const auto path = ask_save_path(app, label, "pdf");
    if (!path) return;
    // The callback hands the finished PDF to stage_file for the chosen path. It captures local
    // variables by reference, so it must not be kept beyond this call.
    const IssuedCustomerQuote issued =
        issue_customer_quote(app.settings, settings_path(), app.project, app.builds, app.cut_list_rows,
                             today_iso_date(), today_document_date(),
                             [&](std::string_view pdf) { return stage_file(pdf, *path); });
    // A refusal ends the export with its own reason, before any report of a written file, so
    // last_export stays as it was.
    if (!issued.refusal.empty()) return set_export_message(app, issued.refusal, NoticeKind::failure);
    // Starts as a success and becomes an error only when the issue reports one, so the usual
    // report can be used.
    CoreResult<void> written;
    if (issued.write_error) written = std::unexpected(*issued.write_error);
    report_export_result(app, *path, written);
    // The warning is added only for a quote that was put in place, and after the report, whose
    // message it extends.
    if (!issued.placed) return;
    append_warning(app, issued.warning);
}

void export_accounting_csv(App& app) {
    const auto path = ask_save_path(app, translated("Journal des devis"), "csv");
    if (!path) return;
    // The journal belongs to the settings, not to the open project, which only influences the
    // suggested file name.
    write_and_report(app, *path, accounting_csv(app.settings.quote_journal));
}

void export_qr_labels_and_sheets(App& app) {
    const auto folder = ask_folder(app);
    if (!folder) return;
    const DocumentContext context = context_of(app);
    const auto fail = [&](const CoreError& error) {
        set_export_message(app, translate_and_fill("Export impossible : {}", {write_error_text(error)}),
                           NoticeKind::failure);
    };
    const fs::path sheets = *folder / "fiches";
    // The subfolder must exist before the first sheet is written; a failure here stops the export
    // with nothing written.
    if (auto made = ensure_dir(sheets); !made) return fail(CoreError{CoreError::Io{made.error()}});
    std::size_t count = 0;
    for (const TrackedPiece& piece : list_individual_pieces(app.project, app.cut_list_rows)) {
        const auto pdf = piece_sheets_pdf(context, piece.label);
        // A piece without a sheet is passed over and left out of the count, so the number in the
        // message is that of the files written.
        if (!pdf) continue;
        // The first failed write ends the whole export; the sheets written before it stay in the
        // folder.
        if (auto written = write_file_atomic(sheets / (piece.code + ".pdf"), *pdf); !written) return fail(written.error());
        ++count;
    }
    std::string name = translated("Etiquettes avec codes QR");
    // The translated name becomes a file name, so characters that Windows forbids are replaced.
    // Going byte by byte does not damage accents, because UTF-8 uses no ASCII byte inside a longer
    // character.
    for (char& c : name) {
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    const fs::path labels = *folder / (name + ".pdf");
    // Written after all the sheets, so a failure among them stops the export before labels are
    // made for an incomplete folder.
    if (auto written = write_file_atomic(labels, labels_pdf(context, LabelKind::Qr, *folder)); !written) {
        return fail(written.error());
    }
    app.last_export = LastExport{*folder, monotonic_seconds()};
    set_export_message(
        app, translate_and_fill("Étiquettes et {} fiches écrites : {}", {std::to_string(count), labels.string()}),
        NoticeKind::success);
}

void export_piece_sheet(App& app, std::string_view part_id) {
    const DocumentContext context = context_of(app);
    const auto pdf = piece_sheets_pdf(context, part_id);
    // Checked before the dialog, so the user is not asked for a name when the part has no sheet.
    if (!pdf) return;
    std::string name;
    if (const auto sheet = build_piece_sheets(app.project, app.builds, app.cut_list_rows, part_id)) {
        // Suggests the mark and the label as the name, for example "12 Étagère"; without sheet
        // information the suggestion has no label.
        name = fill_placeholders("{} {}", {std::to_string(sheet->info.mark_number), sheet->info.label});
    }
    const auto path = ask_save_path(app, name, "pdf");
    if (!path) return;
    write_and_report(app, *path, *pdf);
}

void print_production_document(App& app, ProductionDocument document) {
    // Closed at once, whatever happens next; the outcome is told by messages.
    app.print_window_open = false;
    // No dialog here: the PDF goes to the project's own export folder and stays there after
    // printing.
    const fs::path folder = project_exports_dir(app.project.name);
    const FileNameParts parts =
        export_file_parts(app.project.name, document_kind_label(document), today_iso_date(), "pdf");
    const std::string name = fitted_file_name(parts);
    if (auto made = ensure_dir(folder); !made) {
        // No final path is known yet, so the failure is reported with the name the file would have
        // had. The same goes for the case below where no free name is found.
        report_export_result(app, folder / name, std::unexpected(CoreError{CoreError::Io{made.error()}}));
        return;
    }
    const auto free = unique_file_path(folder, parts);
    if (!free) {
        report_export_result(app, folder / name,
                             std::unexpected(CoreError{CoreError::Invalid{translate_message(free.error(), current_language())}}));
        return;
    }
    const fs::path& path = *free;
    const DocumentChoice choice = production_document_choice(document);
    const std::string bytes = build_document(app, choice.kind, choice.variant);
    const CoreResult<void> written = write_file_atomic(path, bytes);
    report_export_result(app, path, written);
    // Without a written file there is nothing to print, and the failure has been reported already.
    if (!written) return;

    std::string failure;
    if (find_program("lp")) {
        // The print runs inside the frame, as the shell's print hand-over
        // does elsewhere; `lp` hands the file to the print spooler in well
        // under a second, but hangs on a spooler it cannot reach: past the
        // limit it is ended and the PDF opened instead, so that the window
        // does not stay frozen (nor deaf to a request to close) for as long.
        const auto run = run_program({"lp", "--", path.string()}, nullptr, print_command_limit);
        // Exit code 0 ends the command quietly, leaving the message about the written file in
        // place.
        if (run && run->exit_code == 0) return;
        // -1 marks a run that gave no result at all, as opposed to an exit code returned by lp
        // itself.
        failure = translate_and_fill("code {}", {std::to_string(run ? run->exit_code : -1)});
    } else {
        failure = translated("lp introuvable");
    }
    // Reached when lp is absent or did not succeed. The PDF is already written, so the user can
    // still print it from a viewer, and the notice gives the reason.
    open_with_desktop(path.string());
    notify(app,
           translate_and_fill(
               "Impression directe impossible ({}) : le PDF est ouvert, imprimez-le depuis la visionneuse (Ctrl+P).",
               {failure}),
           NoticeKind::failure);
}

}  // namespace vq
