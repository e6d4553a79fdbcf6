#pragma once
// Finds and loads the print module (tivadex-print.so) on first use.
#include <string>
#include <vector>

namespace tvx {

class TapePrintModule;

// The loaded module, or nullptr with the reason (every place looked in and
// what went wrong there) in *why. Loaded once and kept; after a failure the
// next call looks again, so a module installed meanwhile is found.
TapePrintModule* tapePrintModule(std::string* why);

// The files tried, in order: beside the program (a build folder), where the
// installed layout puts it relative to the program's folder, where it was
// configured to be installed, and the build folder the program was made in
// (for the tests, and for copies that Setup made from that folder's
// distribution set; not in builds for a package).
std::vector<std::string> printModuleCandidates(const std::string& programDir);

// Opens one file as the print module: checks it, loads it and asks it for
// this version's interface. nullptr with the reason when it cannot.
TapePrintModule* openPrintModule(const std::string& path, std::string& reason);

// Whether a module file may be loaded: a regular file owned by root or by
// this user, and neither it nor its folder writable by every user. Returns
// an empty string when it may, else why not.
std::string moduleFileRefusal(const std::string& path);

}  // namespace tvx
