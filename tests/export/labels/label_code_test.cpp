#include "export/labels/label_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "export/labels/code128.h"
#include "export/labels/qr_symbol.h"
#include "export/pdf/document.h"
#include "nesting/cut_list.h"

namespace vq {
namespace label_code_test {

// A cell of the second column and row of a page.
constexpr double x0 = 42.64 + 170;
constexpr double y0 = 56 + 88;

bool on_dot_grid(double x) {
    const double dots = x / printer_dot;
    return std::fabs(dots - std::round(dots)) < 1e-6;
}

TEST(LabelKindFromByte, OtherValuesAreQr) {
    EXPECT_EQ(label_kind_from_byte(0), LabelKind::Simple);
    EXPECT_EQ(label_kind_from_byte(1), LabelKind::Barcode);
    EXPECT_EQ(label_kind_from_byte(2), LabelKind::Qr);
    EXPECT_EQ(label_kind_from_byte(200), LabelKind::Qr);
}

TEST(LabelBarcode, TwoDotModulesOnThePrinterGridWithTenModulesOfQuietZone) {
    for (const std::string code : {"M3-12-2", "M12-105-24", "M1000-1000-1000"}) {
        const auto bars = label_barcode(code, x0, y0);
        ASSERT_TRUE(bars) << code;
        const auto modules = code128_modules(code);
        EXPECT_DOUBLE_EQ(bars->module, 2 * printer_dot);
        EXPECT_EQ(bars->rects.size(), (modules->size() + 1) / 2);
        // Every bar's edges a fiftieth of a point inside the dots of a
        // 203-dpi printer, so that the printer blackens no dot beyond them.
        for (const pdf::PdfRect& r : bars->rects) {
            EXPECT_TRUE(on_dot_grid(r.x - 0.02) && on_dot_grid(r.x + r.width + 0.02)) << code << " " << r.x;
            EXPECT_DOUBLE_EQ(r.y, y0 + 3.5);
            EXPECT_DOUBLE_EQ(r.height, 12.5);
        }
        // Quiet zones of ten modules, the whole inside the cell's border.
        const pdf::PdfRect& first = bars->rects.front();
        const pdf::PdfRect& last = bars->rects.back();
        EXPECT_NEAR(first.x - bars->room.x, 10 * bars->module + 0.02, 1e-9);
        EXPECT_NEAR(bars->room.x + bars->room.width - (last.x + last.width), 10 * bars->module + 0.02, 1e-9);
        EXPECT_GE(bars->room.x, x0 + 3);
        EXPECT_LE(bars->room.x + bars->room.width, x0 + 167.5);
        EXPECT_GT(bars->room.x + bars->room.width, x0 + 167.5 - printer_dot);
    }
}

TEST(LabelBarcode, CodeTooLongForTwoDotsFillsTheBand) {
    const std::string code = "M4294967295-4294967295-4294967295";
    const auto bars = label_barcode(code, x0, y0);
    ASSERT_TRUE(bars);
    EXPECT_LT(bars->module, 2 * printer_dot);
    EXPECT_NEAR(bars->room.x, x0 + 3, 1e-9);
    EXPECT_NEAR(bars->room.width, 164.5, 1e-9);
    EXPECT_FALSE(label_barcode("Mé", x0, y0));
}

TEST(LabelQr, WholeDotModulesFourModulesOfQuietZoneClearOfTheCaption) {
    struct Case {
        std::string payload;
        double dots;  // per module
    };
    const std::vector<Case> cases{
        {"M3-12-2|716,5x560x19|Mélaminé blanc", 4},  // version 3: 37 modules with the quiet zone
        {"file:///home/atelier/Cuisine%2012/fiches/M3-12-2.pdf", 3},  // version 4: 41
        {std::string(300, 'a'), 2},                                     // version 13: 77
        {std::string(700, 'a'), 1},                                     // version 21: 109
    };
    // The caption's capitals and digits reach 0.73 em above its baseline.
    const double caption_top = y0 + 64 - 0.73 * 6.5;
    for (const Case& c : cases) {
        const auto qr = label_qr(c.payload, x0, y0);
        ASSERT_TRUE(qr) << c.payload;
        const int size = encode_qr(c.payload)->size;
        EXPECT_NEAR(qr->module, c.dots * printer_dot, 1e-12) << c.payload;
        EXPECT_NEAR(qr->room.width, (size + 8) * qr->module, 1e-9);
        EXPECT_TRUE(on_dot_grid(qr->room.x) && on_dot_grid(qr->room.y)) << c.payload;
        EXPECT_GE(qr->room.x, x0 + 107 - printer_dot / 2);
        EXPECT_LE(qr->room.x + qr->room.width, x0 + 162 + printer_dot / 2);
        EXPECT_GE(qr->room.y, y0 + 3 - printer_dot / 2);
        EXPECT_LT(qr->room.y + qr->room.height + 0.5, caption_top) << c.payload;
        // No dark module within four modules of the room's edges; each run,
        // and each seam between two rows' runs, a fiftieth of a point inside
        // its modules' edges towards light ones.
        for (const pdf::PdfRect& r : qr->rects) {
            EXPECT_GE(r.x, qr->room.x + 4 * qr->module + 0.02 - 1e-9);
            EXPECT_GE(r.y, qr->room.y + 4 * qr->module + 0.02 - 1e-9);
            EXPECT_LE(r.x + r.width, qr->room.x + qr->room.width - 4 * qr->module - 0.02 + 1e-9);
            EXPECT_LE(r.y + r.height, qr->room.y + qr->room.height - 4 * qr->module - 0.02 + 1e-9);
            const bool run = std::fabs(r.height - (qr->module - 0.04)) < 1e-9;
            const bool joined = std::fabs(r.height - qr->module) < 1e-9;  // reaching up to the run above
            const bool seam = std::fabs(r.height - 0.04) < 1e-9;
            EXPECT_TRUE(run || joined || seam) << r.height;
        }
    }
}

// Between two dark modules, one above the other, there is no light line:
// the point of their common edge is covered; the edge between a dark and a
// light module stays a fiftieth of a point inside the dark one.
TEST(LabelQr, DarkModulesOneAboveTheOtherLeaveNoLineBetweenThem) {
    const std::string payload = "M3-12-2|716,5x560x19|Mélaminé blanc";
    const auto qr = label_qr(payload, x0, y0);
    ASSERT_TRUE(qr);
    const QrMatrix matrix = *encode_qr(payload);
    const double m = qr->module;
    const double left = qr->room.x + 4 * m, top = qr->room.y + 4 * m;
    const auto covered = [&](double x, double y) {
        return std::any_of(qr->rects.begin(), qr->rects.end(), [&](const pdf::PdfRect& r) {
            return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
        });
    };
    int joined = 0;
    for (int r = 0; r + 1 < matrix.size; ++r) {
        for (int c = 0; c < matrix.size; ++c) {
            const bool above = matrix.rows[r].test(c), below = matrix.rows[r + 1].test(c);
            if (above != below || !above) {
                EXPECT_EQ(covered(left + (c + 0.5) * m, top + (r + 1) * m), false) << r << " " << c;
                continue;
            }
            ++joined;
            EXPECT_TRUE(covered(left + (c + 0.5) * m, top + (r + 1) * m)) << r << " " << c;
        }
    }
    EXPECT_GT(joined, 100);
}

TEST(LabelQr, VersionFortySharesTheSquareEvenly) {
    const auto qr = label_qr(std::string(2331, 'a'), x0, y0);
    ASSERT_TRUE(qr);
    EXPECT_DOUBLE_EQ(qr->module, 55.0 / 185);
    EXPECT_DOUBLE_EQ(qr->room.x, x0 + 107);
    EXPECT_DOUBLE_EQ(qr->room.y, y0 + 3);
    EXPECT_FALSE(label_qr(std::string(2332, 'a'), x0, y0));
}

// The code drawn on a page is its rectangles filled in black, byte for
// byte, whatever the version (whole dots or a shared square) and the cell.
TEST(DrawLabelQr, SameBytesAsItsRectanglesFilled) {
    const std::vector<std::string> payloads{"M3-12-2", "file:///srv/atelier/Cuisine%20L/fiches/M12-4-1.pdf",
                                            std::string(300, 'x'), std::string(2331, 'a')};
    for (const std::string& payload : payloads) {
        const std::optional<QrMatrix> matrix = encode_qr(payload);
        ASSERT_TRUE(matrix);
        for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{42.64, 56.0}, std::pair{42.64 + 340, 56.0 + 7 * 88}}) {
            pdf::PdfPage filled;
            filled.height = 841.89;
            pdf::PdfPage drawn = filled;
            pdf::page_fill_rects(filled, label_qr(*matrix, x, y).rects, Rgb{0, 0, 0});
            draw_label_qr(drawn, *matrix, x, y);
            EXPECT_EQ(drawn.content, filled.content) << payload.size() << " at " << x << ", " << y;
        }
    }
}

