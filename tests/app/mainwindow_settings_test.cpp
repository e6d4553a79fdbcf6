// CUSTOM.INI: defaults at a first start, written on close, read back at the
// next start, other sections kept, bad values, and a failed write.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "app/calcsettings.h"
#include "controls/colorbutton.h"
#include "memory/memorylocations.h"
#include "platform/inifile.h"
#include "platform/textnum.h"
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
  s.displayMode = DisplayMode::Sci;
  writeCalcSettings(ini, s);
  ASSERT_TRUE(ini.save());
  IniFile again(path("CUSTOM.INI"));
  CalcSettings back = readCalcSettings(again);
  EXPECT_EQ(back.memory[5], "           2.50");
  EXPECT_EQ(back.displayMode, DisplayMode::Sci);
}

// A session whose window system keeps window places to itself: every save,
// a store's and the close's, leaves Top and Left as the file has them, and
// never adds them to a file that lacks them. The other keys still go in.
TEST_F(SettingsTest, AnUnknownPositionIsNeverWritten) {
  struct Row {
    const char* file;
    const char* top;  // the line expected afterwards, "" for none
    const char* left;
  };
  const Row rows[] = {
      {"[Location]\nTop=200\nLeft=300\n", "Top=200", "Left=300"},
      {"[Location]\nTop=0x20\nLeft=-3\n", "Top=0x20", "Left=-3"},
      {"[Hints]\nHintOn=1\n", "", ""},
      {"", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    writeFile("CUSTOM.INI", r.file);
    const SettingsLocation at{path("CUSTOM.INI"), path("CUSTOM.INI"), false, {}};
    IniFile ini(at.file);
    CalcSettings saved = readCalcSettings(ini);
    CalcSettings now = saved;
    now.positionKnown = false;
    MemoryLocations memory;
    memory.setText(5, "50");
    now.memory[5] = "50";
    ASSERT_EQ(saveChangedSettings(at, now, saved, memory, 0), SaveResult::Saved);
    now.hints = false;
    ASSERT_EQ(saveChangedSettings(at, now, saved, memory, 0), SaveResult::Saved);
    const std::string text = readFile("CUSTOM.INI");
    EXPECT_NE(text.find("Memory Loc. 5=50"), std::string::npos) << text;
    EXPECT_NE(text.find("HintOn=0"), std::string::npos) << text;
    for (const char* line : {r.top, r.left}) {
      if (*line) {
        EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << text;
      }
    }
    if (!*r.top) {
      EXPECT_EQ(text.find("[Location]"), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("Top=0\n"), std::string::npos) << text;
  }
}

// ---------------------------------------------------------------------------
// Two copies of the program on one CUSTOM.INI, stores reaching the file at
// once, and numbers written under either decimal separator.

// A second main window on the same folder, beside the fixture's.
class Copy {
 public:
  explicit Copy(const QString& dir) : w_(std::make_unique<Tcalculator1>(dir.toStdString())) {
    w_->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
  }
  ~Copy() {
    if (w_) w_->hide();
  }
  Tcalculator1& window() { return *w_; }
  void clicks(std::initializer_list<const char*> names) {
    clicks(std::vector<const char*>(names));
  }
  void clicks(const std::vector<const char*>& names) {
    for (const char* n : names) {
      QAbstractButton* b = w_->button(n);
      ASSERT_NE(b, nullptr) << n;
      QTest::mouseClick(b, Qt::LeftButton);
    }
  }
  void close() {
    EXPECT_TRUE(w_->close());
    w_.reset();
  }

 private:
  std::unique_ptr<Tcalculator1> w_;
};

std::string valueIn(const std::string& path, const char* section, const std::string& key) {
  return IniFile(path).readString(section, key, "<none>");
}

// Each copy stores a value and one changes settings; whichever closes first,
// the other's close keeps what the first saved. Also when the stores could
// not be saved at once and reach the file only at the close.
TEST_F(SettingsTest, TwoCopiesKeepEachOthersValuesWhicheverClosesFirst) {
  struct Row {
    bool aClosesFirst;
    bool storesSavedAtOnce;
  };
  for (const Row& r : {Row{true, true}, Row{false, true}, Row{true, false}, Row{false, false}}) {
    SCOPED_TRACE(std::string(r.aClosesFirst ? "A" : "B") + " closes first" +
                 (r.storesSavedAtOnce ? "" : ", stores saved only at the close"));
    QFile::remove(QString::fromStdString(path("CUSTOM.INI")));
    auto copyA = std::make_unique<Copy>(dir.path());
    auto copyB = std::make_unique<Copy>(dir.path());
    if (!r.storesSavedAtOnce) IniFile::failNextSaveForTesting();
    copyA->clicks({"But5", "But5", "But5", "ButStore", "But5"});
    if (!r.storesSavedAtOnce) IniFile::failNextSaveForTesting();
    copyB->clicks({"But7", "ButStore", "But2"});
    copyA->clicks({"HintBut", "PlacesBut"});  // B leaves both as it read them
    if (r.aClosesFirst) {
      copyA->close();
      copyB->close();
    } else {
      copyB->close();
      copyA->close();
    }
    const std::string ini = path("CUSTOM.INI");
    EXPECT_EQ(valueIn(ini, "Calculator Memory", "Memory Loc. 5"), "555");
    EXPECT_EQ(valueIn(ini, "Calculator Memory", "Memory Loc. 2"), "7");
    EXPECT_EQ(valueIn(ini, "Hints", "HintOn"), "0");
    EXPECT_EQ(valueIn(ini, "PlaceFormat", "Display"), "%g");
    // Every key is there, once.
    const std::string text = readFile("CUSTOM.INI");
    for (const char* key : {"Memory Loc. 0=", "Memory Loc. 9=", "HintOn=", "ShowTape=", "Display=",
                            "Top=", "Left="}) {
      const auto at = text.find(key);
      EXPECT_NE(at, std::string::npos) << key << "\n" << text;
      EXPECT_EQ(text.find(key, at + 1), std::string::npos) << key << "\n" << text;
    }
    start();
    EXPECT_EQ(w->engine().memoryText(5), "555");
    EXPECT_EQ(w->engine().memoryText(2), "7");
    EXPECT_FALSE(w->hintsOn());
    EXPECT_EQ(b("PlacesBut")->text(), "Sci");
    w.reset();
  }
}

// Both copies store into one location: the later store wins, whichever copy
// closes last, even when the later store puts back the text the copy read.
TEST_F(SettingsTest, TwoCopiesStoringIntoOneLocationTheLaterStoreWins) {
  for (const bool firstClosesFirst : {true, false}) {
    SCOPED_TRACE(firstClosesFirst ? "the first to store closes first" : "it closes last");
    QFile::remove(QString::fromStdString(path("CUSTOM.INI")));
    auto first = std::make_unique<Copy>(dir.path());
    auto second = std::make_unique<Copy>(dir.path());
    first->clicks({"But5", "But5", "But5", "ButStore", "But5"});
    second->clicks({"But0", "ButStore", "But5"});  // "0", as this copy read it
    if (firstClosesFirst) {
      first->close();
      second->close();
    } else {
      second->close();
      first->close();
    }
    EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 5"), "0");
  }
}

// Sto, Sto + and Sto - into a location, and Clr Mem, write the file at
// once: the value is kept even if the program never closes normally. The
// rest of the file stays as it was.
TEST_F(SettingsTest, StoresReachTheFileAtOnce) {
  struct Row {
    std::vector<const char*> keys;
    int location;
    const char* inFile;
  };
  const std::vector<Row> rows = {
      {{"But4", "ButStore", "But1"}, 1, "4"},
      {{"But2", "ButStore", "ButPlus", "But3"}, 3, " 1.45000000000000E+0001"},
      {{"But2", "ButStore", "ButMinus", "But3"}, 3, " 1.05000000000000E+0001"},
      {{"ClearMemBut"}, 3, "0"},
      {{"But8", "ButStore", "ButDot"}, 0, "8"},  // the decimal point selects location 0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.keys.front() + std::string(" ... ") + r.keys.back());
    writeFile("CUSTOM.INI",
              "[Calculator Memory]\r\nMemory Loc. 3=12.5\r\n[Other]\r\nkeep=this\r\n");
    start();
    BoxRecorder rec(QMessageBox::Yes);
    for (const char* k : r.keys) click(k);
    const std::string ini = path("CUSTOM.INI");
    EXPECT_EQ(valueIn(ini, "Calculator Memory", memoryKey(r.location)), r.inFile);
    EXPECT_EQ(valueIn(ini, "Other", "keep"), "this");
    w.reset();  // gone without a close
    EXPECT_EQ(valueIn(ini, "Calculator Memory", memoryKey(r.location)), r.inFile);
  }
}

// A store that cannot be saved at once shows nothing (it would stand in the
// way at every store); it waits for the next save, and the close saves it.
TEST_F(SettingsTest, AStoreThatCannotBeSavedAtOnceIsSavedLater) {
  writeFile("CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 1=9\r\n");
  start();
  IniFile::failNextSaveForTesting();
  clicks({"But4", "ButStore", "But1"});  // any box would fail the test
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "9");
  clicks({"ButClear", "ButClear", "But6", "ButStore", "But2"});  // the next store saves both
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "4");
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 2"), "6");
  IniFile::failNextSaveForTesting();
  clicks({"ButClear", "ButClear", "But7", "ButStore", "But1"});
  closeWindow();
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "7");
}

