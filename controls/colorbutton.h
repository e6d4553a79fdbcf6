#pragma once
// The calculator's push button: any background colour, its own raised or
// lowered bevel, the caption in one of nine positions, an optional picture, a
// dotted focus rectangle and an underlined accelerator. It is clicked by the
// mouse, the space bar, Enter, or its accelerator when the window offers it a
// typed character (dialogChar).
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace tvx {

struct DevicePixels;

class TColorButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum TAlignment {
    alTopLeft,
    alTopCenter,
    alTopRight,
    alMiddleLeft,
    alMiddleCenter,
    alMiddleRight,
    alBottomLeft,
    alBottomCenter,
    alBottomRight
  };
  Q_ENUM(TAlignment)
  enum TButtonBevel { bbLowered, bbNone, bbRaised };
  Q_ENUM(TButtonBevel)
  enum TButtonStyle {
    bsAutoSize = 0x01,
    bsCenter = 0x02,
    bsStretch = 0x04,
    bsShowFocus = 0x08,
    bsShowKey = 0x10
  };
  Q_DECLARE_FLAGS(TButtonStyles, TButtonStyle)
  Q_FLAG(TButtonStyles)
  enum class State { Up, Down, Disabled };

  explicit TColorButton(QWidget* parent = nullptr);

  TAlignment alignment() const { return alignment_; }
  void setAlignment(TAlignment a);
  TButtonBevel bevelStyle() const { return bevelStyle_; }
  void setBevelStyle(TButtonBevel b);
  int bevelSize() const { return bevelSize_; }
  void setBevelSize(int n);  // 0 or less is stored as 1
  QString caption() const { return text(); }
  void setCaption(const QString& c);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  QColor fontColor() const { return fontColor_; }
  void setFontColor(const QColor& c);
  const QPixmap& picture() const { return picture_; }
  void setPicture(const QPixmap& p);
  int spacing() const { return spacing_; }
  void setSpacing(int n);  // a negative value is stored as 0
  TButtonStyles buttonStyle() const { return style_; }
  void setButtonStyle(TButtonStyles s);

  State state() const;
  bool focused() const { return hasFocus(); }

  // The accelerator: the character after the first "&" of the caption, or a
  // null character.
  QChar accelerator() const;
  // The caption as drawn (first "&" removed) and the 1-based position of the
  // accelerator in it (0 when there is none).
  static QString strippedCaption(const QString& caption, int* keyPos = nullptr);

  // Offered a typed character by the window: clicks and returns true when it
  // is this enabled button's accelerator (case ignored).
  bool dialogChar(QChar c);

  static QColor lighter(const QColor& c);
  static QColor darker(const QColor& c);

  QSize sizeHint() const override { return {75, 25}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The caption as laid out for the current text and font: measured once,
  // not on every paint (every key of the window is painted on each opening
  // and after every press).
  struct CaptionLayout {
    QString source;  // the caption with its "&"
    QFont font;
    QString text;  // as drawn
    int width = 0;
    int ascent = 0;
    int height = 0;
    int keyX0 = -1;  // the accelerator's underline, relative to the text; -1: none
    int keyX1 = -1;
  };
  const CaptionLayout& captionLayout();
  void applyAutoSize();
  void drawCaption(QPainter& p, int offset, const QColor& color);
  void drawFocusRect(QPainter& p, const DevicePixels& g);

  TAlignment alignment_ = alMiddleCenter;
  TButtonBevel bevelStyle_ = bbRaised;
  int bevelSize_ = 2;
  QColor color_;
  QColor fontColor_ = Qt::black;
  QPixmap picture_;
  int spacing_ = 2;
  TButtonStyles style_ = TButtonStyles(bsCenter) | bsShowFocus | bsShowKey;
  CaptionLayout caption_;
  bool captionValid_ = false;
  // Enter was pressed on this button: only its release then clicks (the
  // release of an Enter that closed a dialog comes to the button that gets
  // the focus back, and must do nothing there).
  bool enterDown_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TColorButton::TButtonStyles)

}  // namespace tvx
