#include "app/plugins/package.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <utility>

#include "app/plugins/extension_paths.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "regular_file.h"

namespace vq {

namespace package_detail {

constexpr std::uint16_t zip_version = 20;
constexpr std::uint16_t utf8_names = 0x0800;
constexpr std::uint16_t method_deflate = 8;
constexpr std::uint16_t method_stored = 0;
constexpr std::uint16_t date_1980_01_01 = 0x0021;
constexpr std::size_t end_record_size = 22;
constexpr std::size_t inflate_slack = 64;
constexpr std::string_view manifest_name = "extension.json";
constexpr std::uint32_t unix_host = 3;

void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::uint32_t get16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8);
}
std::uint32_t get32(std::string_view bytes, std::size_t at) { return get16(bytes, at) | (get16(bytes, at + 2) << 16); }

std::string deflate_raw(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, 8, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The raw DEFLATE stream inflated into at most `limit` bytes; none when it
// is malformed, ends early or would give more.
std::optional<std::string> inflate_raw(std::string_view compressed, std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    // The output grows as it comes, never beyond the limit and one chunk:
    // a declared size is not trusted with memory before the data proves it.
    constexpr std::size_t chunk = 64 * 1024;
    std::string out;
    int status = Z_OK;
    while (status == Z_OK && out.size() <= limit) {
        const std::size_t used = out.size();
        out.resize(used + chunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + chunk - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > limit) return std::nullopt;
    return out;
}

std::string unreadable() { return std::string(translate("Paquet illisible (archive zip attendue).", current_language())); }

// The name's bytes as UTF-8 text, invalid sequences as U+FFFD, backslashes as "/".
std::string entry_name(std::string_view bytes) {
    std::string name;
    while (!bytes.empty()) {
        const CodePoint point = decode_utf8(bytes);
        const bool malformed = point.size == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80;
        if (malformed) {
            append_utf8(name, U'\uFFFD');
        } else if (point.value == U'\\') {
            name.push_back('/');
        } else {
            name.append(bytes.substr(0, point.size));
        }
        bytes.remove_prefix(point.size);
    }
    return name;
}

bool has_zip64_block(std::string_view extra) {
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        if (get16(extra, at) == 0x0001) return true;
        at += 4 + get16(extra, at + 2);
    }
    return false;
}

std::expected<std::vector<PackageEntry>, std::string> read_entries(std::string_view file) {
    const std::size_t length = file.size();
    if (length < end_record_size) return std::unexpected(unreadable());
    std::optional<std::size_t> end;
    std::size_t searched = 0;
    for (std::size_t at = length - end_record_size + 1; at-- > 0 && searched < package_end_search; ++searched) {
        if (get32(file, at) == zip_end_signature) {
            end = at;
            break;
        }
    }
    if (!end || *end + end_record_size > length) return std::unexpected(unreadable());
    // A Zip64 archive announces itself by its locator just before the end record.
    if (*end >= 20 && get32(file, *end - 20) == 0x07064B50) return std::unexpected(unreadable());
    const std::uint32_t count = get16(file, *end + 10);
    std::uint64_t position = get32(file, *end + 16);
    std::uint64_t declared_total = 0;
    std::vector<PackageEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (position + 46 > length || get32(file, position) != zip_central_signature) {
            return std::unexpected(unreadable());
        }
        // A link made by a Unix archiver: its mode stands in the upper half
        // of the external attributes.
        const std::uint32_t host = get16(file, position + 4) >> 8;
        const std::uint32_t mode = get32(file, position + 38) >> 16;
        const bool is_link = host == unix_host && (mode & 0xF000) == 0xA000;
        const std::uint32_t method = get16(file, position + 10);
        const std::uint32_t compressed = get32(file, position + 20);
        const std::uint32_t uncompressed = get32(file, position + 24);
        const std::uint32_t name_length = get16(file, position + 28);
        const std::uint32_t extra_length = get16(file, position + 30);
        const std::uint32_t comment_length = get16(file, position + 32);
        const std::uint64_t local = get32(file, position + 42);
        if (position + 46 + name_length + extra_length > length) return std::unexpected(unreadable());
        std::string name = entry_name(file.substr(position + 46, name_length));
        if (is_link) return std::unexpected(translate_and_fill("Lien symbolique refusé dans le paquet : {}", {name}));
        // A size or offset of 0xFFFFFFFF (Zip64's mark) is read as it
        // stands: an offset or a compressed size runs past the file, a
        // declared size of 4 GiB is too large.
        if (local + 30 > length) return std::unexpected(unreadable());
        const std::uint64_t data_start = local + 30 + get16(file, local + 26) + get16(file, local + 28);
        if (data_start + compressed > length) return std::unexpected(unreadable());
        declared_total += uncompressed;
        if (declared_total > package_size_limit) {
            return std::unexpected(std::string(translate("Paquet trop volumineux.", current_language())));
        }
        // Zip64 is not read: its sizes and offsets would stand in a block
        // of the extra field that this reader does not follow.
        const std::uint32_t local_extra = get16(file, local + 28);
        if (has_zip64_block(file.substr(position + 46 + name_length, extra_length)) ||
            has_zip64_block(file.substr(data_start - local_extra, local_extra))) {
            return std::unexpected(unreadable());
        }
        const std::string_view stored = file.substr(data_start, compressed);
        if (method == method_stored) {
            entries.push_back({std::move(name), std::string(stored)});
        } else if (method == method_deflate) {
            // An entry declared empty may still hold one byte more than the slack.
            const std::size_t limit = uncompressed == 0 ? inflate_slack + 1 : std::size_t{uncompressed} + inflate_slack;
            std::optional<std::string> data = inflate_raw(stored, limit);
            if (!data) return std::unexpected(unreadable());
            entries.push_back({std::move(name), std::move(*data)});
        } else {
            return std::unexpected(translate_and_fill("Compression non prise en charge dans le paquet ({}).", {name}));
        }
        position += 46 + std::uint64_t{name_length} + extra_length + comment_length;
    }
    return entries;
}

