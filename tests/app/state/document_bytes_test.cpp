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
    logo.width = 24;
    logo.height = 10;
    for (std::uint32_t y = 0; y < logo.height; ++y) {
        for (std::uint32_t x = 0; x < logo.width; ++x) {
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
    project.nesting.effort = 1;
    const std::vector<CabinetBuild> items = build_item_parts(project);
    std::vector<CutListItem> views;
    for (const CabinetBuild& item : items) views.push_back({item.name, item.parts});
    const std::vector<CutListRow> rows = build_cut_list(views);
    const DocumentContext context{project, items, rows, "17/12/2026"};
    const std::vector<NestingResult> plans = nest_parts(rows, project.library.panels, project.nesting);

    CompanyProfile company;
    company.name = "Atelier Martin";
    company.address = "12 rue des Tilleuls\n69003 Lyon";
    company.siret = "123 456 789 00012";
    const Offer offer = build_offer_lines(project, items, compute_quote(project, items));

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
    for (const auto& [kind, write] : kinds) hashes[name + "/" + kind] = fnv1a(write());
    if (with_picture) hashes[name + "/picture"] = fnv1a(image_3d_pdf(context));
}

TEST(DocumentBytes, EveryDocumentOfTheDemoAndExamplesIsTheSameAsBefore) {
    const LanguageOverride french(Language::French);
    std::map<std::string, std::uint64_t> hashes;
    hash_documents(build_demo_project("L", MarketRegion::France).value(), "demo L", true, hashes);
    for (int e = 0; e < example_project_count; ++e) {
        hash_documents(build_example_project(static_cast<ExampleProject>(e)), "example " + std::to_string(e), false,
                       hashes);
    }
    const std::map<std::string, std::uint64_t> expected{
        {"demo L/customer quote", 4255057705604927953u},
        {"demo L/cut list and plans", 7418954969948757614u},
        {"demo L/cutting plans", 17085224186777452074u},
        {"demo L/labels", 13624864894954545745u},
        {"demo L/picture", 13389549172196456654u},
        {"demo L/quote, detailed", 11037639751468537258u},
        {"demo L/quote, minimal", 8980191657175801547u},
        {"demo L/shopping list", 89986034347228455u},
        {"demo L/workshop file", 17860069282746606266u},
        {"demo L/workshop sheets", 14596790650932033043u},
        {"example 0/customer quote", 1374713718910863991u},
        {"example 0/cut list and plans", 1971156373724940654u},
        {"example 0/cutting plans", 4305930042567842711u},
        {"example 0/labels", 2281186741944948645u},
        {"example 0/quote, detailed", 9789381414584744610u},
        {"example 0/quote, minimal", 15413418439262287463u},
        {"example 0/shopping list", 5619111144520948750u},
        {"example 0/workshop file", 8993425595237662240u},
        {"example 0/workshop sheets", 2630219918327262903u},
        {"example 1/customer quote", 6512638615872671649u},
        {"example 1/cut list and plans", 8929410120160805069u},
        {"example 1/cutting plans", 13888802323949805696u},
        {"example 1/labels", 11661989900644255511u},
        {"example 1/quote, detailed", 2100038660531958005u},
        {"example 1/quote, minimal", 8960586652721736816u},
        {"example 1/shopping list", 12123664467988397561u},
        {"example 1/workshop file", 5198832568579459881u},
        {"example 1/workshop sheets", 1178203978874748944u},
        {"example 2/customer quote", 8841011787121187729u},
        {"example 2/cut list and plans", 4941854323241973973u},
        {"example 2/cutting plans", 5468757419534286378u},
        {"example 2/labels", 16013027283773355064u},
        {"example 2/quote, detailed", 15536635004491102021u},
        {"example 2/quote, minimal", 14317461598354391825u},
        {"example 2/shopping list", 2082328616151088972u},
        {"example 2/workshop file", 13950575441362229130u},
        {"example 2/workshop sheets", 8078283561147266133u},
        {"example 3/customer quote", 9436965547721672858u},
        {"example 3/cut list and plans", 11454986129110383777u},
        {"example 3/cutting plans", 47873001229067910u},
        {"example 3/labels", 13488654672026901151u},
        {"example 3/quote, detailed", 9727964861435358869u},
        {"example 3/quote, minimal", 3528225091308462027u},
        {"example 3/shopping list", 13267155874026821289u},
        {"example 3/workshop file", 11044956996807079482u},
        {"example 3/workshop sheets", 8271907645514947330u},
        {"example 4/customer quote", 5930374456599341069u},
        {"example 4/cut list and plans", 17737642424031859633u},
        {"example 4/cutting plans", 18180699276285083695u},
        {"example 4/labels", 3975646845371462230u},
        {"example 4/quote, detailed", 17114933394469681162u},
        {"example 4/quote, minimal", 12442135807235592355u},
        {"example 4/shopping list", 8329506237360407122u},
        {"example 4/workshop file", 7889268996292476984u},
        {"example 4/workshop sheets", 2685632365261084367u},
        {"example 5/customer quote", 13579860696280466197u},
        {"example 5/cut list and plans", 1235657815046143568u},
        {"example 5/cutting plans", 16496161122221660865u},
        {"example 5/labels", 1745555918263227843u},
        {"example 5/quote, detailed", 17396437209656838995u},
        {"example 5/quote, minimal", 3131117930929467609u},
        {"example 5/shopping list", 13554644749293548967u},
        {"example 5/workshop file", 16554561763256030479u},
        {"example 5/workshop sheets", 1028904659288717768u},
        {"example 6/customer quote", 1340472581514207957u},
        {"example 6/cut list and plans", 14539479713859001179u},
        {"example 6/cutting plans", 6721544491071263495u},
        {"example 6/labels", 17399049719541833736u},
        {"example 6/quote, detailed", 17413234197230039038u},
        {"example 6/quote, minimal", 10046125733320980355u},
        {"example 6/shopping list", 9478980710062721197u},
        {"example 6/workshop file", 5088640264171104803u},
        {"example 6/workshop sheets", 16212222474908387991u},
    };
    for (const auto& [name, hash] : hashes) {
        const auto found = expected.find(name);
        EXPECT_TRUE(found != expected.end() && found->second == hash) << "{\"" << name << "\", " << hash << "u},";
    }
    EXPECT_EQ(hashes.size(), expected.size());
}

}  // namespace document_bytes_test
}  // namespace vq
