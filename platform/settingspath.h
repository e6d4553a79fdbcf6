#pragma once
// Where the calculator keeps CUSTOM.INI. Beside the program when that folder
// can be written; otherwise (an install in a read-only folder, a package
// under /usr) in the user's configuration folder,
// $XDG_CONFIG_HOME/tivadex/CUSTOM.INI (~/.config/tivadex by default).
//
// "Can be written" means what the save needs: a new file can be created in
// the folder. It is tried by creating (exclusively) and removing a probe
// file, so the answer is right for root (whom file modes do not stop),
// read-only mounts, access control lists and network folders alike, where
// access() or the mode bits would answer wrongly.
#include <string>

namespace tvx {

inline constexpr const char* kSettingsFile = "CUSTOM.INI";

// What the choice depends on besides the program folder.
struct SettingsEnvironment {
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME
  std::string home;           // $HOME
  static SettingsEnvironment fromProcess();
};

struct SettingsLocation {
  std::string file;  // read at start, written at close
  // Read instead while `file` does not exist yet: the copy beside the
  // program, so values kept there before move along with the first save.
  std::string seed;
  bool userFolder = false;  // `file` is in the user's configuration folder
};

// A new file can be created in `folder` ("" is the current folder).
bool folderIsWritable(const std::string& folder);

// The file beside the program: `programDir` + "/CUSTOM.INI".
std::string besideProgram(const std::string& programDir);

// $XDG_CONFIG_HOME/tivadex/CUSTOM.INI; an unset, empty or relative
// XDG_CONFIG_HOME means $HOME/.config.
std::string userSettingsFile(const SettingsEnvironment& env);

// Beside the program when its folder can be written, is not under /usr (a
// package's folder, even for root) and CUSTOM.INI there is missing or a file
// (a folder, FIFO or device of that name is never used); otherwise the
// user's configuration folder.
SettingsLocation settingsLocation(const std::string& programDir, const SettingsEnvironment& env);

// Creates the folders of a location in the user's configuration folder
// (new folders private to the user). True when the folder exists afterwards.
bool makeSettingsFolder(const SettingsLocation& location);

}  // namespace tvx
