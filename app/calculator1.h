#pragma once
// The main window: display, key pad, function keys, memory keys, tape,
// switches and the buttons into the ten module windows. It owns the engine,
// keeps the settings of CUSTOM.INI for the run and offers the module windows
// their services (tape, help viewer, hint switch, currency factors).
//
// Every key is one row of a table (object name, caption, hint, colours,
// geometry, action, help topic; app/keytable.h) from which the controls are
// built in a loop, in the look of app/mainlayout.h; a click looks at help
// mode first and otherwise runs the row's action.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/calcsettings.h"
#include "engine/engine.h"
#include "services/currencytable.h"
#include "services/services.h"

class QAbstractButton;
class QScreen;
class QScrollArea;
class QThread;
class QTimer;
class QLabel;
class QLineEdit;
class QSessionManager;

namespace tvx {

class HintFilter;
class TapeWidget;
class TColorButton;

class Tcalculator1 : public QWidget, public CalculatorServices {
  Q_OBJECT
 public:
  // programDir: folder of CUSTOM.INI and CALC.ELP; empty means the folder of
  // the running program.
  explicit Tcalculator1(std::string programDir = {}, QWidget* parent = nullptr);
  ~Tcalculator1() override;

  // CalculatorServices.
  TapeSink& tape() override;
  void showButtonHelp(QWidget* owner, const QString& topic) override;
  bool hintsOn() const override { return hints_; }
  CurrencyTable& currencyFactors() override { return currency_; }
  std::string programDir() const override { return dir_; }

  // Opens the help viewer on a topic above this window; ends help mode
  // unless the Help button itself asked.
  void ShowButtonHelp(const QString& topic);

  Engine& engine() { return *engine_; }
  TapeWidget* tapeWidget() const { return tape_; }
  QLineEdit* displayBox() const { return display_; }
  QAbstractButton* button(const char* objectName) const;
  QAbstractButton* equalsButton() const { return equals_; }
  bool helpMode() const { return helpMode_; }
  bool tapeShown() const { return tapeOn_; }
  std::string settingsPath() const;

  // The window's outer width (frame included) as the old window measured it.
  int outerWidth() const;

  // Where a saved frame position puts the window: the position itself when
  // the whole window then lies on a screen, otherwise moved just far enough
  // onto the screen nearest to it (a position saved on a larger or
  // differently scaled desktop).
  QPoint placeOnScreen(QPoint framePos) const;
  // Once the frame is known: moves a frame that is partly off the screen
  // just onto it (once per run).
  void keepFrameOnScreen();

  // Gives the keyboard focus to "=", as nearly every handler does last.
  void focusEquals();

  // Saves what this copy changed since it read or last saved the settings
  // (settings in calcsettings.h). False when the file could not be written;
  // the changes then wait for the next save.
  // Saves what this copy changed, waiting at most lockWaitMs for another
  // copy's save of the same folder.
  SaveResult saveSettings(int lockWaitMs);
  // How soon a memory store that found another copy saving is tried again.
  static constexpr int kSaveRetryMs = 200;
  // How long a memory store's save may hold the window before it goes on
  // by itself (a slow disk): a save on a healthy disk is over by then, and
  // the file holds the store when the key's click returns.
  static constexpr int kStoreSaveWaitMs = 250;
  // Closes as Off does, except that nothing asks: the settings are saved when
  // they can be, and the window closes either way. For a program told to end
  // (a termination signal), when no one may be there to answer.
  void closeWithoutAsking();
  // The session is ending (logging out, shutting down): the settings are
  // saved as Off saves them. When they cannot be, and the session manager
  // lets the program ask, "Close anyway?" is asked; No cancels the logout.
  void commitData(QSessionManager& manager);

  // Button handlers that are more than one engine call.
  void hintSwitch();
  void tapeSwitch();
  void placesSwitch();
  void helpButton();
  void clearMemoryAsked();
  void showAbout();
  template <class Form>
  void launchModule();

  // The key map: a typed character that no accelerator took. Returns true
  // when the character is mapped.
  bool FormKeyPress(QChar c);

