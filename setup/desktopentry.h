#pragma once
// Helpers for writing freedesktop.org desktop entries and menu files.
#include <string>

namespace tvx {

// A value of type string/localestring escaped as desktop entries require:
// backslash, newline, tab and carriage return as \\ \n \t \r, a leading blank
// as \s.
std::string escapeEntryValue(const std::string& value);

// The inverse of escapeEntryValue.
std::string unescapeEntryValue(const std::string& value);

// One argument of an Exec key: quoted when it holds a reserved character,
// with " ` $ \ escaped inside the quotes, and % doubled. The result still
// goes through escapeEntryValue when written.
std::string execArgument(const std::string& arg);

// A name that can be used as part of a file name: letters, digits and "-"
// are kept, every other byte becomes "_" and two hex digits; long names are
// shortened and made unique with a hash. Never empty, never contains "/" or
// ".".
std::string safeFileName(const std::string& name);

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults ~/.local/share and
// ~/.config when unset, empty or not absolute.
std::string xdgDataHome();
std::string xdgConfigHome();

}  // namespace tvx
