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
                             {8411464140960727403u, 16281812147407358799u, 781282618252716157u, 9527456193524486738u,
                              4496519969764304745u, 2630219918327262903u, 15604758827491827624u, 13567396968427215967u,
                              8784942983943275523u, 10246210150708109408u, 13296166164148494208u}},
                    Expected{ExampleProject::LShapedKitchen,
                             {8929410120160805069u, 2100038660531958005u, 13532388745807317854u, 8960586652721736816u,
                              12656195338688205669u, 1178203978874748944u, 6549819465783665490u, 12123664467988397561u,
                              3610963617668783533u, 1755775113212548961u, 14272260516465986351u}},
                    Expected{ExampleProject::KitchenInRoom,
                             {4941854323241973973u, 15536635004491102021u, 5979330537306522957u, 14317461598354391825u,
                              98579849666621414u, 8078283561147266133u, 15890854800028002718u, 2082328616151088972u,
                              7908399885726856839u, 15680379348173742657u, 17507692742203581213u}},
                    Expected{ExampleProject::KitchenInDrawnRoom,
                             {11454986129110383777u, 9727964861435358869u, 17198828845881298891u, 3528225091308462027u,
                              5024920316573233314u, 8271907645514947330u, 15523692808048135603u, 13267155874026821289u,
                              2200209469438008162u, 12513274724451153550u, 11103623204663412990u}},
                    Expected{ExampleProject::CabinetShapes,
                             {15967964957184182986u, 13841330927926085370u, 1032056839706340672u, 12181009381938107043u,
                              7341854477636732327u, 2685632365261084367u, 16040627488546604783u, 15814412728429689539u,
                              17802244528652090381u, 4628538399630264703u, 16779222415937791675u}},
                    Expected{ExampleProject::OpenDressing,
                             {1235657815046143568u, 17396437209656838995u, 8834461276253003466u, 3131117930929467609u,
                              9341911115936565992u, 1028904659288717768u, 16496161122221660865u, 13554644749293548967u,
                              8459352119290598139u, 16554561763256030479u, 2272973788825111739u}},
                    Expected{ExampleProject::WallBookcase,
                             {14539479713859001179u, 17413234197230039038u, 3457671986577715540u, 10046125733320980355u,
                              8394306173233190922u, 16212222474908387991u, 12943520417029977499u, 9478980710062721197u,
                              6979607422416910417u, 11313482814456335408u, 17586533171259206953u}}),
    [](const testing::TestParamInfo<Expected>& info) { return std::to_string(static_cast<int>(info.param.example)); });

}  // namespace document_bytes_test
}  // namespace vq
