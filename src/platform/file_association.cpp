/*
 * Registers, removes and checks the desktop's link between project files and this program.
 * Registration writes a file-type package and a launcher, then lets the XDG helper programs update
 * the database and the default application; removal undoes this and edits the user's mimeapps.list
 * itself. The check rebuilds the expected texts and compares them with the files, so the functions
 * that produce the texts are the single reference for both. Nothing is cached between calls: the
 * state lives in the user's files. Reading and editing the list share one line walker, which
 * tracks whether a line lies in the default applications section.
 */
#include "platform/file_association.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "json/utf8.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/text_file.h"

namespace vq {

namespace file_association_detail {

constexpr std::string_view default_section = "[Default Applications]";

// The path as one argument of an Exec line: always quoted, with the four
// characters that quoting reserves escaped, then written as a desktop-file
// string (a backslash doubled) in which "%" is doubled too.
std::string exec_argument(std::string_view path) {
    // Two passes, in this order: the first escapes for the quoted argument, the second for the
    // desktop-file string around it. A "$" becomes "\$" and then "\\$"; a backslash in the path
    // ends up as four; "100%" becomes "100%%", which keeps a launcher from reading a field code
    // there.
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (const char c : quoted) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '%') {
            out += "%%";
        } else {
            out += c;
        }
    }
    return out;
}

// A path a launcher can name and start: absolute, in UTF-8 (launchers are
// UTF-8 text; desktops drop a line that is not), without control characters,
// and naming a program that is there (one replaced while it runs is read as
// "… (deleted)").
bool usable_program_path(const std::filesystem::path& program) {
    const std::string& text = program.native();
    if (text.empty() || text.front() != '/' || !is_valid_utf8(text)) return false;
    for (const char c : text) {
        // Where char is signed, the bytes of accented letters are negative; without the cast they
        // would fall below 0x20 and be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    std::error_code error;
    // Folders usually carry the execute bit too, so access alone would accept one.
    return std::filesystem::is_regular_file(program, error) && access(program.c_str(), X_OK) == 0;
}

std::string failure_text(const std::filesystem::path& path, int error) {
    return path.string() + " : " + std::strerror(error);
}

std::expected<void, std::string> write_file(const std::filesystem::path& path, std::string_view text) {
    // On a first registration the target folder may not exist yet, so it is made before the text
    // is written.
    if (!make_folder(path.parent_path())) return std::unexpected(failure_text(path.parent_path(), errno));
    if (auto written = replace_text_file(path, text); !written) {
        return std::unexpected(failure_text(path, written.error()));
    }
    return {};
}

std::expected<void, std::string> run_step(const std::vector<std::string>& arguments) {
    // The lookup comes first so that a helper that is not installed gets a message of its own,
    // apart from one that could not be started.
    if (!find_program(arguments.front())) return std::unexpected(arguments.front() + " introuvable");
    auto run = run_program(arguments);
    if (!run) return std::unexpected(arguments.front() + " n'a pas pu être lancé");
    // A helper ended by a signal has exit code -1 and is reported here as a failure too.
    if (run->exit_code != 0) {
        return std::unexpected(arguments.front() + " a échoué (code " + std::to_string(run->exit_code) + ")");
    }
    return {};
}

std::filesystem::path mime_folder() { return xdg_data_home() / "mime"; }
std::filesystem::path applications_folder() { return xdg_data_home() / "applications"; }
std::filesystem::path mimeapps_file() { return xdg_config_home() / "mimeapps.list"; }

// The result is a view into the caller's text and lives no longer than that text. The carriage
// return is cut at the end only, which lets lists with CRLF line ends match.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Calls `line(text, in_defaults)` for each line of the list.
template <class Line>
void each_line(std::string_view list, Line line) {
    bool in_defaults = false;
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        // On a last line without a line break `end` is npos, and substr then takes all that
        // remains. A final line break does not produce an extra empty line: "a\nb" and "a\nb\n"
        // both give two.
        const std::string_view text = list.substr(0, end);
        const std::string_view content = trimmed(text);
        // Any heading sets the flag anew, so another section's heading ends the defaults. The
        // heading line itself is already reported with the new value.
        if (content.starts_with('[')) in_defaults = content == default_section;
        // The untouched line goes along with the trimmed one, so that a caller can copy it out
        // exactly while matching on the trimmed text.
        line(text, content, in_defaults);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
}

// The value of a "type=value" line for `mime_type`, when the line is one.
std::optional<std::string_view> value_for(std::string_view content, std::string_view mime_type) {
    const std::size_t equals = content.find('=');
    // The whole key is compared, not a prefix: a line for "text/plain-x" does not answer for
    // "text/plain".
    if (equals == std::string_view::npos || trimmed(content.substr(0, equals)) != mime_type) return std::nullopt;
    return trimmed(content.substr(equals + 1));
}

}  // namespace file_association_detail

std::optional<std::filesystem::path> program_path() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.empty()) return std::nullopt;
    return path;
}

std::string association_desktop_entry(const std::filesystem::path& program) {
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=Corvalinde\n";
    text += "Comment=Conception de meubles sur mesure\n";
    // %F is added after the escaping: inside exec_argument its percent sign would be doubled and
    // the launcher would no longer put the opened files there.
    text += "Exec=" + file_association_detail::exec_argument(program.native()) + " %F\n";
    text += "Terminal=false\n";
    text += "MimeType=" + std::string(project_mime_type) + ";\n";
    text += "Categories=Graphics;3DGraphics;\n";
    return text;
}

