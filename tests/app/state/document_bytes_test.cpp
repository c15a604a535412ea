// Every PDF document of the demo kitchen and of the built-in examples is
// written with the bytes it has always had: the writer may get faster, the
// files it gives may not change. Each document is held by a 64-bit FNV-1a of
// its bytes, so that a difference names the document it lies in.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/demo_projects.h"
#include "costing/compute_quote.h"
#include "costing/offer.h"
#include "examples/builtin_examples.h"
#include "export/documents/customer_quote.h"
#include "export/documents/cut_list_and_plans.h"
#include "export/documents/cutting_plans.h"
#include "export/documents/document_image.h"
#include "export/documents/part_labels.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "export/documents/workshop_file.h"
#include "format/language.h"
#include "nesting/cut_list.h"
#include "nesting/nest_parts.h"
#include "room/project_build.h"
#include "../../core/bytes_digest.h"

namespace vq {
namespace document_bytes_test {

using test::fnv1a;

// A small logo with a gradient, so that the quote carries an image.
LogoImage gradient_logo() {
    LogoImage logo;
    // 24 by 10 pixels at three bytes each make 720 bytes in rgb, appended row by row, so these
    // sizes must agree with what the loops write.
    logo.width = 24;
    logo.height = 10;
    for (std::uint32_t y = 0; y < logo.height; ++y) {
        for (std::uint32_t x = 0; x < logo.width; ++x) {
            // The factors keep each value within one byte: x ends at 23 and gives 230, y ends at 9
            // and gives 225. One channel grows along a row, the next from row to row, and the
            // third stays at 200, so a swapped axis or channel would change the image.
            logo.rgb.push_back(static_cast<char>(x * 10));
            logo.rgb.push_back(static_cast<char>(y * 25));
            logo.rgb.push_back(static_cast<char>(200));
        }
    }
    return logo;
}

// The hash of every PDF kind of one project, named "<project>/<kind>".
void hash_documents(Project project, const std::string& name, bool with_picture,
                    std::map<std::string, std::uint64_t>& hashes) {
    // The project is taken by value, so the caller's copy keeps its own setting. It is set first
    // because the build, the context, the quote and the nesting below are all given this project.
    project.nesting.effort = 1;
    const std::vector<CabinetBuild> items = build_item_parts(project);
    std::vector<CutListItem> views;
    for (const CabinetBuild& item : items) views.push_back({item.name, item.parts});
    // The parts of all cabinets go into a single cut list, which both the context and the nesting
    // take, so documents and plans speak of the same rows.
    const std::vector<CutListRow> rows = build_cut_list(views);
    // The date is a literal and not today's: a printed date would otherwise change the bytes, and
    // with them the hash, from one day to the next.
    const DocumentContext context{project, items, rows, "17/12/2026"};
    // Nested once and shared: the cutting plans and the workshop file receive the same plans.
    const std::vector<NestingResult> plans = nest_parts(rows, project.library.panels, project.nesting);

    // Only the customer quote is given this company and the offer. Editing one of these texts can
    // change that document's hash for every project.
    CompanyProfile company;
    company.name = "Atelier Martin";
    company.address = "12 rue des Tilleuls\n69003 Lyon";
    company.siret = "123 456 789 00012";
    const Offer offer = build_offer_lines(project, items, compute_quote(project, items));

    // Each entry pairs the second half of a key of the expected table with the call that writes
    // the document. The calls hold the locals above by reference and run only in the loop below,
    // within their lifetime. Renaming a kind makes its key miss the table even when the bytes are
    // unchanged.
    const std::vector<std::pair<std::string, std::function<std::string()>>> kinds{
        {"cut list and plans", [&] { return cut_list_and_plans_pdf(context); }},
        {"quote, minimal", [&] { return quote_pdf(context, QuoteDetailLevel::Minimal); }},
        {"quote, detailed", [&] { return quote_pdf(context, QuoteDetailLevel::Detailed); }},
        {"customer quote", [&] { return customer_quote_pdf(context, company, gradient_logo(), offer); }},
        {"workshop sheets", [&] { return workshop_sheets_pdf(context); }},
        {"cutting plans", [&] { return cutting_plans_pdf(context, plans, project.nesting); }},
        {"shopping list", [&] { return shopping_list_pdf(context, true); }},
        {"workshop file", [&] { return workshop_file_pdf(context, plans, project.nesting); }},
        {"labels", [&] { return labels_pdf(context, LabelKind::Qr, std::nullopt); }},
    };
    // The labels of "demo L" are stored as "demo L/labels". A second project under the same name
    // would replace the first one's hashes, so each call needs a name of its own.
    for (const auto& [kind, write] : kinds) hashes[name + "/" + kind] = fnv1a(write());
    if (with_picture) hashes[name + "/picture"] = fnv1a(image_3d_pdf(context));
}

TEST(DocumentBytes, EveryDocumentOfTheDemoAndExamplesIsTheSameAsBefore) {
    // Set before the first project is built and held to the end of the test, because the expected
    // hashes belong to the French texts.
    const LanguageOverride french(Language::French);
    std::map<std::string, std::uint64_t> hashes;
    hash_documents(build_demo_project("L", MarketRegion::France).value(), "demo L", true, hashes);
    // Examples are named by their enum value, not by a title: reordering the enum moves hashes to
    // other keys, and one more example brings nine keys that the table lacks.
    for (int e = 0; e < example_project_count; ++e) {
        hash_documents(build_example_project(static_cast<ExampleProject>(e)), "example " + std::to_string(e), false,
                       hashes);
    }
    // 73 entries: ten for the demo, which alone has the picture, and nine for each of the examples
    // 0 to 6.
    const std::map<std::string, std::uint64_t> expected{
        {"demo L/customer quote", 15314783104698384519u},
        {"demo L/cut list and plans", 15043488794800592128u},
        {"demo L/cutting plans", 3181118899768965427u},
        {"demo L/labels", 10977917730891048312u},
        {"demo L/picture", 13389549172196456654u},
        {"demo L/quote, detailed", 16367168654813834056u},
        {"demo L/quote, minimal", 17647299577916572734u},
        {"demo L/shopping list", 4872372199829131686u},
        {"demo L/workshop file", 17860069282746606266u},
        {"demo L/workshop sheets", 14596790650932033043u},
        {"example 0/customer quote", 9357501800074552195u},
        {"example 0/cut list and plans", 557921983735393173u},
        {"example 0/cutting plans", 6206371275687031878u},
        {"example 0/labels", 11994607470198133722u},
        {"example 0/quote, detailed", 14375018496804994300u},
        {"example 0/quote, minimal", 5733048289850584299u},
        {"example 0/shopping list", 11513072564465614715u},
        {"example 0/workshop file", 15988110524456650780u},
        {"example 0/workshop sheets", 2630219918327262903u},
        {"example 1/customer quote", 7055884050637336915u},
        {"example 1/cut list and plans", 17652537795023159707u},
        {"example 1/cutting plans", 4316872919029589010u},
        {"example 1/labels", 8981417430881518945u},
        {"example 1/quote, detailed", 7642247996893697715u},
        {"example 1/quote, minimal", 9668019935049521392u},
        {"example 1/shopping list", 10922981122357996188u},
        {"example 1/workshop file", 4520049668676870225u},
        {"example 1/workshop sheets", 1178203978874748944u},
        {"example 2/customer quote", 1617820194477556850u},
        {"example 2/cut list and plans", 13443897679455502880u},
        {"example 2/cutting plans", 8656268041771970685u},
        {"example 2/labels", 9305417421694242662u},
        {"example 2/quote, detailed", 5068936522698240761u},
        {"example 2/quote, minimal", 11490788082370209390u},
        {"example 2/shopping list", 12567044605043533874u},
        {"example 2/workshop file", 3548548585306995268u},
        {"example 2/workshop sheets", 8078283561147266133u},
        {"example 3/customer quote", 5823405760326895035u},
        {"example 3/cut list and plans", 2975344528122474446u},
        {"example 3/cutting plans", 13425257570572473238u},
        {"example 3/labels", 1226239531364523645u},
        {"example 3/quote, detailed", 11137530534866154494u},
        {"example 3/quote, minimal", 321902863948824974u},
        {"example 3/shopping list", 14776607295317689208u},
        {"example 3/workshop file", 1535242218456255081u},
        {"example 3/workshop sheets", 8271907645514947330u},
        {"example 4/customer quote", 3247776515086482202u},
        {"example 4/cut list and plans", 4991331314159658270u},
        {"example 4/cutting plans", 16753983253694829183u},
        {"example 4/labels", 11419830598659619300u},
        {"example 4/quote, detailed", 3828929472893353906u},
        {"example 4/quote, minimal", 14037016234607377322u},
        {"example 4/shopping list", 5792621326709427836u},
        {"example 4/workshop file", 7889268996292476984u},
        {"example 4/workshop sheets", 2685632365261084367u},
        {"example 5/customer quote", 13579860696280466197u},
        {"example 5/cut list and plans", 4552349019886193898u},
        {"example 5/cutting plans", 2874263900277201065u},
        {"example 5/labels", 12855326083188295499u},
        {"example 5/quote, detailed", 3006777456015518175u},
        {"example 5/quote, minimal", 15148112223232892021u},
        {"example 5/shopping list", 12914956909079503799u},
        {"example 5/workshop file", 16554561763256030479u},
        {"example 5/workshop sheets", 1028904659288717768u},
        {"example 6/customer quote", 16446088991290602890u},
        {"example 6/cut list and plans", 4434411468742933299u},
        {"example 6/cutting plans", 16504129756766141413u},
        {"example 6/labels", 13697621003292049889u},
        {"example 6/quote, detailed", 9690403901578953818u},
        {"example 6/quote, minimal", 1791248831212177948u},
        {"example 6/shopping list", 4766906356295363598u},
        {"example 6/workshop file", 5088640264171104803u},
        {"example 6/workshop sheets", 16212222474908387991u},
    };
    // EXPECT lets the loop go on after a difference, so one run names every changed document. A
    // failure prints the new hash in the form of a table entry.
    for (const auto& [name, hash] : hashes) {
        const auto found = expected.find(name);
        EXPECT_TRUE(found != expected.end() && found->second == hash) << "{\"" << name << "\", " << hash << "u},";
    }
    // The loop walks the documents written and cannot see an expected one that was not. Once every
    // written name is found in the table, equal counts mean that both hold the same names.
    EXPECT_EQ(hashes.size(), expected.size());
}

}  // namespace document_bytes_test
}  // namespace vq
