#pragma once
// The help file CALC.ELP: an INI file beside the program with one section per
// topic (section names compared without regard to case, such as "=!" or
// "Deg/Rad/Gra"). Keys "1" to "50" hold the lines of a topic's text.
#include <string>
#include <vector>

namespace tvx {

inline constexpr const char* kHelpFileName = "CALC.ELP";
inline constexpr int kHelpLines = 50;

// The help file in a folder ("" = the current folder).
std::string helpFilePath(const std::string& folder);

// The calculator's help file for a program in programDir: CALC.ELP beside the
// program when it is there (a folder made by Setup), otherwise the copy under
// ../share/tivadex/ relative to it (a package installed under /usr, with the
// program in /usr/bin). Only regular files count. When neither is found, the
// file beside the program, so that it is the one a message names.
std::string findHelpFile(const std::string& programDir);

// The fifty lines of a topic: a missing key is an empty line, a missing
// section or file gives fifty empty lines. Keys beyond "50" are never read.
std::vector<std::string> readHelpTopic(const std::string& helpFile, const std::string& topic);

// The heading shown above a topic's lines: "*** <topic> ***".
std::string helpHeading(const std::string& topic);

}  // namespace tvx
