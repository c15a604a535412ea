/*
 * Checks the PDF writer from two sides: the bytes it returns are searched for exact objects,
 * offsets and strings, and the same bytes, written to a scratch file, are read back with qpdf and
 * the poppler tools. Tests of the file structure hand finished pages to pdf_document_bytes; the
 * others fill a PdfDocument and move it into pdf_render_document. The expected numbers rest on one
 * layout: objects 1 to 6 are the catalog, page tree, three fonts and information, then come the
 * pages with their contents and images, then the embedded fonts.
 */
#include "export/pdf/pdf_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/pdf/page_drawing.h"
#include "export/pdf/pdf_readers.h"
#include "export/pdf/text_encoding.h"
#include "format/unicode.h"
#include "format/windows_1252.h"

namespace vq::pdf {

namespace pdf_writer_test {

// The default size is A4 upright, in points. Fonts are embedded according to what the content
// names, so a test picks its fonts through this string.
PdfPage page_with(std::string content, double width = 595.28, double height = 841.89) {
    PdfPage page;
    page.content = std::move(content);
    page.width = width;
    page.height = height;
    return page;
}

// The byte offset of every "n 0 obj" line, by object number (index 0 unused).
std::vector<std::size_t> object_offsets(const std::string& pdf) {
    // The filler at index 0 lets offsets[n] belong to object n, and makes the size one more than
    // the number of objects.
    std::vector<std::size_t> offsets(1, 0);
    for (std::size_t n = 1;; ++n) {
        // The leading newline keeps object 1 from matching inside "11 0 obj". The offset stored is
        // one past it, at the first digit, which is where a cross-reference entry has to point.
        const std::string head = "\n" + std::to_string(n) + " 0 obj\n";
        const std::size_t at = pdf.find(head);
        if (at == std::string::npos) return offsets;
        offsets.push_back(at + 1);
    }
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t a = text.find(from);
    if (a == std::string::npos) return {};
    const std::size_t b = text.find(to, a + from.size());
    // If `to` is missing, b is npos and the count exceeds what is left, so the rest of the text is
    // returned. Only a missing `from` gives an empty string.
    return text.substr(a + from.size(), b - a - from.size());
}

// A zlib stream of a w × h image of one colour.
PdfImage plain_image(std::uint32_t w, std::uint32_t h, unsigned char r, unsigned char g, unsigned char b) {
    std::string pixels;
    for (std::uint32_t i = 0; i < w * h; ++i)
        pixels += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    // compressBound is the worst case for this input. compress then stores the real length in
    // size, and the string is cut to it so that no zero padding follows the stream.
    uLongf size = compressBound(static_cast<uLong>(pixels.size()));
    std::string data(size, '\0');
    compress(reinterpret_cast<Bytef*>(data.data()), &size, reinterpret_cast<const Bytef*>(pixels.data()),
             static_cast<uLong>(pixels.size()));
    data.resize(size);
    return PdfImage{data, w, h};
}

// The pdffonts line of a font, empty when it is not listed.
std::string font_line(const std::string& listing, const std::string& name) {
    std::size_t at = 0;
    while (at < listing.size()) {
        std::size_t end = listing.find('\n', at);
        if (end == std::string::npos) end = listing.size();
        const std::string line = listing.substr(at, end - at);
        // The space after the name keeps LiberationSans from matching the line of
        // LiberationSans-Bold.
        if (line.starts_with(name + " ")) return line;
        at = end + 1;
    }
    return {};
}

}  // namespace pdf_writer_test

TEST(PdfDocumentBytes, NumbersObjectsByTheDocumentsShape) {
    // The first page takes objects 7 (page), 8 (contents) and 9 (image), the second 10 and 11. The
    // two fonts named in the contents follow as descriptor and file: 12 and 13 for regular, 14 and
    // 15 for bold.
    std::vector<PdfPage> pages;
    pages.push_back(pdf_writer_test::page_with("BT /F1 10 Tf 0 0 0 rg 10 10 Td (a) Tj ET\n"));
    page_image(pages[0], 10, 10, 20, 20, pdf_writer_test::plain_image(2, 2, 255, 0, 0));
    pages.push_back(pdf_writer_test::page_with("BT /F2 10 Tf 0 0 0 rg 10 10 Td (b) Tj ET\n"));
    const std::string pdf = pdf_document_bytes("T", "", pages);

    EXPECT_TRUE(pdf.starts_with("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    const auto offsets = pdf_writer_test::object_offsets(pdf);
    ASSERT_EQ(offsets.size(), 16u);  // objects 1 to 15
    EXPECT_NE(pdf.find("2 0 obj\n<< /Type /Pages /Kids [7 0 R 10 0 R] /Count 2 >>"), std::string::npos);
    EXPECT_NE(pdf.find("7 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Resources << /Font "
                       "<< /F1 3 0 R /F2 4 0 R /F3 5 0 R >> /XObject << /Im1 9 0 R >> >> /Contents 8 0 R >>"),
              std::string::npos);
    // A page without images leaves out the /XObject entry altogether. Its font dictionary still
    // lists all three fonts, whichever ones its content uses.
    EXPECT_NE(pdf.find("10 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Resources << /Font "
                       "<< /F1 3 0 R /F2 4 0 R /F3 5 0 R >> >> /Contents 11 0 R >>"),
              std::string::npos);
    EXPECT_EQ(pdf_readers::count_occurrences(pdf, "/XObject"), 2u);  // the page's resource and the image itself
    EXPECT_NE(pdf.find("9 0 obj\n<< /Type /XObject /Subtype /Image /Width 2 /Height 2"), std::string::npos);
    EXPECT_NE(pdf.find("/FontDescriptor 12 0 R"), std::string::npos);
    EXPECT_NE(pdf.find("/FontDescriptor 14 0 R"), std::string::npos);
    EXPECT_NE(
        pdf.find("12 0 obj\n<< /Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontBBox [-665 -325 "
                 "2000 1006] /ItalicAngle 0 /Ascent 905 /Descent -212 /CapHeight 716 /StemV 80 /FontFile2 13 0 R >>"),
        std::string::npos);
    EXPECT_NE(pdf.find("/FontName /LiberationSans-Bold /Flags 32 /FontBBox [-665 -325 2000 1006] /ItalicAngle 0 "
                       "/Ascent 905 /Descent -212 /CapHeight 716 /StemV 140 /FontFile2 15 0 R"),
              std::string::npos);
    // No content names /F3, so the mono face stays a standard Courier, with no descriptor and no
    // font file.
    EXPECT_NE(pdf.find("5 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"),
              std::string::npos);

    // Cross-reference table: 20-byte entries pointing at each object's line.
    const std::string xref_offset = pdf_writer_test::between(pdf, "startxref\n", "\n");
    // The number after startxref is the byte offset of the table itself, so it must land exactly
    // on the word xref.
    const std::size_t xref = std::stoul(xref_offset);
    ASSERT_TRUE(pdf.compare(xref, 5, "xref\n") == 0);
    const std::string table = pdf.substr(xref, pdf.find("trailer\n") - xref);
    EXPECT_TRUE(table.starts_with("xref\n0 16\n0000000000 65535 f \n"));
    // An entry is 10 digits of offset, a space, 5 digits of generation, a space, a letter, a space
    // and a newline, 20 bytes in all. With entry 0 being the free one, object n starts n * 20
    // bytes after this point.
    const std::size_t first_entry = std::string("xref\n0 16\n").size();
    // Asserted before the loop, because substr throws when it starts past the end of a table that
    // is too short.
    ASSERT_EQ(table.size(), first_entry + 16 * 20);
    for (std::size_t n = 1; n < 16; ++n) {
        const std::string entry = table.substr(first_entry + n * 20, 20);
        EXPECT_EQ(entry.substr(10), " 00000 n \n");
        // The offset written in the table is compared with the one found by searching the bytes,
        // so a miscounted length anywhere before an object shows up here.
        EXPECT_EQ(std::stoul(entry.substr(0, 10)), offsets[n]) << "object " << n;
    }
    EXPECT_NE(pdf.find("trailer\n<< /Size 16 /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + xref_offset + "\n%%EOF\n"),
              std::string::npos);

    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    const auto path = pdf_readers::write_scratch("shape.pdf", pdf);
    const auto check = pdf_readers::qpdf_check(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    std::filesystem::remove(path);
}

TEST(PdfDocumentBytes, EmptyContentStreamAndPageSize) {
    const std::vector<PdfPage> pages{pdf_writer_test::page_with("", 841.89, 595.28)};
    const std::string pdf = pdf_document_bytes("", "", pages);
    EXPECT_NE(pdf.find("/MediaBox [0 0 841.89 595.28]"), std::string::npos);
    // With no content, endstream follows the stream line directly; no extra line break is added
    // that the length 0 would not account for.
    EXPECT_NE(pdf.find("<< /Length 0 >>\nstream\nendstream\nendobj\n"), std::string::npos);
    // No page names a font: nothing is embedded.
    EXPECT_EQ(pdf.find("/FontDescriptor"), std::string::npos);
    EXPECT_NE(pdf.find("/Title ()"), std::string::npos);
}

TEST(PdfDocumentBytes, InformationDictionaryLeavesOutABlankAuthor) {
    const std::vector<PdfPage> pages{pdf_writer_test::page_with("")};
    struct Case {
        const char* author;
        const char* info;
    };
    // Spaces around the author are trimmed first, and the /Author key is dropped when nothing
    // remains. An empty title, by contrast, is still written as ().
    const Case cases[] = {
        {"   ", "<< /Title (Plans) /Creator (Corvalinde) /Producer (Corvalinde) >>"},
        {"", "<< /Title (Plans) /Creator (Corvalinde) /Producer (Corvalinde) >>"},
        {"  Atelier Martin ",
         "<< /Title (Plans) /Author (Atelier Martin) /Creator (Corvalinde) /Producer (Corvalinde) >>"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(pdf_document_bytes("Plans", c.author, pages).find("6 0 obj\n" + std::string(c.info)),
                  std::string::npos)
            << c.author;
    }
}

TEST(PushGlyphWidth, FollowsTheWidthTablesForEveryCode) {
    struct Case {
        PdfFont font;
        unsigned code;
        const char* width;
    };
    // Codes are Windows-1252 bytes, and their widths match what text_width gives for the same
    // characters: 233 is é and takes the 556 of e, 151 is the em dash at 1000, 140 is Œ at 944.
    // Were the two to differ, a reader would advance by other amounts than the layout had
    // measured.
    const Case cases[] = {
        {PdfFont::Regular, 32, "278"},  {PdfFont::Regular, 233, "556"}, {PdfFont::Regular, 151, "1000"},
        {PdfFont::Regular, 150, "556"}, {PdfFont::Regular, 198, "556"}, {PdfFont::Regular, 140, "944"},
        {PdfFont::Bold, 105, "278"},    {PdfFont::Mono, 65, "600"},     {PdfFont::Mono, 255, "600"},
        {PdfFont::Regular, 129, "556"},  // a code the code page leaves undefined
    };
    for (const Case& c : cases) {
        std::vector<std::string> widths;
        push_glyph_width(widths, c.font, c.code);
        ASSERT_EQ(widths.size(), 1u);
        EXPECT_EQ(widths[0], c.width) << c.code;
    }
}

TEST(PdfDocumentBytes, WidthsArrayHas224EntriesPerEmbeddedFont) {
    // Naming /F1 and /F3 but not /F2 embeds regular and mono only, so bold must appear as the
    // standard Helvetica-Bold.
    const std::vector<PdfPage> pages{pdf_writer_test::page_with("BT /F1 1 Tf (a) Tj ET\nBT /F3 1 Tf (a) Tj ET\n")};
    const std::string pdf = pdf_document_bytes("", "", pages);
    // The trailing space keeps the search from stopping at a longer font name with the same
    // beginning.
    for (const char* font : {"/BaseFont /LiberationSans ", "/BaseFont /Hack "}) {
        const std::size_t at = pdf.find(font);
        ASSERT_NE(at, std::string::npos) << font;
        // The search starts at this font's own /BaseFont, so it finds the array that follows it
        // rather than the one of an earlier font.
        const std::string widths = pdf_writer_test::between(pdf.substr(at), "/Widths [", "]");
        // Codes 32 to 255 make 224 widths, and 224 numbers have 223 spaces between them, hence the
        // + 1.
        EXPECT_EQ(pdf_readers::count_occurrences(widths, " ") + 1, 224u) << font;
    }
    EXPECT_NE(pdf.find("/BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding"), std::string::npos);
}

TEST(EmbeddedFontCache, HoldsEachWholeFileCompressed) {
    const auto paths = embedded_font_paths();
    const EmbeddedFonts& fonts = embedded_font_cache();
    // Both calls must return the same object, not an equal copy.
    EXPECT_EQ(&fonts, &embedded_font_cache());
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(std::filesystem::exists(paths[i])) << paths[i] << ": scripts/install-deps installs the fonts";
        std::ifstream in(paths[i], std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_EQ(fonts[i].length, file.size());
        // The buffer has exactly the size of the file: uncompress reports an error if the data
        // inflates to more, and the size check below catches less.
        std::string inflated(file.size(), '\0');
        uLongf size = inflated.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                             reinterpret_cast<const Bytef*>(fonts[i].compressed.data()), fonts[i].compressed.size()),
                  Z_OK);
        EXPECT_EQ(size, file.size());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole font files.
        EXPECT_TRUE(inflated == file) << paths[i];
    }
}

TEST(PdfDocumentBytes, MissingFontFilesFallBackToTheStandardFonts) {
    const auto not_a_font = pdf_readers::write_scratch("not_a_font.ttf", "this is not a TrueType file");
    // The order is regular, bold, mono: one path with no file behind it, one file that is not a
    // font, and one real font. The first two must fail separately, without taking the third down
    // with them.
    const std::array<std::filesystem::path, 3> paths{pdf_readers::scratch_path("absent.ttf"), not_a_font,
                                                     embedded_font_paths()[2]};
    const EmbeddedFonts fonts = compress_embedded_fonts(paths);
    // An empty compressed string is how a font that could not be loaded is marked, and the writer
    // then names a standard font in its place.
    EXPECT_TRUE(fonts[0].compressed.empty());
    EXPECT_TRUE(fonts[1].compressed.empty());
    EXPECT_FALSE(fonts[2].compressed.empty());

    PdfPage page = pdf_writer_test::page_with("");
    page_text(page, 36, 100, 12, PdfFont::Regular, "Régulier", Rgb{}, TextAlign::Left);
    page_text(page, 36, 120, 12, PdfFont::Bold, "Gras", Rgb{}, TextAlign::Left);
    page_text(page, 36, 140, 12, PdfFont::Mono, "Fixe", Rgb{}, TextAlign::Left);
    // The single page is object 7 and its contents object 8. With no image, and no file for
    // regular or bold, the mono descriptor comes next as object 9.
    const std::vector<PdfPage> pages{page};
    const std::string pdf = pdf_document_bytes("Secours", "", pages, fonts);
    EXPECT_NE(pdf.find("3 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"),
              std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Hack "), std::string::npos);
    // The one embedded font takes the numbers right after the page.
    EXPECT_NE(pdf.find("/FontDescriptor 9 0 R"), std::string::npos);

    ASSERT_TRUE(pdf_readers::reader_available("pdffonts"));
    const auto path = pdf_readers::write_scratch("fallback.pdf", pdf);
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0) << pdf_readers::qpdf_check(path).output;
    const std::string listing = pdf_readers::pdffonts(path).output;
    // Type 1 and "no" in the listing show that the reader has to supply Helvetica itself, while
    // Hack travels inside the file.
    EXPECT_NE(pdf_writer_test::font_line(listing, "Helvetica").find("Type 1"), std::string::npos) << listing;
    EXPECT_NE(pdf_writer_test::font_line(listing, "Helvetica").find(" no "), std::string::npos) << listing;
    EXPECT_NE(pdf_writer_test::font_line(listing, "Hack").find(" yes "), std::string::npos) << listing;
    // The accented letter must survive without an embedded font too, since the standard fonts use
    // the same WinAnsi encoding.
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find("Régulier"), std::string::npos) << text;
    EXPECT_NE(text.find("Gras"), std::string::npos) << text;
    std::filesystem::remove(path);
    std::filesystem::remove(not_a_font);
}

TEST(PdfRenderDocument, UntouchedDocumentIsOnePageWithItsHeader) {
    struct Case {
        const char* header_title;
        bool bold_embedded;
    };
    // Only the header title is set in bold, so an empty one leaves /F2 unnamed and the bold face
    // is not embedded.
    for (const Case& c : {Case{"", false}, Case{"N° 12 — Cuisine", true}}) {
        // Nothing is drawn and no page is opened, yet rendering must still produce one page that
        // carries the header.
        PdfDocument doc = pdf_new_document("", "Vide", 841.89, 595.28, "Corvalinde 01/02/2025", c.header_title);
        const std::string pdf = pdf_render_document(std::move(doc));
        EXPECT_NE(pdf.find("/Count 1 >>"), std::string::npos);
        EXPECT_NE(pdf.find("/MediaBox [0 0 841.89 595.28]"), std::string::npos);
        // The header lines close the content stream: info, title, numbering, rule.
        const std::string expected_end =
            "BT /F1 8.5 Tf 0.450 0.450 0.450 rg 789.35 569.28 Td (1 / 1) Tj ET\n"
            "0.450 0.450 0.450 RG 0.5 w 36 549.28 m 805.89 549.28 l S\n";
        // The numbering ends at the right margin, 841.89 - 36 = 805.89. "1 / 1" is 1946 units, or
        // 16.54 pt at 8.5, so it starts at 789.35. The baseline is 26 pt below the top edge and
        // the rule 46 pt, giving 569.28 and 549.28.
        EXPECT_NE(pdf.find(expected_end + "endstream"), std::string::npos);
        EXPECT_NE(pdf.find("BT /F1 8.5 Tf 0.450 0.450 0.450 rg 36 569.28 Td (Corvalinde 01/02/2025) Tj ET\n"),
                  std::string::npos);

        ASSERT_TRUE(pdf_readers::reader_available("pdffonts"));
        const auto path = pdf_readers::write_scratch("untouched.pdf", pdf);
        const std::string listing = pdf_readers::pdffonts(path).output;
        const std::string regular = pdf_writer_test::font_line(listing, "LiberationSans");
        EXPECT_NE(regular.find("TrueType"), std::string::npos) << listing;
        EXPECT_NE(regular.find("WinAnsi"), std::string::npos) << listing;
        EXPECT_NE(regular.find(" yes "), std::string::npos) << listing;
        // Exactly one of the two bold fonts is listed: the embedded one when the title is set, the
        // standard one otherwise. Fonts that no text uses are listed as well, because every page
        // names all three in its resources; the same goes for Courier below.
        EXPECT_EQ(pdf_writer_test::font_line(listing, "LiberationSans-Bold").empty(), !c.bold_embedded) << listing;
        EXPECT_EQ(pdf_writer_test::font_line(listing, "Helvetica-Bold").empty(), c.bold_embedded) << listing;
        EXPECT_NE(pdf_writer_test::font_line(listing, "Courier").find("Type 1"), std::string::npos) << listing;
        const auto info = pdf_readers::pdfinfo(path).output;
        EXPECT_EQ(pdf_readers::info_field(info, "Pages"), "1");
        EXPECT_EQ(pdf_readers::info_field(info, "Page size"), "841.89 x 595.28 pts (A4)");
        std::filesystem::remove(path);
    }
}

TEST(PdfRenderDocument, TextsComeBackFromTheReaders) {
    PdfDocument doc = pdf_new_document("Atelier", "Essai", 595.28, 841.89, "", "");
    // Set by hand because the test draws straight into doc.current.
    doc.page_open = true;
    // The first two lines hold characters from outside ASCII that Windows-1252 does have, the
    // third an arrow that it lacks, and the last the three characters that must be escaped in a
    // PDF string.
    const char* lines[] = {"Œuvre à 12 € le mètre", "“Guillemets” ‰ Ÿ — …", "Flèche → ici", "a(b)\\c"};
    double y = 100;
    for (const char* line : lines) {
        page_text(doc.current, 36, y, 12, PdfFont::Regular, line, Rgb{}, TextAlign::Left);
        y += 20;
    }
    const auto path = pdf_readers::write_scratch("texts.pdf", pdf_render_document(std::move(doc)));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    // The arrow has no code in the font's encoding and comes back as a question mark; the other
    // three lines return unchanged.
    for (const char* expected : {"Œuvre à 12 € le mètre", "“Guillemets” ‰ Ÿ — …", "Flèche ? ici", "a(b)\\c"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    std::filesystem::remove(path);
}

TEST(PdfRenderDocument, ImagesAreDrawnInTheirBox) {
    PdfDocument doc = pdf_new_document("", "", 200, 100, "", "");
    doc.page_open = true;
    // The box covers x 20 to 60 and y 60 to 90, measured from the top. The image is a single
    // colour, so scaling it from 4 × 3 pixels to 40 × 30 cannot change the values read below.
    page_image(doc.current, 20, 60, 40, 30, pdf_writer_test::plain_image(4, 3, 200, 30, 40));
    const auto path = pdf_readers::write_scratch("image.pdf", pdf_render_document(std::move(doc)));
    ASSERT_TRUE(pdf_readers::reader_available("pdftoppm"));
    // At one pixel per point the raster is 200 × 100, and page coordinates can be used directly as
    // pixel positions.
    const pdf_readers::Raster raster = pdf_readers::render_page(path, 1);
    ASSERT_EQ(raster.width, 200);
    ASSERT_EQ(raster.height, 100);
    // (40, 75) is the centre of the box. Reading two channels shows that red and green are not
    // swapped.
    EXPECT_EQ(raster.at(40, 75, 0), 200);  // inside the box
    EXPECT_EQ(raster.at(40, 75, 1), 30);
    EXPECT_EQ(raster.at(10, 75, 0), 255);  // left of it, white
    // y 55 is 5 pt above the box. An image placed without turning y over would cover y 10 to 40
    // and miss the centre sampled above.
    EXPECT_EQ(raster.at(40, 55, 1), 255);  // above it
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    std::filesystem::remove(path);
}

TEST(PdfTextString, InformationStringsInTheReadersEncoding) {
    struct Case {
        const char* text;
        const char* literal;
    };
    // Text that fits PDFDocEncoding takes one byte per character, with bytes above ASCII in octal:
    // the em dash is \204 and the euro \240. Otherwise the whole string turns to UTF-16 behind the
    // mark \376\377. The arrow is U+2192: 0x21 is printable and stays as !, and 0x92 becomes \222.
    const Case cases[] = {
        {"Cuisine — Plans de coupe", "(Cuisine \\204 Plans de coupe)"},
        {"12 €", "(12 \\240)"},
        {"(a)\\", "(\\(a\\)\\\\)"},
        {"", "()"},
        {"→", "(\\376\\377!\\222)"},
    };
    for (const Case& c : cases) EXPECT_EQ(pdf_text_string(c.text), c.literal) << c.text;
}

namespace pdf_writer_test {

// The information of a one-page document with this title and author, as pdfinfo prints it.
std::string info_of(const std::string& title, const std::string& author, const std::string& name) {
    // pdf_new_document takes the author before the title, the reverse of this helper and of
    // pdf_document_bytes. Both are strings, so swapping them would still compile.
    const auto path =
        pdf_readers::write_scratch(name, pdf_render_document(pdf_new_document(author, title, 595.28, 841.89, "", "")));
    std::string info = pdf_readers::pdfinfo(path).output;
    std::filesystem::remove(path);
    return info;
}

// The first character at which two texts differ, for the failure message.
std::string first_difference(const std::string& expected, const std::string& shown) {
    // The comparison goes by bytes. When one text is the start of the other, i ends at the shorter
    // length, where substr is still valid and gives an empty piece.
    std::size_t i = 0;
    while (i < expected.size() && i < shown.size() && expected[i] == shown[i]) ++i;
    return "from byte " + std::to_string(i) + ": \"" + expected.substr(i, 8) + "\" shown as \"" + shown.substr(i, 8) +
           "\"";
}

}  // namespace pdf_writer_test

TEST(PdfDocumentBytes, EveryWindows1252CharacterOfATitleRoundTripsThroughPdfinfo) {
    // Every printable character of the code page, bracketed so that no space
    // stands at an end.
    std::string all;
    // The brackets added below matter because the set begins with a space: info_field drops
    // leading spaces and the writer trims the author, so a bare string would not come back equal.
    std::string without_pdf_doc_gaps;
    for (unsigned b = 0x20; b <= 0xFF; ++b) {
        const char32_t c = windows_1252_character(static_cast<unsigned char>(b));
        if (b == 0x7F || (c >= 0x80 && c <= 0x9F)) continue;  // a control, or a byte the code page leaves undefined
        std::string one;
        // The title is built in UTF-8, so characters from 0x80 up take two or three bytes,
        // although each is a single byte in the code page.
        append_utf8(one, c);
        all += one;
        if (c != 0xA0 && c != 0xAD) without_pdf_doc_gaps += one;
    }
    ASSERT_TRUE(pdf_readers::reader_available("pdfinfo"));
    struct Case {
        std::string title;
        bool utf16;
    };
    // With the no-break space and the soft hyphen the string goes to UTF-16;
    // without them every character has its PDFDocEncoding byte.
    for (const Case& c : {Case{"[" + all + "]", true}, Case{"[" + without_pdf_doc_gaps + "]", false}}) {
        // Checks which encoding was chosen before the round trip, since pdfinfo prints the same
        // text for either.
        EXPECT_EQ(pdf_text_string(c.title).starts_with("(\\376\\377"), c.utf16);
        // The same string also serves as the author, so both fields are tested with one file.
        const std::string info = pdf_writer_test::info_of(c.title, c.title, "all_characters.pdf");
        const std::string title = pdf_readers::info_field(info, "Title");
        EXPECT_EQ(title, c.title) << pdf_writer_test::first_difference(c.title, title);
        EXPECT_EQ(pdf_readers::info_field(info, "Author"), c.title);
    }
}

TEST(PdfDocumentBytes, TitlesOutsideTheCodePageRoundTripToo) {
    ASSERT_TRUE(pdf_readers::reader_available("pdfinfo"));
    // The second title needs UTF-16, and its emoji lies above U+FFFF, so it takes a surrogate
    // pair. The first and third stay within PDFDocEncoding despite their special characters.
    for (const std::string title : {"Cuisine bleue — Plans de coupe", "Łódź → Kraków 😀", "Œuvre ‰ ™ ƒ"}) {
        EXPECT_EQ(pdf_readers::info_field(pdf_writer_test::info_of(title, "", "title.pdf"), "Title"), title);
    }
}

}  // namespace vq::pdf
