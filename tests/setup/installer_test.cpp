// The installer's real windows, driven offscreen: from a distribution set in a
// temporary folder to a temporary target, with the menu entries written into
// temporary XDG folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "help/helpform.h"
#include "platform/desktopid.h"
#include "setup/copydlg.h"
#include "setup/desktopmenumanager.h"
#include "setup/diskspace.h"
#include "setup/drivesdlg.h"
#include "setup/groupdlg.h"
#include "setup/installdlg.h"
#include "setup/setupgauge.h"
#include "setup/setupprogram.h"
#include "setup/setupstyle.h"
#include "tests/setup/tempdir.h"
#include "tests/support/boxrecorder.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using test::BoxRecorder;
using test::readFile;
using test::TempDir;

constexpr const char* kFiles[] = {"README.1ST", "CALC.ELP", "SETUP.EXE", "TIVADEX.EXE"};

// What the windows showed at each pause of the copy.
struct PauseShot {
  QString banner;
  QString caption;
  bool copyShown;
  int fileBar;
  int totalBar;
};

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dist);
    // The distribution set: the real README.1ST and small stand-ins.
    fs::copy_file(TIVADEX_SOURCE_DIR "/data/README.1ST", dist + "/README.1ST",
                  fs::copy_options::overwrite_existing);
    test::writeFile(dist + "/CALC.ELP",
                    "[Installation]\n1=Choose where to install Tivadex.\n3=Then select OK.\n"
                    "[Group Creation]\n1=Choose the menu group.\n");
    test::writeFile(dist + "/SETUP.EXE", std::string(9000, 's'));
    test::writeFile(dist + "/TIVADEX.EXE", std::string(20000, 't'));
    ::chmod((dist + "/SETUP.EXE").c_str(), 0755);
    ::chmod((dist + "/TIVADEX.EXE").c_str(), 0755);

    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dist));  // Setup runs from the set's folder

    program = std::make_unique<SetupProgram>();
    program->helpFile = dist + "/CALC.ELP";
    program->setEndFunction([this] { ended = true; });
    program->setPauseFunction([this](int seconds) {
      EXPECT_EQ(seconds, 1);
      TCopyDlg* c = program->copyDlg();
      pauses.push_back({drives()->Label2->text(), c->Label1->text(), c->isVisible(),
                        c->Gauge2->value(), c->Gauge1->value()});
      if (onPause) onPause();
    });
    program->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->installDlg()));
    QTRY_VERIFY(drives()->isVisible());
  }

  void TearDown() override {
    program.reset();
    QDir::setCurrent(oldDir_);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    setFreeSpaceProbe(nullptr);
  }

  TDrivesDlg* drives() { return program->drivesDlg(); }
  TGroupDlg* group() { return program->groupDlg(); }

  void clickOk(const std::string& targetPath) {
    drives()->Edit2->setText(QString::fromStdString(targetPath));
    QTest::mouseClick(drives()->OKBtn, Qt::LeftButton);
  }

  bool fieldsVisible() {
    return drives()->Label1->isVisibleTo(drives()) && drives()->Label3->isVisibleTo(drives()) &&
           drives()->Edit1->isVisibleTo(drives()) && drives()->Edit2->isVisibleTo(drives());
  }

  std::vector<std::string> menuEntries() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dataHome + "/applications", ec)) {
      files.push_back(e.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // Copies the set to `target` and waits for the group dialog.
  void installTo(const std::string& targetPath, BoxRecorder& rec) {
    clickOk(targetPath);
    ASSERT_TRUE(rec.boxes.empty()) << rec.boxes.front().text.toStdString();
    QTRY_VERIFY(group()->isVisible());
  }

  // A file of the set could not be written into the existing target: the
  // second box (after "already exists") names it, and the dialog is back,
  // ready for another try, with the copy window gone.
  void expectCannotWriteAndBackAtTheDialog(const BoxRecorder& rec, const std::string& file) {
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_TRUE(
        rec.boxes[1].text.startsWith(QString::fromStdString("Cannot write " + target + "/" + file)))
        << rec.boxes[1].text.toStdString();
    EXPECT_TRUE(fieldsVisible());
    EXPECT_FALSE(program->copyDlg()->isVisible());
    EXPECT_TRUE(drives()->OKBtn->isEnabled());
    EXPECT_FALSE(ended);
  }

  // Copies the set with a menu that cannot be written (~/.local is a plain
  // file under `home`, so no menu folder can be made) and presses OK once in
  // the group dialog: one error box, the dialog still there.
  void installWithAMenuThatCannotBeWritten(const std::string& home, BoxRecorder& rec) {
    fs::create_directories(home);
    test::writeFile(home + "/.local", "mine\n");
    program->setProgramManager(
        std::make_unique<DesktopMenuManager>(home + "/.local/share", configHome));
    installTo(target, rec);
    QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
    QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
    ASSERT_EQ(rec.boxes.size(), 1u);
  }

  enum class AbortClick {
    AtThePause,    // clicked inside the pause itself
    WhileCopying,  // queued: clicked from the event loop while the file is copied
  };
  // Clicks Abort at the given pause of the copy: the program ends at once,
  // with no message, `copied` in the target and `notCopied` not.
  void expectAbortStopsTheCopy(std::size_t atPause, AbortClick click, const char* copied,
                               const char* notCopied) {
    BoxRecorder rec;
    onPause = [this, atPause, click] {
      if (pauses.size() != atPause) return;
      if (click == AbortClick::AtThePause)
        QTest::mouseClick(drives()->CancelBtn, Qt::LeftButton);
      else
        QMetaObject::invokeMethod(drives()->CancelBtn, &QPushButton::click, Qt::QueuedConnection);
    };
    clickOk(target);
    EXPECT_TRUE(ended);
    EXPECT_EQ(pauses.size(), atPause);
    EXPECT_TRUE(fs::exists(target + "/" + copied));
    EXPECT_FALSE(fs::exists(target + "/" + notCopied));
    EXPECT_FALSE(group()->isVisible());
    EXPECT_TRUE(rec.boxes.empty());
  }

  TempDir root;
  std::string dist = root / "dist";
  std::string target = root / "TIVADEX";
  std::string dataHome = root / "data";
  std::string configHome = root / "config";
  std::unique_ptr<SetupProgram> program;
  std::vector<PauseShot> pauses;
  std::function<void()> onPause;
  bool ended = false;

 private:
  QString oldDir_;
};

QString accessibleName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

TEST_F(InstallerTest, WindowsAtStart) {
  struct WindowRow {
    QWidget* window;
    const char* name;
    const char* caption;
    QSize size;
    QColor colour;
  };
  const WindowRow rows[] = {
      {program->installDlg(), "InstallDlg", "Tivadex Installation", QSize(), QColor(0, 0, 255)},
      {program->copyDlg(), "CopyDlg", "Installing Tivadex. . .", QSize(479, 163),
       QColor(128, 128, 128)},
      {group(), "GroupDlg", "Program Manager Group Installation", QSize(317, 371),
       QColor(192, 192, 192)},
      {drives(), "DrivesDlg", "Installation", QSize(586, 420), QColor(0, 0, 128)},
  };
  for (const WindowRow& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.window->objectName(), r.name);
    EXPECT_EQ(r.window->windowTitle(), r.caption);
    if (r.size.isValid()) {
      EXPECT_EQ(r.window->size(), r.size);
    }
    EXPECT_EQ(r.window->palette().color(QPalette::Window), r.colour);
  }
  EXPECT_TRUE(program->installDlg()->isVisible());
  EXPECT_TRUE(program->installDlg()->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(program->installDlg()->isMaximized());
  EXPECT_FALSE(program->copyDlg()->isVisible());
  EXPECT_FALSE(group()->isVisible());
  EXPECT_TRUE(program->copyDlg()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(group()->windowFlags() & Qt::WindowStaysOnTopHint);

  // The target dialog's texts.
  EXPECT_EQ(drives()->Label4->text(), "Tivadex");
  EXPECT_EQ(drives()->Label5->text(), "The Scientific/Financial/Geometry Calculator");
  EXPECT_EQ(drives()->Label6->text(), "Version 5.6");
  EXPECT_EQ(drives()->Edit1->text(), QString::fromStdString(dist));  // the working directory
  EXPECT_EQ(drives()->Edit2->text(), QDir::homePath() + "/TIVADEX");
  EXPECT_EQ(drives()->Edit1->width(), 333);
  EXPECT_EQ(drives()->Label2->size(), QSize(509, 57));
  EXPECT_EQ(drives()->Label2->text(),
            "  Setup is about to install  Tivadex , the Scientific/Financial calculator on your  "
            "     system. The default installation is shown above.  If this is not correct, make "
            "the   necessary changes before selecting 'OK'.");
  EXPECT_EQ(drives()->CancelBtn->text(), "Abort");
  EXPECT_TRUE(drives()->OKBtn->hasFocus() || !drives()->isActiveWindow());

  // Copy dialog.
  EXPECT_EQ(program->copyDlg()->Label1->text(), "Copying file :");
  EXPECT_EQ(program->copyDlg()->Label2->text(), "Total copied :");
  EXPECT_EQ(program->copyDlg()->Gauge2->size(), QSize(447, 23));
  EXPECT_EQ(program->copyDlg()->Gauge1->size(), QSize(445, 33));

  // Group dialog.
  EXPECT_EQ(group()->Label1->text(), "Program Manager Group:");
  EXPECT_EQ(group()->Label2->text(), "Program Manager Command Line:");
  EXPECT_EQ(group()->Label3->text(), "Item description:");
  EXPECT_EQ(group()->Edit2->text(), "Tivadex");
  EXPECT_TRUE(group()->Edit1->isReadOnly());
  EXPECT_EQ(
      group()->Memo1->toPlainText().split('\n'),
      QStringList({"SETUP is about to install a new Program ", "Manager Group and  to install the ",
                   "necessary program item icons into the ",
                   "group.  If necessary, you may select an ",
                   "existing group into which to install the ",
                   "program icons and you may enter a different ", "program item description."}));
  EXPECT_EQ(group()->Memo1->size(), QSize(261, 101));
}

TEST_F(InstallerTest, TabOrderAndAccessibleNames) {
  auto chain = [](QWidget* first, int n) {
    std::vector<QWidget*> order{first};
    for (QWidget* w = first->nextInFocusChain(); static_cast<int>(order.size()) < n && w != first;
         w = w->nextInFocusChain()) {
      if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
    }
    return order;
  };
  EXPECT_EQ(chain(drives()->OKBtn, 5),
            (std::vector<QWidget*>{drives()->OKBtn, drives()->CancelBtn, drives()->HelpBtn,
                                   drives()->Edit1, drives()->Edit2}));
  EXPECT_EQ(chain(group()->OKBtn, 3),
            (std::vector<QWidget*>{group()->OKBtn, group()->CancelBtn, group()->HelpBtn}));

  const std::pair<QWidget*, const char*> names[] = {
      {drives()->OKBtn, "OK"},
      {drives()->CancelBtn, "Abort"},
      {drives()->HelpBtn, "Help"},
      {drives()->Edit1, "Installing from:"},
      {drives()->Edit2, "Installing to:"},
      {group()->OKBtn, "OK"},
      {group()->CancelBtn, "Cancel"},
      {group()->HelpBtn, "Help"},
      {group()->ComboBox1, "Program Manager Group:"},
      {group()->Edit1, "Program Manager Command Line:"},
      {group()->Edit2, "Item description:"},
  };
  for (auto [w, name] : names) EXPECT_EQ(accessibleName(w), name) << w->objectName().toStdString();
  EXPECT_EQ(drives()->Label1->buddy(), drives()->Edit1);
  EXPECT_EQ(drives()->Label3->buddy(), drives()->Edit2);

  // The explanation lets Tab move on: it types no tab character.
  EXPECT_EQ(accessibleName(group()->Memo1), "Explanation");
  EXPECT_TRUE(group()->Memo1->tabChangesFocus());
  const QString explanation = group()->Memo1->toPlainText();
  QTest::keyClick(group()->Memo1, Qt::Key_Tab);
  EXPECT_EQ(group()->Memo1->toPlainText(), explanation);
}

TEST_F(InstallerTest, FullRunInstallsTheFilesAndTheMenuEntries) {
  BoxRecorder rec;
  installTo(target, rec);

  for (const char* f : kFiles) {
    SCOPED_TRACE(f);
    EXPECT_EQ(readFile(target + "/" + f), readFile(dist + "/" + f));
    struct stat from {
    }, to{};
    ASSERT_EQ(::stat((dist + "/" + f).c_str(), &from), 0);
    ASSERT_EQ(::stat((target + "/" + f).c_str(), &to), 0);
    EXPECT_EQ(to.st_mode & 07777, from.st_mode & 07777);
  }
  EXPECT_EQ(fs::directory_iterator(target) == fs::directory_iterator(), false);

  // The copy sequence: banners, captions and bars at each one-second pause.
  // Each progress message starts on the banner's second line.
  const QString pad("\n");
  ASSERT_EQ(pauses.size(), 5u);
  const char* banner1 =
      "SETUP is copying the Tivadex files to your hard drive.  Please be patient . . .";
  EXPECT_EQ(pauses[0].banner, pad + banner1);
  EXPECT_EQ(pauses[0].caption, "Copying file README.1ST . . .");
  EXPECT_TRUE(pauses[0].copyShown);
  EXPECT_EQ(pauses[1].caption, "Copying file README.1ST . . .");
  EXPECT_EQ(pauses[1].fileBar, 100);
  EXPECT_EQ(pauses[2].banner, pad + "Tivadex features integrated help!!!");
  EXPECT_EQ(pauses[2].caption, "Copying file CALC.ELP . . .");
  EXPECT_EQ(pauses[3].banner, pad + "Tivadex incorporates a calculator tape feature!");
  EXPECT_EQ(pauses[3].caption, "Copying file SETUP.EXE . . .");
  EXPECT_EQ(pauses[3].fileBar, 100);
  EXPECT_LT(pauses[3].totalBar, 100);
  EXPECT_EQ(pauses[4].banner,
            pad + "Tivadex features scientific, financial and geometric functions!");
  EXPECT_EQ(pauses[4].caption, "Copying file TIVADEX.EXE . . .");
  EXPECT_EQ(pauses[4].fileBar, 100);
  EXPECT_EQ(pauses[4].totalBar, 100);

  // Then the group dialog, filled at its activation; the copy dialog is gone.
  EXPECT_FALSE(program->copyDlg()->isVisible());
  EXPECT_TRUE(drives()->isVisible());
  EXPECT_FALSE(fieldsVisible());
  QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
  EXPECT_EQ(group()->Edit1->text(), QString::fromStdString(target + "/TIVADEX.EXE"));
  EXPECT_TRUE(group()->readmeCommandLine().ends_with("xdg-open " + target + "/README.1ST"));

  QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
  QTRY_VERIFY(ended);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Tivadex has been installed on your system.");
  EXPECT_EQ(rec.boxes[0].title, "Information");
  EXPECT_EQ(rec.boxes[0].icon, QMessageBox::Information);
  EXPECT_FALSE(group()->isVisible());

  EXPECT_EQ(menuEntries(), (std::vector<std::string>{"io.github.tivadex.Tivadex.desktop",
                                                     "tivadex.Tivadex.README_2E1ST.desktop"}));
  EXPECT_TRUE(fs::exists(dataHome + "/desktop-directories/tivadex.Tivadex.directory"));
  EXPECT_TRUE(fs::exists(configHome + "/menus/applications-merged/tivadex.Tivadex.menu"));
  EXPECT_TRUE(fs::exists(dataHome + "/icons/hicolor/scalable/apps/tivadex.svg"));
  const std::string calc = readFile(dataHome + "/applications/io.github.tivadex.Tivadex.desktop");
  EXPECT_NE(calc.find("Exec=" + target + "/TIVADEX.EXE\n"), std::string::npos) << calc;
  // The program names itself by that entry's file name (Wayland's app_id),
  // and its windows' class on X11 (the application's name) is the entry's
  // StartupWMClass; the package's entry has both too.
  EXPECT_EQ(std::string(kDesktopId) + ".desktop", DesktopMenuManager::calculatorEntryName());
  const std::string wmClass =
      "\nStartupWMClass=" + QCoreApplication::applicationName().toStdString() + "\n";
  EXPECT_NE(calc.find(wmClass), std::string::npos) << calc;
  const std::string packaged = readFile(std::string(TIVADEX_SOURCE_DIR) + "/data/linux/" +
                                        DesktopMenuManager::calculatorEntryName());
  EXPECT_NE(packaged.find(wmClass), std::string::npos) << packaged;
}

TEST_F(InstallerTest, GroupDialogListsGroupsAndUsesThePickedOne) {
  // Groups made by an earlier installation.
  {
    BoxRecorder rec;
    installTo(target, rec);
    QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
    group()->ComboBox1->setEditText("Office");
    group()->Edit2->setText("Old Calc");
    QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
    QTRY_VERIFY(ended);
  }
  program.reset();
  ended = false;
  pauses.clear();
  SetUp();
  BoxRecorder rec(QMessageBox::Yes);  // the target exists: proceed
  clickOk(target);
  QTRY_VERIFY(group()->isVisible());
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, QString::fromStdString(target) + " already exits. Proceed?");
  rec.boxes.clear();
  group()->FormActivate();
  EXPECT_EQ(group()->ComboBox1->count(), 1);
  EXPECT_EQ(group()->ComboBox1->itemText(0), "Office");
  EXPECT_EQ(group()->ComboBox1->currentText(), "Tivadex");

  group()->ComboBox1->setCurrentIndex(0);
  group()->Edit2->setText("My Calc");
  QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
  QTRY_VERIFY(ended);
  const std::string entry = readFile(dataHome + "/applications/io.github.tivadex.Tivadex.desktop");
  EXPECT_NE(entry.find("Name=My Calc\n"), std::string::npos) << menuEntries().size();
}

TEST_F(InstallerTest, RefusedTargetsGoBackToTheDialog) {
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  struct Case {
    std::string target;
    QString message;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {"TIVADEX", "The path you specified is not valid . . .", QMessageBox::Critical},
      {"", "The path you specified is not valid . . .", QMessageBox::Critical},
      {root / "NEW/SUB", "The path you specified is not valid . . .", QMessageBox::Critical},
      {dist, "The source and destination directories cannot be the same!", QMessageBox::Critical},
      {dist + "/", "The source and destination directories cannot be the same!",
       QMessageBox::Critical},
      {"/proc/TIVADEX", "Cannot create /proc/TIVADEX. Invalid path . . .", QMessageBox::Critical},
      {target, QString::fromStdString(target) + " already exits. Proceed?", QMessageBox::Question},
      {"/", "/ is the root directory. Proceed?", QMessageBox::Question},
      // A control character is no part of a folder name anyone means: refused
      // before anything is made or copied.
      {root / "TIVA\nDEX", "The path you specified is not valid . . .", QMessageBox::Critical},
      {root / "\tTIVADEX", "The path you specified is not valid . . .", QMessageBox::Critical},
      {target + "\n", "The path you specified is not valid . . .", QMessageBox::Critical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    BoxRecorder rec(QMessageBox::No);
    clickOk(c.target);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, c.message);
    EXPECT_EQ(rec.boxes[0].icon, c.icon);
    EXPECT_EQ(rec.boxes[0].title, c.icon == QMessageBox::Question ? "Confirm" : "Error");
    EXPECT_TRUE(fieldsVisible());
    EXPECT_FALSE(program->copyDlg()->isVisible());
    EXPECT_EQ(drives()->Edit2->text(), QString::fromStdString(c.target));  // kept to correct
    EXPECT_FALSE(ended);
  }
  EXPECT_TRUE(fs::is_empty(target));  // the existing target answered No: nothing written
  EXPECT_FALSE(fs::exists(root / "NEW"));
  EXPECT_FALSE(fs::exists(root / "TIVA\nDEX"));
  EXPECT_FALSE(fs::exists(root / "\tTIVADEX"));
  EXPECT_FALSE(fs::exists(target + "\n"));
  EXPECT_TRUE(pauses.empty());
}

TEST_F(InstallerTest, AcceptedRootIsNotAskedAgain) {
  // Stop at the disk-space test so nothing is ever written to "/".
  setFreeSpaceProbe([](const std::string&) { return std::optional<std::uint64_t>(0); });
  BoxRecorder rec(QMessageBox::Yes);
  clickOk("/");
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[0].text, "/ is the root directory. Proceed?");
  EXPECT_TRUE(rec.boxes[1].text.startsWith("Tivadex requires at least "));
  EXPECT_TRUE(ended);
}

