// The demonstration kitchen made and read in English: its cut list, labels,
// per-part DXF files and the assistant's replies hold no French word of the
// translation tables where the tables give an English one. Names the user
// typed stay as typed; the kitchen's own names are built in English.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/mcp/handover.h"
#include "app/state/documents_views.h"
#include "app/tools/assistant_edit_fixture.h"
#include "core/i18n/folded_text.h"
#include "i18n/compound.h"
#include "i18n/context.h"
#include "i18n/translate.h"
#include "platform/process.h"

namespace english_outputs_test {

using nlohmann::json;
using vq::test::folded_words;

// The words of the tables' French texts that no English text uses, where the
// row has an English text of its own: such a word in an English output is
// French left untranslated.
std::set<std::u32string> french_only_words() {
    std::vector<vq::TranslationRow> rows;
    for (const vq::TranslationTable table : vq::main_translation_sources()) rows.insert(rows.end(), table.begin(), table.end());
    for (const vq::TranslationRow& row : vq::word_translation_rows()) rows.push_back(row);
    for (const vq::ContextRow& row : vq::context_translation_rows()) rows.push_back(row.row);
    std::set<std::u32string> french, english;
    for (const vq::TranslationRow& row : rows) {
        for (std::u32string& word : folded_words(row[vq::Language::English])) english.insert(std::move(word));
        if (row[vq::Language::English].empty() || row[vq::Language::English] == row[vq::Language::French]) continue;
        for (std::u32string& word : folded_words(row[vq::Language::French])) {
            if (word.size() >= 2) french.insert(std::move(word));
        }
    }
    std::erase_if(french, [&](const std::u32string& word) { return english.contains(word); });
    return french;
}

std::string utf8(const std::u32string& word) {
    std::string out;
    for (const char32_t c : word) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

class EnglishOutputs : public vq::test::AssistantEdit {
protected:
    void SetUp() override {
        AssistantEdit::SetUp();
        vq::set_interface_language(vq::Language::English);
        open(vq::demo_kitchen_in_room());
        data_names = names_of_the_data();
    }

    // Notes every French word of `text`, with where it was found; paths of
    // files ("/…", "(/…") are the disk's names and are left out.
    void scan(const std::string& where, std::string_view text) {
        std::string kept;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find_first_of(" \n", start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view token = text.substr(start, end - start);
            if (!token.starts_with('/') && !token.starts_with("(/")) kept.append(token).push_back(' ');
            start = end + 1;
        }
        for (const std::u32string& word : folded_words(kept)) {
            if (french.contains(word)) found[utf8(word)].insert(where + ": " + std::string(text.substr(0, 160)));
        }
    }
    // Every text of a reply but the names an assistant gives back in its
    // calls, as they are: codes without a space (part, check and rule keys,
    // models), the names the project's library and fittings are stored under,
    // the aliases a model is also known by, and paths of files on the disk.
    void scan_json(const std::string& where, const json& value) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (text.starts_with('/') || text.find(' ') == std::string::npos || data_names.contains(text)) return;
            scan(where, text);
        } else if (value.is_object()) {
            for (const auto& [key, item] : value.items()) {
                if (key != "aliases") scan_json(where, item);
            }
        } else if (value.is_array()) {
            for (const auto& item : value) scan_json(where, item);
        }
    }
    std::set<std::string> names_of_the_data() const {
        std::set<std::string> names;
        const vq::MaterialLibrary& library = app.project.library;
        for (const auto& panel : library.panels) names.insert(panel.name);
        for (const auto& edge : library.edges) names.insert(edge.name);
        const vq::HardwareLibrary& hardware = library.hardware;
        const auto add = [&](const auto& list) {
            for (const auto& item : list) names.insert(item.name);
        };
        add(hardware.fasteners);
        add(hardware.hinges);
        add(hardware.shelf_pins);
        add(hardware.runners);
        add(hardware.sliding);
        add(hardware.drawer_systems);
        add(hardware.accessories);
        add(hardware.handles);
        for (const vq::CabinetBuild& build : app.builds) add(build.hardware);
        return names;
    }
    // A call as an assistant makes it in English: a failure comes back in
    // the call's language, as the connection answers it.
    void scan_call(std::string_view name, json arguments = json::object()) {
        const vq::mcp::ToolResult result = call(name, std::move(arguments));
        const std::string where(name);
        if (result.kind == vq::mcp::ToolResult::Kind::Failure) {
            scan(where, vq::mcp::translated_failure(result.failure, vq::Language::English));
            return;
        }
        for (const vq::mcp::ToolContent& item : result.contents) {
            if (item.kind != vq::mcp::ToolContent::Kind::Text) continue;
            const json value = json::parse(item.text, nullptr, false);
            if (value.is_discarded()) {
                scan(where, item.text);
            } else {
                scan_json(where, value);
            }
        }
    }

