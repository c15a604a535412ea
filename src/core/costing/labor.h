#pragma once
// The labour of a project: fourteen posts counted from the built items and the
// project, turned into hours and priced at the workshop or the site rate;
// delivery is a flat fee plus a price per kilometre.

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "costing/quote_costing.h"
#include "model/cabinet_build.h"
#include "model/enums_market.h"
#include "model/pricing.h"

namespace vq {

struct CutListRow;

struct Project;

// Every post in post order.
std::span<const LaborPost> all_labor_posts();

// The post's label in the current language.
std::string labour_post_label(LaborPost post);

// The post's unit noun in the current language; "m" and "km" as they are.
std::string labour_unit_noun(LaborPost post);

// Minutes per unit of a post in a new project.
double default_labor_minutes(LaborPost post);

// The counted quantity of every post. `worktop_joints` is the number of joints
// between the project's worktop pieces, found by the caller.
std::map<LaborPost, double> count_labor_quantities(const Project& project, std::span<const CabinetBuild> items,
                                                   std::size_t worktop_joints);

// One line per enabled post with a quantity, in post order; delivery always
// has its line (its flat fee) unless the project is empty.
std::vector<LaborLine> build_labor_lines(const Project& project, std::span<const CabinetBuild> items,
                                         std::size_t worktop_joints);

// The same two on the items' cut list (`cut_list_of_builds(items)`), given by
// a caller that holds it already.
std::map<LaborPost, double> count_labor_quantities(const Project& project, std::span<const CabinetBuild> items,
                                                   std::span<const CutListRow> rows, std::size_t worktop_joints);
std::vector<LaborLine> build_labor_lines(const Project& project, std::span<const CabinetBuild> items,
                                         std::span<const CutListRow> rows, std::size_t worktop_joints);

// The same two with the joints between the project's worktop pieces found here.
std::map<LaborPost, double> count_labor_quantities(const Project& project, std::span<const CabinetBuild> items);
std::vector<LaborLine> build_labor_lines(const Project& project, std::span<const CabinetBuild> items);

// The default labour settings with their four prices in the currency,
// converted from euros at the indicative rate and rounded to the cent.
LaborSettings pricing_preset(Currency currency);

// The post's setting, inserted first with its defaults when missing.
LaborPostSetting& labour_post_setting(std::map<LaborPost, LaborPostSetting>& posts, LaborPost post);

}  // namespace vq