TEST_F(InstallerTest, NotEnoughRoomByOneByteEndsTheProgram) {
  std::uint64_t total = 0;
  for (const char* f : kFiles) total += fs::file_size(dist + "/" + f);
  std::string probed;
  setFreeSpaceProbe([&](const std::string& path) {
    probed = path;
    return std::optional<std::uint64_t>(total - 1);
  });
  BoxRecorder rec;
  clickOk(target);
  ASSERT_EQ(rec.boxes.size(), 1u);
  const QString n = QString::number(total);
  EXPECT_EQ(rec.boxes[0].text, "Tivadex requires at least " + n +
                                   " bytes of disk space.  Be sure that you have at least " + n +
                                   "  bytes free and rerun SETUP.");
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_EQ(probed, target);
  EXPECT_TRUE(ended);
  // The folder Setup made for the copy goes again: the target is as it was.
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::exists(fs::path(target).parent_path()));
}

// Refused for lack of room: a target folder that was there stays with what
// it held (one Setup made goes again, as above).
TEST_F(InstallerTest, NoRoomLeavesAnExistingTargetAsItWas) {
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  test::writeFile(target + "/mine.txt", "kept");
  setFreeSpaceProbe([](const std::string&) { return std::optional<std::uint64_t>(10); });
  BoxRecorder rec(QMessageBox::Yes);
  clickOk(target);
  ASSERT_EQ(rec.boxes.size(), 2u);  // "already exits. Proceed?", then the refusal
  EXPECT_TRUE(rec.boxes[1].text.startsWith("Tivadex requires at least "));
  EXPECT_TRUE(ended);
  ASSERT_TRUE(fs::is_directory(target));
  EXPECT_EQ(readFile(target + "/mine.txt"), "kept");
  EXPECT_TRUE(test::leftovers(target, {"mine.txt"}).empty());
}

