/*
 * Carries out what the user asks of installed extensions: switching them on or off, running their
 * commands, taking in their materials and decor, packing, removing and creating them. Each action
 * stops at the first step that fails and tells the user with a notice. Those that change the
 * extensions on disk finish by reloading the registry, whether they succeeded or not, so that the
 * list matches what is really there. An `InstalledExtension` passed in may belong to that
 * registry, so it must not be used after the reload.
 */
#include "app/plugins/extension_actions.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/plugins/extension_check.h"
#include "app/plugins/extension_form.h"
#include "app/plugins/extension_paths.h"
#include "app/plugins/package.h"
#include "app/plugins/package_install.h"
#include "app/session/decor_additions.h"
#include "app/shell/document_exports.h"
#include "app/state/app.h"
#include "costing/library_merge.h"
#include "decor_import/model_import.h"
#include "i18n/correction_texts.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "platform/shell_open.h"
#include "project/library_exchange.h"

namespace vq {

namespace extension_actions_detail {

// Rewrites the registry in place: references and pointers to its entries should be taken as lost
// afterwards.
void reload(App& app) { load_extensions(extension_state(app).registry, extensions_dir()); }

}  // namespace extension_actions_detail

// Millimetres in one unit: with "cm", a length of 60 becomes 600 mm. An unknown name gives none,
// just like an absent one, and the caller then keeps the model's own unit.
std::optional<float> decor_unit_factor(const std::optional<std::string>& unit) {
    if (!unit) return std::nullopt;
    if (*unit == "mm") return 1.0f;
    if (*unit == "cm") return 10.0f;
    if (*unit == "m") return 1000.0f;
    if (*unit == "inch") return 25.4f;
    return std::nullopt;
}

void apply_extension_toggle(App& app, const std::filesystem::path& extensions, std::string_view id, bool enabled) {
    if (const std::optional<std::string> failure = set_extension_enabled(extensions, id, enabled)) {
        notify(app, *failure, NoticeKind::failure);
    }
    // Also after a failure, so that the list shows the state actually stored and not the one asked
    // for.
    extension_actions_detail::reload(app);
}

void run_command_action(App& app, const InstalledExtension& extension, const CommandDef& command) {
    // The folder goes along with the id, so that of two copies with one id the chosen one runs.
    run_extension_command(app, extension.manifest.id, command, extension.dir);
}

void import_extension_materials(App& app, const InstalledExtension& extension) {
    if (!extension.manifest.materials) {
        notify(app, translated("Cette extension ne fournit pas de matériaux."), NoticeKind::failure);
        return;
    }
    // The manifest's path is relative to the extension's folder, not to the working directory.
    const std::optional<std::filesystem::path> path =
        resolve_relative_path(extension.dir, *extension.manifest.materials);
    if (!path) {
        notify(app, translated("Chemin refusé."), NoticeKind::failure);
        return;
    }
    std::expected<std::string, std::error_code> bytes = read_file_bytes(*path);
    if (!bytes) {
        notify(app, io_error_text(bytes.error()), NoticeKind::failure);
        return;
    }
    std::expected<LibraryImport, std::string> read = import_library_file(std::move(*bytes));
    if (!read) {
        notify(app, read.error(), NoticeKind::failure);
        return;
    }
    // Corrections are only a warning: the entries read are still merged below.
    if (const std::optional<std::string> summary = corrections_summary(read->corrections)) {
        notify(app, *summary, NoticeKind::warning);
    }
    // The merge is an undo step of its own, never folded into the edit before.
    app.history.break_merge();
    const LibraryMergeReport report =
        merge_library_file(app.project.library, read->file, {std::nullopt, false, true, false});
    // Closes the merge as a finished step before the notice, so that one undo takes back all the
    // materials. The notice counts only entries added, so it may well say 0 when the merge added
    // none.
    commit_edit(app);
    notify(app, translate_and_fill("{} panneau(x) et {} chant(s) ajoutés",
                                   {std::to_string(report.panels.added), std::to_string(report.edges.added)}));
}

void place_extension_decor(App& app, const DecorDef& decor, const InstalledExtension& extension) {
    const std::optional<std::filesystem::path> path = resolve_relative_path(extension.dir, decor.file);
    // Refused if it does not resolve or leads out of the extension's folder, before the file is
    // opened.
    if (!path || !path_is_within(*path, extension.dir)) {
        notify(app, translated("Chemin refusé."), NoticeKind::failure);
        return;
    }
    Result<ImportedModel> model = import_model_file(*path);
    if (!model) {
        notify(app, error_message(model.error()), NoticeKind::failure);
        return;
    }
    const std::optional<float> factor = decor_unit_factor(decor.unit);
    // The unit found by the importer is the starting value; a unit declared in the manifest
    // replaces it.
    ModelUnit unit = model->unit;
    if (factor) {
        for (const ModelUnit candidate :
             {ModelUnit::Millimetre, ModelUnit::Centimetre, ModelUnit::Metre, ModelUnit::Inch}) {
            // Finds the unit whose factor equals the declared one: "inch" gives 25.4 and picks the
            // candidate with that factor. If a name is added to `decor_unit_factor`, its unit has
            // to be in this list too, or the model's own is silently kept.
            if (model_unit_factor(candidate) == *factor) unit = candidate;
        }
    }
    // Either source is enough to treat Z as the vertical: the manifest can add it but cannot
    // cancel what the model says.
    Result<DecorMesh> mesh = normalise_imported_model(*model, unit, decor.z_up || model->z_up);
    if (!mesh) {
        notify(app, error_message(mesh.error()), NoticeKind::failure);
        return;
    }
    // Scaled after normalising, so that the wanted height applies to the mesh in its final unit
    // and axes.
    if (decor.height) scale_mesh_to_height(*mesh, *decor.height);
    const std::string source = fill_placeholders("{} / {}", {extension.manifest.name, decor.file});
    // Only a refusal is announced here; a decor object that was added raises no notice from this
    // function.
    if (!add_decor_object(app, decor.name, source, std::move(*mesh), false).added) {
        notify(app, translated("Ajout impossible."), NoticeKind::failure);
    }
}

void create_extension_package(App& app, const std::filesystem::path& folder, const std::filesystem::path& target) {
    // The folder is checked before anything is collected, so that a broken extension yields a
    // message and no package. The manifest read is not needed further.
    if (std::expected<Manifest, std::string> checked = check_extension_folder(folder); !checked) {
        notify(app, checked.error(), NoticeKind::failure);
        return;
    }
    std::vector<PackageEntry> entries;
    if (const std::error_code error = collect_package_files(folder, folder, entries)) {
        notify(app, io_error_text(error), NoticeKind::failure);
        return;
    }
    // Directory listings come in no fixed order; sorting by name gives the entries the same order
    // each time for the same files.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PackageEntry& a, const PackageEntry& b) { return a.name < b.name; });
    if (const CoreResult<void> written = write_file_atomic(target, write_package(entries)); !written) {
        notify(app, write_error_text(written.error()), NoticeKind::failure);
        return;
    }
    notify(app, translate_and_fill("Paquet créé : {}", {target.string()}));
}

void uninstall_extension_folder(App& app, const std::filesystem::path& extensions,
                                const InstalledExtension& extension) {
    ExtensionsState& state = extension_state(app);
    // A copy, since it is still compared with other entries after the folder is gone.
    const std::filesystem::path name = extension.dir.filename();
    const std::filesystem::path folder = extensions / name;
    // The path is rebuilt from `extensions` and the last name, then compared. With extensions in
    // `/a/ext`, `/a/ext/lamp` passes, while `/b/lamp` is rebuilt as `/a/ext/lamp` and refused. An
    // empty name, "." or ".." would aim at the extensions folder itself or its parent.
    const bool in_extensions =
        !name.empty() && name != "." && name != ".." && folder.lexically_normal() == extension.dir.lexically_normal();
    std::error_code error;
    // Does not follow links: a symbolic link to a folder is not a directory here and is refused.
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    if (!in_extensions || error || !std::filesystem::is_directory(status)) {
        notify(app, translated("Extension introuvable."), NoticeKind::failure);
    } else {
        // Can fail halfway with some files already removed; the reload at the end then shows what
        // is left.
        std::filesystem::remove_all(folder, error);
        if (error) {
            notify(app, io_error_text(error), NoticeKind::failure);
        } else {
            // The disabled list names ids: another folder holding the same id
            // keeps the state it has.
            const std::string& id = extension.manifest.id;
            // The registry has not been reloaded yet and still lists the removed folder, hence the
            // comparison by folder name as well as by id.
            const bool id_still_installed = std::any_of(
                state.registry.entries.begin(), state.registry.entries.end(), [&](const InstalledExtension& other) {
                    return other.manifest.id == id && other.dir.filename() != name;
                });
            // Enabling the id clears its disabled mark, so that the same extension installed again
            // later does not start switched off.
            if (!id_still_installed) (void)set_extension_enabled(extensions, id, true);
            notify(app, translated("Extension désinstallée."));
        }
    }
    // Cleared on failure too, so the confirmation does not stay open for a folder that could not
    // be removed.
    state.uninstall_confirm.reset();
    extension_actions_detail::reload(app);
}

void install_example_action(App& app, const std::filesystem::path& extensions, std::string_view id) {
    std::expected<Manifest, std::string> installed = install_example(extensions, id);
    if (installed) {
        notify(app,
               translate_and_fill("Extension installée : {} {}", {installed->name, version_text(installed->version)}));
    } else {
        notify(app, installed.error(), NoticeKind::failure);
    }
    extension_actions_detail::reload(app);
}

void write_extension_template(App& app, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / "mon-extension";
    std::error_code error;
    // A folder that already exists is no error, so a second call writes the three files again over
    // the first ones.
    std::filesystem::create_directories(target, error);
    if (error) {
        notify(app, io_error_text(error), NoticeKind::failure);
        return;
    }
    const std::pair<std::string_view, std::string_view> files[] = {
        {"extension.json", extension_template_manifest()},
        {"script.lua", extension_script_template()},
        {"LISEZ-MOI.md", extension_template_readme()},
    };
    for (const auto& [name, text] : files) {
        // Stops at the first file that cannot be written; those written before it stay in the
        // folder.
        if (const CoreResult<void> written = write_file_atomic(target / name, text); !written) {
            notify(app, write_error_text(written.error()), NoticeKind::failure);
            return;
        }
    }
    // Success goes to the extensions log instead of a notice, and the folder is then opened;
    // whether it opens does not affect the result.
    extension_state(app).extension_log.push_back(
        translate_and_fill("Modèle d'extension écrit dans {}", {target.string()}));
    (void)open_folder_in_explorer(target);
}

void reload_registry_action(App& app) { extension_actions_detail::reload(app); }

}  // namespace vq
