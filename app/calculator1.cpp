#include "app/calculator1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <array>

#include "app/aboutcal.h"
#include "app/calcsettings.h"
#include "app/hintfilter.h"
#include "app/numlock.h"
#include "app/programpicture.h"
#include "controls/colorbutton.h"
#include "controls/groupbox.h"
#include "platform/application.h"
#include "platform/inifile.h"
#include "platform/looks.h"
#include "platform/msgbox.h"
#include "platform/settingspath.h"
#include "platform/textnum.h"
#include "tape/tapewidget.h"

#if __has_include("help/helpform.h")
#include "help/helpfile.h"
#include "help/helpform.h"
#define TIVADEX_HAVE_HELPFORM 1
#endif
#if __has_include("geometry/areaform.h")
#include "geometry/areaform.h"
#define TIVADEX_HAVE_AREAFORM 1
#endif
#if __has_include("geometry/volumeform.h")
#include "geometry/volumeform.h"
#define TIVADEX_HAVE_VOLUMEFORM 1
#endif
#if __has_include("geometry/surfaceareaform.h")
#include "geometry/surfaceareaform.h"
#define TIVADEX_HAVE_SURFACEAREAFORM 1
#endif
#if __has_include("finance/currencyform.h")
#include "finance/currencyform.h"
#define TIVADEX_HAVE_CURRENCYFORM 1
#endif
#if __has_include("finance/loanform.h")
#include "finance/loanform.h"
#define TIVADEX_HAVE_LOANFORM 1
#endif
#if __has_include("finance/dividendform.h")
#include "finance/dividendform.h"
#define TIVADEX_HAVE_DIVIDENDFORM 1
#endif
#if __has_include("finance/financialform.h")
#include "finance/financialform.h"
#define TIVADEX_HAVE_FINANCIALFORM 1
#endif
#if __has_include("finance/pricingform.h")
#include "finance/pricingform.h"
#define TIVADEX_HAVE_PRICINGFORM 1
#endif
#if __has_include("finance/interestform.h")
#include "finance/interestform.h"
#define TIVADEX_HAVE_INTERESTFORM 1
#endif
#if __has_include("finance/investform.h")
#include "finance/investform.h"
#define TIVADEX_HAVE_INVESTFORM 1
#endif

namespace tvx {

namespace {

// ---------------------------------------------------------------------------
// Look

constexpr int kClientWidth = 396;
constexpr int kClientHeight = 426;
constexpr int kOuterWide = 403;
constexpr int kOuterNarrow = 184;
// The old window's frame: 403 outside for 396 inside.
constexpr int kAssumedFrame = kOuterWide - kClientWidth;

const QColor kTeal(0, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);

// Captions: bold Liberation Sans throughout (narrow enough for "Investment" on a
// 52-pixel key); 11 px on the small keys, 13 px on the key pad and the
// panel's picture buttons.
enum class FontKind { Form, Key, Panel };

QFont fontOf(FontKind k) {
  switch (k) {
    case FontKind::Form:
      return arialFont(11);
    case FontKind::Key:
    case FontKind::Panel:
      return arialFont(13);
  }
  return sansFont(11);
}

void setColors(QWidget* w, const QColor& back, const QColor& text) {
  QPalette pal = w->palette();
  for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(g, QPalette::Window, back);
    pal.setColor(g, QPalette::Base, back);
    pal.setColor(g, QPalette::Button, back);
    pal.setColor(g, QPalette::WindowText, text);
    pal.setColor(g, QPalette::Text, text);
    pal.setColor(g, QPalette::ButtonText, text);
  }
  w->setPalette(pal);
}

// A small question-mark picture for the two Help buttons.
QPixmap helpPicture() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kYellow);
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  p.setFont(arialFont(12));
  p.setPen(kNavy);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
  return pm;
}

// ---------------------------------------------------------------------------
// Containers: the grey left column and its groups.

enum class Area { Window, Panel, Financial, Geometry, Trig, DegBox };

struct AreaDef {
  Area area;
  const char* name;
  Area parent;
  const char* title;  // group caption, or nullptr for a plain frame
  QRect geometry;
};

constexpr int kPanelX = 2, kPanelY = 54;
const std::array<AreaDef, 5> kAreas = {{
    {Area::Panel, "KeyPanel", Area::Window, nullptr, QRect(kPanelX, kPanelY, 173, 345)},
    {Area::Financial, "FinancialGroup", Area::Panel, " Financial ", QRect(3, 1, 167, 72)},
    {Area::Geometry, "GeometryGroup", Area::Panel, " Geometry ", QRect(3, 74, 167, 36)},
    {Area::Trig, "TrigGroup", Area::Panel, " Trig/Hyperbolic functions ", QRect(3, 111, 167, 56)},
    {Area::DegBox, "DegFrame", Area::Trig, nullptr, QRect(4, 34, 39, 19)},
}};

// ---------------------------------------------------------------------------
// The keys.

enum class Kind { Color, Push, Flat };
// Where the focus goes after the action. Entry: to "=" like Equals, except
// when the key completed a Sto or Rec selection or was ignored in the error
// state (a digit or the decimal point then leaves the focus where it is).
enum class Focus { Equals, Keep, Entry };
using Action = void (*)(Tcalculator1&);

// Topic "@" means: the key's current caption (Sin/Sinh ...).
constexpr const char* kCaptionTopic = "@";

}  // namespace