// Refused for a source file that is missing: the folder Setup made for the
// copy goes again; one that was there stays with what it held.
TEST_F(InstallerTest, AMissingSourceFileLeavesTheTargetAsItWasFound) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "existing folder" : "new folder");
    const std::string dir = target + (existed ? "-old" : "-new");
    if (existed) {
      ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
      test::writeFile(dir + "/mine.txt", "kept");
    }
    fs::rename(dist + "/README.1ST", dist + "/README.away");
    {
      BoxRecorder rec(QMessageBox::Yes);
      clickOk(dir);
      ASSERT_FALSE(rec.boxes.empty());
      EXPECT_EQ(rec.boxes.back().title, "Error");
      EXPECT_NE(rec.boxes.back().text.indexOf("README.1ST"), -1)
          << rec.boxes.back().text.toStdString();
    }
    fs::rename(dist + "/README.away", dist + "/README.1ST");
    EXPECT_FALSE(ended);
    EXPECT_TRUE(fieldsVisible());
    if (existed) {
      ASSERT_TRUE(fs::is_directory(dir));
      EXPECT_EQ(readFile(dir + "/mine.txt"), "kept");
      EXPECT_TRUE(test::leftovers(dir, {"mine.txt"}).empty());
    } else {
      EXPECT_FALSE(fs::exists(dir));
    }
  }
}

