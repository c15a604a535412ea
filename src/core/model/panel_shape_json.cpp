/*
 * Converts the outline of a free panel, with its corners, notches and cut-outs, between JSON and
 * the model's types. Structs with fixed fields use field tables, and types that hold a
 * std::variant use a table of variant names that points to the field tables of the contents.
 * Reading a shape thus goes from the variant's name to its contents, and for a composed shape on
 * through the corner, notch and cut-out overloads. Only the form is handled here, not whether the
 * dimensions fit the panel.
 */
#include "model/panel_shape_json.h"

#include "json/record.h"

namespace vq::json {

namespace {

constexpr auto panel_edge_names = enumeration<PanelEdge>("Haut", "Bas", "Gauche", "Droite");

// The contents of the variants with named fields: object form only, every key required.
using Corner = CornerTreatment;
// The qualified record name tells this chamfer from PanelShape::Chamfer, which has a `corner`
// field too. Here the corner follows from the treatment's place in ShapeSpec::corners.
constexpr auto corner_chamfer_fields = record<Corner::Chamfer>(
    "CornerTreatment::Chamfer", required<&Corner::Chamfer::a>("a"), required<&Corner::Chamfer::b>("b"));
constexpr auto corner_radius_fields =
    record<Corner::Radius>("CornerTreatment::Radius", required<&Corner::Radius::r>("r"));
constexpr auto corner_inset_fields =
    record<Corner::Inset>("CornerTreatment::Inset", required<&Corner::Inset::a>("a"), required<&Corner::Inset::b>("b"));
// The entries follow the order of the alternatives in CornerTreatment::value, and the two lists
// must stay in step. {"Radius": {"r": 50}} selects the third alternative with r = 50, while
// "Square" has no contents and is given by its name alone.
constexpr auto corner_variants = variants<decltype(Corner::value)>(
    unit_variant("Square"), fields_variant<corner_chamfer_fields>("Chamfer"),
    fields_variant<corner_radius_fields>("Radius"), fields_variant<corner_inset_fields>("Inset"));

// Unlike the contents of the variants, a notch may also come as an array in this order: ["Haut",
// 300, 100, 50] is a notch centred at v = 300, 100 wide and 50 deep.
constexpr auto notch_fields =
    record<EdgeNotch>("EdgeNotch", required<&EdgeNotch::edge>("edge"), required<&EdgeNotch::at>("at"),
                      required<&EdgeNotch::width>("width"), required<&EdgeNotch::depth>("depth"));

constexpr auto cutout_rect_fields =
    record<Cutout::Rect>("Cutout::Rect", required<&Cutout::Rect::u>("u"), required<&Cutout::Rect::v>("v"),
                         required<&Cutout::Rect::du>("du"), required<&Cutout::Rect::dv>("dv"));
constexpr auto cutout_circle_fields =
    record<Cutout::Circle>("Cutout::Circle", required<&Cutout::Circle::u>("u"), required<&Cutout::Circle::v>("v"),
                           required<&Cutout::Circle::d>("d"));
constexpr auto cutout_variants = variants<decltype(Cutout::value)>(fields_variant<cutout_rect_fields>("Rect"),
                                                                   fields_variant<cutout_circle_fields>("Circle"));

// `corners` is the only required field and stands first, so an array holding just the corners is a
// complete composed shape without notches or cut-outs.
constexpr auto spec_fields =
    record<ShapeSpec>("ShapeSpec", required<&ShapeSpec::corners>("corners"), defaulted<&ShapeSpec::notches>("notches"),
                      defaulted<&ShapeSpec::cutouts>("cutouts"));

using Shape = PanelShape;
constexpr auto corner_cut_fields =
    record<Shape::CornerCut>("PanelShape::CornerCut", required<&Shape::CornerCut::corner>("corner"),
                             required<&Shape::CornerCut::a>("a"), required<&Shape::CornerCut::b>("b"));
// Has the same fields as the corner cut, so only the variant's name tells a straight cut from a
// removed rectangle.
constexpr auto chamfer_fields =
    record<Shape::Chamfer>("PanelShape::Chamfer", required<&Shape::Chamfer::corner>("corner"),
                           required<&Shape::Chamfer::a>("a"), required<&Shape::Chamfer::b>("b"));
constexpr auto trapezoid_fields =
    record<Shape::Trapezoid>("PanelShape::Trapezoid", required<&Shape::Trapezoid::end_width>("end_width"));
constexpr auto notch_shape_fields =
    record<Shape::Notch>("PanelShape::Notch", required<&Shape::Notch::at>("at"), required<&Shape::Notch::a>("a"),
                         required<&Shape::Notch::b>("b"));
// The order is again that of the alternatives in the std::variant. `Polygon` and `Custom` hold one
// value directly, read by the overload of its type, and `Custom` is the JSON name of the ShapeSpec
// alternative. {"Polygon": [[0, 0], [600, 0], [0, 400]]} is a triangle.
constexpr auto shape_variants = variants<decltype(Shape::value)>(
    unit_variant("Rect"), fields_variant<corner_cut_fields>("CornerCut"), fields_variant<chamfer_fields>("Chamfer"),
    fields_variant<trapezoid_fields>("Trapezoid"), fields_variant<notch_shape_fields>("Notch"),
    newtype_variant("Polygon"), newtype_variant("Custom"));

}  // namespace

bool read_value(ValueIn& in, PanelEdge& out) { return panel_edge_names.read(in, out); }
// The table works on the inner std::variant, so the member name `value` never appears in the JSON.
bool read_value(ValueIn& in, CornerTreatment& out) { return corner_variants.read(in, out.value); }
bool read_value(ValueIn& in, EdgeNotch& out) { return notch_fields.read(in, out); }
bool read_value(ValueIn& in, Cutout& out) { return cutout_variants.read(in, out.value); }
bool read_value(ValueIn& in, ShapeSpec& out) { return spec_fields.read(in, out); }
// The contour is read as a bare list of pairs, with no `points` key around it. The variant table
// needs this overload because its alternative is the Polygon struct, not the vector.
bool read_value(ValueIn& in, PanelShape::Polygon& out) { return read_value(in, out.points); }
bool read_value(ValueIn& in, PanelShape& out) { return shape_variants.read(in, out.value); }
void write_value(JsonOut& out, PanelEdge in) { panel_edge_names.write(out, in); }
void write_value(JsonOut& out, const CornerTreatment& in) { corner_variants.write(out, in.value); }
void write_value(JsonOut& out, const EdgeNotch& in) { notch_fields.write(out, in); }
void write_value(JsonOut& out, const Cutout& in) { cutout_variants.write(out, in.value); }
void write_value(JsonOut& out, const ShapeSpec& in) { spec_fields.write(out, in); }
// Must mirror the reader above: writing the struct as an object would give a form that the reader
// does not take.
void write_value(JsonOut& out, const PanelShape::Polygon& in) { write_value(out, in.points); }
void write_value(JsonOut& out, const PanelShape& in) { shape_variants.write(out, in.value); }

}  // namespace vq::json