struct KeyDef {
  const char* name;
  const char* caption;
  const char* hint;  // "" for none
  Kind kind;
  Area area;
  QRect geometry;
  QColor face;
  QColor text;
  FontKind font;
  Action action;      // nullptr: does nothing (a module not built)
  const char* topic;  // nullptr: no topic, acts in help mode too
  bool helpFocus;     // in help mode the focus goes to "=" too
  Focus focus;
};

namespace {

template <class Form>
void launch(Tcalculator1& w) {
  w.launchModule<Form>();
}

// Module buttons whose window is not part of this build do nothing.
#ifdef TIVADEX_HAVE_AREAFORM
#define AREA_ACTION &launch<TAreaForm>
#else
#define AREA_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_VOLUMEFORM
#define VOLUME_ACTION &launch<TVolumeForm>
#else
#define VOLUME_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_SURFACEAREAFORM
#define SURFACE_ACTION &launch<TSurfaceAreaForm>
#else
#define SURFACE_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_CURRENCYFORM
#define CURRENCY_ACTION &launch<TCurrencyForm>
#else
#define CURRENCY_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_LOANFORM
#define LOAN_ACTION &launch<TLoanForm>
#else
#define LOAN_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_DIVIDENDFORM
#define DIVIDEND_ACTION &launch<TDividendForm>
#else
#define DIVIDEND_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_FINANCIALFORM
#define FINANCIAL_ACTION &launch<TFinancialForm>
#else
#define FINANCIAL_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_PRICINGFORM
#define PRICING_ACTION &launch<TPricingForm>
#else
#define PRICING_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_INTERESTFORM
#define INTEREST_ACTION &launch<TInterestForm>
#else
#define INTEREST_ACTION nullptr
#endif
#ifdef TIVADEX_HAVE_INVESTFORM
#define INVEST_ACTION &launch<TInvestForm>
#else
#define INVEST_ACTION nullptr
#endif

#define ENGINE(call) [](Tcalculator1& w) { w.engine().call; }
#define WINDOW(call) [](Tcalculator1& w) { w.call; }

constexpr Focus E = Focus::Equals;
constexpr Focus N = Focus::Entry;

// Geometry helpers: the switch row, the module rows, the function-key and
// key-pad columns.
constexpr int kSwY = 32, kSwH = 19, kSwW = 33;
constexpr int sw(int i) { return 4 + i * (kSwW + 1); }
constexpr int kModW = 52, kModH = 17;
constexpr int mod(int i) { return 4 + i * (kModW + 1); }
constexpr int kTrigW = 39, kTrigH = 17;
constexpr int trig(int i) { return 4 + i * (kTrigW + 1); }
constexpr int kCol4W = 41;
constexpr int col4(int i) { return 3 + i * (kCol4W + 1); }
constexpr int kCol5W = 33;
constexpr int col5(int i) { return 2 + i * (kCol5W + 1); }
constexpr int kFnY = 170, kFnH = 19;
constexpr int fnRow(int r) { return kFnY + r * (kFnH + 1); }
constexpr int kPadY = 252, kPadH = 22;
constexpr int padRow(int r) { return kPadY + r * (kPadH + 1); }
constexpr int kBottomY = 402, kBottomH = 22;

const KeyDef kKeys[] = {
    // name, caption, hint, kind, area, geometry, face, text, font, action, topic, helpFocus, focus
    // --- Left column: group " Financial "
    {"CurrencyBut", "Currency", "Display currency module", Kind::Color, Area::Financial,
     QRect(mod(0), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, CURRENCY_ACTION, "Currency",
     false, E},
    {"LoanBut", "Loan", "Display loan module", Kind::Color, Area::Financial,
     QRect(mod(1), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, LOAN_ACTION, "Loans", false,
     E},
    {"ColorButton3", "Dividend", "Display dividend module", Kind::Color, Area::Financial,
     QRect(mod(2), 14, kModW + 2, kModH), kSilver, kBlack, FontKind::Form, DIVIDEND_ACTION,
     "Dividend", false, E},
    {"ColorButton5", "Financial", "Display financial module", Kind::Color, Area::Financial,
     QRect(mod(0), 32, kModW, kModH), kSilver, kBlack, FontKind::Form, FINANCIAL_ACTION,
     "Financial", false, E},
    {"ProfitLossBut", "P/L", "Display profit/loss module", Kind::Color, Area::Financial,
     QRect(mod(1), 32, kModW, kModH), kSilver, kBlack, FontKind::Form, PRICING_ACTION, "Profit",
     false, E},
    {"ColorButton7", "Interest", "Display interest module", Kind::Color, Area::Financial,
     QRect(mod(2), 32, kModW + 2, kModH), kSilver, kBlack, FontKind::Form, INTEREST_ACTION,
     "Interest", false, E},
    {"ColorButton8", "Investment", "Display investment module", Kind::Color, Area::Financial,
     QRect(49, 50, 68, kModH), kSilver, kBlack, FontKind::Form, INVEST_ACTION, "Investment", false,
     E},
    // --- group " Geometry "
    {"AreaBut", "Area", "Display area calculation notebook", Kind::Color, Area::Geometry,
     QRect(mod(0), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, AREA_ACTION, "Area", false,
     E},
    {"VolumeBut", "Volume", "Display volume calculation notebook", Kind::Color, Area::Geometry,
     QRect(mod(1), 14, kModW, kModH), kSilver, kBlack, FontKind::Form, VOLUME_ACTION, "Volume",
     false, E},
    {"SurfaceAreaBut", "Surface", "Display surface area calculation notebook", Kind::Color,
     Area::Geometry, QRect(mod(2), 14, kModW + 2, kModH), kSilver, kBlack, FontKind::Form,
     SURFACE_ACTION, "Surface", false, E},
    // --- group " Trig/Hyperbolic functions "
    {"ButTrigType", "Type", "Switch between trigonometric and hyperbolic calculation mode",
     Kind::Color, Area::Trig, QRect(trig(0), 14, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(switchTrigType()), "Trig", true, E},
    {"ButarcSin", "aSin", "Calculate arcSine or arcSinh", Kind::Color, Area::Trig,
     QRect(trig(1), 14, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::ArcSin)), kCaptionTopic, false, E},
    {"ButArcCos", "aCos", "Calculate arcCosine or arcCosh", Kind::Color, Area::Trig,
     QRect(trig(2), 14, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::ArcCos)), kCaptionTopic, false, E},
    {"ButArcTan", "aTan", "Calculate arcTangent or arcTanh", Kind::Color, Area::Trig,
     QRect(trig(3), 14, kTrigW + 3, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::ArcTan)), kCaptionTopic, false, E},
    {"ButDegRad", "Deg", "Switch between degrees, radians, and grads", Kind::Color, Area::DegBox,
     QRect(1, 1, kTrigW - 2, kTrigH), kNavy, kWhite, FontKind::Form, ENGINE(switchAngleUnit()),
     "Deg/Rad/Gra", false, Focus::Keep},
    {"ButSin", "Sin", "Calculate sine or sinh", Kind::Color, Area::Trig,
     QRect(trig(1), 35, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::Sin)), kCaptionTopic, false, E},
    {"ButCos", "Cos", "Calculate cosine or cosh", Kind::Color, Area::Trig,
     QRect(trig(2), 35, kTrigW, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::Cos)), kCaptionTopic, false, E},
    {"ButTan", "Tan", "Calculate tangent or tanh", Kind::Color, Area::Trig,
     QRect(trig(3), 35, kTrigW + 3, kTrigH), kSilver, kBlack, FontKind::Form,
     ENGINE(trigKey(TrigKey::Tan)), kCaptionTopic, false, E},
    // --- function keys
    {"ButHypot", "&Hypot", "Calculate hypotnuese or rt. triangle given two sides", Kind::Color,
     Area::Panel, QRect(col4(0), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Hypot)), "Hypot", false, E},
    {"ButRoot", "R&oot", "Calculate nth root of value", Kind::Color, Area::Panel,
     QRect(col4(1), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Root)), "Root", false, E},
    {"ButPerm", "&Perm", "Calculate permutations", Kind::Color, Area::Panel,
     QRect(col4(2), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Perm)), "Perm", false, E},
    {"ButComb", "Co&mb", "Calculate combinations", Kind::Color, Area::Panel,
     QRect(col4(3), fnRow(0), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Comb)), "Comb", false, E},
    {"ButPi", "P&i", "Display pi", Kind::Color, Area::Panel, QRect(col4(0), fnRow(1), kCol4W, kFnH),
     kSilver, kBlack, FontKind::Form, ENGINE(pi()), "pi", false, E},
    {"ButLog", "&Log", "Calculate logrithm", Kind::Color, Area::Panel,
     QRect(col4(1), fnRow(1), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Log)), "Log", false, E},
    {"ButXtoY", "x&^y", "Calculate x to the y power", Kind::Color, Area::Panel,
     QRect(col4(2), fnRow(1), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(operatorKey(Op::Power)), "x^y", false, E},
    {"ButSquareRoot", "S&qrt", "Calculate square root of value", Kind::Color, Area::Panel,
     QRect(col4(3), fnRow(1), kCol4W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::SquareRoot)), "square root", false, E},
    {"ButFactorial", "n&!", "Calculate factorial", Kind::Color, Area::Panel,
     QRect(col5(0), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Factorial)), "n!", false, E},
    {"ButLn", "L&n", "Calculate natural logrithm", Kind::Color, Area::Panel,
     QRect(col5(1), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Ln)), "Ln", false, E},
    {"ButSquare", "&x\u00b2", "Calculate square", Kind::Color, Area::Panel,
     QRect(col5(2), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Square)), "square", false, E},
    {"ButAbsolute", "&|x|", "Calculate absolute value", Kind::Color, Area::Panel,
     QRect(col5(3), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Abs)), "Absolute of x", false, E},
    {"EMinusBut", "E&-", "Enter exponential value", Kind::Color, Area::Panel,
     QRect(col5(4), fnRow(2), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(exponent(true)), "EE", false, E},
    {"ButStore", "&Sto", "Store displayed value to memory location", Kind::Color, Area::Panel,
     QRect(col5(0), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form, ENGINE(store()),
     "Sto", true, E},
    {"ButRecall", "&Rec", "Recall value from memory location", Kind::Color, Area::Panel,
     QRect(col5(1), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form, ENGINE(recall()),
     "Rec", true, E},
    {"ButOneOverX", "1&/x", "Calculate reciprocal", Kind::Color, Area::Panel,
     QRect(col5(2), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(function(Fn::Reciprocal)), "1/x", false, E},
    {"ButPercent", "&%", "Calculate percent", Kind::Color, Area::Panel,
     QRect(col5(3), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form, ENGINE(percent()),
     "%", false, E},
    {"EPlusBut", "E&+", "Enter exponential value", Kind::Color, Area::Panel,
     QRect(col5(4), fnRow(3), kCol5W, kFnH), kSilver, kBlack, FontKind::Form,
     ENGINE(exponent(false)), "EE", false, E},
    // --- key pad
    {"But7", "7", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(0), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(7)), nullptr, false, N},
    {"But8", "8", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(0), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(8)), nullptr, false, N},
    {"But9", "9", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(0), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(9)), nullptr, false, N},
    {"ButDivide", "\u00f7", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(0), kCol4W, kPadH),
     kBlack, kWhite, FontKind::Key, ENGINE(operatorKey(Op::Divide)), nullptr, false, E},
    {"But4", "4", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(1), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(4)), nullptr, false, N},
    {"But5", "5", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(1), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(5)), nullptr, false, N},
    {"But6", "6", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(1), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(6)), nullptr, false, N},
    {"ButMultiply", "X", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(1), kCol4W, kPadH),
     kBlack, kWhite, FontKind::Key, ENGINE(operatorKey(Op::Multiply)), nullptr, false, E},
    {"But1", "1", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(2), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(1)), nullptr, false, N},
    {"But2", "2", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(2), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(2)), nullptr, false, N},
    {"But3", "3", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(2), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(3)), nullptr, false, N},
    {"ButMinus", "-", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(2), kCol4W, kPadH),
     kBlack, kWhite, FontKind::Key, ENGINE(operatorKey(Op::Subtract)), nullptr, false, E},
    {"But0", "0", "", Kind::Color, Area::Panel, QRect(col4(0), padRow(3), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(digit(0)), nullptr, false, N},
    {"ButDot", ".", "", Kind::Color, Area::Panel, QRect(col4(1), padRow(3), kCol4W, kPadH), kWhite,
     kBlack, FontKind::Key, ENGINE(decimalPoint()), nullptr, false, N},
    {"ButPlusMinus", "+/-", "", Kind::Color, Area::Panel, QRect(col4(2), padRow(3), kCol4W, kPadH),
     kWhite, kBlack, FontKind::Key, ENGINE(changeSign()), "+/-", false, E},
    {"ButPlus", "+", "", Kind::Color, Area::Panel, QRect(col4(3), padRow(3), kCol4W, kPadH), kBlack,
     kWhite, FontKind::Key, ENGINE(operatorKey(Op::Add)), nullptr, false, E},
    // --- the window: switches below the display
    {"TapeBut", "Tape", "Show/Hide the calculator tape", Kind::Color, Area::Window,
     QRect(sw(0), kSwY, kSwW, kSwH), kBlack, kWhite, FontKind::Form, WINDOW(tapeSwitch()), "Tape",
     false, E},
    {"PlacesBut", "Sci", "Switch between scientific and financial display", Kind::Color,
     Area::Window, QRect(sw(1), kSwY, kSwW, kSwH), kBlack, kWhite, FontKind::Form,
     WINDOW(placesSwitch()), "Display", true, E},
    {"HintBut", "Hint", "Turn hint feature on/off", Kind::Color, Area::Window,
     QRect(sw(2), kSwY, kSwW, kSwH), kBlack, kWhite, FontKind::Form, WINDOW(hintSwitch()), "Hint",
     false, E},
    {"ButClear", "CE/C", "Clear the display/Clear calculator", Kind::Color, Area::Window,
     QRect(sw(3), kSwY, kSwW, kSwH), kGreen, kWhite, FontKind::Form, ENGINE(clear()), "CE/C", true,
     E},
    {"ColorButton9", "Off", "", Kind::Color, Area::Window, QRect(sw(4), kSwY, kSwW, kSwH), kRed,
     kWhite, FontKind::Form, WINDOW(close()), nullptr, false, Focus::Keep},
    // --- bottom strip
    {"SpeedButton1", "Help", "", Kind::Flat, Area::Window, QRect(2, kBottomY, 50, kBottomH), kTeal,
     kWhite, FontKind::Panel, WINDOW(helpButton()), nullptr, false, Focus::Keep},
    {"SpeedButton2", "Help", "Enable help function.", Kind::Flat, Area::Window,
     QRect(2, kBottomY, 50, kBottomH), kTeal, kBlack, FontKind::Panel, WINDOW(helpButton()),
     nullptr, false, Focus::Keep},
    {"ClearMemBut", "Clr Mem", "Clear all memory locations", Kind::Color, Area::Window,
     QRect(54, kBottomY, 50, kBottomH), kBlack, kWhite, FontKind::Form, WINDOW(clearMemoryAsked()),
     "Clr Mem", false, E},
    {"ButtonEnte", "=", "", Kind::Color, Area::Window, QRect(106, kBottomY, 40, kBottomH), kBlack,
     kWhite, FontKind::Key, ENGINE(equals()), "=!", false, E},
    {"AboutButton", "", "Show \"About\" screen.", Kind::Flat, Area::Window,
     QRect(148, kBottomY, 26, kBottomH), kTeal, kWhite, FontKind::Panel, WINDOW(showAbout()),
     nullptr, false, E},
    {"ButtonClearTape", "CT", "Clear the tape.", Kind::Push, Area::Window,
     QRect(183, kBottomY, 68, kBottomH), kSilver, kBlack, FontKind::Form,
     [](Tcalculator1& w) { w.tapeWidget()->clearTape(); }, "CT", false, E},
    {"ButtonPrint", "Pr&int", "Print the tape.", Kind::Push, Area::Window,
     QRect(253, kBottomY, 68, kBottomH), kSilver, kBlack, FontKind::Form,
     [](Tcalculator1& w) { w.tapeWidget()->printTape(); }, "Print", false, E},
    {"ButtonCopy", "Cop&y", "Copy tape to clipboard and file.", Kind::Push, Area::Window,
     QRect(323, kBottomY, 69, kBottomH), kSilver, kBlack, FontKind::Form,
     [](Tcalculator1& w) { w.tapeWidget()->copyToClipboard(); }, "Copy", false, E},
};

