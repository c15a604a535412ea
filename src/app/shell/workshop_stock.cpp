/*
 * Moves the offcut stock between its JSON file and a project, turning failures into sentences
 * ready to show. The bytes read go through the JSON reader, and a project receives the result only
 * once the whole text has been accepted. Both ways of filling a project share one load, so they
 * agree on what a missing or damaged file means.
 */
#include "app/shell/workshop_stock.h"

#include <cerrno>

#include "app/shell/document_exports.h"
#include "format/language.h"
#include "i18n/json_errors.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/json_error.h"
#include "model/project.h"
#include "platform/folders.h"
#include "project/offcut_stock_file.h"

namespace vq {

namespace workshop_stock {

// A stock of many thousand offcuts takes a few megabytes: a file far larger
// (damaged) is unreadable, not read into memory at every start.
constexpr std::uint64_t stock_size_limit = 64u << 20;

// The closing sentence promises an unchanged project stock, so a caller that shows this message
// must not touch the stock before the load has succeeded.
std::string unreadable(const std::filesystem::path& path, const std::string& reason) {
    return translate_and_fill("Stock de l'atelier illisible ({}) : {}. Le stock du projet est inchangé.",
                              {path.string(), reason});
}

}  // namespace workshop_stock

std::filesystem::path offcut_stock_path() { return app_data_dir() / "stock_chutes.json"; }

std::expected<std::vector<Offcut>, std::string> load_offcut_stock(const std::filesystem::path& path) {
    const auto bytes = read_file_bytes(path, workshop_stock::stock_size_limit);
    if (!bytes) {
        // Only a missing file counts as an empty stock; any other read error becomes a message.
        if (bytes.error() == std::errc::no_such_file_or_directory) return std::vector<Offcut>{};
        return std::unexpected(workshop_stock::unreadable(path, bytes.error().message()));
    }
    JsonResult<std::vector<Offcut>> stock = read_offcut_stock_text(*bytes);
    // The reader's fault told as a sentence of the message's language.
    if (!stock)
        return std::unexpected(workshop_stock::unreadable(path, translate_json_error(json_error_text(stock.error()))));
    return std::move(*stock);
}

std::string save_offcut_stock(std::span<const Offcut> stock, const std::filesystem::path& path) {
    CoreResult<std::string> text = offcut_stock_text(stock);
    // A stock that cannot be turned into text skips the write, and its error takes the same road
    // as a failed write.
    CoreResult<void> written = text ? write_file_atomic(path, *text) : std::unexpected(text.error());
    if (!written) return translate_and_fill("Enregistrement impossible : {}", {write_error_text(written.error())});
    return std::string(translate("Stock de l'atelier enregistré", current_language()));
}

std::optional<std::string> take_workshop_stock(Project& project, const std::filesystem::path& path) {
    auto stock = load_offcut_stock(path);
    if (!stock) return std::move(stock.error());
    project.nesting.stock = std::move(*stock);
    return std::nullopt;
}

void start_with_workshop_stock(Project& project, const std::filesystem::path& path) {
    // Tested before the load, so a project with offcuts of its own keeps them and costs no file
    // read.
    if (!project.nesting.stock.empty()) return;
    if (auto stock = load_offcut_stock(path)) project.nesting.stock = std::move(*stock);
}

}  // namespace vq