namespace vq {

JsonResult<PanelShape> panel_shape_from_value(nlohmann::json&& value) {
    return json::from_value<PanelShape>(std::move(value));
}

JsonResult<ShapeSpec> shape_spec_from_value(nlohmann::json&& value) {
    return json::from_value<ShapeSpec>(std::move(value));
}

// The fixed array type sets the number of treatments at four, and each one's place is its corner
// number.
JsonResult<std::array<CornerTreatment, 4>> corner_treatments_from_value(nlohmann::json&& value) {
    return json::from_value<std::array<CornerTreatment, 4>>(std::move(value));
}

JsonResult<CornerTreatment> corner_treatment_from_value(nlohmann::json&& value) {
    return json::from_value<CornerTreatment>(std::move(value));
}

JsonResult<std::vector<EdgeNotch>> edge_notches_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<EdgeNotch>>(std::move(value));
}

JsonResult<EdgeNotch> edge_notch_from_value(nlohmann::json&& value) {
    return json::from_value<EdgeNotch>(std::move(value));
}

JsonResult<PanelEdge> panel_edge_from_value(nlohmann::json&& value) {
    return json::from_value<PanelEdge>(std::move(value));
}

JsonResult<std::vector<Cutout>> cutouts_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<Cutout>>(std::move(value));
}

JsonResult<Cutout> cutout_from_value(nlohmann::json&& value) { return json::from_value<Cutout>(std::move(value)); }

}  // namespace vq
