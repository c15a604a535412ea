#pragma once
// Texts of the menus and start pages as the toolkit draws them: translated
// into the current language, pictographs mapped to the interface's glyphs.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vq {

// `text` (a French source text) in the current language.
std::string menu_text(std::string_view text);
// The same with its "{}" filled in order after translation.
std::string menu_text(std::string_view text, std::initializer_list<std::string_view> values);

// A keyboard shortcut ("Ctrl+Maj+S", "Suppr") as the current language names
// its keys: "Ctrl", "Maj", "Suppr" and "Échap" are translated ("Strg+Umschalt+S"
// in German, "Del" in English); letters, digits, function keys, "Alt" and
// "Tab" stay as they are.
std::string shortcut_text(std::string_view keys);

// A tooltip on the item just drawn while it is hovered, also when it is disabled.
void item_tooltip(std::string_view text);

}  // namespace vq
