/*
 * Finds what a part's machining records leave to be done by hand, and which drillings are badly
 * placed or too close to each other. Manual work is gathered from the inclined operations, equal
 * entries being counted together. For the drilling checks, neighbouring records of one part are
 * taken as a group, their face and edge holes become segments in one coordinate system, and each
 * pair with an edge drilling is measured. The texts are translated into the current language as
 * they are built, so merging and sorting work on the translated messages.
 */
#include "export/machining/machining_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <variant>

#include "export/machining/edge_drillings.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace machining_checks {

// The template is translated before it is filled, so the lookup key stays the same whatever the
// values are.
std::string message(std::string_view template_text, std::initializer_list<std::string_view> values) {
    return fill_placeholders(translate(template_text, current_language()), values);
}

std::string manual_message(const PartMachining& record, const MachiningOp::Inclined& op) {
    // A slot whose axis has no z component lies flat in the part; other inclined operations, slots
    // with a tilted axis included, fall through to the general message.
    if (op.slot_length > 0 && std::fabs(op.axis[2]) < 1e-6) {
        return message(op.angle < 0.5 ? "{} : rainure de lamelle de jonction, axe horizontal : à la lamelleuse"
                                      : "{} : rainure de lamelle de jonction en biais : à la lamelleuse",
                       {record.name});
    }
    const std::string_view label = translate(op.label, current_language());
    return message(op.off_axis ? "{} : {} incliné à {}° (plus de 30° hors axe des broches) : perçage manuel au gabarit"
                               : "{} : {} incliné à {}° : usinage incliné à faire à la main",
                   {record.name, label, format_number(op.angle)});
}

using Vec3 = std::array<double, 3>;

// One drilling as a segment of the part's solid, in machining coordinates.
struct DrillSegment {
    std::string label;
    Vec3 start{};
    Vec3 end{};
    double radius = 0;
    // True for a hole bored into an edge, false for one bored into a face; pairs of two face holes
    // are not compared.
    bool edge = false;
};

double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec3 along(const Vec3& p, const Vec3& d, double t) {
    return {p[0] + d[0] * t, p[1] + d[1] * t, p[2] + d[2] * t};
}

