#pragma once
// The extension package (.qdext): a ZIP archive of one extension folder,
// read and written by the program's own small ZIP code; only DEFLATE itself
// is zlib's. The writer stores every entry deflated, with UTF-8 names
// (flag 0x0800), dated 1 January 1980 00:00, without extra fields,
// comments, data descriptors or Zip64 records. The reader trusts nothing:
// every range is checked against the file, the declared sizes are capped in
// all, an entry may not inflate beyond its declared size (plus 64 bytes),
// and each name passes the relative-path rule before anything is written.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vq {

struct PackageEntry {
    std::string name;  // relative to the extension folder, "/" between parts
    std::string data;

    bool operator==(const PackageEntry&) const = default;
};

inline constexpr std::uint32_t zip_local_signature = 0x04034B50;
inline constexpr std::uint32_t zip_central_signature = 0x02014B50;
inline constexpr std::uint32_t zip_end_signature = 0x06054B50;
inline constexpr std::uint64_t package_size_limit = 536'870'912;  // bytes, all entries declared together
inline constexpr std::size_t package_end_search = 70'000;      // positions searched for the end record
// The largest package file read: entries that stay within the limit take no
// more once deflated (deflate adds a few bytes in 16 KiB), and their headers
// fit in the rest.
inline constexpr std::uint64_t package_file_limit = package_size_limit + (package_size_limit >> 6);

// One entry's description for its headers.
struct ZipEntryInfo {
    std::uint32_t crc32 = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t uncompressed_size = 0;
    std::string_view name;
    std::uint32_t local_header_offset = 0;  // central header only
};

// The bytes of the local file header (30 bytes and the name) or of the
// central directory header (46 bytes and the name) of one entry.
std::string zip_entry_header(const ZipEntryInfo& entry, std::uint32_t signature, bool central);

// The CRC-32 of the ZIP format.
std::uint32_t zip_crc32(std::string_view data);

// The package of these entries, in this order.
std::string write_package(const std::vector<PackageEntry>& entries);

// Appends every file under `folder` (the root on the first call), named by
// its path relative to `root` with "/" between parts; a link counts as a
// file. The first system error ends the walk.
std::error_code collect_package_files(const std::filesystem::path& root, const std::filesystem::path& folder,
                                      std::vector<PackageEntry>& entries);

// Reads the package, then unpacks its extension into `base / sub` (emptied
// first): the folder, or the translated message of the first fault. Nothing
// is written before the whole archive and every name in it have been read
// and checked, and an unpacking that fails leaves no folder behind. Only a
// regular file of at most `package_file_limit` bytes is read, and an entry
// that an archiver marked as a symbolic link is refused.
std::expected<std::filesystem::path, std::string> extract_package(const std::filesystem::path& base,
                                                                  const std::filesystem::path& package,
                                                                  std::string_view sub);

}  // namespace vq