TEST(DrawLabelCode, CaptionAlwaysSymbolByKind) {
    CutListRow row;
    row.mark = 12;
    row.material = std::string(3000, 'x');  // no QR code holds the data of this piece
    struct Case {
        LabelKind kind;
        bool symbol;
    };
    for (const Case c : {Case{LabelKind::Barcode, true}, Case{LabelKind::Qr, false}}) {
        pdf::PdfPage page;
        page.height = pdf::a4_long_side;
        const double room_left = draw_label_code(page, c.kind, x0, y0, row, 2, 3, std::nullopt);
        EXPECT_NE(page.content.find("(M3-12-2) Tj"), std::string::npos);
        EXPECT_EQ(page.content.find(" re") != std::string::npos, c.symbol);
        if (c.kind == LabelKind::Barcode) {
            EXPECT_DOUBLE_EQ(room_left, label_barcode("M3-12-2", x0, y0)->room.x);
        } else {
            EXPECT_DOUBLE_EQ(room_left, x0 + 106);
        }
    }
    // With a folder the link is short enough.
    pdf::PdfPage page;
    draw_label_code(page, LabelKind::Qr, x0, y0, row, 2, 3, std::filesystem::path("/srv"));
    EXPECT_NE(page.content.find(" re"), std::string::npos);
}

}  // namespace label_code_test
}  // namespace vq