#undef ENGINE
#undef WINDOW

// After the left column's keys, the window's controls are offered typed
// characters in this order (the display and the tape take none).
constexpr const char* kAcceleratorTail[] = {
    "ButtonClearTape", "ButtonPrint", "ButtonCopy", "ClearMemBut",  "ButtonEnte",
    "HintBut",         "PlacesBut",   "ButClear",   "ColorButton9", "TapeBut"};

// The key map: typed characters no accelerator took. '\b' is backspace.
struct KeyMapRow {
  char ch;
  const char* key;  // the key whose click the character stands for; nullptr: backspace
};
// clang-format off
constexpr KeyMapRow kKeyMap[] = {
  {'0', "But0"}, {'1', "But1"}, {'2', "But2"}, {'3', "But3"}, {'4', "But4"},
  {'5', "But5"}, {'6', "But6"}, {'7', "But7"}, {'8', "But8"}, {'9', "But9"},
  {'.', "ButDot"}, {',', "ButDot"},
  {'+', "ButPlus"}, {'-', "ButMinus"}, {'*', "ButMultiply"}, {'/', "ButDivide"},
  {'%', "ButPercent"},
  {'A', "ButClear"}, {'a', "ButClear"}, {'C', "ButClear"}, {'c', "ButClear"},
  {'F', "ButFactorial"}, {'f', "ButFactorial"},
  {'O', "ButRoot"}, {'o', "ButRoot"},
  {'H', "ButHypot"}, {'h', "ButHypot"},
  {'P', "ButPerm"}, {'p', "ButPerm"},
  {'M', "ButComb"}, {'m', "ButComb"},
  {'X', "ButXtoY"}, {'x', "ButXtoY"},
  {'L', "ButLog"}, {'l', "ButLog"},
  {'N', "ButLn"}, {'n', "ButLn"},
  {'R', "ButStore"}, {'r', "ButStore"},
  {'S', "ButRecall"}, {'s', "ButRecall"},
  {'\b', nullptr},
};
// clang-format on

