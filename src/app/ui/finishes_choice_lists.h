#pragma once
// Two list bodies drawn inside another window's combo popup: the vertical
// axis of a 3-D model being imported ("Y" or "Z") and the part shown by a
// part sheet viewer. Each changes only the value its host hands it.

#include <span>
#include <string>

namespace vq {

// "Y" (false) then "Z" (true), the current one selected; a click stores its value.
void vertical_axis_list(bool& z_up);

struct PartChoice {
    std::string id;
    std::string text;  // shown as it is
};

// One entry per part in list order, selected when its id equals `current`
// byte for byte; a click copies the part's id into `chosen`.
void part_choice_list(std::span<const PartChoice> parts, const std::string& current, std::string& chosen);

}  // namespace vq
