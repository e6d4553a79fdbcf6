/*
 * Builds the modal help viewer and the free function that opens it. showHelpTopic checks that the
 * file exists, then creates a THelpForm on the stack. showTopic fills the text box through
 * loadTopic and then either hands the form to the test hook or centres it and runs exec(). Window
 * size and caption come from a HelpViewerStyle, while the client height, text box height and
 * button size are shared constants.
 */
#include "help/helpform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <filesystem>

#include "help/helpfile.h"
#include "platform/msgbox.h"

namespace tvx {

namespace {

// A single hook shared by every viewer; setShownHook replaces it for all of them.
THelpForm::ShownHook g_shownHook;

constexpr int kClientHeight = 219;
constexpr int kMemoHeight = 180;
constexpr int kOkWidth = 73;
constexpr int kOkHeight = 25;

}  // namespace

HelpViewerStyle HelpViewerStyle::calculator() { return {QStringLiteral("Help"), 352, 350, false}; }

HelpViewerStyle HelpViewerStyle::setup() { return {QStringLiteral("Setup Help"), 385, 385, true}; }

std::string defaultHelpFile() {
  return helpFilePath(QCoreApplication::applicationDirPath().toStdString());
}

void THelpForm::setShownHook(ShownHook hook) { g_shownHook = std::move(hook); }

THelpForm::THelpForm(QWidget* parent, const HelpViewerStyle& style)
    : QDialog(parent), helpFile_(defaultHelpFile()) {
  setObjectName(QStringLiteral("HelpForm"));
  setWindowTitle(style.caption);
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  if (style.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  // Only the width varies by style; the height is always 219.
  setFixedSize(style.clientWidth, kClientHeight);

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("HelpMemo"));
  memo_->setAccessibleName(style.caption);
  memo_->setReadOnly(true);
  // A caret that the keys move, as in the tape: a screen reader then reads
  // the topic line by line (Tab from OK reaches the text).
  memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo_->setUndoRedoEnabled(false);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  memo_->setFont(font);
  QPalette pal = memo_->palette();
  pal.setColor(QPalette::Text, Qt::black);
  memo_->setPalette(pal);
  // Centred horizontally: the calculator style gives (352 − 350) / 2 = 1, and the setup style
  // gives 0.
  memo_->setGeometry((style.clientWidth - style.memoWidth) / 2, 0, style.memoWidth, kMemoHeight);

  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName(QStringLiteral("HelpOK"));
  ok_->setIcon(ok_->style()->standardIcon(QStyle::SP_DialogOkButton));
  ok_->setDefault(true);
  // Centred in the strip below the text box: x = (352 − 73) / 2 = 139 and y = 180 + (219 − 180 −
  // 25) / 2 = 187 for the calculator style.
  ok_->setGeometry((style.clientWidth - kOkWidth) / 2,
                   kMemoHeight + (kClientHeight - kMemoHeight - kOkHeight) / 2, kOkWidth,
                   kOkHeight);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void THelpForm::loadTopic(const QString& topic) {
  QStringList text;
  // The heading goes in first, so the text box's first block is the heading and lines() returns it
  // at index 0.
  text << QString::fromStdString(helpHeading(topic.toStdString()));
  for (const std::string& line : readHelpTopic(helpFile_, topic.toStdString()))
    text << QString::fromStdString(line);
  memo_->setPlainText(text.join(QLatin1Char('\n')));
  // Moving the caret back to the start keeps the view on the heading after the text is replaced.
  memo_->moveCursor(QTextCursor::Start);
}

void THelpForm::showTopic(const QString& topic) {
  loadTopic(topic);
  // With a hook set, the form is neither centred nor run modally, and focus is not moved.
  if (g_shownHook) {
    g_shownHook(*this);
    return;
  }
  // Uses the screen the dialog is on, or the primary screen when it has none; with neither, the
  // dialog keeps its position.
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
  }
  ok_->setFocus();
  exec();
}

QStringList THelpForm::lines() const {
  QStringList out;
  for (QTextBlock b = memo_->document()->firstBlock(); b.isValid(); b = b.next()) out << b.text();
  return out;
}

void showHelpTopic(QWidget* parent, const QString& topic, const std::string& helpFile,
                   const HelpViewerStyle& style) {
  const std::string file = helpFile.empty() ? defaultHelpFile() : helpFile;
  // Without its file the viewer would show an empty topic, as if the help
  // had nothing to say: the user is told which file is missing instead. A
  // file that is there but gives nothing (a FIFO, an unreadable file) still
  // shows its empty topic.
  std::error_code ec;
  // The warning appears only when the check succeeds and finds no file. If the check itself fails
  // and sets ec, the viewer opens anyway.
  if (!std::filesystem::exists(file, ec) && !ec) {
    messageBox(parent,
               QStringLiteral("The help file %1 cannot be found.").arg(QString::fromStdString(file)),
               style.caption, QMessageBox::Warning, QMessageBox::Ok);
    return;
  }
  // The form lives on the stack, so it is destroyed when exec() returns and this function ends.
  THelpForm form(parent, style);
  form.setHelpFile(file);
  form.showTopic(topic);
}

}  // namespace tvx
