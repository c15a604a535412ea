#pragma once
// The "Options" menu and its submenus: the user level, the language, the
// workshop's allowances and rounding steps, the company, the folders, the
// association of project files, several windows and the theme. Every
// preference changed here is written to the settings file in the frame of
// the change.

#include <optional>
#include <string>

#include "format/language.h"

namespace vq {

struct App;
struct Settings;

void options_menu(App& app);

void level_menu(Settings& settings);
void language_menu(App& app);
void workshop_menu(App& app);
void company_menu(App& app);
void folders_menu(App& app);
void file_association_menu(App& app);
void theme_menu(Settings& settings);

// Makes the language the interface's at once: saved, the guide in that
// language, the derived data and the 3-D scene made again.
void change_interface_language(App& app, Language language);

// Whether the default button of "Atelier" is offered: one of the project's
// three workshop values differs from the settings' (a value that is not a
// number always counts as different).
bool workshop_values_differ(const App& app);

}  // namespace vq
