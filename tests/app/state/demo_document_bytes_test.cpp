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
        std::vector<std::uint64_t> hashes;
    };
    const std::vector<Case> cases{
        {"L",
         {7418954969948757614u, 11037639751468537258u, 12151773300039881035u, 8980191657175801547u,
          7610366454891335719u, 14596790650932033043u, 17085224186777452074u, 89986034347228455u, 712437263305702700u,
          17860069282746606266u, 1011629999595788920u}},
        {"dessinee",
         {3135187382539020894u, 11302763842319681331u, 16371311123057381973u, 11385058463180123582u,
          11865865599218714460u, 17194029722527188838u, 3098224700034109837u, 4937167317526676133u,
          7815529699411351145u, 16991987047162047753u, 8102483932863156046u}},
    };
    for (const Case& c : cases) {
        const LanguageOverride french(Language::French);
        const std::vector<std::uint64_t> hashes =
            document_hashes::document_hashes(*build_demo_project(c.demo, MarketRegion::France));
        EXPECT_EQ(hashes, c.hashes) << c.demo;
    }
}

}  // namespace demo_document_bytes_test
}  // namespace vq
