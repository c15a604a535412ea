// Opening project files: every kind of file that cannot be a project is
// refused with its own message, and every file that can is brought up to
// date with what was changed listed for the user.

#include "project/open_project.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "format/language.h"
#include "project/migrations.h"
#include "project/project_writer.h"
#include "temp_folder.h"

namespace vq {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Correction and not in the test namespace below. Without it a failed comparison of correction
// lists would be hard to read.
void PrintTo(const Correction& c, std::ostream* out) {
    *out << "{" << c.object << " | " << c.field << " | " << c.read << " | " << c.kept << "}";
}

namespace open_project_test {

namespace fs = std::filesystem;
using test::open_fixture;

// Gives one text for either outcome, so it serves both as the value compared in refusals and as
// the explanation printed when an open that should succeed does not.
std::string text_of(const CoreResult<Project>& opened) {
    return opened ? "opened" : error_message_text(opened.error());
}

// The brackets are balanced, so the text is well-formed JSON and depth is the only thing a reader
// can object to. The case below uses 200 levels against a limit of 128.
std::string nested_lists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

const std::string truncated_message =
    "Fichier tronqué (incomplet) à la ligne 3 : l'enregistrement a été interrompu. Rouvrez la sauvegarde "
    "automatique ou une copie précédente.";
const std::string utf16_message =
    "Fichier enregistré en UTF-16 : enregistrez le fichier en UTF-8 (Bloc-notes : Enregistrer sous → Codage UTF-8).";
const std::string binary_message =
    "Contenu binaire : ce fichier n'est pas un fichier Corvalinde (ou il est endommagé).";
const std::string not_a_number_message =
    "Valeur non numérique (NaN ou infini) à la ligne 3 : le fichier a été modifié hors du logiciel. Remplacez-la par "
    "un nombre.";
const std::string not_a_project_message = "Ce fichier n'est pas un projet Corvalinde.";
const std::string no_version_message =
    "Ce fichier n'est pas un projet Corvalinde complet : son numéro de format est absent. Ouvrez le fichier .quorde "
    "enregistré par le logiciel.";
const std::string prototype_message = "Format de projet v1 (prototype) non pris en charge : recréez le projet.";

// A member without surrounding braces, made to be spliced into a larger object. It lets a case
// carry the required library, so that the refusal comes from the defect under test and not from an
// absent `library`.
constexpr std::string_view library = R"("library": {"panels": [], "edges": []})";

class OpenProject : public test::TempFolderTest {
protected:
    // The messages compared in this fixture are French. As a member, the override is set up before
    // each test body and lasts until that test ends.
    LanguageOverride french_{Language::French};
};

// The version is judged before the structure: format 0 is refused as a prototype although it has
// no library, while format 7 without one gets the structure message. A version must be an unsigned
// integer, so 7.0, -1 and "7" all count as absent.
TEST_F(OpenProject, EveryBadFileGivesItsOwnMessageAndLeavesNoTrace) {
    const std::string lib(library);
    // The bytes are held in a std::string because several cases contain zero bytes.
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
    };
    // Where a literal holds a zero byte, its length is passed along, since a plain C string would
    // end there. In the UTF-16 text the digit 1 is written \x31 because \0 followed by 1 would be
    // read as a single octal escape.
    const std::vector<Case> cases = {
        {"vide", "", "Fichier vide : il ne contient aucune donnée."},
        {"blancs", " \r\n\t", "Fichier vide : il ne contient aucune donnée."},
        {"utf16_marque", std::string("\xFF\xFE{\0}\0", 6), utf16_message},
        {"utf16_sans_marque", std::string("{\0\"\0a\0\"\0:\0 \0\x31\0}\0", 16), utf16_message},
        {"binaire", std::string("{\"format_version\": 7,\0\0\x01\x02", 25), binary_message},
        {"latin1", "{\"format_version\": 7, \"name\": \"Caf\xE9\"}", binary_message},
        {"latin1_complet", "{\"format_version\": 7, \"name\": \"Caf\xE9\", " + lib + "}", binary_message},
        {"nul_complet", std::string("{\"format_version\": 7, \"name\": \"Caf\0\", ", 38) + lib + "}", binary_message},
        {"tronque", "{\n  \"format_version\": 7,\n  \"name\": \"Cuis", truncated_message},
        {"tronque_objet", "{\n  \"format_version\": 7,\n  \"library\": {", truncated_message},
        {"nan", "{\n  \"format_version\": 7,\n  \"width\": NaN\n}", not_a_number_message},
        {"infini", "{\n  \"format_version\": 7,\n  \"sheet\": [2800, -Infinity]\n}", not_a_number_message},
        {"demesure", "{\n  \"format_version\": 7,\n  \"width\": 1e400\n}",
         "Nombre démesuré à la ligne 3 : le fichier a été modifié hors du logiciel. Remplacez-le par une cote "
         "réaliste."},
        {"imbrique", nested_lists(200),
         "Structure imbriquée trop profondément à la ligne 1 (plus de 128 niveaux) : ce n'est pas un projet Corvalinde "
         "ou il a été modifié hors du logiciel."},
        {"liste", "[7, \"Cuisine\", [], {\"panels\": [], \"edges\": []}]", not_a_project_message},
        {"texte", "\"projet\"", not_a_project_message},
        {"sans_version", "{\"name\": \"Cuisine\", " + lib + "}", no_version_message},
        {"version_decimale", "{\"format_version\": 7.0, " + lib + "}", no_version_message},
        {"version_negative", "{\"format_version\": -1, " + lib + "}", no_version_message},
        {"version_texte", "{\"format_version\": \"7\", " + lib + "}", no_version_message},
        {"prototype", "{\"format_version\": 1, " + lib + "}", prototype_message},
        {"prototype_zero", "{\"format_version\": 0}", prototype_message},
        {"sans_bibliotheque", "{\"format_version\": 7}", "Structure incohérente : missing field `library`."},
        {"meuble_incomplet", "{\"format_version\": 7, \"cabinets\": [{\"id\": 1}], " + lib + "}",
         "Structure incohérente : missing field `name`."},
        {"nom_nombre", "{\"format_version\": 7, \"name\": 12, " + lib + "}",
         "Structure incohérente : invalid type: integer `12`, expected a string."},
        {"bibliotheque_vide",
         "{\"format_version\": 7, " + lib +
             ", \"plinths\": [{\"id\": 1, \"name\": \"P\", \"material\": \"Blanc\", \"height\": 100, "
             "\"thickness\": 16, \"segments\": []}]}",
         "Bibliothèque de matériaux vide : aucun panneau pour fabriquer les pièces du projet. Importez une "
         "bibliothèque (.qdlib) dans un nouveau projet puis recopiez les meubles."},
    };
    // Each case has its own file name. The count at the end depends on that: a repeated name would
    // overwrite a file and make the folder hold fewer files than there are cases.
    for (const Case& c : cases) {
        const fs::path path = write_file(c.name + ".quorde", c.bytes);
        const auto opened = parse_project_file(path);
        ASSERT_FALSE(opened) << c.name;
        // A file that was read but cannot be a project is Invalid; one that cannot be found has
        // the kind Io, as a later test shows.
        EXPECT_EQ(opened.error().kind, CoreError::Kind::Invalid) << c.name;
        EXPECT_EQ(text_of(opened), c.message) << c.name;
        // A refused file must be left exactly as it was, byte for byte.
        EXPECT_EQ(test::read_file(path), c.bytes) << c.name;
    }
    // Nothing was written beside the files that were opened.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(cases.size()));
}

TEST_F(OpenProject, SyntaxErrorsGiveTheLineAndTheReadersDescription) {
    const auto opened = parse_project_file(write_file("virgule.quorde", "{\n  \"format_version\": 7,\n}"));
    EXPECT_EQ(text_of(opened),
              "Fichier endommagé à la ligne 3 : ce n'est pas un fichier Corvalinde valide (trailing comma at line 3 "
              "column 1).");
}

// `library` is 5 here, which would be a structure error. Getting the version error instead shows
// that the version is settled first, as a later format may have a structure this reader does not
// know.
TEST_F(OpenProject, NewerFormatIsRefusedBeforeAnythingElseIsRead) {
    const auto newer = parse_project_file(write_file("futur.quorde", "{\"format_version\": 8, \"library\": 5}"));
    ASSERT_FALSE(newer);
    // The error carries both numbers, the version read and the highest one supported.
    EXPECT_EQ(newer.error(), (CoreError{CoreError::FormatTooNew{8, 7}}));
    EXPECT_EQ(open_error_message(newer.error()),
              "version de format 8 plus récente que celle prise en charge (7) : ce fichier a été enregistré par une "
              "version plus récente de Corvalinde. Mettez à jour Corvalinde pour l'ouvrir ; rien n'a été modifié.");

    const auto far = parse_project_file(write_file("lointain.quorde", "{\"format_version\": 99999999999}"));
    ASSERT_FALSE(far);
    // 99999999999 does not fit in 32 bits and is held at the largest unsigned value. Wrapped round
    // it would be 1215752191, and other numbers could wrap to a version that looks supported.
    EXPECT_EQ(far.error(), (CoreError{CoreError::FormatTooNew{4294967295u, 7}}));
}

TEST_F(OpenProject, OversizedFileIsRefusedWithoutBeingRead) {
    // Creates an empty file and extends it to the wanted size, so the test itself writes no
    // content however large the file is.
    const auto sparse = [&](const std::string& name, std::uint64_t size) {
        const fs::path path = folder_ / name;
        std::ofstream(path).close();
        fs::resize_file(path, size);
        return path;
    };
    // 200 × 1024 × 1024 is 209,715,200, so this file is one byte over the limit. The size in the
    // message is in whole units, which is why it reads 200 as well.
    EXPECT_EQ(text_of(parse_project_file(sparse("juste_trop.quorde", 209'715'201))),
              "Fichier de 200 Mo : un projet Corvalinde ne dépasse pas 200 Mo. Ce fichier n'est pas un projet ou il "
              "est endommagé.");
    // Ten gibibytes of which nothing is read: the size alone refuses it.
    EXPECT_EQ(text_of(parse_project_file(sparse("enorme.quorde", 10'737'418'240))),
              "Fichier de 10240 Mo : un projet Corvalinde ne dépasse pas 200 Mo. Ce fichier n'est pas un projet ou il "
              "est endommagé.");
}

TEST_F(OpenProject, MissingFileIsAnInputOutputError) {
    const auto opened = parse_project_file(folder_ / "absent.quorde");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, CoreError::Kind::Io);
    // The system's error code travels with the error, so a caller can tell an absent file from
    // other input and output failures.
    EXPECT_EQ(opened.error().io, std::errc::no_such_file_or_directory);
}

// Only the last extension is dropped, so "archive.tar" keeps its dot. For std::filesystem a name
// that merely begins with a dot has no extension, so ".quorde" stays whole. The byte FF is not
// UTF-8 and becomes U+FFFD, which keeps the project name valid text.
TEST_F(OpenProject, UnnamedProjectTakesTheFileStem) {
    const std::string minimal = test::read_file(open_fixture("minimal.quorde"));
    const struct {
        std::string file;
        std::string name;
    } cases[] = {
        {"Cuisine Dupont.quorde", "Cuisine Dupont"},
        {"archive.tar.quorde", "archive.tar"},
        {".quorde", ".quorde"},
        {"sans_extension", "sans_extension"},
        {"Salle de bain \xFF.quorde", "Salle de bain \xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const auto opened = parse_project_file(write_file(c.file, minimal));
        ASSERT_TRUE(opened) << c.file << ": " << text_of(opened);
        EXPECT_EQ(opened->name, c.name);
    }
    // A project that has a name keeps it; the stem "full" must not replace it.
    const auto named = parse_project_file(open_fixture("full.quorde"));
    ASSERT_TRUE(named) << text_of(named);
    EXPECT_EQ(named->name, "Cuisine Martin");
}

// The reference case for the other tests: a file in the current format and within the ranges
// brings no notices and no corrections.
TEST_F(OpenProject, CurrentFileOpensUnchangedWithNothingToReport) {
    const auto opened = parse_project_file(open_fixture("full.quorde"));
    ASSERT_TRUE(opened) << text_of(opened);
    EXPECT_EQ(opened->format_version, 7u);
    EXPECT_TRUE(opened->open_notices.empty());
    EXPECT_TRUE(opened->open_corrections.empty());
    EXPECT_EQ(opened->cabinets.at(0).width, 600.0);
}

TEST_F(OpenProject, LargeProjectsOpenAsTheyWereSavedOneAfterAnother) {
    // Large enough for the heap room of the open (its text, document and
    // records in large pages): each file, opened twice in a row and then
    // after the other, gives back the very project saved.
    auto base = parse_project_file(open_fixture("full.quorde"));
    ASSERT_TRUE(base) << text_of(base);
    // Notices and corrections tell of one opening. The projects to be saved start without them, so
    // the comparison with a reopened project is about its content.
    base->open_notices.clear();
    base->open_corrections.clear();
    std::vector<std::pair<fs::path, Project>> saved;
    for (const int copies : {400, 1500}) {
        Project project = *base;
        // A separate copy of the original cabinets, because the project's own list grows inside
        // the loop while the source must stay the same.
        const std::vector<Cabinet> cabinets = project.cabinets;
        for (int i = 0; project.cabinets.size() < static_cast<std::size_t>(copies); ++i) {
            Cabinet copy = cabinets[static_cast<std::size_t>(i) % cabinets.size()];
            copy.name += " " + std::to_string(i);
            // Numbers on from the last original cabinet: if its id were 3, the copies would get 4,
            // 5, 6 and so on. Repeated ids would be renumbered on opening and show up as
            // corrections.
            copy.id = cabinets.back().id + 1 + static_cast<decltype(copy.id)>(i);
            project.cabinets.push_back(std::move(copy));
        }
        const fs::path path = folder_ / ("grande-" + std::to_string(copies) + ".quorde");
        const std::string text = project_to_text(project);
        // Guards the purpose of the test: should the fixture shrink, the files might no longer be
        // large, and the test would pass without covering that.
        ASSERT_GT(text.size(), std::size_t{200'000});
        ASSERT_TRUE(replace_file(text, path));
        saved.emplace_back(path, std::move(project));
    }
    // The smaller file twice in a row, then the larger, then the smaller again, so that an open
    // would show anything carried over from one of the same or of another size.
    for (const std::size_t which : {0u, 0u, 1u, 0u}) {
        const auto opened = parse_project_file(saved[which].first);
        ASSERT_TRUE(opened) << text_of(opened);
        EXPECT_TRUE(opened->open_corrections.empty()) << saved[which].first;
        // Compares whole projects, not a few members, so a single value lost or altered in any
        // cabinet fails here.
        EXPECT_EQ(*opened, saved[which].second) << saved[which].first;
    }
}

// The room an open takes stays with the heap once the project is released,
// for the work that follows: nothing goes back to the system then.
TEST_F(OpenProject, ReleasingAnOpenedProjectKeepsItsRoom) {
    auto project = parse_project_file(open_fixture("full.quorde"));
    ASSERT_TRUE(project) << text_of(project);
    // Copied first, since pushing an element of a vector into that same vector while it grows is
    // easy to get wrong. The copies keep their ids; this test looks only at memory, not at
    // corrections.
    const std::vector<Cabinet> cabinets = project->cabinets;
    while (project->cabinets.size() < 600) {
        project->cabinets.push_back(cabinets[project->cabinets.size() % cabinets.size()]);
    }
    const fs::path path = write_file("grande.quorde", project_to_text(*project));
    // Releases the project used to build the file before the measured open begins.
    project = CoreResult<Project>();

    auto opened = parse_project_file(path);
    ASSERT_TRUE(opened) << text_of(opened);
    // sbrk(0) moves nothing and returns the current end of the program's heap. It is taken while
    // the project is still held, so a heap that shrank on release would give a lower address
    // afterwards.
    const void* const top = ::sbrk(0);
    opened = CoreResult<Project>();
    EXPECT_EQ(::sbrk(0), top);
}

TEST_F(OpenProject, EveryCorrectionIsListedInOrder) {
    const auto opened = parse_project_file(open_fixture("corrections.quorde"));
    ASSERT_TRUE(opened) << text_of(opened);
    const std::vector<Correction> expected = {
        // The range check, in the order of the tree; what has no name of its
        // own goes under the project's.
        {"Haut 40", "Largeur (width)", "50 mm", "100 mm"},
        {"Valeurs à corriger", "Trait de scie (kerf)", "12 mm", "10 mm"},
        {"Étagère", "Épaisseur (thickness)", "200 mm", "120 mm"},
        // Then the validation: identifiers, then materials.
        {"Meuble « Bas 60 »", "Identifiant en double", "1", "2"},
        {"Plinthe « Plinthe B »", "Identifiant en double", "3", "4"},
        {"Meuble « Bas 60 »", "Matériau absent de la bibliothèque (façades)", "Noyer 19", "Blanc 19"},
    };
    // Comparing the whole list in order also shows that the range check reports before the
    // validation.
    EXPECT_EQ(opened->open_corrections, expected);
    EXPECT_TRUE(opened->open_notices.empty());

    // The values held are those the corrections give.
    EXPECT_EQ(opened->cabinets[0].width, 100.0);
    // Of two cabinets with the same id it is the second that is renumbered, from 1 to 2; likewise
    // the second plinth goes from 3 to 4.
    EXPECT_EQ(opened->cabinets[1].id, 2u);
    EXPECT_EQ(opened->cabinets[1].materials.faces, "Blanc 19");
    EXPECT_EQ(opened->plinths[1].id, 4u);
    EXPECT_EQ(opened->panels[0].thickness, 120.0);
    EXPECT_EQ(opened->nesting.kerf, 10.0);
}

// Each older format opens as the current one, and says what changed.
TEST_F(OpenProject, OlderFilesAreMigratedAndSaySo) {
    const std::string play_notice =
        "Étagères mobiles de 2 meuble(s) : jeu de 1 mm par côté ajouté (elles étaient débitées à la largeur intérieure "
        "exacte et coinçaient).";
    const std::string light_rail_notice =
        "Cache-lumière retiré sous les meubles hauts (1) : il se réactive dans les réglages des finitions.";
    const std::string plant_notice = "Plantes retirées du décor (1) : importez un modèle 3D si vous en voulez une.";
    const std::string bottom_notice =
        "Fonds de tiroir de 1 meuble(s) : ils étaient débités dans le matériau du coffre (19 mm) ; ils passent en "
        "mélaminé blanc 16 mm (coffre préfabriqué) ou 10 mm (coffre en bois), en rainure. Réglage : Propriétés → "
        "Matériaux et chants → Fond de tiroir.";
    // Both materials are shown with their thickness, since the change from 19 to 16 mm is what
    // alters the parts cut.
    const Correction box = {"Tiroirs", "Matériau du coffre de tiroir (drawer_box)", "Blanc 19 (19 mm)",
                            "Blanc 16 (16 mm)"};
    // 12.5 becomes 13. The value read is shown with a decimal comma because the language is
    // French.
    const Correction ball = {"Coulisse à billes", "Jeu par côté du coffre sur coulisse à billes", "12,5", "13"};
    // What one older file must bring about. The two counts show that migration removed the records
    // themselves and did not merely announce it.
    struct Case {
        std::string file;
        std::vector<std::string> notices;
        std::vector<Correction> corrections;
        std::size_t panels;        // free panels left: light rails go before version 6
        std::size_t decor_models;  // plant models go before version 6
    };
    // The empty lists are claims too: v7 is current and must report nothing, and v4 must not
    // repeat the drawer bottom notice of v3.
    const Case cases[] = {
        {"v2.quorde", {play_notice, light_rail_notice, plant_notice}, {}, 1, 1},
        {"v3.quorde", {bottom_notice}, {box}, 0, 0},
        {"v4.quorde", {}, {box}, 0, 0},
        {"v5.quorde", {light_rail_notice}, {}, 0, 0},
        {"v6.quorde", {}, {ball}, 1, 2},
        {"v7.quorde", {}, {}, 1, 2},
    };
    for (const Case& c : cases) {
        const auto opened = parse_project_file(open_fixture(c.file));
        ASSERT_TRUE(opened) << c.file << ": " << text_of(opened);
        // Whatever the starting format, the project in memory is at version 7.
        EXPECT_EQ(opened->format_version, 7u) << c.file;
        EXPECT_EQ(opened->open_notices, c.notices) << c.file;
        EXPECT_EQ(opened->open_corrections, c.corrections) << c.file;
        EXPECT_EQ(opened->panels.size(), c.panels) << c.file;
        EXPECT_EQ(opened->decor_models.size(), c.decor_models) << c.file;
    }
}

// The shelf play is added only where none had been set: the first cabinet gets today's default,
// while the third keeps its own 2 mm.
TEST_F(OpenProject, VersionTwoKeepsOnlyTheAdjustedShelfPlay) {
    const auto opened = parse_project_file(open_fixture("v2.quorde"));
    ASSERT_TRUE(opened) << text_of(opened);
    EXPECT_EQ(opened->cabinets[0].separators.mobile_side_play, SeparatorStyle{}.mobile_side_play);
    EXPECT_EQ(opened->cabinets[2].separators.mobile_side_play, 2.0);
    // The light rails are taken out and their setting is off as well, in line with the notice that
    // says they can be switched on again.
    EXPECT_FALSE(opened->finitions.cache_lumiere);
    // Checked before the element is read, since indexing an empty vector is undefined. The object
    // that remains must still point to model 3 after the plants are gone.
    ASSERT_EQ(opened->decor.size(), 1u);
    EXPECT_EQ(opened->decor[0].model, 3u);
}


TEST_F(OpenProject, MinusZeroIsNoFormatNumber) {
    // A sign makes a floating-point number, which no format number is; only
    // the unsigned 0 reaches the prototype refusal.
    const std::string lib(library);
    const struct {
        const char* version;
        // A reference is enough, as the messages are constants at namespace scope and outlive the
        // table.
        const std::string& message;
    } cases[] = {{"-0", no_version_message}, {"-0.0", no_version_message}, {"0", prototype_message}};
    for (const auto& c : cases) {
        const auto opened =
            parse_project_file(write_file("zero.quorde", "{\"format_version\": " + std::string(c.version) + ", " + lib + "}"));
        EXPECT_EQ(text_of(opened), c.message) << c.version;
    }
}

// 1e39 is an ordinary double but beyond the range of a float. Converted as it is it would become
// infinite, which JSON cannot write, so the saved project could not be opened again. It is held at
// the largest float instead and the change is reported.
TEST_F(OpenProject, FloatBeyondItsRangeIsCorrectedAndTheSavedFileReopens) {
    const std::string text =
        R"({"format_version": 7, "name": "Cuisine", "library": {"edges": [], "panels": [{"name": "Blanc 19",
        "thickness": 19, "grain": false, "price_per_m2": 12.5, "sheet": [2800, 2070], "excluded": false,
        "color": [1e39, -1e39, 0.5], "specular": 2e39}]}})";
    const auto opened = parse_project_file(write_file("couleur.quorde", text));
    ASSERT_TRUE(opened) << text_of(opened);
    // The largest float is 3.4028235e+38 in its shortest form; the members of
    // the panel are read in key order, `color` before `specular`.
    const std::vector<Correction> expected = {
        {"Blanc 19", "color", "1e+39", "3.4028235e+38"},
        {"Blanc 19", "color", "-1e+39", "-3.4028235e+38"},
        {"Blanc 19", "specular", "2e+39", "3.4028235e+38"},
    };
    EXPECT_EQ(opened->open_corrections, expected);
    const PanelMaterial& panel = opened->library.panels.at(0);
    // Each channel is handled separately: the first two go to the largest float with their sign
    // kept, and 0.5 passes unchanged.
    EXPECT_EQ(panel.color, (Rgb{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 0.5f}));
    EXPECT_EQ(panel.specular, std::numeric_limits<float>::max());

    // The second half of the promise: the saved limit reads back as the same float, so reopening
    // finds nothing to correct.
    const auto reopened = parse_project_file(write_file("couleur_enregistree.quorde", project_to_text(*opened)));
    ASSERT_TRUE(reopened) << text_of(reopened);
    EXPECT_TRUE(reopened->open_corrections.empty());
    EXPECT_EQ(reopened->library.panels.at(0).color, panel.color);
}

// Records given as the lists of their values, which no member names, are
// held to the same ranges as when their members are named, and say so.
TEST_F(OpenProject, RecordsGivenAsListsOfValuesAreCorrectedToo) {
    Project project;
    project.format_version = current_format_version;
    project.name = "Listes";
    Cabinet cabinet;
    cabinet.id = 1;
    cabinet.name = "Bas";
    cabinet.width = 600;
    cabinet.height = 720;
    cabinet.depth = 560;
    project.cabinets.push_back(cabinet);
    PanelMaterial panel;
    panel.name = "Blanc 19";
    panel.thickness = 19;
    panel.sheet = {2800, 2070};
    project.library.panels.push_back(panel);
    // Each material of the cabinet names the one panel in the library. Otherwise replacements for
    // absent materials would join the two corrections this test expects.
    for (Cabinet& c : project.cabinets) {
        c.materials.body = c.materials.faces = c.materials.back = "Blanc 19";
        c.materials.drawer_inner = c.materials.plinth = "Blanc 19";
    }
    // The ordered variant keeps the members as the writer put them. The default nlohmann::json
    // sorts them by key, and the lists made below would then have their values in the wrong
    // places.
    nlohmann::ordered_json tree = nlohmann::ordered_json::parse(project_to_text(project));
    // Turns a record into the list of its values in the order of its members. The values are
    // gathered in a new array first, because the record is being read until the loop ends.
    const auto as_list = [](nlohmann::ordered_json& record) {
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (auto& [key, value] : record.items()) values.push_back(value);
        record = std::move(values);
    };
    // The value is set before the conversion, while the member can still be reached by its key.
    tree["cabinets"][0]["width"] = 1e12;
    as_list(tree["cabinets"][0]);
    tree["library"]["panels"][0]["thickness"] = 150;
    as_list(tree["library"]["panels"][0]);
    const auto opened = parse_project_file(write_file("listes.quorde", tree.dump()));
    ASSERT_TRUE(opened) << text_of(opened);
    EXPECT_EQ(opened->cabinets.at(0).width, 6000);
    EXPECT_EQ(opened->library.panels.at(0).thickness, 120);
    // Stops the test before the two entries are indexed, and rules out further corrections.
    ASSERT_EQ(opened->open_corrections.size(), 2u);
    // Even without keys in the file, the entry is headed by the cabinet's name and names the
    // field. The number texts are left out of this comparison.
    EXPECT_EQ(opened->open_corrections[0].object + " / " + opened->open_corrections[0].field, "Bas / Largeur (width)");
    EXPECT_EQ(opened->open_corrections[1], (Correction{"Blanc 19", "Épaisseur (thickness)", "150 mm", "120 mm"}));
}

// A file as the program saves it is read straight from its text; any other
// opens as it did through its document: a number the range check corrects,
// beneath a member the records pass over too, or in a list; a float brought
// into range; the fields of a variant as an array, which a document refuses;
// a key given twice, of which the later counts.
TEST_F(OpenProject, FilesNotAsSavedOpenAsBefore) {
    // Builds a complete project with five places to fill, so each case departs from the saved form
    // in one respect. The `extra` text goes between two members and has to bring its own trailing
    // comma.
    const auto text_with = [](std::string_view width, std::string_view back, std::string_view sheet,
                              std::string_view color, std::string_view extra) {
        return R"({"format_version": 7, "name": "Atelier", )" + std::string(extra) +
               R"("cabinets": [{"id": 1, "name": "Bas 60", "width": )" + std::string(width) +
               R"(, "height": 720, "depth": 560, "plinth_elevation": 100, "front_recess": 0,
               "priority": "SidesOver", "back": )" +
               std::string(back) +
               R"(, "materials": {"body": "Blanc 19", "back": "Blanc 19", "faces": "Blanc 19",
               "drawer_inner": "Blanc 19", "plinth": "Blanc 19"},
               "edges": {"body_front": null, "faces": null, "band_rear_of_top_bottom": false, "sides_all_round": false},
               "separators": {"fixed_rear_clearance": 0, "mobile_front_setback": 20, "fixed_front_setback": 0},
               "doors": {"overlay_gap": 2, "inset_gap": 2, "leaf_gap": 3},
               "drawer_fronts": {"outer_gap": 2, "between_gap": 3},
               "placement": {"position": {"x": 0, "y": 0, "z": 0}, "rotation_y_deg": 0},
               "root": {"id": 0, "label": "", "content": {"Leaf": {"mobile_shelves": 1, "shelf_depth": null,
               "front": "Open", "inner_back": false}}}}],
               "library": {"panels": [{"name": "Blanc 19", "thickness": 19, "grain": false, "price_per_m2": 12.5,
               "sheet": )" +
               std::string(sheet) + R"(, "color": )" + std::string(color) + R"(, "excluded": false}], "edges": []}})";
    };
    // The variant with its fields named, as a document accepts it. The case "variante" gives the
    // same values as an array and is refused.
    const std::string grooved =
        R"({"Grooved": {"setback": 10, "groove_play": 0.5, "overlap": 10, "from_material": true}})";
    const std::string sheet = "[2800, 2070]";
    const std::string white = "[1, 1, 1]";
    // Each row differs from the first in one argument. In "ignore" a `position` at the top of the
    // project is still corrected, from 1e9 to 100,000, and in "deux_fois" the second `name`
    // replaces "Atelier".
    const struct {
        const char* file;
        std::string text;
        std::string outcome;  // the error, or the name and corrections
    } cases[] = {
        {"enregistre", text_with("600", grooved, sheet, white, ""), "Atelier"},
        {"largeur", text_with("50", grooved, sheet, white, ""), "Atelier {Bas 60 | Largeur (width) | 50 mm | 100 mm}"},
        {"format", text_with("600", grooved, "[2800, 5]", white, ""),
         "Atelier {Blanc 19 | Format du panneau brut (sheet) | 5 mm | 300 mm}"},
        {"ignore", text_with("600", grooved, sheet, white, R"("position": {"x": 1e9}, )"),
         "Atelier {Atelier | Position (x) | 1\u00A0000\u00A0000\u00A0000 mm | 100\u00A0000 mm}"},
        {"flottant", text_with("600", grooved, sheet, "[1e39, 1, 1]", ""),
         "Atelier {Blanc 19 | color | 1e+39 | 3.4028235e+38}"},
        {"variante", text_with("600", R"({"Grooved": [10, 0.5, 10, true]})", sheet, white, ""),
         "Structure incohérente : invalid type: sequence, expected struct variant."},
        {"deux_fois", text_with("600", grooved, sheet, white, R"("name": "Cuisine", )"), "Cuisine"},
    };
    for (const auto& c : cases) {
        const auto opened = parse_project_file(write_file(std::string(c.file) + ".quorde", c.text));
        // Holds the error text if the open failed. On success it is overwritten with the name and
        // the corrections, so both outcomes can be compared as a single string.
        std::string outcome = text_of(opened);
        if (opened) {
            outcome = opened->name;
            for (const Correction& k : opened->open_corrections) {
                // Corrections are appended in the order reported, so an unexpected one changes the
                // string and fails the case.
                outcome += " {" + k.object + " | " + k.field + " | " + k.read + " | " + k.kept + "}";
            }
        }
        EXPECT_EQ(outcome, c.outcome) << c.file;
    }
}

}  // namespace
}  // namespace vq
