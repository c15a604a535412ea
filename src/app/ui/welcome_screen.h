#pragma once
// The welcome screen: a modal panel over the main window, shown at start-up
// (unless switched off) and on "Accueil…" or after closing the project. It
// offers a new project (empty, a room to draw, a cabinet from a template),
// the open dialog, the recent projects and the examples, the recovery of an
// interrupted session, the first-steps guide and the start-up preference.
// A choice is carried out at once, or held behind the unsaved-changes
// question.

#include <optional>
#include <string>
#include <string_view>

#include "app/session/session.h"

namespace vq {

struct App;

// The width of the content and the most height the scroll area may take,
// from the usable rectangle: width − 60 within 480…1080, height − 56 and at
// least 200.
struct WelcomeLayout {
    float content_width = 0;
    float height_budget = 0;
    float column_width = 0;  // (content − 24) ÷ 2
};
WelcomeLayout welcome_layout(float usable_width, float usable_height);

// The name a recent project shows: its file name without the extension (a
// name that starts with the only dot keeps it; ".." stays), or the whole
// path when it has no file name.
std::string welcome_display_name(std::string_view path);

// The line under a recent project: the path, or "{} (introuvable)" filled
// with it when the file is missing, translated.
std::string welcome_recent_line(std::string_view path, bool exists);

// A recent project's button: no frame, its label in strong text; true when
// clicked.
bool recent_project_button(const std::string& label);

// What the columns chose this frame.
struct WelcomeChoice {
    std::optional<WelcomeAction> action;
};

// Carries out a choice: at once when the project has no unsaved changes,
// otherwise it waits as the pending action; the welcome closes either way.
void hand_on_welcome_choice(App& app, const WelcomeChoice& choice);

// What a welcome action still needs of the window once the session has run
// it: a room-shape choice gives the new project its room of that shape,
// frames the 3-D view on it and opens the room window; drawing the room opens
// the room window with its plan tracing the walls.
void finish_welcome_action(App& app, const WelcomeAction& action);

// The cabinet templates the welcome offers: template number and row colour.
struct WelcomeTemplate {
    std::uint32_t number;
    std::uint8_t r, g, b;
};
inline constexpr WelcomeTemplate welcome_templates[7] = {
    {1, 232, 150, 50}, {3, 232, 150, 50}, {4, 150, 100, 240}, {5, 150, 100, 240},
    {9, 232, 84, 120}, {8, 232, 84, 120}, {7, 232, 150, 50},
};
// The examples of the open column: label (French source) and example number.
struct WelcomeExample {
    std::string_view label;
    std::uint32_t number;
};
inline constexpr WelcomeExample welcome_examples[7] = {
    {"Cuisine en ligne", 0}, {"Cuisine en L", 1}, {"Cuisine dans sa pièce", 2}, {"Pièce dessinée", 3},
    {"Dressing", 5},         {"Bibliothèque", 6}, {"Formes de meubles", 4},
};

// The two columns, drawn at `width` each; they write the slot when clicked.
void new_project_column(float width, WelcomeChoice& choice);
void open_column(App& app, float width, WelcomeChoice& choice);

// The modal, drawn while `show_welcome` is set.
void show_welcome_screen(App& app);

// The window "Récupération": the offer of an interrupted session when the
// start opened files instead of the welcome screen, until it is answered or
// closed.
void show_recovery_window(App& app);

}  // namespace vq
