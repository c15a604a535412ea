#pragma once
// Bringing an imported materials library file into the project's library,
// its prices converted from the file's currency to the project's.

#include <cstdint>
#include <optional>

#include "model/library_file.h"
#include "model/material_library.h"

namespace vq {

struct LibraryMergeOptions {
    std::optional<double> rate;  // project units per file unit; none: the indicative rates
    bool replace = false;        // a record of a known name replaces it, else is skipped
    bool include_hardware = false;
    bool include_machining = false;
};

struct MergeCounts {
    std::uint64_t added = 0;
    std::uint64_t replaced = 0;
    std::uint64_t skipped = 0;

    bool operator==(const MergeCounts&) const = default;
};

struct LibraryMergeReport {
    MergeCounts panels;
    MergeCounts edges;
    std::uint64_t hardware_added = 0;  // all kinds; replaced and skipped ones not counted
    double price_factor = 1;

    bool operator==(const LibraryMergeReport&) const = default;
};

// Sheet materials (prices to the cent, no longer excluded) and edge bands
// (prices to the thousandth) always; hardware and machining prices on
// request, multiplied by the factor without rounding. Names compare byte for
// byte against the library as it stands, records added earlier included.
// Changes only the library; never fails.
LibraryMergeReport merge_library_file(MaterialLibrary& library, const LibraryFile& file,
                                      const LibraryMergeOptions& options);

}  // namespace vq
