#pragma once
// What the main window offers every module window, reached through one
// program-wide reference: the tape, the help viewer, the hint switch, the
// currency factors and the folder the program's files live in.
#include <QString>
#include <string>

#include "services/currencytable.h"
#include "tape/tapesink.h"

namespace tvx {

class CalculatorServices {
 public:
  virtual ~CalculatorServices() = default;
  virtual TapeSink& tape() = 0;
  virtual void showButtonHelp(const QString& topic) = 0;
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
  void showButtonHelp(const QString& topic) override { lastHelpTopic = topic; }
  bool hintsOn() const override { return hints; }
  CurrencyTable& currencyFactors() override { return currency_; }
  std::string programDir() const override { return dir; }

  VectorTape tape_;
  CurrencyTable currency_;
  QString lastHelpTopic;
  bool hints = true;
  std::string dir;
};

}  // namespace tvx
