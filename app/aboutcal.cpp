#include "app/aboutcal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "app/programpicture.h"
#include "platform/colours.h"
#include "platform/looks.h"

namespace tvx {

namespace {

QLabel* label(QWidget* parent, const QString& text, const QFont& font, const QColor& color,
              const QRect& geometry, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setGeometry(geometry);
  l->setAlignment(align);
  return l;
}

// The program's picture at the label's pixel density.
void showProgramPicture(QLabel* label) {
  label->setPixmap(programPicture(48).pixmap(QSize(48, 48), label->devicePixelRatioF()));
}

}  // namespace

TAboutCal::TAboutCal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutCal"));
  setWindowTitle(QStringLiteral("About Tivadex"));
  setFixedSize(330, 210);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kSilver);
  setPalette(pal);

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("ProgramIcon"));
  picture_->setGeometry(16, 16, 48, 48);
  showProgramPicture(picture_);
  // A change of pixel density always repaints the picture, whatever brought
  // it (a move to another screen, a new scale of the same screen): before
  // it is painted, the picture is drawn again when its density is not the
  // one it is shown at.
  picture_->installEventFilter(this);

  label(this, QStringLiteral("Tivadex"), arialFont(32), Qt::red, QRect(80, 12, 230, 40),
        Qt::AlignLeft | Qt::AlignVCenter)
      ->setObjectName(QStringLiteral("ProductName"));
  QLabel* version = label(this, QStringLiteral(" Version 5.6"), arialFont(13), Qt::black,
                          QRect(84, 52, 230, 18), Qt::AlignLeft | Qt::AlignVCenter);
  version->setObjectName(QStringLiteral("Version"));
  // A screen reader opening the box reads the labels of three words or more
  // (Orca skips shorter ones as captions): the version says whose it is, so
  // the name and version are read before the tagline.
  version->setAccessibleName(QStringLiteral("Tivadex Version 5.6"));
  QLabel* comments =
      label(this,
            QStringLiteral("The Financial/Scientific/Geometry Calculator featuring integrated help "
                           "and scrolling tape."),
            arialFont(13), Qt::blue, QRect(16, 84, 298, 64), Qt::AlignCenter);
  comments->setObjectName(QStringLiteral("Comments"));
  comments->setWordWrap(true);

  auto* ok = new QPushButton(QStringLiteral("E&xit"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  ok->setDefault(true);
  ok->setGeometry(125, 164, 80, 27);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
}

bool TAboutCal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::Paint &&
      picture_->pixmap().devicePixelRatio() != picture_->devicePixelRatioF())
    showProgramPicture(picture_);
  return QDialog::eventFilter(watched, event);
}

}  // namespace tvx
