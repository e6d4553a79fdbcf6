#pragma once
// Reading and saving CUSTOM.INI where settingsLocation() puts it, with the
// values kept in the user's folder while the program's own folder could not
// be written carried back beside the program once it can be:
//
// - While the program's folder cannot be written, a save goes to the user's
//   file as ever, and the keys it wrote also go, with their values, into the
//   folder's carry file (SettingsLocation::carry).
// - Meanwhile the settings read are the file beside the program with the
//   carry file's values over it: the values saved since the folder turned
//   read-only, and for the rest what the program's own file holds (never an
//   older copy in the user's file).
// - Once the folder can be written again, the first read or save writes the
//   carry file's values into the file beside the program, under the same
//   lock as its own keys, before them (so a key this save writes as well
//   gets this save's value), and removes the carry file: nothing is carried
//   twice or later over a newer value.
#include <functional>
#include <memory>

#include "platform/inifile.h"
#include "platform/settingspath.h"

namespace tvx {

// The settings as the program reads them at start (carrying first where due).
std::unique_ptr<IniFile> readSettings(const SettingsLocation& at);

// Saves the keys `change` writes into the file at `at` as it is on disk now
// (IniFile::update), waiting at most `lockWaitMs` for the locks. `change`
// returns false when it wrote nothing.
SaveResult updateSettings(const SettingsLocation& at, const std::function<bool(IniFile&)>& change,
                          int lockWaitMs);

}  // namespace tvx