TEST_F(InstallerTest, MissingOrEmptySourceFileIsNamedAndGoesBack) {
  for (const char* spoil : {"missing", "empty"}) {
    SCOPED_TRACE(spoil);
    const std::string file = dist + "/TIVADEX.EXE";
    if (std::string(spoil) == "missing") {
      fs::remove(file);
    } else {
      test::writeFile(file, "");
    }
    BoxRecorder rec(QMessageBox::Yes);
    clickOk(target);
    ASSERT_FALSE(rec.boxes.empty());
    EXPECT_EQ(rec.boxes.back().text,
              QString::fromStdString("The installation file " + file + " is " + spoil + "."));
    EXPECT_EQ(rec.boxes.back().title, "Error");
    EXPECT_TRUE(fieldsVisible());
    EXPECT_FALSE(ended);
    EXPECT_FALSE(group()->isVisible());
  }
}

TEST_F(InstallerTest, FailedWriteIsNamedAndGoesBack) {
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  ASSERT_EQ(::symlink("/dev/full", (target + "/CALC.ELP").c_str()), 0);
  BoxRecorder rec(QMessageBox::Yes);
  clickOk(target);
  expectCannotWriteAndBackAtTheDialog(rec, "CALC.ELP");
}

TEST_F(InstallerTest, CopyErrorShowsAboveTheCopyWindowAndTheBannerComesBack) {
  // The target exists and passes every check, but the last file cannot be
  // written (a folder has its name): the copy fails at 99%.
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((target + "/TIVADEX.EXE").c_str(), 0755), 0);
  const QString firstBanner = drives()->Label2->text();
  BoxRecorder rec(QMessageBox::Yes);
  struct AtTheBox {
    bool copyShown;
    QString caption;
  };
  std::vector<AtTheBox> seen;
  setMessageBoxHook([&](const ShownBox& b) {
    rec.boxes.push_back(b);
    seen.push_back({program->copyDlg()->isVisible(), program->copyDlg()->Label1->text()});
    return QMessageBox::Yes;
  });
  clickOk(target);
  expectCannotWriteAndBackAtTheDialog(rec, "TIVADEX.EXE");
  if (HasFatalFailure()) return;
  EXPECT_EQ(rec.boxes[0].parent, drives());
  EXPECT_EQ(rec.boxes[1].title, "Error");
  // The copy window stays on top of all else: the box belongs to it.
  EXPECT_EQ(rec.boxes[1].parent, program->copyDlg());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].copyShown);
  EXPECT_EQ(seen[1].caption, "Copying file TIVADEX.EXE . . .");
  // Afterwards: back to the dialog, with its first banner.
  EXPECT_EQ(drives()->Label2->text(), firstBanner);
  EXPECT_FALSE(group()->isVisible());
  EXPECT_TRUE(fs::is_directory(target + "/TIVADEX.EXE"));  // not touched
}

