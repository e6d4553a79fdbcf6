// The main window's help in the two layouts it is installed in: a folder made
// by Setup (CALC.ELP beside the program) and a package under /usr (the
// program in bin/, the help file in share/tivadex/).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/calculator1.h"
#include "help/helpform.h"

namespace tvx {
namespace {

struct Shown {
  std::string file;
  QStringList lines;
};

class HelpLookupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("usr/bin")));
    bin = tmp.path() + QStringLiteral("/usr/bin");
    THelpForm::setShownHook([this](THelpForm& f) {
      shown.file = f.helpFile();
      shown.lines = f.lines();
    });
  }
  void TearDown() override { THelpForm::setShownHook(nullptr); }

  void writeHelp(const QString& relative, const char* sinLine) {
    const QString path = tmp.path() + QLatin1Char('/') + relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("[Sin]\r\n1=") + sinLine + "\r\n");
  }
  // Help mode, then the Sin key, in a main window of the program folder bin/.
  void askHelpOnSin() {
    Tcalculator1 w(bin.toStdString());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.button("SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(w.button("ButSin"), Qt::LeftButton);
    w.hide();
  }

  QTemporaryDir tmp;
  QString bin;
  Shown shown;
};

TEST_F(HelpLookupWindowTest, PackageLayoutReadsShareTivadex) {
  writeHelp(QStringLiteral("usr/share/tivadex/CALC.ELP"), "Sine from the shared copy");
  askHelpOnSin();
  EXPECT_EQ(shown.file, (tmp.path() + QStringLiteral("/usr/share/tivadex/CALC.ELP")).toStdString());
  ASSERT_GE(shown.lines.size(), 2);
  EXPECT_EQ(shown.lines[0], QStringLiteral("*** Sin ***"));
  EXPECT_EQ(shown.lines[1], QStringLiteral("Sine from the shared copy"));
}

TEST_F(HelpLookupWindowTest, CopyBesideTheProgramComesFirst) {
  writeHelp(QStringLiteral("usr/share/tivadex/CALC.ELP"), "Sine from the shared copy");
  writeHelp(QStringLiteral("usr/bin/CALC.ELP"), "Sine from beside the program");
  askHelpOnSin();
  EXPECT_EQ(shown.file, (bin + QStringLiteral("/CALC.ELP")).toStdString());
  ASSERT_GE(shown.lines.size(), 2);
  EXPECT_EQ(shown.lines[1], QStringLiteral("Sine from beside the program"));
}

}  // namespace
}  // namespace tvx
