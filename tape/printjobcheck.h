#pragma once
// What became of a print job handed to the print system (CUPS). Qt's
// printer gives the finished document to CUPS without looking at the answer:
// a job refused because the queue is gone, or never sent because the
// scheduler is not running, looks like success. The check notes the queue's
// jobs before printing and afterwards asks the scheduler whether a new job of
// ours is there and neither it nor the printer has failed.
//
// Every question to the scheduler is bounded (a few seconds to connect and to
// answer), so a print system that has gone away never holds the program up.
#include <QString>

namespace tvx {

class PrintJobCheck {
 public:
  // Before printing to that queue (a Qt printer name; an instance after "/"
  // is left out).
  explicit PrintJobCheck(const QString& printer);

  // After Qt has handed the job over, before anything else talks to the
  // print system: empty when the job reached the queue and nothing reports a
  // failure, else why it failed.
  QString failure() const;
  // The job failure() found in the queue (0 before, or when none was).
  int job() const { return job_; }

  // A job that was fine when it was handed over may still be failed by the
  // printer later. Asked again afterwards: `finished` is true once the job
  // has ended one way or another (or the print system no longer knows it),
  // and `failure` tells why when the printer aborted or stopped it.
  struct Later {
    bool finished = false;
    QString failure;
  };
  static Later laterState(const QString& printer, int job);

  // The seconds each question to the scheduler may take.
  static constexpr int kTimeoutMs = 5000;

 private:
  QString queue_;
  int lastJobBefore_ = 0;
  bool reachedBefore_ = false;
  mutable int job_ = 0;
};

}  // namespace tvx
