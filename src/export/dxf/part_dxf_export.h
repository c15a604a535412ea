#pragma once
// The machining files for the CNC router: one DXF file per machining record,
// in one folder per material and thickness under
// <export folder>/DXF/<project slug>/, and the report "Rapport.txt" there
// listing every file written ("<subfolder>/<file> : <cabinet> - <piece>").

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/machining/part_machining.h"
#include "project/core_error.h"
#include "project/project_writer.h"

namespace vq {

// <export folder>/DXF/<slug of the project name>: where the files go.
std::filesystem::path part_dxf_folder(const std::filesystem::path& export_folder, std::string_view project_name);

// The problems that the read-back check finds in the records' files, record
// by record.
std::vector<std::string> part_dxf_problems(std::span<const PartMachining> records);

// Every record's file built with `part_dxf_text` and read back with
// `check_dxf`.
struct CheckedPartDxfTexts {
    std::vector<std::string> texts;     // in the records' order
    std::vector<std::string> problems;  // what the check finds, record by record
};
CheckedPartDxfTexts checked_part_dxf_texts(std::span<const PartMachining> records);

// Writes every record's file and the report into a new folder that then
// takes the place of the DXF folder (files of an earlier set that the new one
// does not replace stay); returns the number of files written. Nothing is
// written when the read-back check finds a problem in any file (the error
// lists them) or when there is no record. A file-system error ends the
// export: nothing of the new set is left, an earlier set stays as it was.
CoreResult<std::size_t> export_part_dxfs(const std::filesystem::path& export_folder, std::string_view project_name,
                                         std::span<const PartMachining> records,
                                         const FileCalls& calls = system_file_calls());

// The same for a caller that has built every record's text with
// `part_dxf_text` and found nothing in it with the read-back check: `texts`
// holds them in the records' order, and the export neither builds nor checks
// them again.
CoreResult<std::size_t> export_checked_part_dxfs(const std::filesystem::path& export_folder,
                                                 std::string_view project_name, std::span<const PartMachining> records,
                                                 std::span<const std::string> texts,
                                                 const FileCalls& calls = system_file_calls());

// The warning that the records hold edge drillings, with their count; none
// when they hold none.
std::optional<std::string> edge_drilling_notice(std::span<const PartMachining> records);

}  // namespace vq
