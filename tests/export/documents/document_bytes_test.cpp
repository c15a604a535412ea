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

// One parameter of the suite: an example project and the hashes its documents must have. The list
// follows the order in which document_hashes() builds the documents, so a position identifies a
// document: 0 is the cut list and plans, 9 the workshop file, 10 the sheet of one piece.
struct Expected {
    ExampleProject example;
    std::vector<std::uint64_t> hashes;
};

// The example's number, so that the test's listed name stays the same from run to run.
void PrintTo(const Expected& expected, std::ostream* out) { *out << static_cast<int>(expected.example); }

class DocumentBytes : public testing::TestWithParam<Expected> {};

// Rebuilds the documents of one example and compares their hashes position by position. The inputs
// that could vary between runs are pinned by document_hashes(): French text, the date 17/12/2026
// and the fixed workshop() profile. That call also checks that documents 0 and 9 come out the same
// without the shared drawn sheets.
TEST_P(DocumentBytes, SameDocumentsAsBefore) {
    const Expected& expected = GetParam();
    const std::vector<std::uint64_t> hashes = document_hashes::document_hashes(build_example_project(expected.example));
    // Must stop the test on a mismatch: the loop below indexes both lists with the same i and
    // would read past the end of a shorter one.
    ASSERT_EQ(hashes.size(), expected.hashes.size());
    // EXPECT rather than ASSERT, so a single run reports each document that changed and not just
    // the first.
    for (std::size_t i = 0; i < hashes.size(); ++i) EXPECT_EQ(hashes[i], expected.hashes[i]) << "document " << i;
}

// Eleven hashes per example, one for each entry of the documents list in document_hashes().
// Inserting or reordering a document there shifts the meaning of the positions after it, so the
// rows here must be rearranged in the same way. The last argument names each case by the enum's
// number; gtest needs these names to be unique and made of plain characters, so two rows cannot
// use the same example.
INSTANTIATE_TEST_SUITE_P(
    Examples, DocumentBytes,
    testing::Values(Expected{ExampleProject::LineKitchen,
                             {6275030767468164875u, 1069187735064617204u, 111225223472759035u, 2004095958619127193u,
                              7474856846072747301u, 2630219918327262903u, 8907109701439462803u, 14018659045015243238u,
                              8942343875874779521u, 18262058921174579979u, 13296166164148494208u}},
                    Expected{ExampleProject::LShapedKitchen,
                             {17652537795023159707u, 7642247996893697715u, 13049497593641397206u, 9668019935049521392u,
                              17549671055312984627u, 1178203978874748944u, 6222685822801627753u, 10922981122357996188u,
                              12334466808320481794u, 17585343008777834951u, 14272260516465986351u}},
                    Expected{ExampleProject::KitchenInRoom,
                             {13443897679455502880u, 5068936522698240761u, 8442886246133448402u, 11490788082370209390u,
                              12048540999789912037u, 8078283561147266133u, 11454110467827441401u, 12567044605043533874u,
                              5465853745883858342u, 13767302106975716063u, 17507692742203581213u}},
                    Expected{ExampleProject::KitchenInDrawnRoom,
                             {2975344528122474446u, 11137530534866154494u, 16369902752662612146u, 321902863948824974u,
                              7108863934991682287u, 8271907645514947330u, 14206206990565156091u, 14776607295317689208u,
                              9310073240860082788u, 2419171871135225538u, 11103623204663412990u}},
                    Expected{ExampleProject::CabinetShapes,
                             {10444132969497067155u, 7905106642467471118u, 11248691281653772411u, 8295180359511992573u,
                              7111181509371462095u, 2685632365261084367u, 17116667680466223739u, 13926770435675513675u,
                              4504356655819181327u, 4628538399630264703u, 16779222415937791675u}},
                    Expected{ExampleProject::OpenDressing,
                             {4552349019886193898u, 3006777456015518175u, 17971727669083719150u, 15148112223232892021u,
                              9341911115936565992u, 1028904659288717768u, 2874263900277201065u, 12914956909079503799u,
                              15752465332508200363u, 16554561763256030479u, 2272973788825111739u}},
                    Expected{ExampleProject::WallBookcase,
                             {4434411468742933299u, 9690403901578953818u, 1701762264935208395u, 1791248831212177948u,
                              5795281104162644689u, 16212222474908387991u, 358078382104962509u, 4766906356295363598u,
                              730266598993383637u, 11313482814456335408u, 17586533171259206953u}}),
    [](const testing::TestParamInfo<Expected>& info) { return std::to_string(static_cast<int>(info.param.example)); });

}  // namespace document_bytes_test
}  // namespace vq
