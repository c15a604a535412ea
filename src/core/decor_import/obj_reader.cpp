/*
 * Reads an OBJ text line by line in a single pass and builds the mesh as its faces arrive. Points
 * and normals are first collected in raw lists; each face corner then looks up its position and
 * normal pair in a map, which gives an existing mesh vertex or adds one. A material library is
 * turned into colours and surfaces as soon as it is named, and a part takes its look when its
 * material is first used, so the library has to come before that use. Empty parts are removed and
 * normals completed only after the last line.
 */
#include "decor_import/obj_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "decor_import/model_colours.h"
#include "decor_import/model_files.h"
#include "json/json_out.h"
#include "model/decor_check.h"
#include "room/decor_mesh.h"

namespace vq {

namespace obj_reader {

using Point = std::array<float, 3>;

// The initial values stand for whatever a library leaves out. A material with nothing but a name
// ends up grey and, with a shininess of 50, Matte.
struct MtlMaterial {
    std::string name;
    Point diffuse{0.8f, 0.8f, 0.8f};
    float opacity = 1.0f;
    float shininess = 50.0f;
    float emission = 0.0f;
    std::int32_t illumination = 2;
    std::optional<std::string> texture;
};

// What a part takes from its material, worked out once when the library is loaded.
struct Look {
    Rgb color;
    DecorSurface surface = DecorSurface::Satin;
};

// Also serves colour_of as the sign of an unstated diffuse colour, so it must stay equal to the
// initial value of MtlMaterial::diffuse.
constexpr Rgb default_grey{0.8f, 0.8f, 0.8f};

// A face or normal reference: a signed decimal integer, whole.
std::optional<std::int64_t> parse_index(std::string_view word) {
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    // The first character after the optional sign must be a digit, so "+-3" and a lone "-" are
    // refused.
    if (word.empty() || word.front() < '0' || word.front() > '9') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), magnitude);
    // Parsing must reach the end of the word: "12a" is refused, not read as 12.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A negative number may be one larger in magnitude than a positive one, as the range of int64
    // is. That one value cannot be made by negating a positive int64, so the next line returns the
    // minimum directly.
    if (magnitude > max + (negative ? 1 : 0)) return std::nullopt;
    if (negative) return magnitude == max + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

// The 0-based index of a reference among `count` items read so far.
std::optional<std::size_t> resolve(std::string_view field, std::size_t count) {
    // Positive references count from 1, negative ones back from the latest item. With 8 items, "3"
    // gives 2, "-1" gives 7 and "-8" gives 0, while "0", "9" and "-9" give nothing. Since the
    // count is that of the items read so far, a reference to a later line does not resolve.
    const auto value = parse_index(field);
    if (!value || *value == 0) return std::nullopt;
    if (*value > 0) {
        if (static_cast<std::uint64_t>(*value) > count) return std::nullopt;
        return static_cast<std::size_t>(*value - 1);
    }
    // The minimum is tested first because negating it would overflow.
    if (*value == std::numeric_limits<std::int64_t>::min() || static_cast<std::uint64_t>(-*value) > count) {
        return std::nullopt;
    }
    return count - static_cast<std::size_t>(-*value);
}

// Words that do not parse are passed over, not treated as the end, so values that follow an option
// word are still found. This uses up the rest of the line.
std::vector<float> numbers_after(ModelWords& words) {
    std::vector<float> values;
    while (const auto word = words.next()) {
        if (const auto value = parse_model_float(*word)) values.push_back(*value);
    }
    return values;
}

// The file name that ends a statement's line: a last word, or a name in
// double quotes, as exporters write a name that holds spaces.
std::optional<std::string_view> last_file_name(ModelWords& words) {
    const std::string_view rest = words.rest();
    if (rest.size() >= 2 && rest.back() == '"') {
        // The search starts just before the closing quote. For the rest of line -s 2 2 2 "oak
        // wood.png" the opening quote is at 9 of 23 characters, and the 23 - 9 - 2 = 12 between
        // the quotes are the name.
        const std::size_t open = rest.rfind('"', rest.size() - 2);
        if (open != std::string_view::npos) return rest.substr(open + 1, rest.size() - open - 2);
    }
    std::optional<std::string_view> last;
    while (const auto word = words.next()) last = word;
    return last;
}

// Converting a float outside the int32 range is undefined, so NaN and both ends are handled before
// the cast. As a float, 2147483647 rounds up to 2147483648, the first value that no longer fits,
// which is why the test includes equality.
std::int32_t to_illumination(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::map<std::string, MtlMaterial> read_library(std::string_view text) {
    std::map<std::string, MtlMaterial> materials;
    // Points into the map, whose nodes do not move when others are added, so it stays valid across
    // insertions.
    MtlMaterial* current = nullptr;
    ModelLines lines(text);
    while (const auto line = lines.next()) {
        ModelWords words(*line);
        const auto keyword = words.next();
        if (!keyword) continue;
        if (*keyword == "newmtl") {
            std::string name(words.rest());
            // A name that comes again starts over from the initial values; nothing of its earlier
            // definition remains.
            current = &materials[name];
            *current = MtlMaterial{};
            current->name = name;
            continue;
        }
        // Statements before the first "newmtl" belong to no material and are skipped.
        if (!current) continue;
        // Handled before numbers_after, which would use up the words of the file name.
        if (*keyword == "map_Kd") {
            if (const auto name = last_file_name(words)) current->texture = std::string(*name);
            continue;
        }
        const std::vector<float> values = numbers_after(words);
        if (*keyword == "Kd" && values.size() >= 3) {
            current->diffuse = {values[0], values[1], values[2]};
        } else if (*keyword == "d" && !values.empty()) {
            current->opacity = values[0];
        } else if (*keyword == "Tr" && !values.empty()) {
            // The complement of "d": a value of 0.3 means an opacity of 0.7. Both write the same
            // field, so the later statement in a material wins.
            current->opacity = 1.0f - values[0];
        } else if (*keyword == "Ns" && !values.empty()) {
            current->shininess = values[0];
        } else if (*keyword == "Ke" && values.size() >= 3) {
            // The strongest channel that is not NaN stands for the emission: "Ke 0 0.5 0.1" gives
            // 0.5. With three NaN values the earlier emission is kept.
            std::optional<float> largest;
            for (std::size_t i = 0; i < 3; ++i) {
                if (!std::isnan(values[i]) && (!largest || values[i] > *largest)) largest = values[i];
            }
            if (largest) current->emission = *largest;
        } else if (*keyword == "illum" && !values.empty()) {
            current->illumination = to_illumination(values[0]);
        }
    }
    return materials;
}

// The first match wins, so a glowing material is Light even when transparent. Otherwise shininess
// becomes a roughness: 50 gives about 0.78 and Matte, 200 about 0.55 and Satin, 600 about 0.23 and
// Glossy. Metal needs illumination 3 and a shininess above 200.
DecorSurface surface_of(const MtlMaterial& material) {
    if (material.emission > 0.2f) return DecorSurface::Light;
    if (material.opacity < 0.9f) return DecorSurface::Glass;
    if (material.illumination == 3 && material.shininess > 200.0f) return DecorSurface::Metal;
    const float roughness = std::clamp(1.0f - std::sqrt(material.shininess / 1000.0f), 0.0f, 1.0f);
    if (roughness < 0.25f) return DecorSurface::Glossy;
    if (roughness < 0.6f) return DecorSurface::Satin;
    return DecorSurface::Matte;
}

// The mean colours of the texture files read so far, by their path, none
// for a file that does not read as a picture: libraries name the same
// picture for many materials, and may be loaded more than once.
using TextureMeans = std::unordered_map<std::string, std::optional<ModelColour>>;

// Gives the plain diffuse colour whenever the texture is missing, its path is refused or it cannot
// be averaged, so a bad texture never fails the import.
Rgb colour_of(const MtlMaterial& material, std::string_view folder, TextureMeans& means) {
    const Point& diffuse = material.diffuse;
    const Rgb plain{diffuse[0], diffuse[1], diffuse[2]};
    if (!material.texture) return plain;
    const auto path = resolve_sibling_path(folder, *material.texture);
    if (!path) return plain;
    auto known = means.find(path->string());
    if (known == means.end()) {
        const auto bytes = read_model_file(*path);
        // A failed read is stored as well, as an empty mean, so the same file is not tried again
        // for the next material.
        known = means.emplace(path->string(), bytes ? texture_average_colour(*bytes) : std::nullopt).first;
    }
    const std::optional<ModelColour>& mean = known->second;
    if (!mean) return plain;
    // An unstated diffuse colour must not darken the picture, so the grey is replaced by a factor
    // of 1; any other colour tints the mean.
    const Point factor = plain == default_grey ? Point{1, 1, 1} : diffuse;
    Point out{};
    for (std::size_t c = 0; c < 3; ++c) {
        // Clamping first keeps a negative product away from the fractional power, where it would
        // give NaN, and keeps the result within 0 to 1. A product of 0.25 comes out near 0.53.
        out[c] = std::pow(std::clamp((*mean)[c] * factor[c], 0.0f, 1.0f), 0.45454544f);
    }
    return Rgb{out[0], out[1], out[2]};
}

// Holds the state of one reading and serves for one call of read, which moves the mesh and
// warnings out. The folder is kept as a view, so the caller's string must outlive the object.
class ObjReading {
public:
    explicit ObjReading(std::string_view folder) : folder_(folder) {
        // Part 0 exists from the start, so current_ is valid for faces before any "usemtl". It is
        // registered by name too, so a material called "Objet" joins it.
        mesh_.parts.push_back(DecorPart{"Objet", default_grey, DecorSurface::Satin, {}});
        parts_by_name_.emplace(mesh_.parts.back().name, 0);
    }

    Result<ModelRead> read(std::string_view text) {
        ModelLines lines(text);
        while (const auto line = lines.next()) {
            ModelWords words(*line);
            const auto keyword = words.next();
            if (!keyword) continue;
            if (*keyword == "v" || *keyword == "vn") {
                const auto point = read_point(words);
                if (!point) continue;
                auto& list = *keyword == "v" ? positions_ : normals_;
                // Besides bounding memory, the limit keeps every index within the 32 bits that
                // read_face gives it in its key.
                if (list.size() >= decor_mesh_max_positions) {
                    return std::unexpected(too_heavy_model(list.size() + 1, triangles_));
                }
                list.push_back(*point);
            } else if (*keyword == "f") {
                if (auto done = read_face(words); !done) return std::unexpected(std::move(done.error()));
            } else if (*keyword == "usemtl") {
                use_material(std::string(words.rest()));
            } else if (*keyword == "mtllib") {
                load_library(words.rest());
            }
        }
        // Erasing shifts the parts, after which current_ and parts_by_name_ no longer match them,
        // so this must wait until every line is read.
        std::erase_if(mesh_.parts, [](const DecorPart& part) { return part.indices.empty(); });
        // One corner without a normal is enough to send the whole mesh to compute_vertex_normals.
        if (missing_normal_) compute_vertex_normals(mesh_);
        return ModelRead{std::move(mesh_), std::move(warnings_)};
    }

private:
    // Needs three numbers; further values on the line are ignored.
    static std::optional<Point> read_point(ModelWords& words) {
        Point point{};
        for (float& axis : point) {
            const auto word = words.next();
            if (!word) return std::nullopt;
            const auto value = parse_model_float(*word);
            if (!value) return std::nullopt;
            axis = *value;
        }
        return point;
    }

    Result<bool> read_face(ModelWords& words) {
        face_.clear();
        while (const auto token = words.next()) {
            // The fields are position, texture coordinate and normal. "3/7/2" fills all three,
            // "3//2" leaves the middle one empty and "3" fills only the first. The texture
            // coordinate is not used.
            std::string_view fields[3];
            std::size_t count = 0;
            std::string_view rest = *token;
            while (count < 3) {
                const std::size_t slash = rest.find('/');
                fields[count++] = rest.substr(0, slash);
                if (slash == std::string_view::npos) break;
                rest.remove_prefix(slash + 1);
            }
            const auto position = resolve(fields[0], positions_.size());
            // Only the unusable corner is left out: a quad with one bad reference still gives a
            // triangle.
            if (!position) continue;
            const auto normal = count == 3 ? resolve(fields[2], normals_.size()) : std::nullopt;
            // The position takes the high 32 bits and the normal plus one the low 32, so 0 there
            // means no normal. Position 4 with normal 0 ends in 1, and without a normal in 0,
            // which keeps the two apart.
            const std::uint64_t key = std::uint64_t{*position} << 32 | (normal ? *normal + 1 : 0);
            // The present size is the index that the new vertex gets when it is pushed below.
            auto [entry, added] = vertices_.try_emplace(key, static_cast<std::uint32_t>(mesh_.positions.size()));
            if (added) {
                if (mesh_.positions.size() >= decor_mesh_max_positions) {
                    return std::unexpected(too_heavy_model(mesh_.positions.size() + 1, triangles_));
                }
                mesh_.positions.push_back(positions_[*position]);
                // The zero normal is a placeholder that keeps the normals one to one with the
                // positions.
                mesh_.normals.push_back(normal ? normals_[*normal] : Point{0, 0, 0});
            }
            if (!normal) missing_normal_ = true;
            face_.push_back(entry->second);
        }
        if (face_.size() < 3) return true;
        // A face of n corners makes n - 2 triangles, counted before they are stored so that a face
        // beyond the limit adds none.
        triangles_ += face_.size() - 2;
        if (triangles_ > decor_mesh_max_triangles) return std::unexpected(too_detailed_model(triangles_));
        auto& indices = mesh_.parts[current_].indices;
        // A fan around the first corner: corners a, b, c, d give a b c and a c d.
        for (std::size_t i = 1; i + 1 < face_.size(); ++i) indices.insert(indices.end(), {face_[0], face_[i], face_[i + 1]});
        return true;
    }

    // Parts are found by name: a file of many material names would
    // otherwise compare each new one with every part before it.
    void use_material(std::string name) {
        // A name seen before resumes its part, so alternating materials do not multiply the parts.
        if (const auto part = parts_by_name_.find(name); part != parts_by_name_.end()) {
            current_ = part->second;
            return;
        }
        const auto found = looks_.find(name);
        const Look look = found != looks_.end() ? found->second : Look{default_grey, DecorSurface::Satin};
        current_ = mesh_.parts.size();
        // The map copies the name here, before the next line moves it into the part.
        parts_by_name_.emplace(name, current_);
        mesh_.parts.push_back(DecorPart{std::move(name), look.color, look.surface, {}});
    }

    void load_library(std::string_view name) {
        // One name, spaces included; the quotes an exporter puts around it are not part of it.
        const bool quoted = name.size() >= 2 && name.front() == '"' && name.back() == '"';
        const auto path = resolve_sibling_path(folder_, quoted ? name.substr(1, name.size() - 2) : name);
        // A refused path becomes an empty error, so it shares the warning below with a file that
        // cannot be read.
        const auto bytes = path ? read_model_file(*path) : Result<std::string>(std::unexpected(Error{}));
        if (!bytes) {
            warnings_.push_back(error_message(
                Error{"Bibliothèque de matériaux introuvable : {} (couleurs par défaut)", {std::string(name)}}));
            return;
        }
        for (const auto& [material_name, material] : read_library(json::valid_utf8(*bytes))) {
            // A later library replaces looks of the same name, but parts already made keep theirs.
            looks_.insert_or_assign(material_name,
                                    Look{colour_of(material, folder_, texture_means_), surface_of(material)});
        }
    }

    std::string_view folder_;
    DecorMesh mesh_;
    std::vector<std::string> warnings_;
    // The points and normals as the file numbers them; face references resolve against these
    // lists, not against the mesh.
    std::vector<Point> positions_;
    std::vector<Point> normals_;
    // From a packed position and normal pair to its vertex index in mesh_.
    std::unordered_map<std::uint64_t, std::uint32_t> vertices_;
    std::unordered_map<std::string, Look> looks_;
    TextureMeans texture_means_;
    std::unordered_map<std::string, std::size_t> parts_by_name_;
    // The corners of the current face, a member so that its storage is reused from face to face.
    std::vector<std::uint32_t> face_;
    // An index and not a pointer, because the vector of parts may reallocate as it grows.
    std::size_t current_ = 0;
    std::uint64_t triangles_ = 0;
    bool missing_normal_ = false;
};

}  // namespace obj_reader

Result<ModelRead> read_obj_model(std::string_view text, std::string_view folder) {
    return obj_reader::ObjReading(folder).read(text);
}

}  // namespace vq
