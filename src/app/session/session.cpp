#include "app/session/session.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/session/decor_additions.h"
#include "app/session/edit_commands.h"
#include "bilan/design_report.h"
#include "finishing/regeneration.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/bilan_finding.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"

namespace vq {

Session::Session() : refresh_steps(standard_refresh_steps()) { importers.model = &import_decor_model_file; }

void add_refresh_step(Session& session, RefreshStep step, std::string_view after) {
    auto place = std::find_if(session.refresh_steps.begin(), session.refresh_steps.end(),
                              [&](const RefreshStep& s) { return !after.empty() && s.name == after; });
    if (place != session.refresh_steps.end()) ++place;
    session.refresh_steps.insert(place, std::move(step));
}

namespace session_detail {

// The builds and the cut list of the project as it stands, their texts in
// `language`: the project's own build, as the refresh makes it. The report
// waits until it is read.
void derive_texts_in(Session& session, Language language) {
    const LanguageOverride in_language(language);
    session.builds = build_item_parts(session.project, current_build_settings(), session.call_build_memo);
    session.cut_list_rows = cut_list_of_builds(session.builds);
    session.findings.clear();
    session.call_report_pending = true;
    session.machining_groups = {};
    ++session.call_derivations;
}

// The groups point into the builds: they go where the builds go.
void set_aside_window_derived(Session& session, SetAsideDerived& aside) {
    aside.builds = std::move(session.builds);
    aside.cut_list_rows = std::move(session.cut_list_rows);
    aside.findings = std::move(session.findings);
    aside.report_pending = std::exchange(session.call_report_pending, false);
    aside.machining_groups = std::exchange(session.machining_groups, {});
}

void take_derived_from(Session& session, SetAsideDerived& kept) {
    session.builds = std::move(kept.builds);
    session.cut_list_rows = std::move(kept.cut_list_rows);
    session.findings = std::move(kept.findings);
    session.call_report_pending = std::exchange(kept.report_pending, false);
    session.machining_groups = std::exchange(kept.machining_groups, {});
}

}  // namespace session_detail

const std::vector<std::vector<MachiningGroup>>& row_machining_groups(Session& session) {
    MachiningGroupsMemo& memo = session.machining_groups;
    if (memo.made_for != session.derived_revision) {
        memo.rows = cut_list_machining_groups(session.cut_list_rows, session.builds);
        memo.made_for = session.derived_revision;
        ++session.machining_groupings;
    }
    return memo.rows;
}

namespace session_detail {

// Numbers are given again (the largest + 1): a hidden item that left the
// project must not hide the next one that comes in under its number, nor a
// hidden part of it ("<item number>/…") the same part of the next one. A
// part that went while its item stays (a drawer taken out) goes the same
// way, so that the same part coming back is shown. Run on the new builds.
void forget_hidden_items_gone(Session& session) {
    const Project& project = session.project;
    const auto has = [](const auto& items, std::uint32_t id) {
        return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
    };
    const auto gone = [&](std::uint32_t item) {
        if (item >= kApplianceIdBase) return !has(project.appliances, item - kApplianceIdBase);
        if (item >= kFreeItemIdBase) return !has(project.panels, item - kFreeItemIdBase);
        if (item >= kPlinthIdBase) return !has(project.plinths, item - kPlinthIdBase);
        return !has(project.cabinets, item);
    };
    std::erase_if(session.hidden_items, gone);
    std::erase_if(session.hidden_parts, [&](const std::string& part) {
        const std::size_t slash = part.find('/');
        if (slash == std::string::npos) return false;
        std::uint32_t item = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + slash, item);
        if (error != std::errc{} || end != part.data() + slash) return false;
        if (gone(item)) return true;
        const auto build = std::find_if(session.builds.begin(), session.builds.end(),
                                        [&](const CabinetBuild& b) { return b.cabinet_id == item; });
        return build != session.builds.end() &&
               std::none_of(build->parts.begin(), build->parts.end(), [&](const BuiltPart& p) { return p.id == part; });
    });
}

}  // namespace session_detail

