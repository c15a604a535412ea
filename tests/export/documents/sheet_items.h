/*
 * Finds texts among a sheet's drawing items and measures the box each item covers, so that a
 * layout can be checked from its items alone. The functions tell the kinds of shape apart by the
 * alternative the item's variant holds. y grows downwards, so the top of a box is its smaller y.
 */
#pragma once
// Reading a part sheet's drawing back in the tests: its texts and the
// vertical extent of its items.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/font_metrics.h"
#include "export/pdf/vector_drawing.h"

namespace vq::sheet_items {

using pdf::DrawItem;

// First match in drawing order, or null. The pointer leads into `items`, so it lasts only while
// that vector lives unchanged.
inline const DrawItem::Text* find_text(const std::vector<DrawItem>& items, std::string_view text) {
    for (const auto& item : items) {
        const auto* t = std::get_if<DrawItem::Text>(&item.shape);
        if (t != nullptr && t->text == text) return t;
    }
    return nullptr;
}

inline const DrawItem::Text* find_text_starting(const std::vector<DrawItem>& items, std::string_view start) {
    for (const auto& item : items) {
        const auto* t = std::get_if<DrawItem::Text>(&item.shape);
        if (t != nullptr && t->text.starts_with(start)) return t;
    }
    return nullptr;
}

// Copies in drawing order, repeated texts kept.
inline std::vector<std::string> texts(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (const auto* t = std::get_if<DrawItem::Text>(&item.shape)) out.push_back(t->text);
    return out;
}

struct Extent {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// Where an item inks, texts taken from their ascent to their descent.
inline Extent extent(const DrawItem& item) {
    if (const auto* l = std::get_if<DrawItem::Line>(&item.shape))
        return {std::min(l->y1, l->y2), std::max(l->y1, l->y2), std::min(l->x1, l->x2), std::max(l->x1, l->x2)};
    if (const auto* p = std::get_if<DrawItem::Polyline>(&item.shape)) {
        // Starts inside out so that the first point sets all four sides. A polyline without points
        // stays so, its top (1e300) above its bottom (-1e300).
        Extent e{1e300, -1e300, 1e300, -1e300};
        for (const auto& q : p->points) {
            e.top = std::min(e.top, q.y);
            e.bottom = std::max(e.bottom, q.y);
            e.left = std::min(e.left, q.x);
            e.right = std::max(e.right, q.x);
        }
        return e;
    }
    if (const auto* c = std::get_if<DrawItem::Circle>(&item.shape))
        return {c->cy - c->r, c->cy + c->r, c->cx - c->r, c->cx + c->r};
    const auto& t = std::get<DrawItem::Text>(item.shape);
    const double w = pdf::text_width(t.font, t.size, t.text);
    // Vertical text is centred on y and runs along it: 40 long at y = 100, it covers 80 to 120.
    if (t.vertical) return {t.y - w / 2, t.y + w / 2, t.x - t.size, t.x + 0.25 * t.size};
    double left = t.x;
    if (t.align == pdf::TextAlign::Centre) left -= w / 2;
    if (t.align == pdf::TextAlign::Right) left -= w;
    // y is the baseline: size 10 at y = 100 covers 91 to 102.2.
    return {t.y - 0.9 * t.size, t.y + 0.22 * t.size, left, left + w};
}

}  // namespace vq::sheet_items
