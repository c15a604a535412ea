/*
 * Turns entities and blocks into a complete DXF text: header, tables, blocks, entities, objects,
 * then the end marker. The tables come before the drawing they describe, so write_dxf first walks
 * the entities to collect their layers and makes the block names safe. The writing functions
 * append to one string and draw handles from one counter, which each use advances, so no handle is
 * given twice. The header must announce the next free handle; its place is left empty and filled
 * once the rest is written. Layer names go through the same safe form in the table and on the
 * entities, so that the two match.
 */
#include "export/dxf/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <functional>
#include <set>
#include <utility>

#include "export/dxf/dxf_text.h"

namespace vq {

namespace dxf_writer {

// The code lines of groups 0 to 999, ready made: the code right-aligned in
// three characters, then CR LF.
struct CodeLines {
    // Five characters per code without a closing zero, so an entry must be appended with its
    // length.
    char text[1000][5];
    constexpr CodeLines() : text{} {
        // Leading places are spaces, not zeros: 5 gives "  5", 70 gives " 70", 100 gives "100".
        for (int code = 0; code < 1000; ++code) {
            text[code][0] = code < 100 ? ' ' : static_cast<char>('0' + code / 100);
            text[code][1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10 % 10);
            text[code][2] = static_cast<char>('0' + code % 10);
            text[code][3] = '\r';
            text[code][4] = '\n';
        }
    }
};
constexpr CodeLines code_lines;

// A group: the code right-aligned in three characters, then the value, each
// line ended by CR LF.
void code_line(std::string& out, int code) {
    if (code >= 0 && code < 1000) {
        out.append(code_lines.text[code], 5);
        return;
    }
    char head[16];
    const auto end = std::to_chars(head, head + sizeof head, code).ptr;
    const auto digits = static_cast<std::size_t>(end - head);
    // Reached for a negative code such as -5, which takes one space; four digits and more need
    // none.
    if (digits < 3) out.append(3 - digits, ' ');
    out.append(head, end);
    out.append("\r\n");
}

// The value is written as it is. It must hold no line break, which would shift the pairing of
// codes and values for the rest of the file.
void group(std::string& out, int code, std::string_view value) {
    code_line(out, code);
    out.append(value);
    out.append("\r\n", 2);
}

void group(std::string& out, int code, std::uint32_t number) {
    // Enough for the ten digits of the largest 32-bit number.
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    group(out, code, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// std::to_chars writes small letters, raised here to capitals: 255 gives "FF".
std::string hex(std::uint32_t handle) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, handle, 16).ptr;
    for (char* c = text; c != end; ++c)
        if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
    return std::string(text, end);
}

// Writes the current handle as group 5, then advances the counter, which therefore holds the next
// free handle.
void handle_group(std::string& out, std::uint32_t& handle) {
    group(out, 5, hex(handle++));
}

// The group of a machining coordinate, written straight into the text.
void coord_group(std::string& out, int code, double value) {
    code_line(out, code);
    append_dxf_coord(out, value);
    out.append("\r\n");
}

// The groups of a 3-D point, written straight into the text.
void point_3d_groups(std::string& out, int code, const DxfPoint3& p) {
    // The axes of a point lie ten codes apart: from 10 the groups are 10, 20 and 30, from 11 they
    // are 11, 21 and 31.
    for (int axis = 0; axis < 3; ++axis) {
        code_line(out, code + 10 * axis);
        append_dxf_coord_3d(out, p[static_cast<std::size_t>(axis)]);
        out.append("\r\n", 2);
    }
}

// The same codes as point_3d_groups, but each value is rounded to the CNC step instead of keeping
// four decimals. Machined shapes use this one; faces and block positions use the other.
void coord_point_groups(std::string& out, int code, const DxfPoint3& p) {
    coord_group(out, code, p[0]);
    coord_group(out, code + 10, p[1]);
    coord_group(out, code + 20, p[2]);
}

// The return type is spelled out on the lambda because it would otherwise return a copy, and the
// reference would point to a string already gone. The result lives as long as the entity.
const std::string& entity_layer(const DxfEntity& entity) {
    return std::visit([](const auto& e) -> const std::string& { return e.layer; }, entity.value);
}

// An insert carries no colour and a line has one of its own; for the other types an absent colour
// becomes 7.
std::uint16_t layer_colour(const DxfEntity& entity) {
    return std::visit(
        [](const auto& e) -> std::uint16_t {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, DxfEntity::Insert>)
                return 7;
            else if constexpr (std::is_same_v<T, DxfEntity::Line>)
                return e.colour;
            else
                return e.colour.value_or(7);
        },
        entity.value);
}

// The layers the entities use besides "0", in order of first use, each with
// the colour of the first entity on it.
class LayerList {
public:
    // Names are compared in their safe form, so "Côté" and "Cote" make a single layer "Cote" with
    // the colour of whichever came first.
    void add(const DxfEntity& entity) {
        // Looked up without a copy of the name.
        const std::string_view name = safe_name_view(entity_layer(entity));
        // Layer "0" is left out because write_tables adds it itself; listing it here would declare
        // it twice.
        if (name == "0" || seen_.contains(name)) return;
        seen_.emplace(name);
        layers_.emplace_back(std::string(name), layer_colour(entity));
    }
    const std::vector<std::pair<std::string, std::uint16_t>>& layers() const { return layers_; }

private:
    // std::less<> lets the set be searched with a string_view, without building a string for each
    // entity.
    std::set<std::string, std::less<>> seen_;
    std::vector<std::pair<std::string, std::uint16_t>> layers_;
};

// A little more than the text's length, so that it is never moved while
// written: a large text moved as it grows costs copies and fresh pages.
std::size_t entity_estimate(const DxfEntity& entity) {
    // The layer name is counted in each head, since it is repeated there and may be long.
    const std::size_t head = 64 + entity_layer(entity).size();
    // A polyline writes its layer on POLYLINE, on SEQEND and on each VERTEX. With a layer name of
    // 10 characters and 4 vertices: head = 74, then 148 + 96 + 4 × 170 = 924 bytes.
    if (const auto* p = std::get_if<DxfEntity::Polyline>(&entity.value))
        return 2 * head + 96 + p->vertices.size() * (head + 96);
    if (const auto* lw = std::get_if<DxfEntity::LwPolyline>(&entity.value))
        return head + 64 + lw->vertices.size() * 64;
    if (const auto* insert = std::get_if<DxfEntity::Insert>(&entity.value))
        return head + 160 + insert->block.size();
    return head + 240;
}

std::size_t text_estimate(std::span<const DxfEntity> entities, std::span<const DxfBlock> blocks,
                          const LayerList& layers) {
    // Covers the parts that do not grow with the drawing: header, fixed tables and objects.
    std::size_t size = 4096;
    for (const auto& [name, colour] : layers.layers()) size += 128 + name.size();
    for (const DxfEntity& entity : entities) size += entity_estimate(entity);
    for (const DxfBlock& block : blocks) {
        // A block's name is written three times: in its BLOCK_RECORD, then in groups 2 and 3 of
        // its BLOCK.
        size += 320 + 3 * block.name.size();
        for (const DxfEntity& entity : block.entities) size += entity_estimate(entity);
    }
    return size;
}

// Opens a table. The caller must write as many records as `count` says, then close it with ENDTAB.
void table_head(std::string& out, std::uint32_t& handle, std::string_view name, std::uint32_t count) {
    group(out, 0, "TABLE");
    group(out, 2, name);
    handle_group(out, handle);
    group(out, 100, "AcDbSymbolTable");
    group(out, 70, count);
}

// Starts a table record with its type, its handle and its two subclass markers; the name and the
// other groups are left to the caller.
void record_head(std::string& out, std::uint32_t& handle, std::string_view type, std::string_view subclass) {
    group(out, 0, type);
    handle_group(out, handle);
    group(out, 100, "AcDbSymbolTableRecord");
    group(out, 100, subclass);
}

// Writes the TABLES section. `block_names` must hold the safe name of each block, in the order of
// `blocks`, as the count of the last table is taken from the blocks and its records from the
// names.
void write_tables(std::string& out, std::uint32_t& handle, const LayerList& layers, std::span<const DxfBlock> blocks,
                  std::span<const std::string> block_names) {
    group(out, 0, "SECTION");
    group(out, 2, "TABLES");

    table_head(out, handle, "VPORT", 1);
    record_head(out, handle, "VPORT", "AcDbViewportTableRecord");
    group(out, 2, "*Active");
    group(out, 70, "0");
    group(out, 12, "0");
    group(out, 22, "0");
    group(out, 40, "1000");
    group(out, 41, "1.5");
    group(out, 0, "ENDTAB");

    table_head(out, handle, "LTYPE", 2);
    for (std::string_view name : {"ByBlock", "ByLayer"}) {
        record_head(out, handle, "LTYPE", "AcDbLinetypeTableRecord");
        group(out, 2, name);
        group(out, 70, "0");
    }
    group(out, 0, "ENDTAB");

    // One more than the list, for the layer "0" that is written first: three layers used give a
    // count of 4.
    table_head(out, handle, "LAYER", static_cast<std::uint32_t>(layers.layers().size() + 1));
    const auto layer_record = [&](std::string_view name, std::uint16_t colour) {
        record_head(out, handle, "LAYER", "AcDbLayerTableRecord");
        group(out, 2, name);
        group(out, 70, "0");
        group(out, 62, std::uint32_t{colour});
        group(out, 6, "Continuous");
    };
    layer_record("0", 7);
    for (const auto& [name, colour] : layers.layers()) layer_record(name, colour);
    group(out, 0, "ENDTAB");

    table_head(out, handle, "STYLE", 1);
    record_head(out, handle, "STYLE", "AcDbTextStyleTableRecord");
    group(out, 2, "Standard");
    group(out, 70, "0");
    group(out, 41, "1.0");
    group(out, 3, "txt");
    group(out, 0, "ENDTAB");

    // Both tables are written with a count of 0 and no record.
    for (std::string_view name : {"VIEW", "UCS"}) {
        table_head(out, handle, name, 0);
        group(out, 0, "ENDTAB");
    }

    table_head(out, handle, "APPID", 1);
    record_head(out, handle, "APPID", "AcDbRegAppTableRecord");
    group(out, 2, "ACAD");
    group(out, 70, "0");
    group(out, 0, "ENDTAB");

    table_head(out, handle, "DIMSTYLE", 0);
    // This table has a subclass marker of its own besides the common one, even with no record in
    // it.
    group(out, 100, "AcDbDimStyleTable");
    group(out, 0, "ENDTAB");

    // Two more than the blocks, for the model and paper spaces, which have a record like the
    // others.
    table_head(out, handle, "BLOCK_RECORD", static_cast<std::uint32_t>(blocks.size() + 2));
    const auto block_record = [&](std::string_view name) {
        record_head(out, handle, "BLOCK_RECORD", "AcDbBlockTableRecord");
        group(out, 2, name);
    };
    block_record("*Model_Space");
    block_record("*Paper_Space");
    for (const std::string& name : block_names) block_record(name);
    group(out, 0, "ENDTAB");
    group(out, 0, "ENDSEC");
}

// Writes the BLOCKS section: the two spaces first, then the blocks in the order of their records.
// The names are the ones given to write_tables, so that each definition finds its record.
void write_blocks(std::string& out, std::uint32_t& handle, std::span<const DxfBlock> blocks,
                  std::span<const std::string> block_names) {
    group(out, 0, "SECTION");
    group(out, 2, "BLOCKS");
    // The two spaces stay empty here: the drawing's own entities go into the ENTITIES section.
    for (std::string_view name : {"*Model_Space", "*Paper_Space"}) {
        group(out, 0, "BLOCK");
        handle_group(out, handle);
        group(out, 100, "AcDbEntity");
        group(out, 100, "AcDbBlockBegin");
        group(out, 2, name);
        group(out, 0, "ENDBLK");
        handle_group(out, handle);
        group(out, 100, "AcDbEntity");
        group(out, 100, "AcDbBlockEnd");
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        group(out, 0, "BLOCK");
        handle_group(out, handle);
        group(out, 100, "AcDbEntity");
        group(out, 8, "0");
        group(out, 100, "AcDbBlockBegin");
        group(out, 2, block_names[b]);
        group(out, 70, "0");
        // The base point is the origin, so an insert's position is where the block's own (0, 0, 0)
        // lands.
        group(out, 10, "0");
        group(out, 20, "0");
        group(out, 30, "0");
        group(out, 3, block_names[b]);
        group(out, 1, "");
        // The entities belong between BLOCK and ENDBLK, and take their handles from the same
        // counter as the rest of the file.
        for (const DxfEntity& entity : blocks[b].entities) write_dxf_entity(out, handle, entity);
        group(out, 0, "ENDBLK");
        handle_group(out, handle);
        group(out, 100, "AcDbEntity");
        group(out, 8, "0");
        group(out, 100, "AcDbBlockEnd");
    }
    group(out, 0, "ENDSEC");
}

void write_objects(std::string& out, std::uint32_t& handle) {
    // The three handles are taken in advance because the root dictionary refers to the other two
    // before they are written. With the counter at 32 they are "20", "21" and "22", and 35 is the
    // next free one.
    const std::string root = hex(handle++);
    const std::string groups = hex(handle++);
    const std::string styles = hex(handle++);
    group(out, 0, "SECTION");
    group(out, 2, "OBJECTS");
    group(out, 0, "DICTIONARY");
    group(out, 5, root);
    group(out, 100, "AcDbDictionary");
    group(out, 3, "ACAD_GROUP");
    group(out, 350, groups);
    group(out, 3, "ACAD_MLINESTYLE");
    group(out, 350, styles);
    for (const std::string& dictionary : {groups, styles}) {
        group(out, 0, "DICTIONARY");
        group(out, 5, dictionary);
        group(out, 100, "AcDbDictionary");
    }
    group(out, 0, "ENDSEC");
    // Must stay the last pair of the file: check_document looks for the end marker there and
    // nowhere else.
    group(out, 0, "EOF");
}

// Writes the older form of polyline, in which each vertex is an entity with its own head and
// handle: one with 4 vertices takes 6 handles, counting POLYLINE and SEQEND.
void write_polyline(std::string& out, std::uint32_t& handle, const DxfEntity::Polyline& p) {
    write_entity_head(out, handle, "POLYLINE", p.layer, p.colour);
    group(out, 100, "AcDb2dPolyline");
    // Announces that VERTEX entities follow, up to the SEQEND.
    group(out, 66, "1");
    // A placeholder point that the format expects on the POLYLINE itself; the real points are on
    // the vertices.
    group(out, 10, "0");
    group(out, 20, "0");
    group(out, 30, "0");
    // The depth goes into the thickness with its sign reversed, so that the shape extends
    // downwards: 12 gives "-12". A depth of 0 gives "0", as append_dxf_coord drops the sign of a
    // zero.
    coord_group(out, 39, -p.depth);
    group(out, 70, p.closed ? "1" : "0");
    for (const Point2& v : p.vertices) {
        write_entity_head(out, handle, "VERTEX", p.layer, p.colour);
        group(out, 100, "AcDbVertex");
        group(out, 100, "AcDb2dVertex");
        coord_group(out, 10, v.x);
        coord_group(out, 20, v.y);
        group(out, 30, "0");
    }
    // Ends the list of vertices. It carries a layer like the others, and check_entity would report
    // it without one.
    write_entity_head(out, handle, "SEQEND", p.layer, p.colour);
}

void write_lwpolyline(std::string& out, std::uint32_t& handle, const DxfEntity::LwPolyline& p) {
    write_entity_head(out, handle, "LWPOLYLINE", p.layer, p.colour);
    group(out, 100, "AcDbPolyline");
    // Must equal the number of points written below; the check compares the two and reports a
    // difference.
    group(out, 90, static_cast<std::uint32_t>(p.vertices.size()));
    group(out, 70, p.closed ? "1" : "0");
    coord_group(out, 39, -p.depth);
    // A bulge follows the point where its segment starts. The list of bulges may be shorter than
    // the vertices: those beyond its end, like the zero ones, write no group 42 and give a
    // straight segment.
    for (std::size_t i = 0; i < p.vertices.size(); ++i) {
        coord_group(out, 10, p.vertices[i].x);
        coord_group(out, 20, p.vertices[i].y);
        // A bulge that is not a number draws a straight segment.
        if (i < p.bulges.size() && p.bulges[i] != 0 && std::isfinite(p.bulges[i]))
            group(out, 42, dxf_bulge_text(p.bulges[i]));
    }
}

}  // namespace dxf_writer