// Another copy is in the middle of a save of the same folder (a slow disk
// holds it there): a store waits for it without freezing the window, never
// writes without the lock, and lands after that copy's save without
// undoing it.
TEST_F(SettingsTest, AStoreWaitsForAnotherCopysSaveAndTheWindowAnswersMeanwhile) {
  writeFile("CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 1=1\r\nMemory Loc. 2=2\r\n");
  start();
  {
    FolderLock otherCopysSave(path("CUSTOM.INI"), 0);
    ASSERT_FALSE(otherCopysSave.busy());
    QElapsedTimer answered;
    answered.start();
    clicks({"But5", "But5", "But5", "ButStore", "But1"});
    clicks({"ButClear", "ButClear", "But7"});
    EXPECT_LT(answered.elapsed(), 1000) << "the window waited for the other copy's save";
    EXPECT_EQ(display(), "7");
    QTest::qWait(3 * Tcalculator1::kSaveRetryMs);  // tried again meanwhile, still held
    EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "1");
    // What the other copy's save lands: its own store into location 2.
    writeFile("CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 1=1\r\nMemory Loc. 2=666\r\n");
  }
  QTRY_COMPARE_WITH_TIMEOUT(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"),
                            std::string("555"), 3000);
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 2"), "666");
  closeWindow();
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "555");
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 2"), "666");
}

