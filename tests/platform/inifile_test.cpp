#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/inifile.h"

using namespace tvx;
namespace fs = std::filesystem;

namespace {
struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/tivadex-ini-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
};
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void spit(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
}  // namespace

TEST(IniFile, MissingFileGivesDefaults) {
  TempDir d;
  IniFile ini((d.path / "CUSTOM.INI").string());
  EXPECT_EQ(ini.readString("Hints", "HintOn", "dflt"), "dflt");
  EXPECT_EQ(ini.readInteger("Location", "Top", 7), 7);
}

TEST(IniFile, NamesIgnoreCaseAndOtherSectionsAreKept) {
  TempDir d;
  auto p = d.path / "CUSTOM.INI";
  spit(p, "; a comment\r\n[Other]\r\nkeep=this\r\n[HINTS]\r\nhinton=0\r\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readInteger("Hints", "HintOn", 1), 0);
  ini.writeString("Hints", "HintOn", "1");
  ini.writeString("Tape", "ShowTape", "0");
  ASSERT_TRUE(ini.save());
  std::string text = slurp(p);
  EXPECT_NE(text.find("[Other]\r\nkeep=this\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; a comment"), std::string::npos);
  EXPECT_NE(text.find("ShowTape=0\r\n"), std::string::npos);
  IniFile again(p.string());
  EXPECT_EQ(again.readString("hints", "HINTON", ""), "1");
  EXPECT_EQ(again.readString("Other", "keep", ""), "this");
}

TEST(IniFile, LeadingBlanksSurviveARoundTrip) {
  TempDir d;
  auto p = d.path / "CUSTOM.INI";
  {
    IniFile ini(p.string());
    ini.writeString("Calculator Memory", "Memory Loc. 3", "           2.50");
    ini.writeString("Calculator Memory", "Memory Loc. 4", " 1.50000000000000E+0000");
    ASSERT_TRUE(ini.save());
  }
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 3", ""), "           2.50");
  EXPECT_EQ(ini.readString("Calculator Memory", "Memory Loc. 4", ""), " 1.50000000000000E+0000");
}

TEST(IniFile, IntegersFollowTheReadingRules) {
  TempDir d;
  auto p = d.path / "x.ini";
  spit(p, "[L]\nA=12\nB=abc\nC=-3\nD=\nE=1x\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readInteger("L", "A", 0), 12);
  EXPECT_EQ(ini.readInteger("L", "B", 5), 5);
  EXPECT_EQ(ini.readInteger("L", "C", 0), -3);
  EXPECT_EQ(ini.readInteger("L", "D", 9), 9);
  EXPECT_EQ(ini.readInteger("L", "E", 4), 4);
}

TEST(IniFile, ValuesAreReadUpTo1023Characters) {
  TempDir d;
  auto p = d.path / "x.ini";
  spit(p, "[S]\nk=" + std::string(2000, 'a') + "\n");
  IniFile ini(p.string());
  EXPECT_EQ(ini.readString("S", "k", "").size(), 1023u);
}

TEST(IniFile, FailedSaveLeavesTheOldFileIntact) {
  TempDir d;
  auto p = d.path / "CUSTOM.INI";
  spit(p, "[Hints]\r\nHintOn=1\r\n");
  IniFile ini(p.string());
  ini.writeString("Hints", "HintOn", "0");
  IniFile::failNextSaveForTesting();
  EXPECT_FALSE(ini.save());
  EXPECT_EQ(slurp(p), "[Hints]\r\nHintOn=1\r\n");
  EXPECT_FALSE(fs::exists(d.path / "CUSTOM.INI.tmp"));
}

TEST(IniFile, UnwritableFolderFailsWithoutDamage) {
  TempDir d;
  auto sub = d.path / "ro";
  fs::create_directory(sub);
  auto p = sub / "CUSTOM.INI";
  spit(p, "[A]\r\nb=c\r\n");
  chmod(sub.c_str(), 0555);
  IniFile ini(p.string());
  ini.writeString("A", "b", "d");
  bool saved = ini.save();
  chmod(sub.c_str(), 0755);
  if (geteuid() != 0) {
    EXPECT_FALSE(saved);  // root writes anyway
  }
  if (!saved) {
    EXPECT_EQ(slurp(p), "[A]\r\nb=c\r\n");
  }
}
