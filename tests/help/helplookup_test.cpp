#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "help/helpfile.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// How the calculator finds CALC.ELP: beside the program (a folder made by
// Setup) first, then ../share/tivadex/ (a package with the program in
// /usr/bin). Each row lays out a small tree under a temporary "usr" folder.
struct LookupCase {
  const char* name;
  std::vector<std::string> files;  // regular files to create, relative to usr/
  std::vector<std::string> dirs;   // folders to create, relative to usr/
  const char* expected;            // relative to usr/
};

class HelpLookupTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tivadex-helplookup-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "usr" / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_P(HelpLookupTest, FindsTheCalculatorsHelpFile) {
  const LookupCase& c = GetParam();
  const fs::path usr = root_ / "usr";
  for (const std::string& d : c.dirs) fs::create_directories(usr / d);
  for (const std::string& f : c.files) {
    fs::create_directories((usr / f).parent_path());
    std::ofstream(usr / f) << "[Sin]\n1=Sine\n";
  }
  const std::string bin = (usr / "bin").string();
  EXPECT_EQ(findHelpFile(bin), (usr / c.expected).string());
  // A trailing slash on the program's folder changes nothing.
  EXPECT_EQ(findHelpFile(bin + "/"), (usr / c.expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HelpLookupTest,
    ::testing::Values(
        LookupCase{"BesideOnly", {"bin/CALC.ELP"}, {}, "bin/CALC.ELP"},
        LookupCase{"SharedOnly", {"share/tivadex/CALC.ELP"}, {}, "share/tivadex/CALC.ELP"},
        LookupCase{
            "BesideWinsOverShared", {"bin/CALC.ELP", "share/tivadex/CALC.ELP"}, {}, "bin/CALC.ELP"},
        LookupCase{"NeitherNamesTheFileBeside", {}, {}, "bin/CALC.ELP"},
        LookupCase{"FolderBesideIsSkipped",
                   {"share/tivadex/CALC.ELP"},
                   {"bin/CALC.ELP"},
                   "share/tivadex/CALC.ELP"},
        LookupCase{"FolderInShareIsNoHelpFile", {}, {"share/tivadex/CALC.ELP"}, "bin/CALC.ELP"},
        LookupCase{"OtherProgramsFolderIsNotRead",
                   {"share/other/CALC.ELP", "CALC.ELP"},
                   {},
                   "bin/CALC.ELP"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(HelpLookup, SharedCopyIsReadWithTheProgramInBin) {
  // The shipped help file, found from a package layout, gives its topics.
  const fs::path root =
      fs::temp_directory_path() / ("tivadex-helplookup-shipped-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "usr" / "bin");
  fs::create_directories(root / "usr" / "share" / "tivadex");
  fs::copy_file(TIVADEX_SHIPPED_HELP, root / "usr" / "share" / "tivadex" / "CALC.ELP");
  const std::string found = findHelpFile((root / "usr" / "bin").string());
  EXPECT_EQ(found, (root / "usr" / "share" / "tivadex" / "CALC.ELP").string());
  EXPECT_FALSE(readHelpTopic(found, "Sin")[0].empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace tvx