TEST_F(InstallerTest, ProgressMessagesStartOnTheBannersSecondLine) {
  BoxRecorder rec;
  installTo(target, rec);
  ASSERT_EQ(pauses.size(), 5u);
  QLabel* banner = drives()->Label2;
  const QFontMetrics fm(banner->font());
  for (const char* message :
       {"SETUP is copying the Tivadex files to your hard drive.  Please be patient . . .",
        "Tivadex features integrated help!!!", "Tivadex incorporates a calculator tape feature!",
        "Tivadex features scientific, financial and geometric functions!"}) {
    SCOPED_TRACE(message);
    const QString text = TDrivesDlg::bannerText(QString::fromUtf8(message));
    ASSERT_TRUE(text.endsWith(QString::fromUtf8(message)));
    // Lay the text out as the word-wrapped label does.
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, banner->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(banner->contentsRect().width());
    }
    layout.endLayout();
    const int start = static_cast<int>(text.size() - std::strlen(message));
    const int firstWordEnd = start + static_cast<int>(QString::fromUtf8(message).indexOf(' ', 8));
    // Nothing of the message on the first line, its first words together,
    // and all of it inside the banner.
    EXPECT_EQ(layout.lineForTextPosition(start).lineNumber(), 1);
    EXPECT_EQ(layout.lineForTextPosition(firstWordEnd).lineNumber(), 1);
    EXPECT_LE(layout.lineCount() * fm.lineSpacing(), banner->height());
  }
}

