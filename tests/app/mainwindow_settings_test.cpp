// CUSTOM.INI: defaults at a first start, written on close, read back at the
// next start, other sections kept, bad values, and a failed write.
#include <QRegularExpression>

#include "app/calcsettings.h"
#include "controls/colorbutton.h"
#include "platform/inifile.h"
#include "tests/app/mainwindow_fixture.h"

namespace tvx::test {
namespace {

using SettingsTest = MainWindowTest;

TEST_F(SettingsTest, FirstStartWithoutFileShowsTheDefaults) {
  start();
  EXPECT_EQ(display(), "");
  EXPECT_TRUE(w->hintsOn());
  EXPECT_TRUE(w->tapeShown());
  EXPECT_EQ(w->outerWidth(), 403);
  EXPECT_EQ(w->size(), QSize(396, 426));
  EXPECT_EQ(b("PlacesBut")->text(), "Fin");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w->engine().memoryText(i), "0") << i;
  EXPECT_EQ(w->pos(), QPoint(0, 0));
  for (double f : w->currencyFactors().factors) EXPECT_EQ(f, 1.0);
  EXPECT_EQ(&services(), static_cast<CalculatorServices*>(w.get()));
  EXPECT_EQ(readFile("CUSTOM.INI"), "");  // nothing written before closing
}

TEST_F(SettingsTest, CloseWritesEveryKeyAndTheNextStartReadsThemBack) {
  start();
  // Fin mode: 5 / 2 = shows "           2.50"; store it in location 3.
  clicks({"But5", "ButDivide", "But2", "ButtonEnte", "ButStore", "But3"});
  EXPECT_EQ(display(), "           2.50");
  EXPECT_EQ(w->engine().memoryText(3), "           2.50");
  clicks({"ButStore", "But7"});
  clicks({"HintBut", "TapeBut"});
  w->move(40, 30);
  closeWindow();

  const std::string ini = readFile("CUSTOM.INI");
  for (const char* line :
       {"[Calculator Memory]", "Memory Loc. 0=0", "Memory Loc. 3=\"           2.50\"",
        "Memory Loc. 7=\"           2.50\"", "Memory Loc. 9=0", "[Hints]", "HintOn=0", "[Tape]",
        "ShowTape=0", "[PlaceFormat]", "Display=%15.2f", "[Location]", "Top=30", "Left=40"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
  // Written in the order the window closes them.
  EXPECT_LT(ini.find("[Calculator Memory]"), ini.find("[Hints]"));
  EXPECT_LT(ini.find("[Hints]"), ini.find("[Tape]"));
  EXPECT_LT(ini.find("[Tape]"), ini.find("[PlaceFormat]"));
  EXPECT_LT(ini.find("[PlaceFormat]"), ini.find("[Location]"));

  start();
  EXPECT_EQ(w->engine().memoryText(3), "           2.50");
  EXPECT_EQ(w->engine().memoryText(7), "           2.50");
  EXPECT_FALSE(w->hintsOn());
  EXPECT_FALSE(w->tapeShown());
  EXPECT_EQ(w->outerWidth(), 184);
  EXPECT_EQ(b("PlacesBut")->text(), "Fin");
  EXPECT_EQ(w->pos(), QPoint(40, 30));
  // Recall brings the stored text back exactly.
  clicks({"ButRecall", "But3"});
  EXPECT_EQ(w->engine().entryText(), "           2.50");
}

TEST_F(SettingsTest, SciModeIsWrittenAsPercentG) {
  start();
  click("PlacesBut");
  EXPECT_EQ(b("PlacesBut")->text(), "Sci");
  closeWindow();
  EXPECT_NE(readFile("CUSTOM.INI").find("Display=%g"), std::string::npos);
  start();
  EXPECT_EQ(b("PlacesBut")->text(), "Sci");
  clicks({"But1", "ButDivide", "But4", "ButtonEnte"});
  EXPECT_EQ(display(), "0.25");
}

TEST_F(SettingsTest, ValuesAsReadTable) {
  struct Row {
    const char* file;
    bool hints, tape;
    const char* places;
    QPoint pos;
    const char* mem0;
  };
  const Row rows[] = {
      {"[Hints]\nHintOn=5\n[Tape]\nShowTape=0\n", true, false, "Fin", {0, 0}, "0"},
      {"[hints]\nhinton=abc\n[TAPE]\nshowtape=1\n", true, true, "Fin", {0, 0}, "0"},
      {"[PlaceFormat]\nDisplay=0\n", true, true, "Fin", {0, 0}, "0"},
      {"[PlaceFormat]\nDisplay=%g\n[Hints]\nHintOn=0\n", false, true, "Sci", {0, 0}, "0"},
      {"[Location]\nTop=0x20\nLeft=17\n", true, true, "Fin", {17, 32}, "0"},
      {"[Hints]\nHintOn=0x0\n[Tape]\nShowTape=0X0\n", false, false, "Fin", {0, 0}, "0"},
      {"[Hints]\nHintOn=0x\n[Tape]\nShowTape=0x10\n", true, true, "Fin", {0, 0}, "0"},
      {"[Location]\nTop=12px\nLeft=25\n", true, true, "Fin", {25, 0}, "0"},
      {"[Calculator Memory]\nMemory Loc. 0= 1.50000000000000E+0000\n",
       true,
       true,
       "Fin",
       {0, 0},
       "1.50000000000000E+0000"},
  };
  for (const Row& r : rows) {
    writeFile("CUSTOM.INI", r.file);
    start();
    EXPECT_EQ(w->hintsOn(), r.hints) << r.file;
    EXPECT_EQ(w->tapeShown(), r.tape) << r.file;
    EXPECT_EQ(w->outerWidth(), r.tape ? 403 : 184) << r.file;
    EXPECT_EQ(b("PlacesBut")->text(), r.places) << r.file;
    EXPECT_EQ(w->pos(), r.pos) << r.file;
    EXPECT_EQ(w->engine().memoryText(0), r.mem0) << r.file;
    w.reset();
  }
}

TEST_F(SettingsTest, MemoryTextIsCutAt80Characters) {
  const std::string longText(100, '1');
  writeFile("CUSTOM.INI", "[Calculator Memory]\nMemory Loc. 4=" + longText + "\n");
  start();
  EXPECT_EQ(w->engine().memoryText(4), std::string(80, '1'));
}

TEST_F(SettingsTest, OtherSectionsAndKeysAreKept) {
  writeFile("CUSTOM.INI",
            "[Currency Factors]\nBritish Pound=1.6\n[Other]\nkey=value\n[Hints]\nHintOn=1\n"
            "Extra=7\n");
  start();
  EXPECT_DOUBLE_EQ(w->currencyFactors().factors[1], 1.6);
  closeWindow();
  const std::string ini = readFile("CUSTOM.INI");
  for (const char* line : {"British Pound=1.6", "[Other]", "key=value", "Extra=7", "HintOn=1"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
  // The window never writes the currency factors.
  EXPECT_EQ(ini.find("Belgian Franc"), std::string::npos);
}

TEST_F(SettingsTest, BadCurrencyFactorReportsTheErrorAndLeavesLaterFactorsZero) {
  writeFile("CUSTOM.INI",
            "[Currency Factors]\nBelgian Franc=0.03\nBritish Pound=1.5\nCanadian $=abc\n"
            "French Franc=0.2\n");
  BoxRecorder rec;
  start();
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0], "'abc' is not a valid floating point value.");
  const auto& f = w->currencyFactors().factors;
  EXPECT_DOUBLE_EQ(f[0], 0.03);
  EXPECT_DOUBLE_EQ(f[1], 1.5);
  for (std::size_t i = 2; i < f.size(); ++i) EXPECT_EQ(f[i], 0.0) << i;
  // The rest of the start-up went on: the settings were still loaded.
  EXPECT_EQ(b("PlacesBut")->text(), "Fin");
}

TEST_F(SettingsTest, FailedWriteKeepsTheWindowOpenAndTheOldFile) {
  writeFile("CUSTOM.INI", "[Hints]\nHintOn=1\n");
  start();
  click("HintBut");
  // The message asks whether to close anyway; No keeps the window open.
  BoxRecorder rec(QMessageBox::No);
  IniFile::failNextSaveForTesting();
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_TRUE(rec.boxes[0].text.startsWith(
      QString::fromStdString("Unable to write to " + path("CUSTOM.INI") + ".\n")))
      << rec.boxes[0].text.toStdString();
  EXPECT_EQ(rec.boxes[0].title, "Tivade");
  EXPECT_EQ(rec.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(readFile("CUSTOM.INI"), "[Hints]\nHintOn=1\n");
  // A second try writes.
  closeWindow();
  EXPECT_NE(readFile("CUSTOM.INI").find("HintOn=0"), std::string::npos);
}

TEST_F(SettingsTest, FailedWriteAnsweredYesClosesAndKeepsTheOldFile) {
  writeFile("CUSTOM.INI", "[Hints]\nHintOn=1\n");
  start();
  click("HintBut");
  BoxRecorder rec(QMessageBox::Yes);
  IniFile::failNextSaveForTesting();
  EXPECT_TRUE(w->close());
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(readFile("CUSTOM.INI"), "[Hints]\nHintOn=1\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path("CUSTOM.INI.tmp"))));
  w.reset();
}

TEST_F(SettingsTest, SettingsAreLoadedOnlyAtTheFirstActivation) {
  writeFile("CUSTOM.INI", "[Calculator Memory]\nMemory Loc. 2=9\n");
  start();
  clicks({"But4", "ButStore", "But2"});
  EXPECT_EQ(w->engine().memoryText(2), "4");
  // Another window takes the activation and gives it back.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  EXPECT_EQ(w->engine().memoryText(2), "4");
}

TEST_F(SettingsTest, ReadAndWriteFunctionsKeepLeadingBlanks) {
  IniFile ini(path("CUSTOM.INI"));
  CalcSettings s;
  s.memory[5] = "           2.50";
  s.displayFormat = "%g";
  writeCalcSettings(ini, s);
  ASSERT_TRUE(ini.save());
  IniFile again(path("CUSTOM.INI"));
  CalcSettings back = readCalcSettings(again);
  EXPECT_EQ(back.memory[5], "           2.50");
  EXPECT_EQ(back.displayFormat, "%g");
}

}  // namespace
}  // namespace tvx::test
