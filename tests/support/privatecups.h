#pragma once
// A CUPS scheduler of the test's own (tests/support/private_cups.sh): its
// queues write to files in a temporary folder, and the test process prints
// through it (CUPS_SERVER) instead of the machine's scheduler. Stopped when
// the object goes. Test programs using it link libcups.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tvx::test {

class PrivateCups {
 public:
  PrivateCups() {
    if (!dir_.isValid()) return;
    before_ = qgetenv("CUPS_SERVER");
    // The process's print system from now on; set before anything in it
    // first asks CUPS for a printer.
    qputenv("CUPS_SERVER", server().toLocal8Bit());
    cupsSetServer(nullptr);  // read again from CUPS_SERVER
    started_ = run({QStringLiteral("start")});
  }
  ~PrivateCups() {
    stop();
    qputenv("CUPS_SERVER", before_);
    cupsSetServer(nullptr);
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool started() const { return started_; }
  QString server() const { return dir_.filePath(QStringLiteral("cups.sock")); }
  QString folder() const { return dir_.path(); }
  // Where a queue added with that name writes its jobs.
  QString output(const QString& queue) const {
    return dir_.filePath(QStringLiteral("out/") + queue + QStringLiteral(".pdf"));
  }

  // A queue writing each job to output(name); its paper has an unprintable
  // margin of that many points.
  bool addQueue(const QString& name, int marginPoints = 18) {
    return run({QStringLiteral("add-queue"), name, output(name), QString::number(marginPoints)});
  }
  // A queue that accepts each job and fails it (the scheduler aborts it)
  // that many seconds later.
  bool addFailingQueue(const QString& name, int seconds) {
    return run({QStringLiteral("add-failing-queue"), name, QString::number(seconds)});
  }
  bool setDefault(const QString& name) { return run({QStringLiteral("default"), name}); }
  bool removeQueue(const QString& name) { return run({QStringLiteral("remove-queue"), name}); }
  // Stops the queue as a printer reporting that error does.
  bool stopQueue(const QString& name, const QString& reason) {
    return run({QStringLiteral("stop-queue"), name, reason});
  }
  // Every job the scheduler was sent, one line each (lpstat -W all -o).
  QStringList jobs() {
    QString out;
    run({QStringLiteral("jobs")}, &out);
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  void stop() {
    if (started_) run({QStringLiteral("stop")});
    started_ = false;
  }

 private:
  bool run(QStringList args, QString* out = nullptr) {
    args.insert(1, dir_.path());
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(TIVADEX_SOURCE_DIR "/tests/support/private_cups.sh"), args);
    if (!p.waitForFinished(30000)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << "private_cups.sh " << args.join(' ').toStdString() << " did not end";
      return false;
    }
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  QTemporaryDir dir_;
  QByteArray before_;
  bool started_ = false;
};

}  // namespace tvx::test