// A close while another copy's save holds the folder waits a while, then
// asks as for a file it cannot write rather than write without the lock;
// No keeps the window and its values, and the next close saves them.
TEST_F(SettingsTest, ACloseThatCannotGetTheLockAsksAndWritesNothing) {
  writeFile("CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 1=1\r\n");
  start();
  {
    FolderLock otherCopysSave(path("CUSTOM.INI"), 0);
    clicks({"But4", "ButStore", "But1"});
    BoxRecorder rec(QMessageBox::No);
    EXPECT_FALSE(w->close());
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_NE(rec.boxes[0].text.toStdString().find("Unable to write to " + path("CUSTOM.INI") + "."),
              std::string::npos)
        << rec.boxes[0].text.toStdString();
    EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "1");
  }
  closeWindow();
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Calculator Memory", "Memory Loc. 1"), "4");
}

// Sto + and Sto - add to the location's value as it is in the file at that
// moment, another copy's store included, and the copy's own location takes
// the result; a plain store still replaces it (the later store wins).
TEST_F(SettingsTest, MemorySumsAddToTheValueInTheFile) {
  struct Row {
    const char* name;
    std::vector<const char*> a, b, aAfter;
    const char* inFile;
  };
  const std::vector<Row> rows = {
      {"A stores 2, B stores 7, A adds 3",
       {"But2", "ButStore", "But0"}, {"But7", "ButStore", "But0"},
       {"ButClear", "ButClear", "But3", "ButStore", "ButPlus", "But0"}, " 1.00000000000000E+0001"},
      {"A stores 2, B stores 7, A subtracts 3",
       {"But2", "ButStore", "But0"}, {"But7", "ButStore", "But0"},
       {"ButClear", "ButClear", "But3", "ButStore", "ButMinus", "But0"}, " 4.00000000000000E+0000"},
      {"both add",
       {"But2", "ButStore", "ButPlus", "But0"}, {"But7", "ButStore", "ButPlus", "But0"}, {},
       " 9.00000000000000E+0000"},
      {"A adds, B stores later: the store wins",
       {"But2", "ButStore", "ButPlus", "But0"}, {"But7", "ButStore", "But0"}, {}, "7"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    writeFile("CUSTOM.INI", "[Calculator Memory]\r\nMemory Loc. 0=0\r\n");
    auto copyA = std::make_unique<Copy>(dir.path());
    auto copyB = std::make_unique<Copy>(dir.path());
    copyA->clicks(r.a);
    copyB->clicks(r.b);
    copyA->clicks(r.aAfter);
    const std::string ini = path("CUSTOM.INI");
    EXPECT_EQ(valueIn(ini, "Calculator Memory", "Memory Loc. 0"), r.inFile);
    if (!r.aAfter.empty()) {
      EXPECT_EQ(copyA->window().engine().memoryText(0), r.inFile) << "A's own location";
    }
    copyA->close();
    copyB->close();
    EXPECT_EQ(valueIn(ini, "Calculator Memory", "Memory Loc. 0"), r.inFile);
  }
}

// A copy that changed nothing leaves the file as it was, byte for byte, its
// own spellings of the values included; it does not even rewrite it.
TEST_F(SettingsTest, ACopyThatChangedNothingLeavesTheFileAsItWas) {
  std::string before = "[Calculator Memory]\r\n";
  for (int i = 0; i < 10; ++i) before += memoryKey(i) + (i == 4 ? "=0,25\r\n" : "=0\r\n");
  before +=
      "[Hints]\r\nHintOn=yes\r\n[Tape]\r\nShowTape=0x1\r\n[PlaceFormat]\r\nDisplay=0\r\n"
      "[Location]\r\nTop=0x0\r\nLeft=00\r\n";
  writeFile("CUSTOM.INI", before);
  const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
  {
    QFile f(QString::fromStdString(path("CUSTOM.INI")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  start();
  clicks({"But1", "ButPlus", "But2", "ButtonEnte", "ButRecall", "But4"});
  clicks({"HintBut", "HintBut"});  // and back
  closeWindow();
  EXPECT_EQ(readFile("CUSTOM.INI"), before);
  EXPECT_EQ(QFileInfo(QString::fromStdString(path("CUSTOM.INI"))).lastModified().toSecsSinceEpoch(),
            old.toSecsSinceEpoch());
}

// Closed without asking (as a termination signal closes it): the settings
// are saved when they can be; when they cannot, nothing asks and the window
// closes all the same.
TEST_F(SettingsTest, CloseWithoutAskingSavesWhenItCanAndNeverAsks) {
  writeFile("CUSTOM.INI", "[Hints]\r\nHintOn=1\r\n");
  start();
  click("HintBut");
  w->closeWithoutAsking();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Hints", "HintOn"), "0");
  w.reset();

  start();
  click("HintBut");
  IniFile::failNextSaveForTesting();
  w->closeWithoutAsking();  // a box would fail the test
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(valueIn(path("CUSTOM.INI"), "Hints", "HintOn"), "0");
  w.reset();
}

// Memory values and currency factors written under one decimal separator
// are read under the other: recalled, added to and converted without an
// error box, and left in the file as they were written.
TEST_F(SettingsTest, NumbersWrittenUnderEitherSeparatorAreRead) {
  struct Row {
    QLocale locale;
    const char* memory;    // as a user of the other separator stored it
    const char* recalled;  // as this user sees it
    const char* factor;    // British Pound, as the other user saved it
  };
  const Row rows[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "0,25", "0.25", "1,27450"},
      {QLocale::c(), "0,25", "0.25", "1,27450"},
      {QLocale(QLocale::German, QLocale::Germany), "0.25", "0,25", "1.27450"},
  };
  const QLocale saved;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.locale.name().toStdString());
    QLocale::setDefault(r.locale);
    const std::string before = std::string("[Calculator Memory]\r\nMemory Loc. 1=") + r.memory +
                               "\r\n[Currency Factors]\r\nBritish Pound=" + r.factor +
                               "\r\nCanadian $=1.1\r\nSwiss Franc=0,7\r\n";
    writeFile("CUSTOM.INI", before);
    start();  // an error box would fail the test
    EXPECT_EQ(w->currencyFactors().factors[1], 1.2745);
    EXPECT_EQ(w->currencyFactors().factors[2], 1.1);
    EXPECT_EQ(w->currencyFactors().factors[11], 0.7);
    EXPECT_EQ(w->currencyFactors().factors[12], 1);
    click("PlacesBut");  // Sci: the recalled text is shown as typed
    clicks({"ButRecall", "But1"});
    EXPECT_EQ(display(), r.recalled);
    EXPECT_EQ(w->engine().entryValue(), 0.25L);
    clicks({"ButPlus", "But1", "ButtonEnte"});
    EXPECT_EQ(w->engine().memoryText(1), r.memory);
    EXPECT_EQ(QString::fromStdString(display()), r.locale.toString(1.25));
    clicks({"ButStore", "ButPlus", "But1"});
    EXPECT_EQ(w->engine().memoryText(1), " 1.50000000000000E+0000");
    closeWindow();
    const std::string after = readFile("CUSTOM.INI");
    EXPECT_NE(after.find(std::string("British Pound=") + r.factor + "\r\n"), std::string::npos)
        << after;
    EXPECT_NE(after.find("Swiss Franc=0,7\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Memory Loc. 1=\" 1.50000000000000E+0000\"\r\n"), std::string::npos)
        << after;
  }
  QLocale::setDefault(saved);
  setDecimalSeparator('.');
}

}  // namespace
}  // namespace tvx::test
