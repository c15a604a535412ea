/*
 * Pins the widths text_width returns in the regular, bold and mono faces. A width is the sum of
 * one entry per character, in thousandths of the font size, so cases at size 1000 read the entries
 * directly and those at size 10 check the scaling.
 */
#include "export/pdf/font_metrics.h"

#include <gtest/gtest.h>

namespace vq::pdf {

TEST(TextWidth, SumsTheWidthTablesAtTheSize) {
    struct Case {
        PdfFont font;
        double size;
        const char* text;
        double width;
    };
    // Façade adds up to 611 + 556 + 500 + 556 + 556 + 556 = 3335 units, or 33.35 at size 10. Mono
    // gives 600 units per character, not per byte: a→😀 is eight bytes but three characters, hence
    // 18.
    const Case cases[] = {
        {PdfFont::Regular, 10, "Façade", 33.35},  // ç measured as c
        {PdfFont::Regular, 1000, " ", 278},
        {PdfFont::Bold, 1000, " ", 278},
        {PdfFont::Regular, 1000, "i", 222},
        {PdfFont::Bold, 1000, "i", 278},
        {PdfFont::Regular, 1000, "@", 1015},
        {PdfFont::Bold, 1000, "@", 975},
        {PdfFont::Regular, 1000, "m", 833},
        {PdfFont::Bold, 1000, "m", 889},
        {PdfFont::Regular, 1000, "'", 191},
        {PdfFont::Bold, 1000, "'", 238},
        {PdfFont::Bold, 1000, "`", 333},
        {PdfFont::Regular, 1000, "0123456789", 5560},
        {PdfFont::Mono, 10, "é", 6},  // one character, two bytes
        {PdfFont::Mono, 10, "a→😀", 18},
        {PdfFont::Regular, 10, "", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(text_width(c.font, c.size, c.text), c.width) << c.text;
}

TEST(TextWidth, FoldsAccentsAndSpacesAndGivesOthersFixedWidths) {
    struct Case {
        const char* text;
        double units;
    };
    // É, Ü and ï take the width of their base letter, while Æ, ß and even the tab get the default
    // 556.
    const Case cases[] = {
        {"Ø", 778},      {"ø", 611}, {"Œ", 944}, {"œ", 944}, {"—", 1000}, {"…", 1000},     {"Æ", 556},
        {"ß", 556},      {"ÿ", 556}, {"×", 556}, {"€", 556}, {"\t", 556}, {"\u00A0", 278}, {"\u2009", 278},
        {"\u202F", 278}, {"É", 667}, {"Ü", 722}, {"ñ", 556}, {"Ç", 722},  {"ï", 222},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(text_width(PdfFont::Regular, 1000, c.text), c.units) << c.text;
    }
    // Outside the printable range the two proportional faces agree.
    for (const char* t : {"Ø", "Æ", "œ"}) {
        EXPECT_DOUBLE_EQ(text_width(PdfFont::Bold, 1000, t), text_width(PdfFont::Regular, 1000, t)) << t;
    }
    EXPECT_DOUBLE_EQ(text_width(PdfFont::Bold, 1000, "é"), 556);
    EXPECT_DOUBLE_EQ(text_width(PdfFont::Bold, 1000, "Ì"), 278);
}

}  // namespace vq::pdf