std::optional<std::string> manifest_prefix(const std::vector<PackageEntry>& entries) {
    for (const PackageEntry& entry : entries) {
        if (entry.name == manifest_name) return std::string();
    }
    for (const PackageEntry& entry : entries) {
        const std::string_view name = entry.name;
        if (name.size() > manifest_name.size() && name.ends_with(manifest_name) &&
            name[name.size() - manifest_name.size() - 1] == '/' && std::count(name.begin(), name.end(), '/') == 1) {
            return std::string(name.substr(0, name.size() - manifest_name.size()));
        }
    }
    return std::nullopt;
}

}  // namespace package_detail

std::uint32_t zip_crc32(std::string_view data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
    return static_cast<std::uint32_t>(crc);
}

std::string zip_entry_header(const ZipEntryInfo& entry, std::uint32_t signature, bool central) {
    using namespace package_detail;
    std::string out;
    out.reserve((central ? 46 : 30) + entry.name.size());
    put32(out, signature);
    if (central) put16(out, zip_version);
    put16(out, zip_version);
    put16(out, utf8_names);
    put16(out, method_deflate);
    put16(out, 0);
    put16(out, date_1980_01_01);
    put32(out, entry.crc32);
    put32(out, entry.compressed_size);
    put32(out, entry.uncompressed_size);
    put16(out, static_cast<std::uint32_t>(entry.name.size()));
    put16(out, 0);
    if (central) {
        put16(out, 0);
        put16(out, 0);
        put16(out, 0);
        put32(out, 0);
        put32(out, entry.local_header_offset);
    }
    out.append(entry.name);
    return out;
}