TEST_F(InstallerTest, WindowsCarryTheProgramIcon) {
  const QImage expected = setupstyle::programIcon().pixmap(32).toImage();
  ASSERT_FALSE(expected.isNull());
  // Not blank: the icon has opaque pixels.
  int opaque = 0;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) opaque += qAlpha(expected.pixel(x, y)) > 200;
  }
  EXPECT_GT(opaque, 100);
  for (QWidget* w :
       {static_cast<QWidget*>(program->installDlg()), static_cast<QWidget*>(program->copyDlg()),
        static_cast<QWidget*>(group()), static_cast<QWidget*>(drives())}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->windowIcon().pixmap(32).toImage(), expected);
  }
  // Message boxes and the help viewer take the program's icon too.
  EXPECT_EQ(QApplication::windowIcon().pixmap(32).toImage(), expected);
}

// WCAG contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b) {
  auto lum = [](const QColor& c) {
    auto ch = [](double v) {
      v /= 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * ch(c.red()) + 0.7152 * ch(c.green()) + 0.0722 * ch(c.blue());
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(InstallerTest, GaugePercentageReadsOnTheBarAndOnTheEmptyPart) {
  struct Row {
    QProgressBar* gauge;
    QColor bar;
  };
  const Row rows[] = {{program->copyDlg()->Gauge2, QColor(0, 255, 0)},
                      {program->copyDlg()->Gauge1, QColor(0, 0, 128)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gauge->objectName().toStdString());
    auto* gauge = qobject_cast<SetupGauge*>(r.gauge);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->barColour(), r.bar);  // the bar keeps its colour
    EXPECT_GE(contrast(gauge->textOnBar(), r.bar), 4.5);
    EXPECT_GE(contrast(gauge->textOnBackground(), Qt::black), 4.5);
    for (int percent : {0, 100}) {
      SCOPED_TRACE(percent);
      gauge->setValue(percent);
      const QImage shot = gauge->grab().toImage();
      const QColor under = percent == 100 ? r.bar : QColor(Qt::black);
      // The middle of the bar: its colour, and the text in a colour that
      // stands out from it.
      const QRect middle(shot.width() / 2 - 30, 4, 60, shot.height() - 8);
      int background = 0, readable = 0;
      for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
          const QColor c = shot.pixelColor(x, y);
          if (c == under) {
            ++background;
          } else if (contrast(c, under) >= 4.5) {
            ++readable;
          }
        }
      }
      EXPECT_GT(background, middle.width() * middle.height() / 3);
      EXPECT_GT(readable, 15);
    }
    gauge->setValue(0);
  }
}