double clamp01(double t) {
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

// The shortest distance between two segments, from their closest points.
double segment_distance(const DrillSegment& s1, const DrillSegment& s2) {
    // Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point and is
    // never divided by.
    constexpr double eps = 1e-12;
    const Vec3 d1 = minus(s1.end, s1.start);
    const Vec3 d2 = minus(s2.end, s2.start);
    const Vec3 r = minus(s1.start, s2.start);
    const double a = dot(d1, d1);
    const double e = dot(d2, d2);
    const double f = dot(d2, r);
    double s = 0;
    double t = 0;
    if (a <= eps && e <= eps) {
        s = t = 0;
    } else if (a <= eps) {
        t = clamp01(f / e);
    } else {
        const double c = dot(d1, r);
        if (e <= eps) {
            s = clamp01(-c / a);
        } else {
            const double b = dot(d1, d2);
            const double denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and the clamping of
            // t below corrects it. With one segment from x = 0 to 10 and the other from x = 4 to
            // 8, 3 away in y: t comes out as −1, is set to 0, and s becomes 0.4, which gives the
            // distance 3.
            s = denom > eps ? clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            // Once t is moved to an end of the second segment, s no longer fits it and must be
            // solved again for that end.
            if (t < 0) {
                t = 0;
                s = clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01((b - c) / a);
            }
        }
    }
    const Vec3 gap = minus(along(s1.start, d1, s), along(s2.start, d2, t));
    return std::sqrt(dot(gap, gap));
}

bool contains_tourillon(std::string_view label) {
    // Lowered in a copy, ASCII letters only; the bytes of accented letters stay as they are.
    std::string lower(label);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("tourillon") != std::string::npos;
}

// The part's name: its first record's name without the face suffix.
std::string_view part_name(const PartMachining& record) {
    const std::string_view name = record.name;
    // The cut is made at the last "_f": "A_f1" gives "A", and a name without it is kept whole.
    const std::size_t cut = name.rfind("_f");
    return cut == std::string_view::npos ? name : name.substr(0, cut);
}

// Needs at least one record, all of the same part: the first one's length, width and thickness
// serve for the whole group.
void check_part_drillings(std::span<const PartMachining> records, std::vector<std::string>& messages) {
    const PartMachining& first = records.front();
    const double L = first.length;
    const double W = first.width;
    const double T = first.thickness;
    std::vector<DrillSegment> segments;
    for (const PartMachining& record : records) {
        for (const MachiningOp& op : record.operations) {
            const auto* hole = std::get_if<MachiningOp::Hole>(&op.value);
            if (!hole) continue;
            DrillSegment segment{hole->label, {hole->x, hole->y, 0}, {hole->x, hole->y, 0}, hole->diameter / 2, false};
            // Face 1 lies at z = thickness and the other face at z = 0, so holes from both sides
            // share one z axis. In a part 19 thick, a hole 12 deep from face 1 runs from z = 19 to
            // z = 7.
            if (record.face == 1) {
                segment.start[2] = T;
                segment.end[2] = T - hole->depth;
            } else {
                segment.end[2] = hole->depth;
            }
            segments.push_back(segment);
        }
        const std::vector<EdgeDrilling> drillings = part_edge_drillings(record);
        for (const EdgeDrilling& drilling : drillings) {
            // Only labels naming a "tourillon" must sit at mid-thickness, within 0.05. With a
            // thickness of 19 and a height of 9, the message gives 10 instead of 9.5.
            if (contains_tourillon(drilling.label) && std::fabs(drilling.height - T / 2) > 0.05) {
                messages.push_back(
                    message("{} : {} percé à {} mm de la face 1 au lieu de {} mm (milieu de l'épaisseur) : recentrez le tourillon.",
                            {record.name, translate_compound(drilling.label, current_language()),
                             format_number(T - drilling.height), format_number(T / 2)}));
            }
            // Holes in edges 0 and 1 run along the length, the others along the width. A depth
            // equal to that dimension is reported too, as the hole would come out on the far side.
            const double extent = drilling.edge <= 1 ? L : W;
            if (drilling.depth >= extent) {
                messages.push_back(
                    message("{} : {} profond de {} mm pour une pièce de {} mm dans l'axe : réduisez la profondeur.",
                            {record.name, translate_compound(drilling.label, current_language()),
                             format_number(drilling.depth), format_number(extent)}));
            }
            const Point2 start = edge_drilling_start(drilling, L, W);
            const Vec3 a{start.x, start.y, drilling.height};
            const Vec3 b{start.x + drilling.depth * drilling.direction.x,
                         start.y + drilling.depth * drilling.direction.y, drilling.height};
            segments.push_back({drilling.label, a, b, drilling.diameter / 2, true});
        }
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Starting after i takes each pair once and never sets a drilling against itself.
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            const DrillSegment& si = segments[i];
            const DrillSegment& sj = segments[j];
            if (!si.edge && !sj.edge) continue;
            const double d = segment_distance(si, sj);
            // One drilling seen twice (as a face hole and as an edge
            // drilling) is one; two edge drillings of one kind entering at
            // different points are two, and may run into each other.
            const Vec3 apart{si.start[0] - sj.start[0], si.start[1] - sj.start[1], si.start[2] - sj.start[2]};
            // The dot product is a squared distance, so 0.25 stands for entry points more than 0.5
            // mm apart.
            const bool two_entries = si.edge && sj.edge && dot(apart, apart) > 0.25;
            if (si.label == sj.label && d < 0.5 && !two_entries) continue;
            // The material left between the two walls: diameters 8 and 5 with axes 7 apart leave 7
            // − 4 − 2.5 = 0.5, which is reported. Holes that overlap give a negative value, shown
            // as 0.
            const double m = d - si.radius - sj.radius;
            if (m < 1.0) {
                messages.push_back(message(
                    "{} : « {} » et « {} » à {} mm l'un de l'autre (minimum 1 mm de matière) : décalez l'un des deux perçages.",
                    {part_name(first), translate(si.label, current_language()),
                     translate(sj.label, current_language()), format_number(std::max(m, 0.0))}));
            }
        }
    }
}

// The face is not compared, so the records of a part's two faces fall into one group.
bool same_part(const PartMachining& a, const PartMachining& b) {
    return a.item_number == b.item_number && a.cabinet == b.cabinet && a.sequence == b.sequence &&
           a.piece == b.piece;
}

}  // namespace machining_checks

std::vector<ManualOperation> manual_operations(std::span<const PartMachining> records) {
    std::vector<ManualOperation> entries;
    for (const PartMachining& record : records) {
        for (const MachiningOp& op : record.operations) {
            const auto* inclined = std::get_if<MachiningOp::Inclined>(&op.value);
            if (!inclined) continue;
            std::string text = machining_checks::manual_message(record, *inclined);
            // Entries match on cabinet, sequence and finished text, and keep the order in which
            // they first appear; a repeat only raises the count.
            const auto same = std::find_if(entries.begin(), entries.end(), [&](const ManualOperation& entry) {
                return entry.cabinet == record.cabinet && entry.number == record.sequence && entry.operation == text;
            });
            if (same != entries.end())
                ++same->count;
            else
                entries.push_back({record.cabinet, record.piece, std::move(text), 1, record.sequence});
        }
    }
    return entries;
}

std::vector<std::string> drilling_checks(std::span<const PartMachining> records) {
    std::vector<std::string> messages;
    std::size_t begin = 0;
    while (begin < records.size()) {
        // Only neighbouring records are grouped, so the caller must keep a part's records together
        // for their holes to be checked against each other.
        std::size_t end = begin + 1;
        while (end < records.size() && machining_checks::same_part(records[begin], records[end])) ++end;
        machining_checks::check_part_drillings(records.subspan(begin, end - begin), messages);
        begin = end;
    }
    // `unique` drops only neighbouring duplicates, so the sort must come first. The result is
    // therefore in text order, not in the order of the parts.
    std::stable_sort(messages.begin(), messages.end());
    messages.erase(std::unique(messages.begin(), messages.end()), messages.end());
    return messages;
}

}  // namespace vq
