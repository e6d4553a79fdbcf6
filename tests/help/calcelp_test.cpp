// Reads the help file that ships with the programs and checks that every
// topic either program opens has a real text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "help/helpfile.h"
#include "help/helptopics.h"
#include "platform/inifile.h"

namespace tvx {
namespace {

// Collects the topic names from the calculator, module and Setup tables in that order. A name
// listed in two tables appears twice, which the checks below tolerate since they only test
// membership.
std::vector<std::string_view> allTopics() {
  std::vector<std::string_view> topics;
  for (auto t : kCalculatorHelpTopics) topics.push_back(t);
  for (auto t : kModuleHelpTopics) topics.push_back(t);
  for (auto t : kSetupHelpTopics) topics.push_back(t);
  return topics;
}

TEST(ShippedHelpFile, EveryTopicHasText) {
  // Stops here if the shipped file is absent. Otherwise every topic would read back as blank lines
  // and fail one by one.
  ASSERT_TRUE(std::filesystem::exists(TIVADEX_SHIPPED_HELP));
  for (std::string_view topic : allTopics()) {
    const auto lines = readHelpTopic(TIVADEX_SHIPPED_HELP, std::string(topic));
    int filled = 0;
    // Only non-empty lines count, so blank spacing lines don't help a topic reach three.
    for (const auto& l : lines) filled += l.empty() ? 0 : 1;
    EXPECT_GE(filled, 3) << "topic \"" << topic << "\" has (almost) no text";
  }
}

TEST(ShippedHelpFile, LinesFitTheViewerAndStayWithinFifty) {
  const IniFile ini(TIVADEX_SHIPPED_HELP);
  for (const std::string& section : ini.sections()) {
    for (const std::string& key : ini.keys(section)) {
      char* end = nullptr;
      // Base-10 parse: end must reach the string's end, which rejects keys like "3a". An empty key
      // parses as 0 and fails n >= 1. The 1..50 range matches the 50 lines readHelpTopic returns.
      const long n = std::strtol(key.c_str(), &end, 10);
      EXPECT_TRUE(*end == '\0' && n >= 1 && n <= 50)
          << "section \"" << section << "\" key \"" << key << "\"";
      // size() counts bytes, so a UTF-8 sign such as ÷ takes two of the 60.
      EXPECT_LE(ini.readString(section, key, "").size(), 60u)
          << "section \"" << section << "\" key \"" << key << "\" is too long for the viewer";
    }
  }
}

TEST(ShippedHelpFile, HasNoTopicsNobodyOpens) {
  const IniFile ini(TIVADEX_SHIPPED_HELP);
  const auto topics = allTopics();
  for (const std::string& section : ini.sections()) {
    bool used = false;
    for (std::string_view t : topics) {
      // Lengths are compared first because the three-iterator std::equal reads t.size() characters
      // of section. Casting to unsigned char keeps tolower's argument in range for bytes above
      // 127.
      if (t.size() == section.size() &&
          std::equal(t.begin(), t.end(), section.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
          }))
        used = true;
    }
    // A section that matches no topic in any of the three tables is text no program can open.
    EXPECT_TRUE(used) << "section \"" << section << "\" is not a topic of either program";
  }
}

TEST(ShippedHelpFile, LinesReadBackAsWritten) {
  // Indented lines are quoted in the file so their leading blanks survive.
  const auto percent = readHelpTopic(TIVADEX_SHIPPED_HELP, "%");
  // Index 5 is key 6. The two leading blanks must survive the quoting that the existing comment
  // describes.
  EXPECT_EQ(percent[5], "  100 + 10 % =  shows 110");
  EXPECT_EQ(percent[8], "  50 \u00f7 25 % =   shows 200");
  // Topic names are section names verbatim, signs such as "=!" included.
  const auto equals = readHelpTopic(TIVADEX_SHIPPED_HELP, "=!");
  EXPECT_EQ(equals[0], "The = key works out the pending calculation");
  EXPECT_EQ(readHelpTopic(TIVADEX_SHIPPED_HELP, "deg/rad/gra")[0],
            "This key sets the angle unit: Deg (degrees),");
}

}  // namespace
}  // namespace tvx