int rowOf(const char* name) {
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (qstrcmp(kKeys[i].name, name) == 0) return static_cast<int>(i);
  return -1;
}

// The accelerator of any button: the character after the first "&".
QChar acceleratorOf(const QAbstractButton* b) {
  if (auto* cb = qobject_cast<const TColorButton*>(b)) return cb->accelerator();
  int k = 0;
  QString t = TColorButton::strippedCaption(b->text(), &k);
  return k > 0 ? t.at(k - 1) : QChar();
}

// Hint and tape switches: on, bold white on black; off, silver struck out on grey.
void showSwitch(TColorButton* b, bool on) {
  QFont f = b->font();
  f.setBold(true);
  f.setStrikeOut(!on);
  b->setFont(f);
  b->setColor(on ? kBlack : kGrey);
  b->setFontColor(on ? kWhite : kSilver);
}

}  // namespace

// ---------------------------------------------------------------------------

Tcalculator1::Tcalculator1(std::string programDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      dir_(std::move(programDir)) {
  if (dir_.empty()) dir_ = QCoreApplication::applicationDirPath().toStdString();
  setObjectName(QStringLiteral("calculator1"));
  setWindowTitle(QStringLiteral("Tivadex"));
  setWindowIcon(QIcon(programPicture(32)));
  setFixedSize(kClientWidth, kClientHeight);
  build();
  setServices(this);
  FormCreate();
}

Tcalculator1::~Tcalculator1() {
  if (&services() == this) setServices(nullptr);
}

void Tcalculator1::build() {
  setFont(sansFont(11));  // the form's font
  setAutoFillBackground(true);
  setColors(this, kTeal, kWhite);

  // Containers.
  std::array<QWidget*, 6> areas{};
  areas[static_cast<int>(Area::Window)] = this;
  for (const AreaDef& a : kAreas) {
    QWidget* parent = areas[static_cast<int>(a.parent)];
    QWidget* w = nullptr;
    if (a.title) {
      auto* g = new TGroupBox(QString::fromUtf8(a.title), parent);
      g->setFont(sansFont(11));
      w = g;
      setColors(w, kGrey, kWhite);
    } else {
      auto* f = new QFrame(parent);
      f->setFrameStyle(a.area == Area::Panel ? QFrame::Panel | QFrame::Raised
                                             : QFrame::Box | QFrame::Plain);
      f->setLineWidth(1);
      w = f;
      setColors(w, kGrey, a.area == Area::DegBox ? kBlack : kWhite);
    }
    w->setObjectName(QString::fromUtf8(a.name));
    w->setAutoFillBackground(true);
    w->setGeometry(a.geometry);
    areas[static_cast<int>(a.area)] = w;
  }

  // The display.
  display_ = new QLineEdit(this);
  display_->setObjectName(QStringLiteral("display"));
  display_->setAccessibleName(QStringLiteral("Display"));
  display_->setGeometry(4, 4, 169, 25);
  display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display_->setReadOnly(true);
  display_->setMaxLength(255);
  display_->setFont(arialFont(12));
  display_->setFocusPolicy(Qt::NoFocus);
  display_->setEnabled(false);  // never takes the focus
  {
    QPalette pal = display_->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      pal.setColor(g, QPalette::Base, kBlack);
      pal.setColor(g, QPalette::Text, kYellow);
      pal.setColor(g, QPalette::Window, kBlack);
    }
    display_->setPalette(pal);
  }

  // The tape, and the engine writing to it.
  tape_ = new TapeWidget(this);
  tape_->setGeometry(183, 4, 209, 395);
  engine_ = std::make_unique<Engine>(*tape_);
  engine_->setReciprocalOfZeroHandler([this] {
    messageBox(this, QString::fromUtf8(kCantDivideByZero),
               QString::fromUtf8(kCantDivideByZeroTitle), QMessageBox::Critical, QMessageBox::Ok);
  });

  // The keys, row by row.
  keys_.reserve(std::size(kKeys));
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    const KeyDef& k = kKeys[i];
    QWidget* parent = areas[static_cast<int>(k.area)];
    const QString caption = QString::fromUtf8(k.caption);
    QAbstractButton* b = nullptr;
    switch (k.kind) {
      case Kind::Color: {
        auto* cb = new TColorButton(parent);
        cb->setBevelSize(1);
        cb->setButtonStyle(TColorButton::TButtonStyles(TColorButton::bsCenter) |
                           TColorButton::bsShowFocus | TColorButton::bsShowKey);
        cb->setColor(k.face);
        cb->setFontColor(k.text);
        cb->setCaption(caption);
        b = cb;
        break;
      }
      case Kind::Push: {
        auto* pb = new QPushButton(caption, parent);
        setColors(pb, k.face, k.text);
        pb->setAutoDefault(false);
        pb->setFocusPolicy(Qt::TabFocus);
        b = pb;
        break;
      }
      case Kind::Flat: {
        auto* tb = new QToolButton(parent);
        tb->setAutoRaise(true);
        tb->setFocusPolicy(Qt::NoFocus);
        tb->setText(caption);
        if (caption.isEmpty()) {
          tb->setIcon(QIcon(programPicture(20)));
          tb->setIconSize(QSize(20, 20));
          tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
          tb->setIcon(QIcon(helpPicture()));
          tb->setIconSize(QSize(12, 12));
          tb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        setColors(tb, k.face, k.text);
        b = tb;
        break;
      }
    }
    b->setObjectName(QString::fromUtf8(k.name));
    b->setFont(fontOf(k.font));
    b->setGeometry(k.geometry);
    b->setAccessibleName(caption.isEmpty() ? QStringLiteral("About")
                                           : TColorButton::strippedCaption(caption));
    if (*k.hint) b->setToolTip(QString::fromUtf8(k.hint));
    const int row = static_cast<int>(i);
    connect(b, &QAbstractButton::clicked, this, [this, row] { guarded([&] { keyClicked(row); }); });
    b->installEventFilter(this);
    keys_.push_back(b);
  }
  equals_ = keys_[rowOf("ButtonEnte")];
  helpOn_ = keys_[rowOf("SpeedButton1")];
  helpOff_ = keys_[rowOf("SpeedButton2")];
  helpOff_->raise();
  tape_->installEventFilter(this);

  // Accelerator order: the left column first, then the window's controls.
  QWidget* panel = areas[static_cast<int>(Area::Panel)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    if (panel->isAncestorOf(keys_[i])) acceleratorOrder_.push_back(keys_[i]);
  for (const char* name : kAcceleratorTail) acceleratorOrder_.push_back(keys_[rowOf(name)]);
}

QAbstractButton* Tcalculator1::button(const char* objectName) const {
  int r = rowOf(objectName);
  return r < 0 ? nullptr : keys_[r];
}

TapeSink& Tcalculator1::tape() { return *tape_; }

std::string Tcalculator1::settingsPath() const {
  return settingsLocation(dir_, SettingsEnvironment::fromProcess()).file;
}

void Tcalculator1::focusEquals() { equals_->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------------------
// Life cycle

void Tcalculator1::FormCreate() {
  fromHelpButton_ = false;
  ensureNumLockOn();
  QPalette tip = QToolTip::palette();
  tip.setColor(QPalette::ToolTipBase, kYellow);
  tip.setColor(QPalette::ToolTipText, kBlack);
  QToolTip::setPalette(tip);
  hintFilter_ = new HintFilter(this);
  qApp->installEventFilter(hintFilter_);
}

// The settings are read before the window is first shown: its position must
// be given before the window system sees it (only then does it place the
// outer frame there, instead of the client area, wherever its frame turns
// out to be), and the switches are then drawn before anything can be typed.
void Tcalculator1::setVisible(bool visible) {
  if (visible && !shown_ && !isVisible()) {
    const SettingsLocation at = settingsLocation(dir_, SettingsEnvironment::fromProcess());
    IniFile ini(at.file, at.seed);
    settings_ = readCalcSettings(ini);
    // Top/Left are the frame's top-left; a window that has not been shown
    // yet takes move() as exactly that. No settings file gives 0, 0: the
    // top-left corner.
    move(placeOnScreen(QPoint(static_cast<int>(settings_.left), static_cast<int>(settings_.top))));
  }
  QWidget::setVisible(visible);
}

QPoint Tcalculator1::placeOnScreen(QPoint p) const {
  QScreen* screen = QGuiApplication::screenAt(p);
  if (!screen) {
    // The screen nearest to the point.
    qint64 best = -1;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect g = s->availableGeometry();
      const qint64 dx = p.x() < g.left()    ? g.left() - p.x()
                        : p.x() > g.right() ? p.x() - g.right()
                                            : 0;
      const qint64 dy = p.y() < g.top()      ? g.top() - p.y()
                        : p.y() > g.bottom() ? p.y() - g.bottom()
                                             : 0;
      const qint64 d = dx * dx + dy * dy;
      if (best < 0 || d < best) {
        best = d;
        screen = s;
      }
    }
  }
  if (!screen) return p;
  const QRect area = screen->availableGeometry();
  // The frame is not known before the window is shown: allow for a usual
  // border and title bar.
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const int extraW = frame.width() > client.width() ? frame.width() - client.width() : 8;
  const int extraH = frame.height() > client.height() ? frame.height() - client.height() : 32;
  const int w = width() + extraW, h = height() + extraH;
  int x = p.x(), y = p.y();
  if (x + w > area.right() + 1) x = area.right() + 1 - w;
  if (y + h > area.bottom() + 1) y = area.bottom() + 1 - h;
  if (x < area.left()) x = area.left();
  if (y < area.top()) y = area.top();
  return {x, y};
}

void Tcalculator1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous() && !shown_) {
    shown_ = true;
    FormShow();
  }
}

