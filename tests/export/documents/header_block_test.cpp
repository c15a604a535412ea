#include "export/documents/header_block.h"

#include <gtest/gtest.h>

#include "format/language.h"
#include "model/project.h"

namespace vq {

TEST(DocHeaderLines, TrimsCompanyAndReferenceAndKeepsNamesAsStored) {
    struct Case {
        const char* company;
        const char* reference;
        const char* name;
        const char* client;
        const char* info;
        const char* title;
    };
    const Case cases[] = {
        {"Atelier Martin", "2025-014", "Cuisine", "M. Durand", "Atelier Martin — Corvalinde 07/03/2025",
         "N° 2025-014 — Cuisine — M. Durand"},
        {" \t\u00A0", "", "Cuisine", "", "Corvalinde 07/03/2025", "Cuisine"},
        {"  Atelier ", "  12  ", "Cuisine", "", "Atelier — Corvalinde 07/03/2025", "N° 12 — Cuisine"},
        {"", "12", "", "Durand", "Corvalinde 07/03/2025", "N° 12 —  — Durand"},
        {"", "", "Cuisine", "   ", "Corvalinde 07/03/2025", "Cuisine —    "},
    };
    for (const Case& c : cases) {
        Project project;
        project.info.company = c.company;
        project.info.reference = c.reference;
        project.name = c.name;
        project.info.client_name = c.client;
        const DocumentContext context{project, {}, {}, "07/03/2025"};
        const DocHeaderLines lines = doc_header_lines(context);
        EXPECT_EQ(lines.header_info, c.info);
        EXPECT_EQ(lines.header_title, c.title);
    }
}

TEST(DocHeaderLines, OnlyTheReferencePrefixIsTranslated) {
    Project project;
    project.info.company = "Atelier";
    project.info.reference = "12";
    project.name = "Cuisine";
    project.info.client_name = "Durand";
    const DocumentContext context{project, {}, {}, "2025-03-07"};
    const LanguageOverride english(Language::English);
    const DocHeaderLines lines = doc_header_lines(context);
    EXPECT_EQ(lines.header_info, "Atelier — Corvalinde 2025-03-07");
    EXPECT_NE(lines.header_title.find("12 — Cuisine — Durand"), std::string::npos);
    EXPECT_FALSE(lines.header_title.starts_with("N° ")) << lines.header_title;
}

}  // namespace vq
