#pragma once
// What the main window offers every module window, reached through one
// program-wide reference: the tape, the help viewer, the hint switch, the
// currency factors and the folder the program's files live in.
#include <QString>
#include <string>

class QWidget;

#include "services/currencytable.h"
#include "tape/tapesink.h"

namespace tvx {

class CalculatorServices {
 public:
  virtual ~CalculatorServices() = default;
  virtual TapeSink& tape() = 0;
  // Shows a help topic above the window that asks (`owner`), which the
  // viewer belongs to: closing it returns the keys there.
  virtual void showButtonHelp(QWidget* owner, const QString& topic) = 0;
  virtual bool hintsOn() const = 0;
  virtual CurrencyTable& currencyFactors() = 0;
  // Folder of CUSTOM.INI and CALC.ELP (the program's own folder).
  virtual std::string programDir() const = 0;
};

// The installed services; a plain stand-in (memory tape, hints on, factors 1,
// help does nothing) while no main window has installed itself.
CalculatorServices& services();
void setServices(CalculatorServices* s);  // nullptr restores the stand-in

// The stand-in, for tests of module windows on their own.
class StandaloneServices : public CalculatorServices {
 public:
  StandaloneServices();
  TapeSink& tape() override { return tape_; }
  void showButtonHelp(QWidget* owner, const QString& topic) override {
    lastHelpOwner = owner;
    lastHelpTopic = topic;
  }
  bool hintsOn() const override { return hints; }
  CurrencyTable& currencyFactors() override { return currency_; }
  std::string programDir() const override { return dir; }

  VectorTape tape_;
  CurrencyTable currency_;
  QString lastHelpTopic;
  QWidget* lastHelpOwner = nullptr;
  bool hints = true;
  std::string dir;
};

}  // namespace tvx
