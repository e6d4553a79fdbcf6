#pragma once
// Colours, fonts and placement shared by the installer's windows.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QStyle>

#include "platform/colours.h"

class QPushButton;
class QWidget;

class QWidget;
class QAbstractButton;

namespace tvx::setupstyle {

enum class Face { Sans, Serif };

QFont font(Face face, int pixelSize, bool bold);

// Fills the widget's background with a colour.
void setBackground(QWidget* w, const QColor& colour);
// Sets the text colour (and background, when given) of a label-like widget.
void setTextColours(QWidget* w, const QColor& text, const QColor& background = QColor());

// The program's icon (the one installed beside the menu entries), for the
// installer's windows.
QIcon programIcon();

// Moves a window to the centre of its screen.
void centreOnScreen(QWidget* w);

// The caption without "&" accelerators, as screen readers announce it.
QString plainCaption(const QString& caption);

// A push button of the dialogs' bottom row: standard glyph, caption, object
// and accessible name, never the default of Enter by focus alone.
QPushButton* dialogButton(QWidget* parent, const char* name, const char* caption,
                          QStyle::StandardPixmap glyph, const QRect& geometry);

}  // namespace tvx::setupstyle
