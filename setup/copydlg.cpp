/*
 * Builds the fixed-size copy progress dialog from two labelled gauges and lets the copy code
 * update them with immediate repaints. The copying flag, set from outside, blocks both the close
 * button and Esc while it is true.
 */
#include "setup/copydlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "setup/setupgauge.h"
#include "setup/setupstyle.h"

namespace tvx {

namespace {

QProgressBar* makeGauge(QWidget* parent, const char* name, const QString& accessible,
                        const QRect& geometry, const QColor& bar) {
  // Parented to the dialog, which owns and deletes it.
  auto* g = new SetupGauge(bar, parent);
  g->setObjectName(QLatin1String(name));
  g->setAccessibleName(accessible);
  g->setGeometry(geometry);
  return g;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  bool bold) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(geometry);
  l->setFont(setupstyle::font(setupstyle::Face::Sans, 13, bold));
  setupstyle::setTextColours(l, kWhite, kBlack);
  return l;
}

}  // namespace

TCopyDlg::TCopyDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CopyDlg"));
  setWindowTitle(QStringLiteral("Installing Tivadex. . ."));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(479, 163);
  setupstyle::setBackground(this, kGray);

  Label1 =
      makeLabel(this, "Label1", QStringLiteral("Copying file :"), QRect(16, 14, 445, 17), false);
  Gauge2 =
      makeGauge(this, "Gauge2", QStringLiteral("Copying file :"), QRect(16, 34, 447, 23), kLime);
  Label2 =
      makeLabel(this, "Label2", QStringLiteral("Total copied :"), QRect(16, 76, 445, 17), true);
  Gauge1 =
      makeGauge(this, "Gauge1", QStringLiteral("Total copied :"), QRect(16, 96, 445, 33), kNavy);
}

void TCopyDlg::setCaption(const QString& text) {
  Label1->setText(text);
  // Keeps the file gauge's accessible name equal to the caption text.
  Gauge2->setAccessibleName(text);
  // repaint() paints synchronously, unlike update(), so the new text is drawn before this returns
  // even when the event loop is not running.
  Label1->repaint();
}

void TCopyDlg::setFilePercent(int percent) {
  // An unchanged value returns early, skipping a needless synchronous repaint.
  if (Gauge2->value() == percent) return;
  Gauge2->setValue(percent);
  Gauge2->repaint();
}

void TCopyDlg::setTotalPercent(int percent) {
  if (Gauge1->value() == percent) return;
  Gauge1->setValue(percent);
  Gauge1->repaint();
}

void TCopyDlg::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the dialog open; copying must be cleared before a close can succeed.
  if (copying) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TCopyDlg::reject() {
  if (!copying) QDialog::reject();
}

void TCopyDlg::showEvent(QShowEvent* event) {
  // Centred on every show, before the base handler runs.
  setupstyle::centreOnScreen(this);
  QDialog::showEvent(event);
}

}  // namespace tvx
