#pragma once
// Tells a module window whether it became the active window again only
// because one of its own drop-down lists closed. While a list is open its
// popup holds the focus window, so closing it looks like the window coming
// back from another window; the investment, interest and currency windows,
// which reset a list on activation, must not undo the choice just made.
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tvx {

class ActivationSource : public QObject {
 public:
  explicit ActivationSource(QWidget* form) : QObject(form), form_(form) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
      if (w && w != form_->windowHandle()) lastOther_ = w;
    });
  }

  // True when the window the focus came back from is a popup (a list).
  bool backFromPopup() const { return lastOther_ && lastOther_->type() == Qt::Popup; }

 private:
  QWidget* form_;
  QPointer<QWindow> lastOther_;
};

}  // namespace tvx