void Tcalculator1::FormShow() {
  const QString point = QLocale().decimalPoint();
  const char sep = point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
  setDecimalSeparator(sep);
  engine_->startUp(sep);
  refresh();
  focusEquals();
  // A factor that is not a number stops here; the rest stay 0.
  guarded([this] {
    const SettingsLocation at = settingsLocation(dir_, SettingsEnvironment::fromProcess());
    IniFile ini(at.file, at.seed);
    loadCurrencyFactors(ini, currency_);
  });
  applySettings();
  // Without a window manager (a bare X server) the window may never be made
  // active; the settings are still loaded once the event loop runs.
  activateWindow();
  QTimer::singleShot(0, this, [this] {
    if (!activatedOnce_) FormActivate();
  });
}

bool Tcalculator1::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(e);
}

void Tcalculator1::FormActivate() {
  engine_->activate();
  tape_->mainWindowActivated();
  activatedOnce_ = true;
}

// The settings read before the window was shown, applied once the start-up
// All Clear has run (the display stays blank) and before the window appears.
void Tcalculator1::applySettings() {
  const CalcSettings& s = settings_;
  for (int i = 0; i < 10; ++i) {
    engine_->setMemoryText(i, "0");
    engine_->setMemoryText(i, s.memory[i]);
  }
  hints_ = s.hints;
  tapeOn_ = s.tape;
  engine_->setDisplayMode(s.displayFormat);
  engine_->setDisplayFormat("%g");
  refresh();
  showHintSwitch();
  showTapeSwitch();
}

