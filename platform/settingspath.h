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

inline constexpr const char* kSettingsFileName = "CUSTOM.INI";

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
  // Values saved in the user's folder only because the program's own folder
  // could not be written at the time wait here to go back to the file beside
  // the program once it can be written again ("carry-<n>.INI" in the user's
  // folder, one for each program folder). Empty where the program's folder
  // is never the place (a package's folder), and for a folder without a
  // CUSTOM.INI of its own that cannot be written (nothing to return to).
  std::string carry;
};

// A new file can be created in `folder` ("" is the current folder).
bool folderIsWritable(const std::string& folder);

// The file beside the program: `programDir` + "/CUSTOM.INI".
std::string besideProgram(const std::string& programDir);

// $XDG_CONFIG_HOME/tivadex/CUSTOM.INI; an unset, empty or relative
// XDG_CONFIG_HOME means $HOME/.config.
std::string userSettingsFile(const SettingsEnvironment& env);

// The folder's absolute name with no link in it, or the name as given when
// the folder cannot be resolved.
std::string canonicalFolder(const std::string& folder);

// The file that keeps, for the program folder `programDir`, what was saved
// in the user's folder while that program folder could not be written:
// "carry-<hash of the folder>.INI" beside the user's settings file. Empty
// for a package's folder and for the user's folder itself.
std::string carryFile(const std::string& programDir, const SettingsEnvironment& env);

// Beside the program when its folder can be written, is not under /usr (a
// package's folder, even for root) and CUSTOM.INI there is missing or a file
// (a folder, FIFO or device of that name is never used); otherwise the
// user's configuration folder.
SettingsLocation settingsLocation(const std::string& programDir, const SettingsEnvironment& env);

// Creates the folders of a location in the user's configuration folder
// (new folders private to the user). True when the folder exists afterwards.
bool makeSettingsFolder(const SettingsLocation& location);

}  // namespace tvx