void refresh_after_edit(Session& session) {
    {
        // Derived texts are shown by the interface, whoever made the change.
        const LanguageOverride language(interface_language());
        // Only a recorded project takes the steps' own changes into its undo
        // step; an unrecorded change is recorded with them later as one.
        const bool recorded = eq_project(session.project, session.history.current());
        ++session.derived_revision;
        // What the steps make is the window's own, its report made with it.
        session.call_report_pending = false;
        bool changed = false;
        for (const RefreshStep& step : session.refresh_steps) {
            if (step.run && step.run(session)) changed = true;
        }
        if (changed && recorded) session.history.replace_current(session.project);
        session_detail::forget_hidden_items_gone(session);
    }
    // An edit made by a call in another language: the window keeps what the
    // refresh made, the rest of the call reads the edited project in its own.
    if (SetAsideDerived* aside = session.set_aside_derived ? &*session.set_aside_derived : nullptr) {
        session_detail::set_aside_window_derived(session, *aside);
        session_detail::derive_texts_in(session, aside->call_language);
    }
}

void note_worktops_made(Session& session, bool seen_made) {
    session.worktops_made = {generated_worktop_pieces(session.project), seen_made};
}

std::span<const SimplePanel> worktops_as_made(const Session& session) {
    if (!session.worktops_made.known) return {};
    return session.worktops_made.pieces;
}

CallLanguageScope::CallLanguageScope(Session& session) : session_(session) {
    const Language language = current_language();
    if (language == interface_language() || session.set_aside_derived) return;
    active_ = true;
    session.set_aside_derived.emplace().call_language = language;
    session_detail::set_aside_window_derived(session, *session.set_aside_derived);
    std::optional<SetAsideDerived> last = std::exchange(session.last_call_derived, std::nullopt);
    if (last && last->call_language == language && session.last_call_revision == session.derived_revision) {
        session_detail::take_derived_from(session, *last);
    } else {
        session_detail::derive_texts_in(session, language);
    }
}

CallLanguageScope::~CallLanguageScope() {
    if (!active_) return;
    SetAsideDerived& aside = *session_.set_aside_derived;
    SetAsideDerived call{aside.call_language, {}, {}, {}, false, {}};
    session_detail::set_aside_window_derived(session_, call);
    session_detail::take_derived_from(session_, aside);
    session_.set_aside_derived.reset();
    session_.last_call_derived = std::move(call);
    session_.last_call_revision = session_.derived_revision;
}

const std::vector<BilanFinding>& design_findings(Session& session) {
    if (session.call_report_pending && session.set_aside_derived) {
        const LanguageOverride in_language(session.set_aside_derived->call_language);
        session.findings = collect_bilan_findings(session.project, session.builds);
        session.call_report_pending = false;
        ++session.call_reports;
    }
    return session.findings;
}

namespace session_detail {

void after_restore(Session& session) {
    ++session.edit_counter;
    ++session.view_revision;
    refresh_after_edit(session);
    note_worktops_made(session, false);
    clear_assistant_status(session);
}

}  // namespace session_detail

bool commit_edit(Session& session) {
    // Undo labels are kept in the interface language.
    const LanguageOverride language(interface_language());
    if (!session.history.record(session.project)) return false;
    const Project* recorded_before = session.history.before_last_recording();
    const bool held_nothing = recorded_before != nullptr && holds_nothing_to_frame(*recorded_before);
    ++session.edit_counter;
    ++session.view_revision;
    refresh_after_edit(session);
    // The refresh may take the change back (a generated part deleted or copied
    // by hand is made again as it was): a step that changes nothing is not
    // kept, so that each undo takes a change back.
    if (const Project* before = session.history.before_last_recording();
        before != nullptr && eq_project(*before, session.project)) {
        session.history.take_back(session.project);
        return false;
    }
    const std::vector<HistoryStep>& steps = session.history.undo_steps();
    if (!steps.empty() && eq_project(steps.back().project, session.project)) {
        session.history.roll_back(session.history.undo_mark() - 1, session.project);
        return false;
    }
    frame_first_items(session, held_nothing);
    return true;
}

bool holds_nothing_to_frame(const Project& project) { return project.cabinets.empty() && project.panels.empty(); }

void frame_first_items(Session& session, bool held_nothing) {
    // The first items put in, by whatever command, would stand right before
    // the eye or out of sight. A room is framed by the commands that make it.
    if (held_nothing && !holds_nothing_to_frame(session.project) && !session.project.room) frame_all_items(session);
}

