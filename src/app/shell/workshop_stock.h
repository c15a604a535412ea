#pragma once
// The workshop's offcut stock file "stock_chutes.json" in the application
// folder: where new projects take their offcuts from, and what the offcut
// stock window saves and takes back.

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/nesting_settings.h"

namespace vq {

struct Project;

// The application folder's "stock_chutes.json".
std::filesystem::path offcut_stock_path();

// The stock in the file; the empty stock when there is no file. A file that
// cannot be read or is not a valid stock gives the message to show
// ("Stock de l'atelier illisible : …", translated, with the file and the
// reading error), never a partial stock.
std::expected<std::vector<Offcut>, std::string> load_offcut_stock(
    const std::filesystem::path& path = offcut_stock_path());

// Writes the stock through a temporary file and a rename: "Stock de l'atelier
// enregistré", or "Enregistrement impossible : {}" with the system's error,
// the previous file then left as it was. Translated.
std::string save_offcut_stock(std::span<const Offcut> stock, const std::filesystem::path& path = offcut_stock_path());

// "Reprendre le stock de l'atelier": the project's whole stock replaced by
// the file's (emptied when there is no file). An unreadable file leaves the
// stock as it is and gives its message; success gives nothing to show.
std::optional<std::string> take_workshop_stock(Project& project,
                                               const std::filesystem::path& path = offcut_stock_path());

// A new project starts with the workshop's stock when its own is empty; an
// unreadable file leaves it empty.
void start_with_workshop_stock(Project& project, const std::filesystem::path& path = offcut_stock_path());

}  // namespace vq
