/*
 * Assembles the application state at start and carries out a few shell actions whose outcomes end
 * up as notices or as the export message. Start-up runs in a fixed order: the settings are loaded
 * and applied, the language is chosen, and only then are notices written. The inbox filled during
 * start-up is the one later given to the instance server.
 */
#include "app/state/app.h"

#include "app/shell/folders.h"
#include "app/state/view2d_state.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "platform/file_association.h"
#include "platform/folders.h"
#include "platform/single_instance.h"

namespace vq {

App::App() : view2d(std::make_unique<View2dState>()) {
    // Model files opened or dropped are read while the window goes on drawing.
    importers.model = [](Session& session, const std::filesystem::path& path) {
        // The downcast requires the session passed in to be the base part of an App; this importer
        // is installed by App's own constructor.
        start_model_reading(static_cast<App&>(session), path);
    };
}
// Defined here, where view2d_state.h is included: the unique_ptr member needs the complete
// View2dState to delete it, and the header only forward-declares that type.
App::~App() = default;

void init_app_shell(App& app, const StartupValues& start, double now) {
    app.settings = load_settings();
    apply_settings(app.settings);
    // The notices below are written in the language of this run.
    use_start_language(app.settings);
    if (app.settings.unread.file) {
        // The journal's CSV exports may hold numbers that neither copy of the
        // settings still shows: they go to a project's folder of "Exports",
        // or to the folder the user chose last.
        carry_numbering_past_exports(app.settings.numbering, documents_root() / "Exports", 2);
        if (const auto remembered = remembered_folder(DialogKind::Exports)) {
            carry_numbering_past_exports(app.settings.numbering, *remembered, 0);
        }
    }
    if (auto notice = unread_settings_notice(app.settings, settings_path())) notify(app, *notice, NoticeKind::warning);
    mcp::load_mcp_settings(app.mcp);
    app.mcp.secondary_window = start.is_secondary_window;
    if (!start.startup_files.empty()) {
        // The assignment replaces whatever was pending, so this has to run before the instance
        // server can add paths. The inbox is shared with that server, hence the lock.
        std::lock_guard guard(app.inbox->lock);
        app.inbox->pending_paths = start.startup_files;
    }
    if (!start.missing_startup_paths.empty() && !screenshot_mode()) {
        notify(app, missing_files_message(start.missing_startup_paths), NoticeKind::failure);
    }
    if (serves_instances(start)) app.backup_folder = backup_and_journal_dirs().backup;
    app.auto_backup = {app.edit_counter, now};
}

bool serves_instances(const StartupValues& start) { return !start.is_secondary_window && !screenshot_mode(); }

bool start_app_instance_server(App& app, std::function<void()> wake) {
    app.instance_server = start_instance_server(app_data_dir(), app.inbox, std::move(wake));
    return app.instance_server != nullptr;
}

void set_file_association(App& app, bool associate) {
    const Language language = current_language();
    std::expected<void, std::string> done;
    // Removal needs no program path, so only registering can fail for an unknown one.
    if (!associate) {
        done = remove_file_association();
    } else if (auto program = program_path()) {
        done = register_file_association(*program);
    } else {
        done = std::unexpected(std::string(translate("chemin de l'exécutable inconnu", language)));
    }
    if (done) {
        notify(app, std::string(translate(associate ? "Les fichiers .quorde s'ouvrent maintenant avec Corvalinde "
                                                      "(double-clic)."
                                                    : "Les fichiers .quorde ne sont plus associés à Corvalinde.",
                                          language)));
        return;
    }
    // The sentence and its reason use the one language read at the top. The string is named
    // because the placeholder list only views it, and it must live until the call ends.
    const std::string reason(translate(done.error(), language));
    notify(app,
           fill_placeholders(translate("Association impossible : {}. Utilisez « Ouvrir avec » de l'explorateur ou "
                                       "relancez Corvalinde.",
                                       language),
                             {std::string_view(reason)}),
           NoticeKind::failure);
}

void set_export_message(App& app, std::string text, NoticeKind kind) {
    // The mark takes its copy of the text first, because the move below leaves the parameter
    // without a usable value.
    app.export_mark = NoticeText(text, kind);
    app.export_message = std::move(text);
}

NoticeKind export_message_kind(const App& app) { return kind_while_shown(app.export_mark, app.export_message); }

}  // namespace vq