// The groups common to drawn entities, in their order; the caller goes on with the subclass marker
// of the type.
void write_entity_head(std::string& out, std::uint32_t& handle, std::string_view type, std::string_view layer,
                       std::optional<std::uint16_t> colour) {
    namespace w = dxf_writer;
    w::group(out, 0, type);
    w::handle_group(out, handle);
    w::group(out, 100, "AcDbEntity");
    w::group(out, 8, safe_name_view(layer));
    // Without group 62 the entity takes the colour of its layer.
    if (colour) w::group(out, 62, std::uint32_t{*colour});
}

// Writes one entity by its type, for the ENTITIES section and for the inside of a block alike. The
// last branch takes whatever is left as an Insert: std::get throws if a new type is added to the
// variant without a branch here.
void write_dxf_entity(std::string& out, std::uint32_t& handle, const DxfEntity& entity) {
    namespace w = dxf_writer;
    if (const auto* p = std::get_if<DxfEntity::Polyline>(&entity.value)) {
        w::write_polyline(out, handle, *p);
    } else if (const auto* c = std::get_if<DxfEntity::Circle>(&entity.value)) {
        write_entity_head(out, handle, "CIRCLE", c->layer, c->colour);
        w::group(out, 100, "AcDbCircle");
        w::coord_group(out, 39, -c->depth);
        w::coord_point_groups(out, 10, c->center);
        w::coord_group(out, 40, c->radius);
    } else if (const auto* l = std::get_if<DxfEntity::Line>(&entity.value)) {
        write_entity_head(out, handle, "LINE", l->layer, l->colour);
        w::group(out, 100, "AcDbLine");
        w::coord_point_groups(out, 10, l->start);
        w::coord_point_groups(out, 11, l->end);
    } else if (const auto* lw = std::get_if<DxfEntity::LwPolyline>(&entity.value)) {
        w::write_lwpolyline(out, handle, *lw);
    } else if (const auto* f = std::get_if<DxfEntity::Face3d>(&entity.value)) {
        write_entity_head(out, handle, "3DFACE", f->layer, f->colour);
        w::group(out, 100, "AcDbFace");
        // The four corners start at codes 10, 11, 12 and 13, so the third one is written as 12, 22
        // and 32.
        for (int k = 0; k < 4; ++k) w::point_3d_groups(out, 10 + k, f->corners[static_cast<std::size_t>(k)]);
        w::group(out, 70, "0");
    } else {
        const auto& insert = std::get<DxfEntity::Insert>(entity.value);
        write_entity_head(out, handle, "INSERT", insert.layer, std::nullopt);
        w::group(out, 100, "AcDbBlockReference");
        // The same safe form as in the block tables, without which the insert would name a block
        // that does not exist.
        w::group(out, 2, safe_name_view(insert.block));
        w::point_3d_groups(out, 10, insert.position);
        // Zero is what a reader assumes when the group is absent, so it is not written.
        if (insert.rotation != 0) w::group(out, 50, dxf_coord_3d(insert.rotation));
    }
}

