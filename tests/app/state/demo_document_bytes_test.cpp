// The production documents of the demonstration kitchens keep the bytes they
// have always had (an FNV-1a hash of each file).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/state/demo_projects.h"
#include "export/documents/document_hashes.h"
#include "format/language.h"

namespace vq {
namespace demo_document_bytes_test {

TEST(DemoDocumentBytes, SameDocumentsAsBefore) {
    struct Case {
        const char* demo;
        // One hash for each document, in the order document_hashes returns them. Both lists hold
        // eleven.
        std::vector<std::uint64_t> hashes;
    };
    const std::vector<Case> cases{
        {"L",
         {15043488794800592128u, 16367168654813834056u, 7871263981089558160u, 17647299577916572734u,
          2715729913902993989u, 14596790650932033043u, 3181118899768965427u, 4872372199829131686u,
          17262019375876267482u, 17860069282746606266u, 1011629999595788920u}},
        {"dessinee",
         {15946867957626659635u, 5350882980060472558u, 16371311123057381973u, 11385058463180123582u,
          11865865599218714460u, 17194029722527188838u, 4122402835352015450u, 10830174945108736326u,
          13452400113766956978u, 16991987047162047753u, 8102483932863156046u}},
    };
    for (const Case& c : cases) {
        // The language must be set before the project is built and its documents are written,
        // since their wording, and so their bytes, depends on it.
        const LanguageOverride french(Language::French);
        const std::vector<std::uint64_t> hashes =
            document_hashes::document_hashes(*build_demo_project(c.demo, MarketRegion::France));
        // Whole lists are compared, so an added, missing or reordered document fails just as a
        // changed byte does. The demo's name tells which kitchen differs, and the loop still goes
        // on to the next one.
        EXPECT_EQ(hashes, c.hashes) << c.demo;
    }
}

}  // namespace demo_document_bytes_test
}  // namespace vq
