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

// The fifty lines of a topic: a missing key is an empty line, a missing
// section or file gives fifty empty lines. Keys beyond "50" are never read.
std::vector<std::string> readHelpTopic(const std::string& helpFile, const std::string& topic);

// The heading shown above a topic's lines: "*** <topic> ***".
std::string helpHeading(const std::string& topic);

}  // namespace tvx
