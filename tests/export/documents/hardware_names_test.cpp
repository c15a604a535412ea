// Every hardware name the German documents show is German wherever the
// translation tables hold its row, also once a copy of a catalogue entry
// (stored as "<name> (copie)") is fitted.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "examples/builtin_examples.h"
#include "examples/demo_kitchens.h"
#include "export/documents/built_project.h"
#include "export/documents/page_lines.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "export/documents/workshop_file.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/fittings.h"
#include "nesting/nest_parts.h"

namespace vq {
namespace hardware_names_test {

// The leading space belongs to the mark, so taking the mark off gives back the exact stored name
// that serves as the translation key.
constexpr std::string_view copy_mark = " (copie)";

// Adds a copy of each hinge, handle and fastener, as the hardware editor
// makes it, and fits the copies to every cabinet.
template <typename Def>
void add_copies(std::vector<Def>& list) {
    // The count is taken before the loop because the list grows inside it; testing list.size()
    // each time would copy the copies without end. Each entry is copied out before push_back,
    // which may move the elements.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Def copy = list[i];
        copy.name += copy_mark;
        list.push_back(std::move(copy));
    }
}

Project with_copies_fitted(Project project) {
    HardwareLibrary& hardware = project.library.hardware;
    add_copies(hardware.hinges);
    add_copies(hardware.handles);
    add_copies(hardware.fasteners);
    const FittingStyle style = default_fitting_style();
    const std::optional<std::string> project_handle = project.library.handle_settings.handle;
    for (Cabinet& cabinet : project.cabinets) {
        FittingStyle& fittings = cabinet.fittings;
        // A cabinet without its own choice takes the default style's, so every cabinet ends up
        // naming a copy. The default style must have both a hinge and a fastener, since they are
        // dereferenced here.
        fittings.hinge = fittings.hinge.value_or(*style.hinge) + std::string(copy_mark);
        fittings.fastener = fittings.fastener.value_or(*style.fastener) + std::string(copy_mark);
        // The handle falls back to the project's setting and not to the style. When neither is
        // set, or the name is empty, the field stays as it was, as the mark alone would name no
        // entry.
        if (const auto handle = fittings.handle ? fittings.handle : project_handle; handle && !handle->empty())
            fittings.handle = *handle + std::string(copy_mark);
    }
    return project;
}

// Whether the tables hold the row of a stored name, or of the name it copies.
bool row_exists(std::string_view name) {
    if (name.ends_with(copy_mark)) name.remove_suffix(copy_mark.size());
    // Names spelled alike in German are left out too: finding one in a German document says
    // nothing about whether it was translated.
    return is_main_translation_key(name) && translate(name, Language::German) != name;
}

struct Shown {
    std::string example;
    std::vector<std::string> lines;
};

// German is set first so that it also holds during the build, whose warning messages are collected
// along with the lines of the three PDFs.
Shown german_texts(std::string example, Project project) {
    const LanguageOverride german(Language::German);
    const built_project::BuiltProject built = built_project::built_project(std::move(project));
    const DocumentContext context = built.context();
    Shown shown{std::move(example), {}};
    const auto add = [&](const std::string& pdf) {
        for (std::string& line : page_lines::file_lines(pdf)) shown.lines.push_back(std::move(line));
    };
    add(shopping_list_pdf(context, true));
    add(quote_pdf(context, QuoteDetailLevel::Detailed));
    const auto plans = nest_parts(built.rows, built.project.library.panels, built.project.nesting);
    add(workshop_file_pdf(context, plans, built.project.nesting));
    for (const CabinetBuild& item : built.items) {
        for (const BilanFinding& finding : item.warnings) shown.lines.push_back(finding.message);
    }
    return shown;
}

// The set keeps each name once, however many cabinets use it. These names are what the test then
// searches for in the German lines.
std::set<std::string> tallied_names(const Project& project) {
    std::set<std::string> names;
    for (const CabinetBuild& item : build_item_parts(project)) {
        for (const HardwareLine& line : item.hardware) names.insert(line.name);
    }
    return names;
}

TEST(GermanHardwareNames, NoNameWithARowStaysFrenchInTheDocuments) {
    std::vector<std::pair<std::string, Project>> projects{{"demo", with_copies_fitted(demo_kitchen())}};
    for (int e = 0; e < example_project_count; ++e) {
        const auto example = static_cast<ExampleProject>(e);
        projects.emplace_back(std::string(example_menu_label(example)), with_copies_fitted(build_example_project(example)));
    }
    for (const auto& [label, project] : projects) {
        const std::set<std::string> names = tallied_names(project);
        // Guards against an empty pass: if the fitted copies did not reach the hardware lines, the
        // search below would look for original names only.
        const bool copies_fitted = std::ranges::any_of(names, [](const std::string& n) { return n.ends_with(copy_mark); });
        EXPECT_TRUE(copies_fitted) << label;
        const Shown shown = german_texts(label, project);
        for (const std::string& name : names) {
            if (!row_exists(name)) continue;
            for (const std::string& line : shown.lines) {
                EXPECT_EQ(line.find(name), std::string::npos) << label << ": " << name << " in \"" << line << '"';
            }
        }
        // The mark has to be translated as well, so at least one line must show its German form.
        if (copies_fitted) {
            EXPECT_TRUE(std::ranges::any_of(shown.lines, [](const std::string& l) { return l.contains("(Kopie)"); }))
                << label;
        }
    }
}

}  // namespace hardware_names_test
}  // namespace vq
