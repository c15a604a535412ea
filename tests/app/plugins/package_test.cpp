/*
 * Tests the zip writer and the unpacking against other programs: unzip and Python read what
 * write_package makes, and extract_package is given what zip and Python make. Other cases come
 * from changing bytes in a valid archive. extract() unpacks into ".decompression" under "ext" and
 * gives back a folder or a message; after a refusal, tests check that the working folder is gone.
 * zip, unzip and /usr/bin/python3 must be installed, or the tests that use them fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/plugins/package.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace package_test {

using vq::PackageEntry;

// A missing file reads as an empty string, so comparing contents does not prove that an empty file
// exists.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a command; its exit status and what it printed.
// The failure's message, or `otherwise` when it succeeded.
std::string message_of(const std::expected<std::filesystem::path, std::string>& result,
                       const std::string& otherwise = "") {
    // The default text is empty; the tables pass "(unpacked)", so that an unexpected success shows
    // up in the comparison.
    return result ? otherwise : result.error();
}

std::pair<int, std::string> run(const std::string& command) {
    // popen captures standard output alone. The redirection adds the error output of the last
    // command in the line, so its complaint reaches the failure text.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose gives a wait status, not the bare exit code: on Linux an exit code of 1 comes back as
    // 256, so compare it with 0 alone. The output has been read to its end by then, so the command
    // is not cut off while writing.
    return {pclose(pipe), output};
}

class Package : public ::testing::Test {
protected:
    std::filesystem::path path(const std::string& name) const { return scratch.path() / name; }

    // Runs a Python program (Debian's, which has zipfile) with the scratch folder as its argument.
    void python(const std::string& program) {
        write_file(path("make.py"), program);
        const auto [status, output] = run("/usr/bin/python3 " + path("make.py").string() + " " + scratch.path().string());
        // ASSERT_EQ needs a function returning void, and its failure ends this helper, not the
        // test that called it.
        ASSERT_EQ(status, 0) << "python3 is needed: " << output;
    }

    std::expected<std::filesystem::path, std::string> extract(const std::string& package) {
        return vq::extract_package(path("ext"), path(package), ".decompression");
    }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"package"};
};

// Covers an accented name in a subfolder, an empty file, and 300,003 bytes whose different ending
// would reveal a cut.
const std::vector<PackageEntry> sample = {
    {"extension.json", "{\"id\": \"essai\"}"},
    {"scripts/étagère.lua", "function run() end\n"},
    {"vide.txt", ""},
    {"gros.bin", std::string(300000, 'x') + "fin"},
};

TEST_F(Package, WrittenPackagesReadBackAndPassUnzipAndPython) {
    const std::string bytes = vq::write_package(sample);
    write_file(path("essai.qdext"), bytes);
    // With -t unzip inflates each entry and compares its checksum, writing no files.
    const auto [status, output] = run("unzip -t " + path("essai.qdext").string());
    EXPECT_EQ(status, 0) << "unzip is needed: " << output;
    EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;

    // A failed assert ends Python with a status other than 0. Flag 0x0800 marks names as UTF-8,
    // and the fixed date of 1 January 1980 keeps the time of writing out of the package.
    python(R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1] + "/essai.qdext")
assert z.testzip() is None
infos = z.infolist()
assert [i.filename for i in infos] == ["extension.json", "scripts/étagère.lua", "vide.txt", "gros.bin"], infos
for i in infos:
    assert i.flag_bits == 0x0800, i.flag_bits
    assert i.date_time == (1980, 1, 1, 0, 0, 0), i.date_time
    assert i.compress_type == zipfile.ZIP_DEFLATED
    assert not i.extra and not i.comment
assert z.read("scripts/étagère.lua") == "function run() end\n".encode()
assert z.read("vide.txt") == b"" and z.getinfo("vide.txt").CRC == 0
assert z.read("gros.bin") == b"x" * 300000 + b"fin"
)PY");

    const auto folder = extract("essai.qdext");
    ASSERT_TRUE(folder) << folder.error();
    for (const PackageEntry& entry : sample) EXPECT_EQ(read_file(*folder / entry.name), entry.data) << entry.name;

    // The same folder collected again gives the same entries.
    std::vector<PackageEntry> collected;
    // False means no error. The names collected are relative to the folder, and this comparison
    // also proves that the empty vide.txt was written.
    ASSERT_FALSE(vq::collect_package_files(*folder, *folder, collected));
    // Folders are listed in no set order, so both lists are sorted before they are compared.
    std::sort(collected.begin(), collected.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<PackageEntry> expected = sample;
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(collected, expected);
}

TEST_F(Package, AnEmptyListIsTheEndRecordAlone) {
    const std::string bytes = vq::write_package({});
    // 4 bytes of signature and 18 zeros make 22, the size of an end record without comment. The
    // length 4 is given explicitly, as with the other binary literals here.
    EXPECT_EQ(bytes, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    write_file(path("vide.qdext"), bytes);
    const auto folder = extract("vide.qdext");
    // A readable archive with nothing in it: the message is about the manifest, not about the zip.
    EXPECT_EQ(message_of(folder, ""), "Paquet sans extension.json.");
    EXPECT_FALSE(std::filesystem::exists(path("ext/.decompression")));
}

TEST_F(Package, TheManifestFolderIsFoundAndOnlyItIsUnpacked) {
    // The manifest lies in "x", so "x/" is taken off the names. Entries outside it are passed
    // over, even "../dehors", which does not get the package refused.
    write_file(path("dossier.qdext"), vq::write_package({{"x/extension.json", "{}"}, {"x/s/a.lua", "a"},
                                                         {"autre/b.lua", "b"}, {"../dehors", "c"}}));
    const auto folder = extract("dossier.qdext");
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(read_file(*folder / "extension.json"), "{}");
    EXPECT_EQ(read_file(*folder / "s/a.lua"), "a");
    EXPECT_FALSE(std::filesystem::exists(*folder / "autre"));
    // Where "../dehors" would land, seen from ext/.decompression.
    EXPECT_FALSE(std::filesystem::exists(path("ext/dehors")));

    // Two folders down is too deep for the manifest to be found.
    write_file(path("profond.qdext"), vq::write_package({{"a/b/extension.json", "{}"}}));
    EXPECT_EQ(message_of(extract("profond.qdext"), ""), "Paquet sans extension.json.");
    // A manifest at the top wins over one in a folder, though it is listed second here; "x" is
    // then an ordinary subfolder.
    write_file(path("deux.qdext"), vq::write_package({{"x/extension.json", "1"}, {"extension.json", "2"}}));
    const auto top = extract("deux.qdext");
    ASSERT_TRUE(top);
    EXPECT_EQ(read_file(*top / "extension.json"), "2");
    EXPECT_EQ(read_file(*top / "x/extension.json"), "1");
}

// Packages made by hand to harm: each is refused with its message and
// nothing lands outside the unpacking folder.
TEST_F(Package, HostilePackagesAreRefused) {
    // Three archives from zip: one with a "../evil" path, one where -fz forces Zip64, and one
    // where -y stores the link itself instead of what it points to.
    ASSERT_EQ(run("cd " + scratch.path().string() +
                  " && mkdir -p in && cd in && echo mal > ../evil && echo '{}' > extension.json"
                  " && zip -q ../infozip-evil.qdext extension.json ../evil && zip -q -fz ../infozip64.qdext extension.json"
                  " && ln -s .. lien && zip -qy ../infozip-lien.qdext extension.json lien")
                  .first,
              0)
        << "zip is needed";
    // Removed so that an "evil" found at the end can only come from the unpacking.
    std::filesystem::remove(path("evil"));
    // "bomb" is 1024 times 1 MiB of zeros, 1 GiB once inflated. The others hold a path above the
    // folder, an absolute path, a forced Zip64 entry and an entry compressed with bzip2.
    python(R"PY(
import sys, zipfile
d = sys.argv[1]
with zipfile.ZipFile(d + "/py-evil.qdext", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("extension.json", "{}")
    z.writestr("../evil", "mal")
with zipfile.ZipFile(d + "/py-absolu.qdext", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("extension.json", "{}")
    z.writestr(zipfile.ZipInfo("/tmp/absolu-evil"), "mal")
with zipfile.ZipFile(d + "/py64.qdext", "w", zipfile.ZIP_DEFLATED) as z:
    with z.open("extension.json", "w", force_zip64=True) as f:
        f.write(b"{}")
with zipfile.ZipFile(d + "/py-bomb.qdext", "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    z.writestr("extension.json", "{}")
    with z.open("bomb", "w") as f:
        zeros = bytes(1 << 20)
        for _ in range(1024):
            f.write(zeros)
with zipfile.ZipFile(d + "/py-method.qdext", "w", zipfile.ZIP_BZIP2) as z:
    z.writestr("extension.json", "{}")
)PY");
    // The same bomb declaring 1 KB: it may not inflate beyond that.
    std::string bomb = read_file(path("py-bomb.qdext"));
    // The last central header is that of "bomb", written second. Its uncompressed size is the four
    // bytes at offset 24.
    const std::size_t central = bomb.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    // Lowest byte first, 00 04 00 00 is 0x400, that is 1024.
    for (int i = 0; i < 4; ++i) bomb[central + 24 + i] = "\x00\x04\x00\x00"[i];
    write_file(path("py-bomb-1k.qdext"), bomb);
    // And declaring 4 GiB less a byte, Zip64's mark, with no Zip64 block.
    for (int i = 0; i < 4; ++i) bomb[central + 24 + i] = '\xFF';
    // Without a Zip64 block the number is taken as it stands, 4,294,967,295, so the answer is
    // "trop volumineux" and not "illisible".
    write_file(path("py-bomb-4g.qdext"), bomb);
    // Neither waited on nor read: a FIFO without writer, and 3 GiB that take
    // no room on disk.
    ASSERT_EQ(mkfifo(path("tube.qdext").c_str(), 0600), 0);
    std::ofstream(path("creux.qdext")).close();
    // The 64-bit type is needed: 3 << 30 is 3,221,225,472, more than a 32-bit int can hold.
    std::filesystem::resize_file(path("creux.qdext"), std::uint64_t{3} << 30);

    // Zip64 archives get this message too, although other tools can open them.
    const std::string unreadable = "Paquet illisible (archive zip attendue).";
    const struct {
        const char* package;
        std::string message;
    } cases[] = {
        {"infozip-evil.qdext", "Chemin refusé dans le paquet : ../evil"},
        {"py-evil.qdext", "Chemin refusé dans le paquet : ../evil"},
        {"py-absolu.qdext", "Chemin refusé dans le paquet : /tmp/absolu-evil"},
        {"infozip64.qdext", unreadable},
        {"py64.qdext", unreadable},
        {"py-bomb.qdext", "Paquet trop volumineux."},
        {"py-bomb-1k.qdext", unreadable},
        {"py-bomb-4g.qdext", "Paquet trop volumineux."},
        {"py-method.qdext", "Compression non prise en charge dans le paquet (extension.json)."},
        {"infozip-lien.qdext", "Lien symbolique refusé dans le paquet : lien"},
        {"tube.qdext", "Lecture impossible : pas un fichier ordinaire (dossier, tube ou périphérique)"},
        {"creux.qdext", "Paquet trop volumineux."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message_of(extract(c.package), "(unpacked)"), c.message) << c.package;
        // Nothing of a refused package stays to be loaded as an extension.
        EXPECT_FALSE(std::filesystem::exists(path("ext/.decompression"))) << c.package;
    }
    // A file and a folder of one name: the second cannot be written.
    write_file(path("collision.qdext"), vq::write_package({{"extension.json", "{}"}, {"a", "1"}, {"a/b", "2"}}));
    // "a" is written as a file and "a/b" then needs a folder of that name. The check asks for a
    // failure, not for a given text.
    EXPECT_NE(message_of(extract("collision.qdext"), "(unpacked)"), "(unpacked)");
    EXPECT_FALSE(std::filesystem::exists(path("ext/.decompression")));
    EXPECT_FALSE(std::filesystem::exists(path("evil")));
    // "../evil" seen from ext/.decompression; the check above covers one level higher.
    EXPECT_FALSE(std::filesystem::exists(path("ext/evil")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolu-evil"));
}

TEST_F(Package, DamagedArchivesAreUnreadable) {
    const std::string good = vq::write_package({{"extension.json", "{}"}});
    std::string comment = good;
    // The last two bytes of the end record give the length of the comment. FF FF is 65535, the
    // most they can say, and as many bytes are then added, so the record starts 65,557 bytes
    // before the end of the file.
    comment[comment.size() - 2] = '\xFF';
    comment[comment.size() - 1] = '\xFF';
    comment += std::string(65535, 'c');
    // 21 bytes is one short of an end record. Cutting off 30 removes the whole record and the last
    // 8 bytes of the central header before it.
    const struct {
        const char* what;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"21 bytes", good.substr(good.size() - 21), false},
        {"cut short", good.substr(0, good.size() - 30), false},
        {"not a zip", std::string(100, 'z'), false},
        {"longest comment", comment, true},
    };
    for (const auto& c : cases) {
        write_file(path("p.qdext"), c.bytes);
        EXPECT_EQ(extract("p.qdext").has_value(), c.readable) << c.what;
        if (!c.readable) {
            EXPECT_EQ(message_of(extract("p.qdext")), "Paquet illisible (archive zip attendue).") << c.what;
        }
    }
    // A file that cannot be opened is told apart from a damaged one.
    EXPECT_TRUE(message_of(extract("absent.qdext"), "").starts_with("Lecture impossible : "));
}

// An entry may inflate to 64 bytes past its declared size, to 65 when it
// declares none; one byte more is a damaged (or hostile) archive.
TEST_F(Package, AnEntryDeclaredEmptyMayInflateToSixtyFiveBytes) {
    // Sets to 0 the size declared for z.bin in the central header alone; its data and its local
    // header stay as Python wrote them.
    python(R"PY(
import sys, zipfile
d = sys.argv[1]
for n in (64, 65, 66):
    path = d + "/vide-%d.qdext" % n
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("extension.json", "{}")
        z.writestr("z.bin", "A" * n)
    data = bytearray(open(path, "rb").read())
    central = data.rfind(b"PK\x01\x02")
    data[central + 24:central + 28] = (0).to_bytes(4, "little")
    open(path, "wb").write(data)
)PY");
    const struct {
        const char* package;
        std::size_t size;
        bool readable;
    } cases[] = {{"vide-64.qdext", 64, true}, {"vide-65.qdext", 65, true}, {"vide-66.qdext", 66, false}};
    for (const auto& c : cases) {
        // Emptied so that the size measured below belongs to this package and not to the one
        // before.
        std::filesystem::remove_all(path("ext"));
        const auto folder = extract(c.package);
        EXPECT_EQ(message_of(folder, "(unpacked)"),
                  c.readable ? "(unpacked)" : "Paquet illisible (archive zip attendue).")
            << c.package;
        if (folder) {
            EXPECT_EQ(read_file(*folder / "z.bin").size(), c.size) << c.package;
        }
    }
}

TEST_F(Package, HeadersFollowTheFormat) {
    // In the bytes below these are the checksum, the compressed size 10, the full size 20, the
    // name, and the offset, which the local header does not carry.
    const vq::ZipEntryInfo info{0x12345678, 10, 20, "ab", 0x01020304};
    const std::string local = vq::zip_entry_header(info, vq::zip_local_signature, false);
    // 30 fixed bytes and the two of the name. Numbers go lowest byte first: 0x12345678 becomes 78
    // 56 34 12, and the date 21 00 is 0x0021, 1 January 1980. The name is a literal of its own,
    // since "a" and "b" would otherwise be read as more hex digits of the escape before them.
    EXPECT_EQ(local, std::string("PK\x03\x04\x14\x00\x00\x08\x08\x00\x00\x00\x21\x00\x78\x56\x34\x12\x0a\x00\x00\x00"
                                 "\x14\x00\x00\x00\x02\x00\x00\x00" "ab",
                                 32));
    const std::string central = vq::zip_entry_header(info, vq::zip_central_signature, true);
    // 46 fixed bytes and the two of the name.
    ASSERT_EQ(central.size(), 48u);
    // The offset takes bytes 42 to 45, just before the name.
    EXPECT_EQ(central.substr(42, 6), std::string("\x04\x03\x02\x01" "ab", 6));
    EXPECT_EQ(vq::zip_crc32(""), 0u);
    // The usual check value of CRC-32 for these nine digits.
    EXPECT_EQ(vq::zip_crc32("123456789"), 0xCBF43926u);
}

}  // namespace package_test
