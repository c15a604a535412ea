#pragma once
// The export commands of the documents window and of the "Exporter" menu:
// every production document of the open project built by one entry point,
// written through a temporary file renamed over the target, and reported in
// `export_message` (and `last_export` for a single file). The commands that
// ask for a path use the desktop's file dialogs (`run_file_dialog`), which
// tests answer through `set_file_dialog_hook`; a cancelled dialog changes
// nothing and says nothing.
//
// Everything here runs on the interface thread, inside the frame of the
// click.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/shell/settings.h"
#include "project/core_error.h"

namespace vq {

struct App;
struct CutListRow;

// What `build_document` makes. The variant byte is read by two kinds only:
// the quote (0 minimal, 1 simplified, 2 detailed) and the labels (0 simple,
// 1 barcodes, 2 QR codes).
enum class DocumentKind : std::uint8_t {
    ShoppingList = 0,
    WorkshopFile = 1,
    WorkshopSheets = 2,
    CutListCsv = 3,
    Quote = 4,
    Labels = 5,
    Image3dPdf = 6,
    Image3dPng = 7,
    Model3dDxf = 8,
    Model3ds = 9,
    CuttingPlans = 10,
};

// The production documents offered by the print window and the export menu.
enum class ProductionDocument : std::uint8_t {
    ShoppingList = 0,
    WorkshopFile = 1,
    CuttingPlans = 2,
    WorkshopSheets = 3,
    Labels = 4,
    DetailedQuote = 5,
};

struct DocumentChoice {
    DocumentKind kind = DocumentKind::ShoppingList;
    std::uint8_t variant = 0;

    bool operator==(const DocumentChoice&) const = default;
};

// The kind and variant that print or export a production document.
DocumentChoice production_document_choice(ProductionDocument document);
// Its translated label: "Liste d'achats et prix de revient", "Dossier
// d'atelier", "Plans de coupe", "Fiches d'atelier", "Étiquettes", "Devis détaillé".
std::string document_kind_label(ProductionDocument document);
// The documents in the order the print window and the menu list them:
// workshop file, shopping list, labels, detailed quote (professional level
// only), cutting plans, workshop sheets.
std::vector<ProductionDocument> offered_production_documents(UserLevel level);

// The label of a central view tab, 0 … 7: "3D" (never translated), then
// "Face", "Dessus", "Côté", "Fiche d'atelier", "Débit", "Plans de coupe",
// "Documents", translated.
std::string view_tab_label(std::uint8_t view);

// The edge summary of a cut-list row: "{} L · {} l", "{} L", "{} l" or "—";
// the long edges are the left and right ones when the finished length is at
// least the finished width, else the top and bottom ones.
std::string edge_count_label(const CutListRow& row);

// Today's date of the system clock in UTC (`utc_today`) as the documents
// print it, in the current language.
std::string today_document_date();

// The folder with its missing parents; success when it is (or has become) a
// directory, else the system's error.
std::expected<void, std::error_code> ensure_dir(const std::filesystem::path& folder);

// The bytes of the document of the open project. Never fails: an empty
// project gives the builders' empty documents. Kinds 1 and 10 nest the cut
// list again, synchronously.
std::string build_document(const App& app, DocumentKind kind, std::uint8_t variant);

// "Exporté : {}" and `last_export` (path, now) after a write, or "{} :
// écriture impossible ({})" with `last_export` left as it was.
void report_export_result(App& app, const std::filesystem::path& path, const CoreResult<void>& written);

// One document to the path chosen in a save dialog opened on the project's
// exports folder with "{project} - {label} - {date}.{extension}" made unique.
// For the cutting plans and the quote the oversize-parts notice follows the
// message after " — ".
void export_document(App& app, std::string_view label, std::string_view extension, DocumentKind kind,
                     std::uint8_t variant);

// The same for a production document of the menu: its label and ".pdf".
void export_production_document(App& app, ProductionDocument document);

// "Tout préparer dans un dossier…": the main documents of the user's level
// into one chosen folder: shopping list, workshop file, labels, 3-D image
// PDF, and at the professional level the detailed quote and the cut-list CSV.
// "{} documents exportés dans {}", or "{} exportés, erreurs : {}".
void export_all_documents(App& app);

// "DXF de pièces dans un dossier…": when some machining must be done by
// hand, `pending_hand_operations` holds it and nothing is written until the
// user answers; otherwise `write_part_dxfs` at once.
void export_part_dxfs_command(App& app);
// One DXF per part and the report, into "DXF/<project>" of a chosen folder.
void write_part_dxfs(App& app);

// The answers of the window "Usinages à faire à la main".
enum class HandOperationsAnswer : std::uint8_t { None = 0, Cancel = 1, ExportAnyway = 2, ExportList = 3 };
void answer_hand_operations(App& app, HandOperationsAnswer answer);

// The text lists for other software: 0 "ASCII simple" (one file), 1 one
// list per material (into a chosen folder), 2 "ERP" (one file); written in
// Windows-1252 through a temporary file.
void write_text_list(App& app, int mode);

// "Importer un débit CSV…": the cut list of a chosen .csv or .txt file
// added as free panels; the outcome in `export_message`.
void import_cut_list_command(App& app);

// The project's quote gets the next number of the yearly counter and
// today's date (always with `force`, else only when it has none). The
// settings file is read again first, under its lock, so that two windows
// never give one number twice; the settings are saved at once.
void assign_project_quote_number(App& app, bool force);

// "Devis client (PDF)…": the quote numbered when it has none, recorded in the
// journal and written to a chosen path; the warnings follow the message.
void export_client_quote(App& app);
// "Export comptable (CSV)…": every quote of the journal.
void export_accounting_csv(App& app);

// "Codes QR + fiches (dossier)…": into a chosen folder, one sheet per
// physical piece in "fiches" (named after its piece code) and the QR labels
// whose codes open them; "Étiquettes et {} fiches écrites : {}".
void export_qr_labels_and_sheets(App& app);

// The sheet of one part to a chosen path; nothing when the part has no sheet.
void export_piece_sheet(App& app, std::string_view part_id);

// Prints a production document: written as a PDF into the project's exports
// folder (never over an older one), then handed to `lp`; when `lp` is absent,
// refuses it or has not ended within `print_command_limit` (it is then
// ended), the PDF is opened with `xdg-open` and a notice says so.
inline constexpr std::chrono::seconds print_command_limit{5};
void print_production_document(App& app, ProductionDocument document);

}  // namespace vq
