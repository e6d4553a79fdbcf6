// Opening benchmark of the module windows: each geometry notebook and each
// financial window against an empty QDialog, in the same run.
//
// One cycle builds the window, shows it, waits until its window is exposed
// and the dialog has painted, then closes and deletes it. The windows take
// turns (baseline, Area, Volume, ..., Dividend, baseline, ...), so a change
// in the machine's load falls on all of them alike. Prints the medians of
// the build (constructor), the opening (build to first paint) and the whole
// cycle, and the cycle's ratio to the empty dialog's.
//
//   bench_windows [repetitions] [name]   (default 40; Xvfb or QT_QPA_PLATFORM=offscreen)
// With a name, only the windows whose class name contains it run beside the
// baseline (for profiling one window).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/currencyform.h"
#include "finance/dividendform.h"
#include "finance/financialform.h"
#include "finance/interestform.h"
#include "finance/investform.h"
#include "finance/loanform.h"
#include "finance/pricingform.h"
#include "geometry/areaform.h"
#include "geometry/surfaceareaform.h"
#include "geometry/volumeform.h"
#include "platform/application.h"

namespace {

// Notes the paints and resizes of the watched top-level widget.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  int resizes = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    if (e->type() == QEvent::Resize) ++resizes;
    return QObject::eventFilter(watched, e);
  }
};

struct Candidate {
  const char* name;
  std::function<QDialog*()> make;
  std::vector<double> buildMs;
  std::vector<double> openMs;
  std::vector<double> cycleMs;
  QSize size;
  qsizetype widgets = 0;
  int resizes = 0;  // before the first paint
};

template <class Form>
Candidate candidate(const char* name) {
  return {name, [] { return new Form; }, {}, {}, {}, {}, 0, 0};
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Lets the window system's replies to the last cycle (unmap, focus changes)
// arrive outside the measured time.
void settle() {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 3) QCoreApplication::processEvents(QEventLoop::AllEvents, 3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One cycle; returns false when the window never painted.
bool cycle(Candidate& c) {
  PaintWatch watch;
  QElapsedTimer t;
  t.start();
  QDialog* w = c.make();
  const qint64 built = t.nsecsElapsed();
  w->installEventFilter(&watch);
  w->show();
  while (!(watch.painted && w->windowHandle() && w->windowHandle()->isExposed())) {
    if (t.elapsed() > 5000) {
      delete w;
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  const qint64 open = t.nsecsElapsed();
  c.size = w->size();
  c.widgets = w->findChildren<QWidget*>().size() + 1;
  c.resizes = watch.resizes;
  w->close();
  delete w;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const qint64 all = t.nsecsElapsed();
  c.buildMs.push_back(built / 1e6);
  c.openMs.push_back(open / 1e6);
  c.cycleMs.push_back(all / 1e6);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tvx::TivadexApplication app(argc, argv);
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

  std::vector<Candidate> all = {
      {"empty QDialog", [] { return new QDialog; }, {}, {}, {}, {}, 0, 0},
      candidate<tvx::TAreaForm>("TAreaForm"),
      candidate<tvx::TVolumeForm>("TVolumeForm"),
      candidate<tvx::TSurfaceAreaForm>("TSurfaceAreaForm"),
      candidate<tvx::TLoanForm>("TLoanForm"),
      candidate<tvx::TFinancialForm>("TFinancialForm"),
      candidate<tvx::TInvestForm>("TInvestForm"),
      candidate<tvx::TInterestForm>("TInterestForm"),
      candidate<tvx::TCurrencyForm>("TCurrencyForm"),
      candidate<tvx::TPricingForm>("TPricingForm"),
      candidate<tvx::TDividendForm>("TDividendForm"),
  };
  if (argc > 2) {
    const std::string only = argv[2];
    all.erase(std::remove_if(all.begin() + 1, all.end(),
                             [&](const Candidate& c) {
                               return std::string(c.name).find(only) == std::string::npos;
                             }),
              all.end());
  }

  // The first opening of each pays for one-time work (fonts, styles,
  // resources); it is shown apart and kept out of the medians.
  std::vector<double> first;
  for (Candidate& c : all) {
    if (!cycle(c)) {
      std::fprintf(stderr, "%s: never painted\n", c.name);
      return 1;
    }
    first.push_back(c.cycleMs.back());
    c.buildMs.clear();
    c.openMs.clear();
    c.cycleMs.clear();
    settle();
  }
  for (int r = 0; r < reps; ++r) {
    for (Candidate& c : all) {
      if (!cycle(c)) {
        std::fprintf(stderr, "%s: never painted\n", c.name);
        return 1;
      }
      settle();
    }
  }

  const double base = median(all[0].cycleMs);
  std::printf("platform: %s, %d repetitions each, medians\n",
              QGuiApplication::platformName().toUtf8().constData(), reps);
  std::printf("%-18s %9s %8s %8s %9s %9s %9s %9s %9s\n", "window", "size", "widgets", "resizes",
              "first ms", "build ms", "open ms", "cycle ms", "ratio");
  for (size_t i = 0; i < all.size(); ++i) {
    const Candidate& c = all[i];
    const std::string size = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height());
    const double m = median(c.cycleMs);
    std::printf("%-18s %9s %8lld %8d %9.2f %9.2f %9.2f %9.2f %9.2f\n", c.name, size.c_str(),
                static_cast<long long>(c.widgets), c.resizes, first[i], median(c.buildMs),
                median(c.openMs), m, m / base);
  }
  double worst = 0;
  for (size_t i = 1; i < all.size(); ++i) worst = std::max(worst, median(all[i].cycleMs) / base);
  std::printf("worst module window / empty dialog: %.2f\n", worst);
  return 0;
}
