#pragma once
// The business rules window "Règles métier": the thresholds of the design
// check for the open project, searchable, in six groups, with the toolbar
// that resets them and carries them to and from an exchange file, and the
// worktop height and storage zones the ergonomic rules advise.

#include <string>
#include <string_view>
#include <vector>

#include "bilan/business_rules.h"

namespace vq {

struct App;
struct Ergonomie;
struct HardwareLibrary;

// What the window keeps for the run of the program: the search text and the
// last status line (shown in the error colour when `status_error`).
struct RulesWindowState {
    std::string search;
    std::string status;
    bool status_error = false;
};

// The one state of the window.
RulesWindowState& rules_window_state();

// The rules of the group shown for a search: all of them for an empty query
// (after folding: lower case, accents removed, runs of spaces, hyphens and
// underscores made one space), else those whose folded translated label
// contains the query or whose key contains the search as typed.
std::vector<const BusinessRule*> rules_shown(std::string_view search, RuleGroup group);

// A rule's value in the library (its default when the key has none), and
// whether it differs from the default by more than 1e-9.
double rule_current_value(const HardwareLibrary& library, const BusinessRule& rule);
bool rule_modified(const HardwareLibrary& library, const BusinessRule& rule);

// The advice under the ergonomic group: the advised worktop height, the
// storage zones and the step-stool line, translated.
std::vector<std::string> plan_height_advice(const Ergonomie& ergonomie);

// The toolbar row: search, "Tout réinitialiser", "Exporter…", "Importer…".
void rules_toolbar(App& app, RulesWindowState& state);

// The window's body.
void business_rules_window(App& app, RulesWindowState& state);

// The window, drawn while `show_rules_window` is set.
void draw_rules_window(App& app);

}  // namespace vq