TEST_F(InstallerTest, MenuThatCannotBeWrittenIsReportedNeverCelebrated) {
  const std::string home = root / "home";
  BoxRecorder rec;
  installWithAMenuThatCannotBeWritten(home, rec);
  if (HasFatalFailure()) return;
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_EQ(rec.boxes[0].parent, group());
  EXPECT_TRUE(rec.boxes[0].text.startsWith("The menu entries could not be written: "));
  EXPECT_TRUE(rec.boxes[0].text.contains(
      QString::fromStdString("cannot make the folder " + home + "/.local/share/")))
      << rec.boxes[0].text.toStdString();
  EXPECT_FALSE(program->installComplete);
  EXPECT_TRUE(group()->isVisible());  // the user can put it right, or cancel
  EXPECT_FALSE(ended);
  EXPECT_EQ(readFile(home + "/.local"), "mine\n");

  QTest::mouseClick(group()->CancelBtn, Qt::LeftButton);
  QTRY_VERIFY(ended);
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[1].text, TGroupDlg::notInMenuMessage(QString::fromStdString(target)));
  EXPECT_EQ(rec.boxes[1].text, QString::fromStdString("Tivadex has been copied to " + target +
                                                      ", but its menu entries could not be made."));
  EXPECT_EQ(rec.boxes[1].title, "Information");
  EXPECT_TRUE(fs::exists(target + "/TIVADEX.EXE"));
}

// The menu could not be written at the first OK; put right, the second OK
// makes the entries and ends with the installation's own message.
TEST_F(InstallerTest, OkThatWorksAfterAFailedOneEndsAsAnInstallation) {
  const std::string home = root / "home";
  BoxRecorder rec;
  installWithAMenuThatCannotBeWritten(home, rec);
  if (HasFatalFailure()) return;
  fs::remove(home + "/.local");
  QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
  QTRY_VERIFY(ended);
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[1].text, "Tivadex has been installed on your system.");
  EXPECT_TRUE(program->installComplete);
  EXPECT_TRUE(fs::exists(home + "/.local/share/applications/io.github.tivadex.Tivadex.desktop"));
}

// A refused OK sends nothing: Cancel after it is a plain Cancel, with the
// installation's own message.
TEST_F(InstallerTest, CancelAfterARefusedGroupIsAPlainCancel) {
  BoxRecorder rec;
  installTo(target, rec);
  QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
  group()->ComboBox1->setEditText("My (new) group");
  QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
  ASSERT_EQ(rec.boxes.size(), 1u);
  QTest::mouseClick(group()->CancelBtn, Qt::LeftButton);
  QTRY_VERIFY(ended);
  ASSERT_EQ(rec.boxes.size(), 2u);
  EXPECT_EQ(rec.boxes[1].text, "Tivadex has been installed on your system.");
  EXPECT_EQ(rec.boxes[1].title, "Information");
  EXPECT_TRUE(menuEntries().empty());
}

// Esc in the group dialog is its Cancel button: the installation ends with
// its message (the dialog is not just hidden, leaving Setup waiting).
TEST_F(InstallerTest, EscapeInTheGroupDialogIsCancel) {
  BoxRecorder rec;
  installTo(target, rec);
  QTest::keyClick(group()->Edit2, Qt::Key_Escape);
  QTRY_VERIFY(ended);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Tivadex has been installed on your system.");
  EXPECT_TRUE(menuEntries().empty());
  EXPECT_FALSE(group()->isVisible());
}

// OK in the target dialog runs the copy again while the group dialog is
// shown: until the copy is over the group dialog takes no input (its Cancel
// would end the program in the middle of a file), and Esc does not hide the
// copy window.
TEST_F(InstallerTest, NothingButAbortAnswersWhileACopyRunsAgain) {
  BoxRecorder rec(QMessageBox::Yes);
  installTo(target, rec);
  std::vector<bool> groupEnabled;
  onPause = [&] {
    groupEnabled.push_back(group()->isEnabled());
    QTest::mouseClick(group()->CancelBtn, Qt::LeftButton);
    group()->close();  // as the window manager's close button
    EXPECT_TRUE(group()->isVisible());
    QTest::keyClick(program->copyDlg(), Qt::Key_Escape);
    EXPECT_TRUE(program->copyDlg()->isVisible());
  };
  const std::size_t before = pauses.size();
  clickOk(target);
  EXPECT_GT(pauses.size(), before);
  EXPECT_FALSE(groupEnabled.empty());
  for (bool enabled : groupEnabled) EXPECT_FALSE(enabled);
  EXPECT_FALSE(ended);
  ASSERT_EQ(rec.boxes.size(), 1u);  // "already exits. Proceed?" only
  EXPECT_TRUE(group()->isVisible());
  EXPECT_TRUE(group()->isEnabled());
  EXPECT_EQ(readFile(target + "/TIVADEX.EXE"), readFile(dist + "/TIVADEX.EXE"));
}

// A relative target (Setup runs from the set's folder) is installed where
// it points, and the menu entries name it by its absolute path, so they
// start from the menu.
TEST_F(InstallerTest, RelativeTargetGivesMenuEntriesThatStartFromAnywhere) {
  BoxRecorder rec;
  installTo("../TIVADEX", rec);
  EXPECT_TRUE(fs::exists(target + "/TIVADEX.EXE"));
  const std::string absolute = dist + "/../TIVADEX";
  QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
  EXPECT_EQ(group()->Edit1->text().toStdString(), absolute + "/TIVADEX.EXE");
  QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
  QTRY_VERIFY(ended);
  const std::string entry = readFile(dataHome + "/applications/io.github.tivadex.Tivadex.desktop");
  EXPECT_NE(entry.find("\nExec=" + absolute + "/TIVADEX.EXE\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nPath=" + absolute + "\n"), std::string::npos) << entry;
}