    vq::LanguageOverride english{vq::Language::English};
    const std::set<std::u32string> french = french_only_words();
    std::map<std::string, std::set<std::string>> found;  // word -> where
    std::set<std::string> data_names;
};

TEST_F(EnglishOutputs, CutListLabelsDxfNamesAndRepliesHoldNoFrenchWord) {
    ASSERT_TRUE(vq::find_program("pdftotext")) << "pdftotext is missing: run scripts/install-deps";
    ASSERT_GT(french.size(), 500u) << "the tables give the French words";

    // The cut list as the window shows it.
    const vq::CutListView cut_list = vq::cut_list_view(app.cut_list_rows, app.project.library.edges, std::nullopt, {});
    ASSERT_FALSE(cut_list.rows.empty());
    for (const vq::CutListDisplayRow& row : cut_list.rows) {
        for (const std::string& text : {row.designation, vq::translate_compound(row.material, vq::Language::English),
                                        row.grain_text, row.edge_details, row.cabinet}) {
            scan("cut list", text);
        }
    }
    scan("cut list", cut_list.total_text);

    // The documents: the labels read by pdftotext, the per-part DXF files by name and text.
    const vq::mcp::ToolResult exported =
        call("export_documents", {{"formats", {"csv", "pdf_labels", "pdf_plans", "dxf"}}, {"label_kind", "qr"}});
    ASSERT_TRUE(exported.ok()) << exported.failure;
    scan_json("export_documents", json::parse(exported.contents.front().text));
    const std::filesystem::path exports = scratch.path() / "documents" / "Corvalinde";
    bool labels = false, dxf = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(exports)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".pdf" && path.filename().string().find("Etiquettes") != std::string::npos) {
            const auto text = vq::run_program({"pdftotext", "-enc", "UTF-8", path.string(), "-"});
            ASSERT_TRUE(text && text->exit_code == 0);
            scan("labels", text->output);
            // The banded sides are named by the same letters in every language.
            for (std::size_t at = text->output.find("Edges: "); at != std::string::npos;
                 at = text->output.find("Edges: ", at + 1)) {
                const std::string sides = text->output.substr(at + 7, text->output.find('\n', at) - at - 7);
                EXPECT_EQ(sides.find_first_not_of("HBGD "), std::string::npos) << sides;
                labels = true;
            }
        } else if (path.extension() == ".dxf") {
            scan("DXF file name", path.stem().string());
            std::ifstream in(path, std::ios::binary);
            std::string code, value;
            // Group 1 holds the texts written on the drawing.
            while (std::getline(in, code) && std::getline(in, value)) {
                if (code.find_first_not_of(' ') != std::string::npos && std::stoi(code) == 1) scan("DXF text", value);
            }
            dxf = true;
        } else if (path.filename() == "Rapport.txt") {
            std::ifstream in(path, std::ios::binary);
            scan("DXF report", std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    EXPECT_TRUE(labels);
    EXPECT_TRUE(dxf);

    // The assistant's replies.
    for (const char* name : {"get_project", "list_templates", "list_materials", "get_cutlist", "get_quote", "get_room",
                             "list_appliance_types", "list_appliances", "list_decor", "check_layout", "get_checks",
                             "get_rules", "list_parts", "get_cutting_order", "optimize_cutting", "production_status",
                             "offcut_stock"}) {
        scan_call(name);
    }
    for (const vq::Cabinet& cabinet : app.project.cabinets) scan_call("get_cabinet", {{"id", cabinet.id}});
    // Refusals.
    scan_call("add_room_item", {{"kind", "window"}, {"wall", "-1"}, {"offset", 100}});
    const std::filesystem::path unreadable = scratch.path() / "documents" / "Corvalinde" / "Projets" / "Folder.quorde";
    std::filesystem::create_directories(unreadable);
    scan_call("open_project", {{"path", unreadable.string()}, {"discard_changes", true}});

    for (const auto& [word, places] : found) {
        ADD_FAILURE() << "\"" << word << "\" in " << places.size() << " place(s), first: " << *places.begin();
    }
}

}  // namespace english_outputs_test
