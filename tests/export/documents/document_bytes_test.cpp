// Every production document of each example project, written as a user's
// export writes them, is held to the bytes it has always had (an FNV-1a hash
// of each file): a change to how the documents are built must not change a
// single byte of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "examples/builtin_examples.h"
#include "export/documents/document_hashes.h"

namespace vq {
namespace document_bytes_test {

struct Expected {
    ExampleProject example;
    std::vector<std::uint64_t> hashes;
};

// The example's number, so that the test's listed name stays the same from run to run.
void PrintTo(const Expected& expected, std::ostream* out) { *out << static_cast<int>(expected.example); }

class DocumentBytes : public testing::TestWithParam<Expected> {};

TEST_P(DocumentBytes, SameDocumentsAsBefore) {
    const Expected& expected = GetParam();
    const std::vector<std::uint64_t> hashes = document_hashes::document_hashes(build_example_project(expected.example));
    ASSERT_EQ(hashes.size(), expected.hashes.size());
    for (std::size_t i = 0; i < hashes.size(); ++i) EXPECT_EQ(hashes[i], expected.hashes[i]) << "document " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DocumentBytes,
    testing::Values(Expected{ExampleProject::LineKitchen,
                             {3830564552751714471u, 16281812147407358799u, 781282618252716157u, 9527456193524486738u,
                              4496519969764304745u, 5550554134077464664u, 8299455999153944151u, 13567396968427215967u,
                              8784942983943275523u, 2243611370514116716u, 13296166164148494208u}},
                    Expected{ExampleProject::LShapedKitchen,
                             {8095319891511964541u, 2100038660531958005u, 13532388745807317854u, 8960586652721736816u,
                              12656195338688205669u, 12724701198468758240u, 17938436004161547569u, 12123664467988397561u,
                              3610963617668783533u, 13184517715396655270u, 14272260516465986351u}},
                    Expected{ExampleProject::KitchenInRoom,
                             {7353877755357495734u, 15536635004491102021u, 5979330537306522957u, 14317461598354391825u,
                              98579849666621414u, 13301613763489217756u, 13911894316343619150u, 2082328616151088972u,
                              7908399885726856839u, 16300341301868010216u, 17507692742203581213u}},
                    Expected{ExampleProject::KitchenInDrawnRoom,
                             {979813656902761349u, 9727964861435358869u, 17198828845881298891u, 3528225091308462027u,
                              5024920316573233314u, 5410426057718817371u, 15477763555585245702u, 13267155874026821289u,
                              2200209469438008162u, 11933918652959578158u, 11103623204663412990u}},
                    Expected{ExampleProject::CabinetShapes,
                             {7529020036446044605u, 13841330927926085370u, 1032056839706340672u, 12181009381938107043u,
                              7341854477636732327u, 1555973956242122924u, 6111294677615047252u, 15814412728429689539u,
                              17802244528652090381u, 2287021133931462140u, 16779222415937791675u}},
                    Expected{ExampleProject::OpenDressing,
                             {16235232099025518030u, 17396437209656838995u, 8834461276253003466u, 3131117930929467609u,
                              9341911115936565992u, 9984368405446656544u, 16496161122221660865u, 13554644749293548967u,
                              8459352119290598139u, 15398767718962300747u, 2272973788825111739u}},
                    Expected{ExampleProject::WallBookcase,
                             {470215851362479261u, 17413234197230039038u, 3457671986577715540u, 10046125733320980355u,
                              8394306173233190922u, 1149166021603250181u, 6896048513020671728u, 9478980710062721197u,
                              6979607422416910417u, 16507923245313798204u, 17586533171259206953u}}),
    [](const testing::TestParamInfo<Expected>& info) { return std::to_string(static_cast<int>(info.param.example)); });

}  // namespace document_bytes_test
}  // namespace vq