// A target the menu entries cannot be made from (a character that ends a
// command's argument, or a command over 255 characters) is refused before
// anything is made or copied, while it can still be changed.
TEST_F(InstallerTest, TargetTheMenuCannotUseIsRefusedBeforeCopying) {
  const std::string brackets = root / "Apps (old)";
  const std::string longParent = root / std::string(200, 'a');
  fs::create_directories(brackets);
  fs::create_directories(longParent);
  struct Row {
    std::string target;
    const char* says;
  };
  const Row rows[] = {
      {brackets + "/TIVADEX", "cannot be used: it may not contain any of the characters"},
      {longParent + "/TIVADEX", "is longer than 255 characters"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.target);
    BoxRecorder rec(QMessageBox::Yes);
    clickOk(r.target);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].title, "Error");
    EXPECT_TRUE(rec.boxes[0].text.contains(r.says)) << rec.boxes[0].text.toStdString();
    EXPECT_TRUE(fieldsVisible());
    EXPECT_FALSE(fs::exists(r.target));
    EXPECT_FALSE(group()->isVisible());
    EXPECT_FALSE(ended);
  }
  EXPECT_TRUE(pauses.empty());
}

TEST_F(InstallerTest, AbortEndsTheProgramAtOnce) {
  BoxRecorder rec;
  QTest::mouseClick(drives()->CancelBtn, Qt::LeftButton);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_FALSE(drives()->isVisible());
  EXPECT_FALSE(program->installDlg()->isVisible());
}

TEST_F(InstallerTest, AbortDuringTheCopyStopsIt) {
  expectAbortStopsTheCopy(2, AbortClick::AtThePause, "README.1ST", "CALC.ELP");
}

TEST_F(InstallerTest, AbortInTheMiddleOfAFileStopsTheCopy) {
  // A larger last file; Abort is clicked while it is being copied.
  test::writeFile(dist + "/TIVADEX.EXE", std::string(8 << 20, 't'));
  expectAbortStopsTheCopy(4, AbortClick::WhileCopying, "SETUP.EXE", "TIVADEX.EXE");
}

TEST_F(InstallerTest, AbortWhileTheGroupDialogIsShown) {
  BoxRecorder rec;
  installTo(target, rec);
  QTest::mouseClick(drives()->CancelBtn, Qt::LeftButton);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(rec.boxes.empty());
  EXPECT_TRUE(menuEntries().empty());
}

TEST_F(InstallerTest, CancelSkipsTheGroup) {
  BoxRecorder rec;
  installTo(target, rec);
  QTest::mouseClick(group()->CancelBtn, Qt::LeftButton);
  EXPECT_TRUE(ended);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text, "Tivadex has been installed on your system.");
  EXPECT_EQ(rec.boxes[0].title, "Information");
  EXPECT_TRUE(menuEntries().empty());
  EXPECT_TRUE(fs::exists(target + "/TIVADEX.EXE"));  // the copied files stay
}

TEST_F(InstallerTest, UnsafeGroupNameIsRefusedAndNothingSent) {
  BoxRecorder rec;
  installTo(target, rec);
  QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
  group()->ComboBox1->setEditText("My (new) group");
  QTest::mouseClick(group()->OKBtn, Qt::LeftButton);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].title, "Error");
  EXPECT_TRUE(rec.boxes[0].text.contains("\"My (new) group\"")) << rec.boxes[0].text.toStdString();
  EXPECT_TRUE(group()->isVisible());
  EXPECT_EQ(group()->ComboBox1->currentText(), "My (new) group");  // nothing lost
  EXPECT_FALSE(ended);
  EXPECT_TRUE(menuEntries().empty());
  EXPECT_FALSE(fs::exists(dataHome + "/desktop-directories"));
  EXPECT_FALSE(fs::exists(configHome + "/menus"));
}

TEST_F(InstallerTest, HelpShowsTheInstallerTopics) {
  std::vector<QStringList> shown;
  std::vector<QString> captions;
  THelpForm::setShownHook([&](THelpForm& f) {
    shown.push_back(f.lines());
    captions.push_back(f.windowTitle());
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.width(), 385);
  });
  QTest::mouseClick(drives()->HelpBtn, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(captions[0], "Setup Help");
  ASSERT_EQ(shown[0].size(), 51);
  EXPECT_EQ(shown[0][0], "*** Installation ***");
  EXPECT_EQ(shown[0][1], "Choose where to install Tivadex.");
  EXPECT_EQ(shown[0][2], "");
  EXPECT_EQ(shown[0][3], "Then select OK.");

  BoxRecorder rec;
  installTo(target, rec);
  QTRY_COMPARE(group()->ComboBox1->currentText(), QString("Tivadex"));
  group()->ComboBox1->setEditText("Typed");
  group()->Edit2->setText("Kept");
  QTest::mouseClick(group()->HelpBtn, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1][0], "*** Group Creation ***");
  EXPECT_EQ(shown[1][1], "Choose the menu group.");
  // Back from the viewer the dialog fills itself again; the description stays.
  EXPECT_EQ(group()->ComboBox1->currentText(), "Tivadex");
  EXPECT_EQ(group()->Edit2->text(), "Kept");
  THelpForm::setShownHook(nullptr);
}

}  // namespace
}  // namespace tvx
