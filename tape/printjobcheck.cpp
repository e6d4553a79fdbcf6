#include "tape/printjobcheck.h"

#include <cups/cups.h>
#include <cups/ipp.h>

#include <QByteArray>
#include <QStringList>
#include <memory>

namespace tvx {

namespace {

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the scheduler the program prints through, or none when it
// cannot be reached within the time allowed.
Http connectScheduler() {
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         PrintJobCheck::kTimeoutMs, nullptr));
  if (http) httpSetTimeout(http.get(), PrintJobCheck::kTimeoutMs / 1000.0, nullptr, nullptr);
  return http;
}

QByteArray printerUri(const QString& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.toUtf8().constData());
  return QByteArray(uri);
}

struct Job {
  int id = 0;
  ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The newest job of the queue (all users' when mine is false), or none.
Job newestJob(http_t* http, const QString& queue, bool mine) {
  cups_job_t* jobs = nullptr;
  const int n =
      cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), mine ? 1 : 0, CUPS_WHICHJOBS_ALL);
  Job newest;
  for (int i = 0; i < n; ++i) {
    if (jobs[i].id > newest.id) newest = {jobs[i].id, jobs[i].state};
  }
  cupsFreeJobs(n, jobs);
  return newest;
}

QString attributeText(ipp_t* response, const char* name) {
  ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_ZERO);
  if (!attr) return {};
  QStringList values;
  for (int i = 0; i < ippGetCount(attr); ++i)
    values << QString::fromUtf8(ippGetString(attr, i, nullptr));
  return values.join(QStringLiteral(", "));
}

}  // namespace

PrintJobCheck::PrintJobCheck(const QString& printer)
    : queue_(printer.section(QLatin1Char('/'), 0, 0)) {
  Http http = connectScheduler();
  if (!http) return;
  reachedBefore_ = true;
  lastJobBefore_ = newestJob(http.get(), queue_, false).id;
}

QString PrintJobCheck::failure() const {
  // What the print system answered when the job was handed over: the last
  // answer this thread got, which is Qt's submission of the job.
  const ipp_status_t handedOver = cupsLastError();
  const QString handedOverText = QString::fromUtf8(cupsLastErrorString());

  Http http = connectScheduler();
  if (!http) return QStringLiteral("the print system cannot be reached");

  // The queue as the scheduler has it now.
  Ipp request(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printerUri(queue_).constData());
  static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                        "printer-is-accepting-jobs"};
  ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                nullptr, kWanted);
  Ipp response(cupsDoRequest(http.get(), request.release(), "/"));
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
    return QStringLiteral("the printer no longer exists");
  if (handedOver > IPP_STATUS_OK_EVENTS_COMPLETE)
    return handedOverText.isEmpty() ? QStringLiteral("the print system refused the job")
                                    : handedOverText;
  if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
    return QString::fromUtf8(cupsLastErrorString());

  const Job job = newestJob(http.get(), queue_, true);
  job_ = job.id;
  // Without the count from before, a job of ours is taken as this one.
  if (job.id == 0 || (reachedBefore_ && job.id <= lastJobBefore_))
    return QStringLiteral("no print job reached the printer");
  if (job.state == IPP_JSTATE_ABORTED) return QStringLiteral("the printer aborted the job");
  if (job.state == IPP_JSTATE_CANCELED) return QStringLiteral("the job was cancelled");

  ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED && job.state != IPP_JSTATE_COMPLETED) {
    const QString message = attributeText(response.get(), "printer-state-message");
    return message.isEmpty() ? QStringLiteral("the printer has stopped")
                             : QStringLiteral("the printer has stopped: %1").arg(message);
  }
  return {};
}

PrintJobCheck::Later PrintJobCheck::laterState(const QString& printer, int job) {
  Later later;
  Http http = connectScheduler();
  if (!http) return later;  // asked again the next time
  const QString queue = printer.section(QLatin1Char('/'), 0, 0);
  cups_job_t* jobs = nullptr;
  const int n =
      cupsGetJobs2(http.get(), &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
  // A job the scheduler no longer lists has ended; one waiting, held or
  // printing has not. A stopped job prints no more until someone restarts
  // it: that is told as a failure too.
  later.finished = n >= 0;
  for (int i = 0; i < n; ++i) {
    if (jobs[i].id != job) continue;
    later.finished = jobs[i].state >= IPP_JSTATE_STOPPED;
    if (jobs[i].state == IPP_JSTATE_ABORTED)
      later.failure = QStringLiteral("the printer aborted the job");
    if (jobs[i].state == IPP_JSTATE_STOPPED)
      later.failure = QStringLiteral("the printer stopped the job");
  }
  cupsFreeJobs(n, jobs);
  return later;
}

}  // namespace tvx