std::string write_dxf(std::span<const DxfEntity> entities, std::span<const DxfBlock> blocks) {
    namespace w = dxf_writer;
    w::LayerList layers;
    // The drawing's entities come before those of the blocks, so on a layer used by both, the
    // colour comes from the drawing.
    for (const DxfEntity& entity : entities) layers.add(entity);
    for (const DxfBlock& block : blocks)
        for (const DxfEntity& entity : block.entities) layers.add(entity);
    // Block names go into a symbol table, like layer names.
    std::vector<std::string> block_names;
    block_names.reserve(blocks.size());
    for (const DxfBlock& block : blocks) block_names.push_back(dxf_safe_name(block.name));

    std::string out;
    out.reserve(w::text_estimate(entities, blocks, layers));
    // Starts at 1, as 0 is not a valid handle.
    std::uint32_t handle = 1;
    w::group(out, 0, "SECTION");
    w::group(out, 2, "HEADER");
    w::group(out, 9, "$ACADVER");
    w::group(out, 1, "AC1015");
    w::group(out, 9, "$DWGCODEPAGE");
    w::group(out, 3, "ANSI_1252");
    w::group(out, 9, "$INSUNITS");
    // The code for millimetres, and the one value that check_document accepts.
    w::group(out, 70, "4");
    w::group(out, 9, "$MEASUREMENT");
    w::group(out, 70, "1");
    w::group(out, 9, "$HANDSEED");
    // The seed is known once every handle is taken: its place is kept and
    // filled at the end, so that no name can be mistaken for it.
    w::group(out, 5, "");
    // The place just before the CR LF of the empty value. It stays right because the text is only
    // appended to until the seed goes in.
    const std::size_t seed_at = out.size() - 2;
    w::group(out, 0, "ENDSEC");

    w::write_tables(out, handle, layers, blocks, block_names);
    w::write_blocks(out, handle, blocks, block_names);
    w::group(out, 0, "SECTION");
    w::group(out, 2, "ENTITIES");
    for (const DxfEntity& entity : entities) write_dxf_entity(out, handle, entity);
    w::group(out, 0, "ENDSEC");
    w::write_objects(out, handle);
    // Must come after the last handle is taken. If the objects ended with handle 34, the counter
    // is at 35 and the seed reads "23", above every handle in the file.
    out.insert(seed_at, w::hex(handle));
    return out;
}

}  // namespace vq