void Tcalculator1::closeEvent(QCloseEvent* e) {
  CalcSettings s;
  for (int i = 0; i < 10; ++i) s.memory[i] = engine_->memoryText(i);
  s.hints = hints_;
  s.tape = tapeOn_;
  s.displayFormat = button("PlacesBut")->text() == QLatin1String("Sci") ? "%g" : "%15.2f";
  s.top = pos().y();
  s.left = pos().x();
  const SettingsLocation at = settingsLocation(dir_, SettingsEnvironment::fromProcess());
  IniFile ini(at.file, at.seed);
  writeCalcSettings(ini, s);
  if (makeSettingsFolder(at) && ini.save()) {
    e->accept();
    return;
  }
  // Nowhere to keep the values: the user decides between closing without
  // them and keeping the window open (to copy them elsewhere, or to free the
  // file and try again).
  const QString text = QString::fromStdString("Unable to write to " + at.file + ".") +
                       QStringLiteral("\n\nClose anyway? The values not saved will be lost.");
  const auto answer = messageBox(this, text, QStringLiteral("Tivade"), QMessageBox::Critical,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer == QMessageBox::Yes)
    e->accept();
  else
    e->ignore();
}

// ---------------------------------------------------------------------------
// Keys

QString Tcalculator1::topicOf(int row) const {
  const KeyDef& k = kKeys[row];
  if (qstrcmp(k.topic, kCaptionTopic) == 0) return keys_[row]->text();
  return QString::fromUtf8(k.topic);
}