std::string write_package(const std::vector<PackageEntry>& entries) {
    using namespace package_detail;
    std::string out, directory;
    for (const PackageEntry& entry : entries) {
        const std::string compressed = deflate_raw(entry.data);
        const ZipEntryInfo info{zip_crc32(entry.data), static_cast<std::uint32_t>(compressed.size()),
                                static_cast<std::uint32_t>(entry.data.size()), entry.name,
                                static_cast<std::uint32_t>(out.size())};
        out += zip_entry_header(info, zip_local_signature, false);
        out += compressed;
        directory += zip_entry_header(info, zip_central_signature, true);
    }
    const auto directory_offset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put32(out, zip_end_signature);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directory_offset);
    put16(out, 0);
    return out;
}

std::error_code collect_package_files(const std::filesystem::path& root, const std::filesystem::path& folder,
                                      std::vector<PackageEntry>& entries) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return error;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) return error;
        const std::filesystem::path path = it->path();
        const bool is_folder = it->is_directory(error) && !it->is_symlink(error);
        if (error) return error;
        if (is_folder) {
            if (std::error_code inner = collect_package_files(root, path, entries)) return inner;
            continue;
        }
        std::filesystem::path relative = path.lexically_relative(root);
        if (relative.empty() || relative.native().starts_with("..")) relative = path;
        std::string name = package_detail::entry_name(relative.generic_string());
        auto data = read_regular_file(path);
        if (!data) return data.error().error;
        entries.push_back({std::move(name), std::move(*data)});
    }
    if (error) return error;
    return {};
}

std::expected<std::filesystem::path, std::string> extract_package(const std::filesystem::path& base,
                                                                  const std::filesystem::path& package,
                                                                  std::string_view sub) {
    using namespace package_detail;
    // Neither a FIFO nor a file too large for its entries to stay within the
    // limit is read.
    const auto bytes = read_regular_file(package, package_file_limit);
    if (!bytes && bytes.error().too_large()) {
        return std::unexpected(std::string(translate("Paquet trop volumineux.", current_language())));
    }
    if (!bytes) return std::unexpected(translate_and_fill("Lecture impossible : {}", {io_error_text(bytes.error().error)}));
    auto entries = read_entries(*bytes);
    if (!entries) return std::unexpected(entries.error());

    const std::filesystem::path destination = base / std::filesystem::path(std::string(sub));
    std::error_code error;
    std::filesystem::remove_all(destination, error);

    const std::optional<std::string> prefix = manifest_prefix(*entries);
    if (!prefix) return std::unexpected(translate_and_fill("Paquet sans {}.", {manifest_name}));
    // Every name is judged before the first file is written: a package
    // refused half-way would leave an extension that the next load of the
    // extensions folder takes for an installed one.
    std::vector<std::pair<std::filesystem::path, const PackageEntry*>> unpacked;
    for (const PackageEntry& entry : *entries) {
        if (!entry.name.starts_with(*prefix) || entry.name.size() == prefix->size() || entry.name.ends_with('/')) {
            continue;
        }
        const std::string_view relative = std::string_view(entry.name).substr(prefix->size());
        std::optional<std::filesystem::path> target = resolve_relative_path(destination, relative);
        if (!target || !path_is_within(*target, destination)) {
            return std::unexpected(translate_and_fill("Chemin refusé dans le paquet : {}", {entry.name}));
        }
        unpacked.emplace_back(std::move(*target), &entry);
    }
    // A write that fails takes what was written with it, for the same reason.
    const auto failed = [&](std::error_code cause) {
        std::error_code ignored;
        std::filesystem::remove_all(destination, ignored);
        return std::unexpected(io_error_text(cause));
    };
    std::filesystem::create_directories(destination, error);
    if (error) return failed(error);
    for (const auto& [target, entry] : unpacked) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return failed(error);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(entry->data.data(), static_cast<std::streamsize>(entry->data.size()));
        out.close();
        if (!out) return failed(std::error_code(errno, std::generic_category()));
    }
    return destination;
}

}  // namespace vq
