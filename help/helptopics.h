#pragma once
// Every help topic the two programs open, in one place: the main window's
// controls, the ten module windows and the installer's two dialogs.
#include <string_view>

namespace tvx {

// Topics of the main window's controls (the module buttons included).
inline constexpr std::string_view kCalculatorHelpTopics[] = {
    "Help",          "=!",       "CT",         "Print",       "Copy",    "+/-",         "Sto",
    "Rec",           "1/x",      "%",          "EE",          "n!",      "Ln",          "square",
    "Absolute of x", "pi",       "Log",        "x^y",         "Root",    "square root", "Hypot",
    "Perm",          "Comb",     "Clr Mem",    "Deg/Rad/Gra", "Trig",    "Sin",         "Cos",
    "Tan",           "Sinh",     "Cosh",       "Tanh",        "aSin",    "aCos",        "aTan",
    "aSinh",         "aCosh",    "aTanh",      "Tape",        "Display", "Hint",        "CE/C",
    "Area",          "Volume",   "Surface",    "Currency",    "Loans",   "Dividend",    "Financial",
    "Profit",        "Interest", "Investment",
};

// The module windows' topics (their Help buttons use the same topic as the
// button that opens them).
inline constexpr std::string_view kModuleHelpTopics[] = {
    "Area",     "Volume",    "Surface", "Currency", "Loans",
    "Dividend", "Financial", "Profit",  "Interest", "Investment",
};

// The installer's dialogs.
inline constexpr std::string_view kSetupHelpTopics[] = {"Installation", "Group Creation"};

}  // namespace tvx
