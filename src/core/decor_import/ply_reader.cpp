#include "decor_import/ply_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "decor_import/model_colours.h"
#include "decor_import/model_files.h"
#include "format/text_ops.h"
#include "json/json_out.h"
#include "model/decor_check.h"
#include "room/decor_mesh.h"

namespace vq {

namespace ply_reader {

struct PlyProperty {
    std::string name;
    std::string value_type;  // the item type of a list
    std::optional<std::string> count_type;  // present for a list property
};

struct PlyElement {
    std::string name;
    std::uint64_t count = 0;
    std::vector<PlyProperty> properties;
};

Error truncated() { return Error{"Fichier PLY tronqué.", {}}; }

// The byte size of a value type in a binary body, and how it reads.
enum class Kind { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float64, Float32 };

Kind kind_of(std::string_view type) {
    if (type == "char" || type == "int8") return Kind::Int8;
    if (type == "uchar" || type == "uint8") return Kind::UInt8;
    if (type == "short" || type == "int16") return Kind::Int16;
    if (type == "ushort" || type == "uint16") return Kind::UInt16;
    if (type == "int" || type == "int32") return Kind::Int32;
    if (type == "uint" || type == "uint32") return Kind::UInt32;
    if (type == "double" || type == "float64") return Kind::Float64;
    return Kind::Float32;
}

std::size_t size_of(Kind kind) {
    switch (kind) {
        case Kind::Int8:
        case Kind::UInt8: return 1;
        case Kind::Int16:
        case Kind::UInt16: return 2;
        case Kind::Float64: return 8;
        default: return 4;
    }
}

// The read state of the body: the words of a text body, or the bytes of a binary one.
class PlyBody {
public:
    PlyBody(std::string_view body, bool text) : text_(text), words_(body), bytes_(body) {}

    // The next value as a 64-bit float; none when the data is exhausted or a word is no number.
    std::optional<double> read(Kind kind) {
        if (text_) {
            const auto word = words_.next();
            if (!word) return std::nullopt;
            return parse_model_double(*word);
        }
        const std::size_t size = size_of(kind);
        if (bytes_.size() - at_ < size) return std::nullopt;
        const std::uint64_t raw = read_little_endian(bytes_, at_, size);
        at_ += size;
        switch (kind) {
            case Kind::Int8: return static_cast<double>(static_cast<std::int8_t>(raw));
            case Kind::UInt8:
            case Kind::UInt16:
            case Kind::UInt32: return static_cast<double>(raw);
            case Kind::Int16: return static_cast<double>(static_cast<std::int16_t>(raw));
            case Kind::Int32: return static_cast<double>(static_cast<std::int32_t>(raw));
            case Kind::Float64: {
                double value = 0;
                std::memcpy(&value, &raw, sizeof value);
                return value;
            }
            case Kind::Float32: {
                const auto bits = static_cast<std::uint32_t>(raw);
                float value = 0;
                std::memcpy(&value, &bits, sizeof value);
                return static_cast<double>(value);
            }
        }
        return std::nullopt;
    }