 protected:
  bool event(QEvent* e) override;
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void FormCreate();
  void FormShow();
  void FormActivate();
  void applySettings();
  bool previewKey(QWidget* target, QKeyEvent* e);
  // The first enabled button, in accelerator order, whose accelerator is c.
  QAbstractButton* acceleratorButton(QChar c) const;
  // That button for an Alt key press (Alt alone or with Shift), or nullptr.
  QAbstractButton* altAcceleratorButton(const QKeyEvent* e) const;
  void keyClicked(int row);
  QString topicOf(int row) const;
  void refresh();
  void showStates();
  // Has a screen reader say text now, the focus staying where it is.
  void announce(const QString& text);
  void showHintSwitch();
  void showTapeSwitch();
  void showTapeArea(bool shown);
  void setOuterWidth(int w);
  // Gives the window the size of its fixed layout (layoutWidth_ by the
  // client height) when that fits the available area of its screen, frame
  // included; otherwise the window takes what fits and its controls scroll.
  // The screen is the window's own unless given (before the first show, the
  // one the saved place lies on).
  void fitToScreen(QScreen* at = nullptr);
  void endHelpMode();
  // The settings as this copy holds them now.
  CalcSettings currentSettings() const;
  // Saves at once when a memory location was stored into: a stored value is
  // kept even if the program never closes normally. A failure is not shown
  // here (it would stand in the way of every store): the close asks.
  void saveStoredMemory();
  // The memory store's save running on a thread of its own: what it saves
  // (a copy of the settings and memory as they were when it began) and
  // what came of it.
  struct StoreSave;
  // Takes over what a finished store save wrote (waiting for it first).
  void finishStoreSave();
  // Waits for a store save still running, before another save or the end.
  void waitForStoreSave();
  // "Unable to write to <path>." and whether to close anyway: true for Yes.
  bool askCloseAnyway();

  std::string dir_;
  std::unique_ptr<Engine> engine_;
  CurrencyTable currency_;
  HintFilter* hintFilter_ = nullptr;

  QLineEdit* display_ = nullptr;
  QLabel* notice_ = nullptr;  // what a screen reader is told to say
  TapeWidget* tape_ = nullptr;
  QAbstractButton* equals_ = nullptr;
  QAbstractButton* helpOn_ = nullptr;   // SpeedButton1, seen while help mode is on
  QAbstractButton* helpOff_ = nullptr;  // SpeedButton2, seen while it is off
  std::vector<QAbstractButton*> keys_;  // one per row of the key table
  std::vector<QAbstractButton*> acceleratorOrder_;

  bool helpMode_ = false;
  bool fromHelpButton_ = false;
  bool hints_ = true;
  bool tapeOn_ = true;
  bool shown_ = false;
  bool activatedOnce_ = false;
  bool frameFitted_ = false;
  bool settingsRead_ = false;
  bool closingUnasked_ = false;
  // The settings as this copy read them before the window was first shown,
  // or as it last saved them; the memory locations' store counts then.
  CalcSettings settings_;
  QTimer* saveRetry_ = nullptr;  // a memory store waiting for another copy's save
  QThread* storeSaving_ = nullptr;        // the store save running, if any
  std::shared_ptr<StoreSave> storeSave_;  // and what it works on
  bool storeSaveAgain_ = false;           // a store came while it ran
  // The width of the fixed layout shown (the tape open or closed); the
  // window is as wide unless the screen is narrower.
  int layoutWidth_ = 0;
  // Made only when the layout does not fit the screen: the controls then
  // move into it, and it fills the window.
  QScrollArea* scroller_ = nullptr;
  // The settings file as read then, kept until the first show has also read
  // its currency factors, so that start-up finds and reads the file once.
  std::unique_ptr<IniFile> startupIni_;
};

// Here rather than in calculator1.cpp: the key table's actions open the
// module windows through it.
template <class Form>
void Tcalculator1::launchModule() {
  {
    Form form(this);
    form.exec();
  }
  focusEquals();
}

}  // namespace tvx