void Tcalculator1::keyClicked(int row) {
  const KeyDef& k = kKeys[row];
  if (helpMode_ && k.topic) {
    if (k.helpFocus) focusEquals();
    ShowButtonHelp(topicOf(row));
    if (k.helpFocus) focusEquals();
    return;
  }
  // The display and captions follow the engine even when a key throws.
  struct Refresh {
    Tcalculator1* w;
    ~Refresh() { w->refresh(); }
  } refreshAfter{this};
  const bool keepFocus = k.focus == Focus::Entry && (engine_->storeSelected() ||
                                                     engine_->recallSelected() || engine_->error());
  if (k.action) k.action(*this);
  if (k.focus == Focus::Equals || (k.focus == Focus::Entry && !keepFocus)) focusEquals();
}

void Tcalculator1::refresh() {
  display_->setText(QString::fromStdString(engine_->display()));
  static constexpr std::array<const char*, 6> kTrigNames = {"ButSin",    "ButCos",    "ButTan",
                                                            "ButarcSin", "ButArcCos", "ButArcTan"};
  for (std::size_t i = 0; i < kTrigNames.size(); ++i) {
    auto* b = static_cast<TColorButton*>(button(kTrigNames[i]));
    b->setCaption(QString::fromStdString(engine_->trigCaption(kTrigKeys[i])));
  }
  static_cast<TColorButton*>(button("ButTrigType"))
      ->setCaption(QString::fromStdString(engine_->trigTypeCaption()));
  static_cast<TColorButton*>(button("ButDegRad"))
      ->setCaption(QString::fromStdString(engine_->angleCaption()));
  static_cast<TColorButton*>(button("PlacesBut"))
      ->setCaption(QString::fromStdString(engine_->displayModeCaption()));
}