    // How many values of the kind the rest of the body can still hold at the most.
    std::uint64_t room_for(Kind kind) const {
        if (text_) return words_.rest().size() / 2 + 1;
        return (bytes_.size() - at_) / size_of(kind);
    }

private:
    bool text_;
    ModelWords words_;
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint64_t element_count(std::string_view word) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || word.front() == '+') return 0;
    return parse_unsigned_decimal(word, std::numeric_limits<std::uint64_t>::max()).value_or(0);
}

std::vector<PlyElement> read_header(std::string_view header) {
    std::vector<PlyElement> elements;
    ModelLines lines(header);
    while (const auto line = lines.next()) {
        ModelWords split(*line);
        std::vector<std::string_view> words;
        while (const auto word = split.next()) {
            words.push_back(*word);
            if (words.size() > 5) break;
        }
        if (words.size() == 3 && words[0] == "element") {
            elements.push_back(PlyElement{json::valid_utf8(words[1]), element_count(words[2]), {}});
        } else if (words.size() == 3 && words[0] == "property" && !elements.empty()) {
            elements.back().properties.push_back(PlyProperty{std::string(words[2]), std::string(words[1]), {}});
        } else if (words.size() == 5 && words[0] == "property" && words[1] == "list" && !elements.empty()) {
            elements.back().properties.push_back(
                PlyProperty{std::string(words[4]), std::string(words[3]), std::string(words[2])});
        }
    }
    return elements;
}

std::uint32_t to_index(double value) {
    if (!(value > 0)) return 0;
    if (value >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

bool divides_by_255(std::string_view type) {
    return type.find("char") != std::string_view::npos || type.find("int8") != std::string_view::npos;
}

}  // namespace ply_reader

Result<DecorMesh> read_ply_model(std::string_view bytes) {
    using namespace ply_reader;
    const std::size_t end = bytes.find("end_header");
    if (end == std::string_view::npos) return std::unexpected(Error{"Fichier PLY illisible.", {}});
    const std::string header = json::valid_utf8(bytes.substr(0, end));
    std::size_t body_at = end + 10;
    while (body_at < bytes.size() && bytes[body_at] == '\r') ++body_at;
    if (body_at < bytes.size() && bytes[body_at] == '\n') ++body_at;
    bool text = false;
    if (header.find("format ascii") != std::string::npos) {
        text = true;
    } else if (header.find("binary_little_endian") == std::string::npos) {
        return std::unexpected(
            Error{"PLY : seuls les formats texte et binaire petit-boutiste sont pris en charge.", {}});
    }
    // A declared count is only a number of items to read: the data decides
    // whether they are there ("Fichier PLY tronqué.") and, as they are read,
    // whether they make more triangles than a model may have.
    const std::vector<PlyElement> elements = read_header(header);

    const std::string text_body = text ? json::valid_utf8(bytes.substr(body_at)) : std::string();
    PlyBody body(text ? std::string_view(text_body) : bytes.substr(body_at), text);
    std::vector<ModelColour> colours;
    DecorMesh mesh;
    DecorPart part{"Objet", Rgb{0.8f, 0.8f, 0.8f}, DecorSurface::Satin, {}};
    std::uint64_t triangles = 0;
    std::vector<std::uint32_t> list;
    // Vertices as the file numbers them. A run of vertices without any value
    // all stand at the origin: each run is held as one point, and the faces'
    // numbers are brought to the points held once everything is read, so
    // that a few bytes declaring millions of such vertices take no room.
    struct OriginRun {
        std::uint64_t first = 0, count = 0;
        std::uint32_t point = 0;
    };
    std::vector<OriginRun> origin_runs;
    std::uint64_t declared = 0;
    for (const PlyElement& element : elements) {
        const bool vertex = element.name == "vertex";
        const bool face = element.name == "face";
        std::vector<Kind> kinds;
        std::vector<Kind> count_kinds;
        for (const PlyProperty& property : element.properties) {
            kinds.push_back(kind_of(property.value_type));
            count_kinds.push_back(kind_of(property.count_type.value_or("")));
        }
        if (element.properties.empty()) {
            // Items without any value take no byte of the body: only vertices, all at the origin, count.
            if (!vertex) continue;
            if (element.count > decor_mesh_max_positions - declared) {
                return std::unexpected(too_heavy_model(element.count, triangles));
            }
            if (element.count > 0) {
                origin_runs.push_back({declared, element.count, static_cast<std::uint32_t>(mesh.positions.size())});
                mesh.positions.push_back({0, 0, 0});
                declared += element.count;
            }
            continue;
        }
        for (std::uint64_t item = 0; item < element.count; ++item) {
            std::array<float, 3> position{0, 0, 0};
            ModelColour colour{0.8f, 0.8f, 0.8f};
            bool coloured = false;
            for (std::size_t p = 0; p < element.properties.size(); ++p) {
                const PlyProperty& property = element.properties[p];
                if (property.count_type) {
                    const auto length = body.read(count_kinds[p]);
                    if (!length) return std::unexpected(truncated());
                    const double wanted = *length > 0 ? std::floor(*length) : 0;
                    // A length the rest of the file cannot hold ends as a truncated file, without reserving anything.
                    if (wanted > static_cast<double>(body.room_for(kinds[p]))) return std::unexpected(truncated());
                    const auto count = static_cast<std::size_t>(wanted);
                    list.clear();
                    list.reserve(count);
                    for (std::size_t i = 0; i < count; ++i) {
                        const auto value = body.read(kinds[p]);
                        if (!value) return std::unexpected(truncated());
                        list.push_back(to_index(*value));
                    }
                    if (!face || list.size() < 3) continue;
                    triangles += list.size() - 2;
                    if (triangles > decor_mesh_max_triangles) return std::unexpected(too_detailed_model(triangles));
                    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
                        part.indices.insert(part.indices.end(), {list[0], list[i], list[i + 1]});
                    }
                    continue;
                }
                const auto value = body.read(kinds[p]);
                if (!value) return std::unexpected(truncated());
                const std::string& name = property.name;
                if (name == "x" || name == "y" || name == "z") {
                    position[static_cast<std::size_t>(name[0] - 'x')] = static_cast<float>(*value);
                } else if (name == "red" || name == "green" || name == "blue") {
                    float channel = static_cast<float>(*value);
                    if (divides_by_255(property.value_type)) channel /= 255.0f;
                    colour[name == "red" ? 0 : name == "green" ? 1 : 2] = channel;
                    coloured = true;
                }
            }
            if (vertex) {
                if (declared >= decor_mesh_max_positions) {
                    return std::unexpected(too_heavy_model(element.count, triangles));
                }
                mesh.positions.push_back(position);
                ++declared;
                if (coloured) colours.push_back(colour);
            }
        }
    }
    if (!origin_runs.empty()) {
        // A number within a run names its point; any other moves down by the
        // vertices the runs before it no longer hold (those past every vertex
        // stay past the points, for the normalising to drop). The runs are
        // found by halving: a file may declare a run for each of its faces.
        std::vector<std::uint64_t> merged_before(origin_runs.size() + 1, 0);
        for (std::size_t r = 0; r < origin_runs.size(); ++r) {
            merged_before[r + 1] = merged_before[r] + origin_runs[r].count - 1;
        }
        for (std::uint32_t& index : part.indices) {
            const auto after =
                std::upper_bound(origin_runs.begin(), origin_runs.end(), std::uint64_t{index},
                                 [](std::uint64_t value, const OriginRun& run) { return value < run.first; });
            const auto begun = static_cast<std::size_t>(after - origin_runs.begin());
            if (begun > 0 && index < origin_runs[begun - 1].first + origin_runs[begun - 1].count) {
                index = origin_runs[begun - 1].point;
            } else {
                index = static_cast<std::uint32_t>(index - merged_before[begun]);
            }
        }
    }
    if (!colours.empty()) {
        const ModelColour mean = mean_color(colours);
        part.color = Rgb{mean[0], mean[1], mean[2]};
    }
    mesh.parts.push_back(std::move(part));
    compute_vertex_normals(mesh);
    return mesh;
}

}  // namespace vq