std::string association_mime_package() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    text += "  <mime-type type=\"" + std::string(project_mime_type) + "\">\n";
    text += "    <comment>Projet Corvalinde</comment>\n";
    text += "    <sub-class-of type=\"application/json\"/>\n";
    text += "    <glob pattern=\"*.quorde\"/>\n";
    text += "  </mime-type>\n";
    text += "</mime-info>\n";
    return text;
}

std::filesystem::path association_desktop_file() {
    return file_association_detail::applications_folder() / association_desktop_id;
}

std::filesystem::path association_mime_file() {
    // update-mime-database reads its sources from the "packages" folder below the folder it is
    // given, so this file has to stay under mime_folder().
    return file_association_detail::mime_folder() / "packages" / "corvalinde.xml";
}

std::expected<void, std::string> register_file_association(const std::filesystem::path& program) {
    using namespace file_association_detail;
    // Checked before anything is written, so an unusable path leaves the user's files as they
    // were.
    if (!usable_program_path(program)) return std::unexpected("chemin de l'exécutable inconnu");
    if (auto done = write_file(association_mime_file(), association_mime_package()); !done) return done;
    if (auto done = write_file(association_desktop_file(), association_desktop_entry(program)); !done) return done;
    // The package must be on disk by now, since the tool builds the database from it. A failure
    // here returns with both files left in place; calling again writes them anew.
    if (auto done = run_step({"update-mime-database", mime_folder().string()}); !done) return done;
    // Only a cache of the launchers' types: the default below does not need it.
    if (find_program("update-desktop-database"))
        run_program({"update-desktop-database", applications_folder().string()});
    // Comes last because it refers to the launcher by its file name, which must already be in the
    // applications folder.
    return run_step({"xdg-mime", "default", std::string(association_desktop_id), std::string(project_mime_type)});
}

std::expected<void, std::string> remove_file_association() {
    using namespace file_association_detail;
    for (const std::filesystem::path& file : {association_desktop_file(), association_mime_file()}) {
        // A file that is already gone counts as removed, so the removal can be repeated. Any other
        // failure returns before the database and the list are touched.
        if (unlink(file.c_str()) != 0 && errno != ENOENT) return std::unexpected(failure_text(file, errno));
    }
    // Unlike in registration, a missing or failing helper is not an error here: the files
    // themselves are already gone.
    if (find_program("update-mime-database")) run_program({"update-mime-database", mime_folder().string()});
    // The launchers' cache would still name the removed launcher.
    if (find_program("update-desktop-database"))
        run_program({"update-desktop-database", applications_folder().string()});
    const std::filesystem::path list_file = mimeapps_file();
    if (auto list = read_text_file(list_file)) {
        const std::string kept = without_default_application(*list, project_mime_type, association_desktop_id);
        // The list is rewritten only when its text changes, so a list without a default for the
        // type is left alone.
        if (kept != *list) {
            if (auto written = replace_text_file(list_file, kept); !written) {
                return std::unexpected(failure_text(list_file, written.error()));
            }
        }
    }
    return {};
}

bool file_association_is_current(const std::filesystem::path& program) {
    using namespace file_association_detail;
    if (!usable_program_path(program)) return false;
    // The comparison is exact and a file that cannot be read does not match. A program moved to
    // another path is therefore not current: its Exec line differs.
    if (read_text_file(association_desktop_file()) != association_desktop_entry(program)) return false;
    if (read_text_file(association_mime_file()) != association_mime_package()) return false;
    auto list = read_text_file(mimeapps_file());
    return list && default_application_in(*list, project_mime_type) == association_desktop_id;
}

std::optional<std::string> default_application_in(std::string_view mimeapps_list, std::string_view mime_type) {
    std::optional<std::string> found;
    file_association_detail::each_line(
        mimeapps_list, [&](std::string_view, std::string_view content, bool in_defaults) {
            // The first line that names an application wins; later lines for the same type are
            // passed over.
            if (found || !in_defaults) return;
            if (auto value = file_association_detail::value_for(content, mime_type)) {
                // "a.desktop;b.desktop;" gives "a.desktop"; without a semicolon the whole value is
                // taken. When the first entry is empty, `found` stays unset and the search goes on
                // to later lines.
                const std::string_view first = file_association_detail::trimmed(value->substr(0, value->find(';')));
                if (!first.empty()) found = std::string(first);
            }
        });
    return found;
}

std::string without_default_application(std::string_view mimeapps_list, std::string_view mime_type,
                                        std::string_view desktop_id) {
    std::string out;
    file_association_detail::each_line(
        mimeapps_list, [&](std::string_view text, std::string_view content, bool in_defaults) {
            std::optional<std::string_view> value;
            // Lines for the type in other sections get no value and are copied as they are, so
            // only the defaults are edited.
            if (in_defaults) value = file_association_detail::value_for(content, mime_type);
            if (!value) {
                out += text;
                out += '\n';
                return;
            }
            // The other applications of the line stay, in their order.
            std::string others;
            std::string_view rest = *value;
            while (!rest.empty()) {
                const std::size_t semicolon = rest.find(';');
                const std::string_view entry = file_association_detail::trimmed(rest.substr(0, semicolon));
                // Each occurrence of the launcher is dropped: "corvalinde.desktop;other.desktop"
                // leaves "other.desktop;".
                if (!entry.empty() && entry != desktop_id) others += std::string(entry) + ";";
                if (semicolon == std::string_view::npos) break;
                rest.remove_prefix(semicolon + 1);
            }
            // With no other application the line disappears altogether. A line that stays is
            // written anew, without inner spaces and with a semicolon after each entry.
            if (!others.empty()) out += std::string(mime_type) + "=" + others + "\n";
        });
    // A text without a final line break keeps none.
    if (!mimeapps_list.empty() && mimeapps_list.back() != '\n' && !out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace vq
