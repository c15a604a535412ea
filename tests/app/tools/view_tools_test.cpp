/*
 * Checks how a view request turns into a camera side and a list of cabinets, then what a render
 * call answers. The ResolveViewPoint tests pass JSON straight to the resolver and need no project.
 * The RenderView tests send calls by tool name to the fixture's own application, so cabinets must
 * be created before a picture can be asked for. A successful answer holds the image first and its
 * caption second, and the tests read both by position.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/tools/tool_fixture.h"
#include "app/tools/view_tools.h"
#include "model/texture_base64.h"

namespace view_tools_test {

using nlohmann::json;
using vq::mcp::ImageView;
using vq::mcp::resolve_view_point;

// The caller must make sure that four bytes exist from `at`. The cast to unsigned char matters
// where char is signed: 1200 is stored as 00 00 04 B0, and B0 would otherwise widen to FFFFFFB0
// and overwrite the higher bytes.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(ResolveViewPoint, ReadsTheViewWordsOfEveryLanguage) {
    struct Case {
        json view;
        ImageView expected;
    };
    // Null, blank and non-text views fall back to Iso instead of failing. Case and outer spaces
    // don't count, so " Face " gives Front.
    const Case cases[] = {
        {nullptr, ImageView::Iso},        {"", ImageView::Iso},           {"  ", ImageView::Iso},
        {42, ImageView::Iso},             {" Face ", ImageView::Front},    {"Vue de face", ImageView::Front},
        {"Rückansicht", ImageView::Back}, {"Seitenansicht", ImageView::Right}, {"top view", ImageView::Top},
        {"3-D", ImageView::Iso},          {"Écran", ImageView::Current},  {"courante", ImageView::Current},
        {"vista izquierda", ImageView::Left}, {"Dessous", ImageView::Bottom}, {"vue arrière", ImageView::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.dump());
        const auto point = resolve_view_point(json{{"view", c.view}});
        ASSERT_TRUE(point) << point.error();
        EXPECT_EQ(point->view, c.expected);
    }
    // Whole phrases are matched: "courante" is accepted above, yet "vue courante" is not. The bad
    // cabinet_ids sent along shows that the view's error is reported first.
    for (const char* unknown : {"diagonal", "vue courante"}) {
        const auto point = resolve_view_point(json{{"view", unknown}, {"cabinet_ids", "x"}});
        ASSERT_FALSE(point);
        EXPECT_TRUE(point.error().starts_with(std::string("Vue « ") + unknown + " » inconnue. Vues possibles : iso"))
            << point.error();
    }
    EXPECT_EQ(resolve_view_point(json::array())->view, ImageView::Iso);
}

TEST(ResolveViewPoint, ListsTheCabinetsToFrameInOrder) {
    // The single cabinet_id goes after the list, and duplicates stay: [3, 3] and 7 give 3, 3, 7.
    EXPECT_EQ(resolve_view_point(json{{"cabinet_id", 7}, {"cabinet_ids", {3, 3}}})->cabinet_ids,
              (std::vector<std::uint32_t>{3, 3, 7}));
    // An unusable cabinet_id is dropped without an error, unlike a bad entry in cabinet_ids below.
    for (const json& ignored : {json(-1), json(2.5), json("7")}) {
        EXPECT_TRUE(resolve_view_point(json{{"cabinet_id", ignored}})->cabinet_ids.empty()) << ignored;
    }
    // 4294967296 is 2^32, one more than a 32-bit id can hold. It must be refused with its full
    // value, since narrowing would turn it into 0.
    EXPECT_EQ(resolve_view_point(json{{"cabinet_id", 4294967296ull}}).error(), "Meuble 4294967296 introuvable.");
    EXPECT_EQ(resolve_view_point(json{{"cabinet_ids", {3, "4"}}}).error(),
              "cabinet_ids : identifiant \"4\" invalide (entier attendu).");
    EXPECT_EQ(resolve_view_point(json{{"cabinet_ids", {{"a", 1}}}}).error(),
              "cabinet_ids : liste d'entiers attendue, reçu {\"a\":1}.");
}

class RenderView : public vq::test::ToolTest {};

TEST_F(RenderView, AnEmptyProjectHasNothingToShow) {
    EXPECT_EQ(failure("render_view", {{"view", "front"}}), "Le projet est vide : créer un meuble d'abord.");
}

TEST_F(RenderView, AnswersAPngOfTheAskedSizeWithItsCaption) {
    reply("create_cabinet", {{"template", "base_doors"}});
    reply("create_cabinet", {{"template", "wall"}});
    const vq::Project before = app.project;
    const vq::mcp::ToolResult result = call("render_view", {{"width", 1600}, {"height", 1200}, {"view", "Vue de face"}});
    ASSERT_TRUE(result.ok()) << result.failure;
    ASSERT_EQ(result.contents.size(), 2u);
    EXPECT_EQ(result.contents[0].kind, vq::mcp::ToolContent::Kind::Image);
    EXPECT_EQ(result.contents[0].mime_type, "image/png");
    EXPECT_EQ(result.contents[1], vq::mcp::ToolContent::text_item("Vue Vue de face \u2014 1600\u00d71200 px"));
    const auto png = vq::materials::base64_decode(result.contents[0].text);
    ASSERT_TRUE(png);
    const std::string& bytes = *png;
    // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so this also guards the fixed
    // offsets read below.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(big_endian(bytes, 16), 1600u);
    EXPECT_EQ(big_endian(bytes, 20), 1200u);
    EXPECT_EQ(bytes[24], 8);  // bit depth
    EXPECT_EQ(bytes[25], 2);  // RGB
    const std::filesystem::path file = scratch.path() / "vue.png";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // pngcheck opens it. The check also fails where pngcheck isn't installed.
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(std::system(("pngcheck -q " + file.string() + " > /dev/null").c_str()), 0) << "pngcheck refused it";
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

TEST_F(RenderView, TheCaptionShowsTheViewAsSentAndFramingNeedsTheCabinets) {
    reply("create_cabinet");
    // The empty string returned on failure makes the caller's comparison fail too, instead of
    // reading a missing second item.
    auto caption = [&](const json& arguments) {
        const vq::mcp::ToolResult result = call("render_view", arguments);
        EXPECT_TRUE(result.ok()) << result.failure;
        return result.ok() ? result.contents.at(1).text : std::string();
    };
    EXPECT_EQ(caption(json::object()), "Vue iso \u2014 900\u00d7700 px");
    // An empty view is still drawn as Iso but is quoted as sent, hence the two spaces; only an
    // absent view is captioned "iso".
    EXPECT_EQ(caption({{"view", ""}, {"width", 200}, {"height", 200}}), "Vue  \u2014 200\u00d7200 px");
    EXPECT_EQ(caption({{"view", " Face "}, {"width", 300}, {"height", 200}, {"transparent_fronts", "true"}}),
              "Vue  Face  \u2014 300\u00d7200 px");
    EXPECT_EQ(caption({{"cabinet_ids", {1}}, {"width", 200}, {"height", 200}, {"explode", 0.5}}),
              "Vue iso \u2014 200\u00d7200 px");
    EXPECT_EQ(failure("render_view", {{"cabinet_id", 9}}), "Meuble 9 introuvable.");
    EXPECT_EQ(failure("render_view", {{"explode", "beaucoup"}}), "« explode » doit être un nombre.");
}

}  // namespace view_tools_test
