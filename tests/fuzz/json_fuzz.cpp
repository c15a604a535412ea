// Fuzz target of the JSON text reader and the record layer. Any input must
// give a value or an error, never a crash; and the two roads of the record
// layer must agree: a record that reads both straight from a text and from
// that text's tree is the same record. (They may differ in what they take:
// a text refuses a key given twice and also takes the named fields of a
// variant as an array.)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "json/document.h"
#include "json/from.h"
#include "json/record.h"
#include "json/text_reader.h"
#include "model/common_json.h"
#include "model/plinth_json.h"
#include "model/project_settings_json.h"
#include "project/text_checks.h"

namespace vq::fuzz {

struct Disc {
    double radius = 0;
    bool operator==(const Disc&) const = default;
};
struct Empty {
    bool operator==(const Empty&) const = default;
};
using Form = std::variant<Empty, Disc, V3, std::vector<std::uint8_t>>;

// A record using every kind of field the layer reads.
struct Everything {
    std::string name;
    std::optional<std::int32_t> offset;
    std::optional<std::string> note;
    std::vector<Plinth> plinths;
    std::map<std::string, Rgb> colours;
    std::map<JonctionPlan, std::uint16_t> joints;
    std::pair<double, std::uint64_t> pair{0, 0};
    std::optional<Form> form;
    float scale = 1;
    bool operator==(const Everything&) const = default;
};

}  // namespace vq::fuzz

namespace vq::json {

bool read_value(ValueIn& in, fuzz::Form& out);

namespace {

constexpr auto disc_fields = record<fuzz::Disc>("Disc", required<&fuzz::Disc::radius>("radius"));
constexpr auto form_variants = variants<fuzz::Form>(unit_variant("Empty"), fields_variant<disc_fields>("Disc"),
                                                    newtype_variant("Point"), newtype_variant("Bytes"));
constexpr auto joint_names = enumeration<JonctionPlan>("JointDroit", "Onglet", "AssemblageFraise");
constexpr auto everything_fields = record<fuzz::Everything>(
    "Everything", required<&fuzz::Everything::name>("name"), nullable<&fuzz::Everything::offset>("offset"),
    optional<&fuzz::Everything::note>("note").alias("n"), defaulted<&fuzz::Everything::plinths>("plinths"),
    defaulted<&fuzz::Everything::colours>("colours"), defaulted<&fuzz::Everything::joints>("joints"),
    defaulted<&fuzz::Everything::pair>("pair"), optional<&fuzz::Everything::form>("form"),
    defaulted<&fuzz::Everything::scale>("scale"));

}  // namespace

bool read_value(ValueIn& in, fuzz::Form& out) { return form_variants.read(in, out); }
bool read_key(ValueIn& in, std::string_view key, JonctionPlan& out) { return joint_names.read_key(in, key, out); }
bool read_value(ValueIn& in, fuzz::Everything& out) { return everything_fields.read(in, out); }

}  // namespace vq::json

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

template <class T>
void check_both_roads(std::string_view text, const vq::JsonResult<nlohmann::json>& tree) {
    const auto direct = vq::json::from_text<T>(text);
    if (!direct) require(!direct.error().message.empty() && direct.error().line >= 1);
    if (!tree) {
        require(!direct);
        return;
    }
    nlohmann::json copy = *tree;
    const auto from_tree = vq::json::from_value<T>(std::move(copy));
    if (direct && from_tree) require(*from_tree == *direct);
    if (!from_tree) require(from_tree.error().kind == vq::JsonErrorKind::Data && from_tree.error().line == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tree = vq::parse_json_text(text);
    if (!tree) {
        require(!tree.error().message.empty() && tree.error().line >= 1 &&
                tree.error().kind != vq::JsonErrorKind::Data);
        require(!vq::error_message_text(vq::describe_json_error(text, tree.error())).empty());
    }
    // The open's document takes and refuses the same texts, with the same errors.
    const auto document = vq::json::parse_json_document(text);
    require(document.has_value() == tree.has_value());
    if (!tree) require(document.error() == tree.error());
    check_both_roads<vq::fuzz::Everything>(text, tree);
    check_both_roads<std::vector<vq::Plinth>>(text, tree);
    check_both_roads<vq::V3>(text, tree);
    check_both_roads<vq::JonctionPlan>(text, tree);
    // The checks of a file's bytes and the open's messages.
    (void)vq::read_json_document(std::string(text));
    return 0;
}