bool take_back_edit(Session& session) {
    if (!session.history.take_back(session.project)) return false;
    session_detail::after_restore(session);
    return true;
}

bool undo_edit(Session& session) {
    if (!session.history.undo(session.project)) return false;
    session_detail::after_restore(session);
    return true;
}

bool redo_edit(Session& session) {
    if (!session.history.redo(session.project)) return false;
    session_detail::after_restore(session);
    return true;
}

bool has_unsaved_changes(const Session& session) {
    return session.modified || !eq_project(session.project, session.saved_project);
}

bool replacing_loses_work(const Session& session) { return session.number_typed || has_unsaved_changes(session); }

bool recorded_unsaved_changes(Session& session) {
    Session::SavedComparison& last = session.saved_comparison;
    if (last.made == 0 || last.history_revision != session.history.revision() ||
        last.saved_revision != session.saved_revision) {
        last.differs = !eq_project(session.history.current(), session.saved_project);
        last.history_revision = session.history.revision();
        last.saved_revision = session.saved_revision;
        ++last.made;
    }
    return session.modified || last.differs;
}

void keep_as_saved(Session& session) {
    session.saved_project = session.project;
    ++session.saved_revision;
}

std::string cabinet_change_status(const Session& session) {
    if (session.tool_caller.empty()) return std::string(translate("Meuble modifié par l'assistant IA.", current_language()));
    return fill_placeholders(translate("Meuble modifié par l'extension {}.", current_language()), {session.tool_caller});
}

ToolCallerScope::ToolCallerScope(Session& session, std::string extension_name)
    : session_(session), before_(std::exchange(session.tool_caller, std::move(extension_name))) {}

ToolCallerScope::~ToolCallerScope() { session_.tool_caller = std::move(before_); }

void clear_assistant_status(Session& session) {
    const bool credited = !session.credited_status.empty() && session.status_line == session.credited_status;
    if (credited || session.status_line == translate("Meuble modifié par l'assistant IA.", current_language())) {
        // The window's idle text, whatever language the call that undid the
        // change answers in: the status line shows no notice for it alone.
        session.status_line = translate("Prêt.", interface_language());
    }
}

std::ostream& operator<<(std::ostream& out, const NoticeText& notice) { return out << notice.text; }

NoticeKind kind_while_shown(const NoticeText& mark, std::string_view shown) {
    return mark.text == shown ? mark.kind : NoticeKind::success;
}

void use_display_steps(Session& session, DimStep dim_step, CncStep cnc_step) {
    session.settings.dim_step = dim_step;
    session.settings.cnc_step = cnc_step;
    set_dimension_step(dim_step);
    set_cnc_step(cnc_step);
    save_settings(session.settings);
    ++session.edit_counter;
}

void notify(Session& session, std::string text, NoticeKind kind) {
    session.notices.emplace_back(std::move(text), kind);
}

void set_status(Session& session, std::string text, NoticeKind kind) {
    session.status_mark = NoticeText(text, kind);
    session.status_line = std::move(text);
}

void announce(Session& session, std::string text, NoticeKind kind) {
    set_status(session, text, kind);
    notify(session, std::move(text), kind);
}

NoticeKind status_kind(const Session& session) { return kind_while_shown(session.status_mark, session.status_line); }

void clear_selection(Session& session) {
    session.selection.reset();
    session.selected_zone.reset();
    session.selected_parts.clear();
    session.multi_selection.clear();
}

void select_alone(Session& session, std::uint32_t id) {
    session.selection = id;
    session.selected_zone.reset();
    session.selected_parts.clear();
    session.multi_selection.clear();
}

std::vector<std::uint32_t> selected_cabinet_ids(const Session& session) {
    std::vector<std::uint32_t> ids;
    if (!session.selection || *session.selection >= kPlinthIdBase) return ids;
    const auto present = [&](std::uint32_t id) {
        return std::any_of(session.project.cabinets.begin(), session.project.cabinets.end(),
                           [&](const Cabinet& c) { return c.id == id; });
    };
    const bool multi = !session.multi_selection.empty() && session.multi_selection.front() == *session.selection &&
                       !session.selected_zone && session.selected_parts.empty();
    std::vector<std::uint32_t> candidates = multi ? session.multi_selection : std::vector{*session.selection};
    for (std::uint32_t id : candidates) {
        if (present(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

}  // namespace vq
