#include "app/plugins/package_install.h"

#include "app/plugins/command_run.h"
#include "app/plugins/extension_check.h"
#include "app/plugins/package.h"
#include "app/plugins/script_engine.h"
#include "app/state/app.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace package_install_detail {

bool names_manifest(const std::filesystem::path& path) { return path.filename() == "extension.json"; }

std::filesystem::path manifest_folder(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : path;
}

void remove_quietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void refuse(App& app, const std::string& message) {
    notify(app, translate_and_fill("Installation impossible : {}", {message}), NoticeKind::failure);
}

}  // namespace package_install_detail

std::string version_text(std::string_view version) {
    while (!version.empty() && (version.front() == 'v' || version.front() == 'V')) version.remove_prefix(1);
    return "v" + std::string(version);
}

std::vector<std::string> install_permission_lines(const Manifest& manifest) {
    std::vector<std::string> lines;
    for (const std::string& name : used_permissions(manifest)) {
        for (const KnownPermission& known : KNOWN_PERMISSIONS) {
            if (known.name == name) lines.push_back("✔ " + std::string(translate(known.description, current_language())));
        }
    }
    lines.push_back("✖ " + std::string(translate("Aucun accès aux fichiers de l'ordinateur, au réseau ni aux autres "
                                                 "programmes",
                                                 current_language())));
    lines.push_back("✖ " + translate_and_fill("Chaque commande est arrêtée au-delà de {} s ou de {} opérations de calcul",
                                              {"10", format_number(static_cast<double>(script_operation_budget))}));
    return lines;
}

void extension_preview(App& app, const std::filesystem::path& path) {
    using namespace package_install_detail;
    const std::filesystem::path extensions = extensions_dir();
    std::expected<Manifest, std::string> checked;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        checked = check_extension_folder(path);
    } else if (names_manifest(path)) {
        checked = check_extension_folder(manifest_folder(path));
    } else {
        auto unpacked = extract_package(extensions, path, ".apercu");
        if (unpacked) {
            checked = check_extension_folder(*unpacked);
            remove_quietly(*unpacked);
        } else {
            checked = std::unexpected(unpacked.error());
        }
    }
    if (!checked) {
        refuse(app, checked.error());
        return;
    }
    extension_state(app).pending_install = PendingInstall{path, std::move(*checked)};
}

void install_extension_package(App& app, const std::filesystem::path& path) {
    using namespace package_install_detail;
    ExtensionsState& state = extension_state(app);
    const std::filesystem::path extensions = extensions_dir();
    std::expected<Manifest, std::string> installed;
    std::error_code error;
    if (names_manifest(path)) {
        installed = install_extension_folder(extensions, manifest_folder(path));
    } else if (std::filesystem::is_directory(path, error)) {
        installed = install_extension_folder(extensions, path);
    } else {
        auto unpacked = extract_package(extensions, path, ".decompression");
        if (unpacked) {
            installed = install_extension_folder(extensions, *unpacked);
            remove_quietly(*unpacked);
        } else {
            installed = std::unexpected(unpacked.error());
        }
    }
    if (installed) {
        std::string text = translate_and_fill("Extension installée : {} {}", {installed->name, version_text(installed->version)});
        notify(app, text);
        state.extension_log.push_back(std::move(text));
    } else {
        refuse(app, installed.error());
    }
    load_extensions(state.registry, extensions);
}

}  // namespace vq
