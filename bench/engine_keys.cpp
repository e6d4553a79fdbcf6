// Key throughput of the calculator engine against a plain baseline, in the
// same run.
//
// The engine runs a long key script (typing, the four operators, powers,
// roots, logarithms, trigonometry, percent, All Clear), as the main window
// would call it, with its tape lines going to a sink that only counts them.
//
// Baseline: for every key, one long double operation and one "%.15Lg"
// format of the result into a std::string. That is the least any calculator
// must do per key to show a 15-digit result, so the ratio says what the
// engine's own rules (entry text, conversion, checked arithmetic, the
// general number form, tape lines) cost on top of it.
//
//   bench_engine [repetitions of the script] [runs]   (defaults 5000, 9)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// A tape that keeps nothing.
class CountingTape : public tvx::TapeSink {
 public:
  void appendLine(const std::string& line) override {
    ++count;
    chars += line.size();
  }
  void removeLastLine() override {}
  std::vector<std::string> lines() const override { return {}; }
  long count = 0;
  long chars = 0;
};

// One step of the script, decoded once so the timed loop only dispatches.
struct Key {
  enum Kind { Digit, Point, Operator, Function, Trig, Clear, Percent, Pi, Sign } kind;
  int arg = 0;
};

// The script: one calculation session, ending in All Clear (CE twice).
constexpr const char* kScript =
    "1 2 3 . 4 5 + 6 7 8 X 9 . 1 = Sqrt / 3 = x2 - 1 0 0 = "
    "2 x^y 1 . 5 = Ln Log + Pi = Sin Cos 1/x "
    "5 0 0 + 1 5 % = +/- X 2 . 2 5 = Tan aTan "
    "CE CE";

std::vector<Key> compile(const std::string& script) {
  using tvx::Fn;
  using tvx::Op;
  using tvx::TrigKey;
  static const struct {
    const char* name;
    Key key;
  } kNames[] = {
      {".", {Key::Point}},
      {"+", {Key::Operator, static_cast<int>(Op::Add)}},
      {"-", {Key::Operator, static_cast<int>(Op::Subtract)}},
      {"X", {Key::Operator, static_cast<int>(Op::Multiply)}},
      {"/", {Key::Operator, static_cast<int>(Op::Divide)}},
      {"x^y", {Key::Operator, static_cast<int>(Op::Power)}},
      {"=", {Key::Operator, static_cast<int>(Op::Equals)}},
      {"Sqrt", {Key::Function, static_cast<int>(Fn::SquareRoot)}},
      {"x2", {Key::Function, static_cast<int>(Fn::Square)}},
      {"1/x", {Key::Function, static_cast<int>(Fn::Reciprocal)}},
      {"Ln", {Key::Function, static_cast<int>(Fn::Ln)}},
      {"Log", {Key::Function, static_cast<int>(Fn::Log)}},
      {"Sin", {Key::Trig, static_cast<int>(TrigKey::Sin)}},
      {"Cos", {Key::Trig, static_cast<int>(TrigKey::Cos)}},
      {"Tan", {Key::Trig, static_cast<int>(TrigKey::Tan)}},
      {"aTan", {Key::Trig, static_cast<int>(TrigKey::ArcTan)}},
      {"%", {Key::Percent}},
      {"Pi", {Key::Pi}},
      {"+/-", {Key::Sign}},
      {"CE", {Key::Clear}},
  };
  std::vector<Key> keys;
  std::istringstream in(script);
  for (std::string k; in >> k;) {
    if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
      keys.push_back({Key::Digit, k[0] - '0'});
      continue;
    }
    bool found = false;
    for (const auto& n : kNames) {
      if (k == n.name) {
        keys.push_back(n.key);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("unknown key " + k);
  }
  return keys;
}

inline void press(tvx::Engine& e, const Key& k) {
  switch (k.kind) {
    case Key::Digit:
      return e.digit(k.arg);
    case Key::Point:
      return e.decimalPoint();
    case Key::Operator:
      return e.operatorKey(static_cast<tvx::Op>(k.arg));
    case Key::Function:
      return e.function(static_cast<tvx::Fn>(k.arg));
    case Key::Trig:
      return e.trigKey(static_cast<tvx::TrigKey>(k.arg));
    case Key::Clear:
      return e.clear();
    case Key::Percent:
      return e.percent();
    case Key::Pi:
      return e.pi();
    case Key::Sign:
      return e.changeSign();
  }
}

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds for the engine to take every key of the script `reps` times.
double runEngine(const std::vector<Key>& keys, int reps, long& errors, std::string& last) {
  CountingTape tape;
  tvx::Engine e(tape);
  e.startUp('.');
  e.setDisplayMode(DisplayMode::Sci);
  e.startShowing();
  e.activate();
  errors = 0;
  const auto t0 = Clock::now();
  for (int r = 0; r < reps; ++r) {
    for (const Key& k : keys) press(e, k);
    if (e.error()) ++errors;
  }
  const auto t1 = Clock::now();
  last = e.display();
  return std::chrono::duration<double>(t1 - t0).count();
}

// Seconds for the baseline to do the same number of keys.
double runBaseline(const std::vector<Key>& keys, int reps, std::string& last) {
  long double x = 0;
  std::string display;
  char buf[64];
  const auto t0 = Clock::now();
  for (int r = 0; r < reps; ++r) {
    for (const Key& k : keys) {
      x = x * 1.000001L + static_cast<long double>(k.arg);
      std::snprintf(buf, sizeof buf, "%.15Lg", x);
      display = buf;
    }
  }
  const auto t1 = Clock::now();
  last = display;
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  const std::vector<Key> keys = compile(kScript);
  const double n = static_cast<double>(keys.size()) * reps;

  // What the script does, once, so a change of the engine that sends it into
  // "ERROR" is seen rather than measured.
  long errors = 0;
  std::string last;
  runEngine(keys, 1, errors, last);

  std::vector<double> eng, base;
  std::string baseLast;
  for (int i = 0; i < runs; ++i) {
    base.push_back(runBaseline(keys, reps, baseLast));
    eng.push_back(runEngine(keys, reps, errors, last));
  }
  const double e = median(eng), b = median(base);
  std::printf("script: %zu keys x %d = %.0f keys, %d runs each, medians\n", keys.size(), reps, n,
              runs);
  std::printf("sessions ending in ERROR: %ld of %d\n", errors, reps);
  std::printf("baseline (long double op + %%.15Lg format): %12.0f keys/s  %8.1f ns/key\n", n / b,
              b / n * 1e9);
  std::printf("engine                                  : %12.0f keys/s  %8.1f ns/key\n", n / e,
              e / n * 1e9);
  std::printf("ratio engine time / baseline time       : %12.2f\n", e / b);
  return 0;
}
