/*
 * Checks the dialogs without opening a window, in three ways: with no display to show them on, by
 * comparing the zenity argument lists, and through a hook that answers instead of the desktop.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/dialogs.h"
#include "platform/test_environment.h"

namespace dialogs_test {

using vq::FileDialogMode;
using vq::FileDialogOptions;

TEST(MessageBox, WithoutADisplayShowsNothingAndReturnsAtOnce) {
    vq::test::ScopedEnvironment environment;
    environment.unset("DISPLAY");
    environment.unset("WAYLAND_DISPLAY");
    EXPECT_FALSE(vq::has_display());
    EXPECT_FALSE(vq::desktop_dialogs_available());
    // The time limit catches a call that returns false only after waiting for a window or an
    // answer.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(vq::message_box("Corvalinde", "Fichier introuvable : /x"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(vq::run_file_dialog(FileDialogMode::OpenFile, {}).has_value());
}

TEST(FileDialog, ZenityArgumentsByMode) {
    FileDialogOptions options;
    options.start_folder = "/home/atelier/Exports";
    options.file_name = "Cuisine - devis.pdf";
    // Zenity splits a filter's name from its patterns at the bar, so the bar inside this name must
    // come out as a slash.
    options.filters = {{"PDF | texte", {"pdf"}}, {"Image", {"png", "jpg"}}};
    using Arguments = std::vector<std::string>;
    EXPECT_EQ(vq::file_dialog_arguments(FileDialogMode::SaveFile, options),
              (Arguments{"zenity", "--file-selection", "--save", "--confirm-overwrite",
                         "--filename=/home/atelier/Exports/Cuisine - devis.pdf", "--file-filter=PDF / texte | *.pdf",
                         "--file-filter=Image | *.png *.jpg"}));
    // Opening drops the proposed file name and keeps the folder with a final slash, which marks it
    // as a folder to start in.
    EXPECT_EQ(vq::file_dialog_arguments(FileDialogMode::OpenFile, options),
              (Arguments{"zenity", "--file-selection", "--filename=/home/atelier/Exports/",
                         "--file-filter=PDF / texte | *.pdf", "--file-filter=Image | *.png *.jpg"}));
    options.title = "Dossier";
    // Picking a folder also leaves out the filters, though the options still hold them.
    EXPECT_EQ(vq::file_dialog_arguments(FileDialogMode::PickFolder, options),
              (Arguments{"zenity", "--file-selection", "--title=Dossier", "--directory",
                         "--filename=/home/atelier/Exports/"}));
    EXPECT_EQ(vq::file_dialog_arguments(FileDialogMode::OpenFile, {}), (Arguments{"zenity", "--file-selection"}));
}

TEST(FileDialog, TheThreadsHookAnswersInPlaceOfTheDesktop) {
    FileDialogMode seen = FileDialogMode::OpenFile;
    vq::set_file_dialog_hook([&](FileDialogMode mode, const FileDialogOptions& options) {
        seen = mode;
        return std::optional<std::filesystem::path>(options.start_folder / "choisi.quorde");
    });
    FileDialogOptions options;
    options.start_folder = "/projets";
    EXPECT_EQ(vq::run_file_dialog(FileDialogMode::SaveFile, options), std::filesystem::path("/projets/choisi.quorde"));
    EXPECT_EQ(seen, FileDialogMode::SaveFile);
    // The hook holds a reference to the local variable seen, so it must be cleared before the test
    // returns.
    vq::set_file_dialog_hook({});
}

}  // namespace dialogs_test