bool Tcalculator1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The focused push button (CT, Print, Copy) takes Enter as it takes
    // space; the colour buttons do so themselves.
    const auto* ke = static_cast<QKeyEvent*>(event);
    auto* push = qobject_cast<QPushButton*>(watched);
    if (push && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
        !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      if (!ke->isAutoRepeat() && push->isEnabled()) push->click();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    if (previewKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Tcalculator1::keyPressEvent(QKeyEvent* e) {
  // A key a child did not use comes up here; the child's filter has already
  // offered it to the accelerators and the key map.
  QWidget* focus = QApplication::focusWidget();
  const bool fromChild = focus && focus != this && isAncestorOf(focus);
  if (fromChild || !previewKey(this, e)) QWidget::keyPressEvent(e);
}

bool Tcalculator1::previewKey(QWidget* target, QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  QChar c;
  if (e->key() == Qt::Key_Backspace) {
    c = QChar('\b');
  } else {
    const QString text = e->text();
    if (text.size() != 1) return false;
    c = text[0];
    // Enter, space and Tab belong to the focused control.
    if (c.unicode() <= 0x20 || c.unicode() == 0x7f) return false;
  }
  // The tape takes characters itself: only the key map applies there.
  if (target != tape_) {
    for (QAbstractButton* b : acceleratorOrder_) {
      if (!b->isEnabled() || c == QChar('\b')) continue;
      QChar a = acceleratorOf(b);
      if (!a.isNull() && a.toUpper() == c.toUpper()) {
        b->click();
        return true;
      }
    }
  }
  return FormKeyPress(c);
}

bool Tcalculator1::FormKeyPress(QChar c) {
  for (const KeyMapRow& r : kKeyMap) {
    if (QChar(r.ch) != c) continue;
    if (!r.key) {
      struct Refresh {
        Tcalculator1* w;
        ~Refresh() { w->refresh(); }
      } refreshAfter{this};
      engine_->backspace();
      return true;
    }
    keyClicked(rowOf(r.key));
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Switches and window buttons

void Tcalculator1::hintSwitch() {
  hints_ = !hints_;
  showHintSwitch();
}

void Tcalculator1::showHintSwitch() {
  hintFilter_->setHintsOn(hints_);
  if (!hints_) QToolTip::hideText();
  showSwitch(static_cast<TColorButton*>(button("HintBut")), hints_);
}

// The tape opens and closes in a few width steps.
constexpr int kOpeningWidths[] = {200, 300, kOuterWide};
constexpr int kClosingWidths[] = {350, 300, 200, kOuterNarrow};

void Tcalculator1::tapeSwitch() {
  tapeOn_ = !tapeOn_;
  showSwitch(static_cast<TColorButton*>(button("TapeBut")), tapeOn_);
  if (outerWidth() <= 185) {
    for (int w : kOpeningWidths) setOuterWidth(w);
  } else {
    for (int w : kClosingWidths) setOuterWidth(w);
  }
}

void Tcalculator1::showTapeSwitch() {
  showSwitch(static_cast<TColorButton*>(button("TapeBut")), tapeOn_);
  if (!tapeOn_)
    for (int w : kClosingWidths) setOuterWidth(w);
}

// Widths are kept in the old window's measure, whose frame added 7 pixels to
// the client width, whatever frame the desktop draws: 403 outside is the full
// 396-pixel client, 184 outside cuts the client at 177, just right of the key
// pad.
int Tcalculator1::outerWidth() const { return width() + kAssumedFrame; }

void Tcalculator1::setOuterWidth(int w) { setFixedWidth(w - kAssumedFrame); }

void Tcalculator1::placesSwitch() { engine_->toggleDisplayMode(); }

void Tcalculator1::helpButton() {
  focusEquals();
  if (!helpMode_) {
    helpOff_->hide();
    helpMode_ = true;
  } else {
    fromHelpButton_ = true;
    ShowButtonHelp(QStringLiteral("Help"));
    fromHelpButton_ = false;
    endHelpMode();
  }
}

void Tcalculator1::endHelpMode() {
  helpOff_->show();
  helpMode_ = false;
}

void Tcalculator1::ShowButtonHelp(const QString& topic) {
#ifdef TIVADEX_HAVE_HELPFORM
  showHelpTopic(this, topic, findHelpFile(dir_));
#else
  Q_UNUSED(topic);
#endif
  if (helpMode_ && !fromHelpButton_) endHelpMode();
}

void Tcalculator1::clearMemoryAsked() {
  auto answer = messageBox(
      this, QStringLiteral("You are about to clear all memory locations.  Continue?"),
      QStringLiteral("Confirm"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes) engine_->clearMemory();
}

void Tcalculator1::showAbout() {
  TAboutCal about(this);
  about.exec();
}

template <class Form>
void Tcalculator1::launchModule() {
  {
    Form form(this);
    form.exec();
  }
  focusEquals();
}

}  // namespace tvx
