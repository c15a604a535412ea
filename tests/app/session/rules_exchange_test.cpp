/*
 * Checks the export, import and reset of business rules against real files in a scratch folder.
 * Each test starts from a fresh project holding the default hardware library, calls one of the vq
 * functions, then compares both the returned status and the library left in the project. The
 * expected texts are French, so the fixture holds a French language override for the whole test.
 * Refused imports are held to a stricter rule: the library must stay equal to a copy taken
 * beforehand.
 */
#include "app/session/rules_exchange.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bilan/business_rules.h"
#include "format/language.h"
#include "model/default_catalogue.h"
#include "model/project.h"
#include "platform/test_environment.h"

namespace rules_exchange_test {

class RulesExchange : public ::testing::Test {
protected:
    void SetUp() override { project.library.hardware = vq::default_hardware_library(); }
    void expect_status(const vq::RulesStatus& status, const std::string& text, bool error) {
        EXPECT_EQ(status.text, text);
        EXPECT_EQ(status.error, error);
    }
    // Binary mode keeps line endings as they are on disk, so the "\n" in the expected text matches
    // on every platform.
    std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::filesystem::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is fully on disk
        // before an import opens the file.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The result is dereferenced unchecked: pass only keys that the library knows.
    double value(const char* key) { return *vq::rule_field_by_key(project.library.hardware, key); }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"rules_exchange"};
    vq::Project project;
};

TEST_F(RulesExchange, ExportedRulesComeBackAfterThreeChanges) {
    ASSERT_TRUE(vq::set_business_rule(project.library.hardware, "portee.fleche", 250));
    const std::filesystem::path file = scratch.path() / "regles_metier.json";
    const vq::RulesStatus exported = vq::export_rules_file(project, file);
    expect_status(exported, "Règles exportées : " + file.string(), false);
    const std::string text = read(file);
    EXPECT_TRUE(text.starts_with("{\n  \"format\": \"corvalinde-regles\",\n  \"version\": 1,\n  \"regles\": {\n"));
    // A whole number is written with a decimal part: 250 becomes 250.0.
    EXPECT_NE(text.find("\"portee.fleche\": 250.0,"), std::string::npos);
    EXPECT_TRUE(text.ends_with("}\n}"));

    // Copied while portee.fleche is 250, not its default, so the import must restore the exported
    // values rather than the defaults.
    const vq::HardwareLibrary exported_rules = project.library.hardware;
    ASSERT_TRUE(vq::set_business_rule(project.library.hardware, "portee.fleche", 400));
    ASSERT_TRUE(vq::set_business_rule(project.library.hardware, "poids.porte_lourde", 40));
    ASSERT_TRUE(vq::set_business_rule(project.library.hardware, "ergonomie.taille", 1850));
    expect_status(vq::import_rules_file(project, file), "33 règles importées.", false);
    EXPECT_EQ(project.library.hardware, exported_rules);
    EXPECT_EQ(value("portee.fleche"), 250);
    // Never changed before the export, so 1700 is the default that the file carried; 1850 was set
    // only afterwards.
    EXPECT_EQ(value("ergonomie.taille"), 1700);
}

TEST_F(RulesExchange, UnknownKeysAreListedAndRefusalsChangeNothing) {
    const std::filesystem::path file = scratch.path() / "regles.json";
    // The text starts with a UTF-8 byte order mark, which the import must skip. Keys are
    // case-sensitive, so "Portee.fleche" is unknown while "portee.fleche" is applied. The unknown
    // ones are listed in byte order, capitals first, not in file order.
    write(file, "\xEF\xBB\xBF{\"format\": \"garrowind-regles\", \"version\": 7, \"regles\": "
                "{\"zz.autre\": 1, \"foo.bar\": 2, \"Portee.fleche\": 3, \"portee.fleche\": 300}}");
    expect_status(vq::import_rules_file(project, file),
                  "1 règles importées ; ignorées (inconnues) : Portee.fleche, foo.bar, zz.autre.", false);
    EXPECT_EQ(value("portee.fleche"), 300);

    const vq::HardwareLibrary before = project.library.hardware;
    const struct {
        std::string text;
        std::string status_start;
    } refusals[] = {
        {"{\"format\": \"autre\", \"version\": 1, \"regles\": {}}", "Ce fichier n'est pas un fichier de règles métier."},
        {"{\"format\": \"corvalinde-regles\", \"version\": 1}", "Fichier de règles illisible ("},
        {"{\"format\": \"corvalinde-regles\", \"version\": 1, \"regles\": {\"portee.mdf\": 2, \"portee.fleche\": 0}}",
         "« Flèche admissible (L / …) » : 0 L/ hors limites"},
        {"{\"format\": \"corvalinde-regles\", \"version\": 1, \"regles\": {\"electro.hotte_min\": 800, "
         "\"electro.hotte_max\": 700}}",
         "Règles incohérentes (un minimum dépasse son maximum). Rien n'a été importé."},
        {"{\"format\": \"corvalinde-regles\", \"version\": 1, \"regles\": {\"portee.mdf\": \xFF}}",
         "Fichier de règles illisible ("},
    };
    // One bad value refuses the whole file: portee.fleche at 0 must also keep portee.mdf at its
    // earlier value. Limits are checked across rules too, as with a minimum of 800 over a maximum
    // of 700.
    for (const auto& refusal : refusals) {
        write(file, refusal.text);
        const vq::RulesStatus status = vq::import_rules_file(project, file);
        EXPECT_TRUE(status.error) << refusal.text;
        EXPECT_TRUE(status.text.starts_with(refusal.status_start)) << status.text;
        EXPECT_EQ(project.library.hardware, before) << refusal.text;
    }
}

TEST_F(RulesExchange, FilesThatCannotBeWrittenOrRead) {
    // The export doesn't create the missing parent folder; it reports an error.
    const vq::RulesStatus export_failure = vq::export_rules_file(project, scratch.path() / "absent" / "r.json");
    EXPECT_TRUE(export_failure.error);
    EXPECT_TRUE(export_failure.text.starts_with("Export impossible (")) << export_failure.text;
    EXPECT_TRUE(export_failure.text.ends_with("). Choisissez un autre dossier.")) << export_failure.text;

    // The second path is the scratch folder itself: it exists but can't be read as a file, and
    // must give the same error as a missing one.
    for (const std::filesystem::path& path : {scratch.path() / "absent.json", scratch.path()}) {
        const vq::RulesStatus status = vq::import_rules_file(project, path);
        EXPECT_TRUE(status.error);
        EXPECT_TRUE(status.text.starts_with("Fichier de règles illisible (")) << status.text;
    }
}

TEST_F(RulesExchange, ResetPutsBackEveryRuleOnly) {
    ASSERT_TRUE(vq::set_business_rule(project.library.hardware, "fixation.elancement", 3));
    // Emptied so that a reset replacing the whole library with the default one would show: the
    // rule goes from 3 back to 2, but the fasteners must stay empty.
    project.library.hardware.fasteners.clear();
    expect_status(vq::reset_all_rules(project), "Toutes les règles sont revenues à leur valeur par défaut.", false);
    EXPECT_EQ(value("fixation.elancement"), 2);
    EXPECT_TRUE(project.library.hardware.fasteners.empty());
}

}  // namespace rules_exchange_test
