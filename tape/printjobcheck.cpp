#include "tape/printjobcheck.h"

// The print system's library is opened at the first print, as Qt's own
// print support opens its CUPS plugin then: a start of the program that
// never prints does not map it (with its TLS, Kerberos and DNS-SD
// libraries). Its headers give the functions' types only.
#include <cups/cups.h>
#include <cups/ipp.h>

#include <QByteArray>
#include <QLibrary>
#include <QStringList>
#include <memory>

namespace tvx {

namespace {

// The functions of libcups the check calls, resolved once.
struct CupsApi {
#define TVX_CUPS_FUNCTION(name) decltype(&::name) name = nullptr;
  TVX_CUPS_FUNCTION(cupsServer)
  TVX_CUPS_FUNCTION(cupsEncryption)
  TVX_CUPS_FUNCTION(cupsLastError)
  TVX_CUPS_FUNCTION(cupsLastErrorString)
  TVX_CUPS_FUNCTION(cupsGetJobs2)
  TVX_CUPS_FUNCTION(cupsFreeJobs)
  TVX_CUPS_FUNCTION(cupsDoRequest)
  TVX_CUPS_FUNCTION(httpConnect2)
  TVX_CUPS_FUNCTION(httpSetTimeout)
  TVX_CUPS_FUNCTION(httpClose)
  TVX_CUPS_FUNCTION(httpAssembleURIf)
  TVX_CUPS_FUNCTION(ippPort)
  TVX_CUPS_FUNCTION(ippNewRequest)
  TVX_CUPS_FUNCTION(ippAddString)
  TVX_CUPS_FUNCTION(ippAddStrings)
  TVX_CUPS_FUNCTION(ippFindAttribute)
  TVX_CUPS_FUNCTION(ippGetCount)
  TVX_CUPS_FUNCTION(ippGetString)
  TVX_CUPS_FUNCTION(ippGetInteger)
  TVX_CUPS_FUNCTION(ippDelete)
#undef TVX_CUPS_FUNCTION
};

// libcups.so.2, which Qt's CUPS plugin has usually loaded already (the same
// library, so cupsLastError() tells what Qt's submission got), or nullptr
// where it cannot be had: then Qt has no CUPS printers either.
const CupsApi* cups() {
  static const CupsApi* const api = []() -> const CupsApi* {
    static QLibrary lib(QStringLiteral("cups"), 2);
    if (!lib.load()) return nullptr;
    static CupsApi a;
    bool all = true;
    auto resolve = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
      all = all && fn;
    };
#define TVX_CUPS_RESOLVE(name) resolve(a.name, #name);
    TVX_CUPS_RESOLVE(cupsServer)
    TVX_CUPS_RESOLVE(cupsEncryption)
    TVX_CUPS_RESOLVE(cupsLastError)
    TVX_CUPS_RESOLVE(cupsLastErrorString)
    TVX_CUPS_RESOLVE(cupsGetJobs2)
    TVX_CUPS_RESOLVE(cupsFreeJobs)
    TVX_CUPS_RESOLVE(cupsDoRequest)
    TVX_CUPS_RESOLVE(httpConnect2)
    TVX_CUPS_RESOLVE(httpSetTimeout)
    TVX_CUPS_RESOLVE(httpClose)
    TVX_CUPS_RESOLVE(httpAssembleURIf)
    TVX_CUPS_RESOLVE(ippPort)
    TVX_CUPS_RESOLVE(ippNewRequest)
    TVX_CUPS_RESOLVE(ippAddString)
    TVX_CUPS_RESOLVE(ippAddStrings)
    TVX_CUPS_RESOLVE(ippFindAttribute)
    TVX_CUPS_RESOLVE(ippGetCount)
    TVX_CUPS_RESOLVE(ippGetString)
    TVX_CUPS_RESOLVE(ippGetInteger)
    TVX_CUPS_RESOLVE(ippDelete)
#undef TVX_CUPS_RESOLVE
    return all ? &a : nullptr;
  }();
  return api;
}

struct HttpClose {
  void operator()(http_t* http) const { cups()->httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
  void operator()(ipp_t* ipp) const { cups()->ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the scheduler the program prints through, or none when it
// cannot be reached within the time allowed.
Http connectScheduler(const CupsApi& api) {
  Http http(api.httpConnect2(api.cupsServer(), api.ippPort(), nullptr, AF_UNSPEC,
                             api.cupsEncryption(), 1, PrintJobCheck::kTimeoutMs, nullptr));
  if (http) api.httpSetTimeout(http.get(), PrintJobCheck::kTimeoutMs / 1000.0, nullptr, nullptr);
  return http;
}

QByteArray printerUri(const CupsApi& api, const QString& queue) {
  char uri[HTTP_MAX_URI];
  api.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                       "/printers/%s", queue.toUtf8().constData());
  return QByteArray(uri);
}

struct Job {
  int id = 0;
  ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The newest job of the queue (all users' when mine is false), or none.
Job newestJob(const CupsApi& api, http_t* http, const QString& queue, bool mine) {
  cups_job_t* jobs = nullptr;
  const int n =
      api.cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), mine ? 1 : 0, CUPS_WHICHJOBS_ALL);
  Job newest;
  for (int i = 0; i < n; ++i) {
    if (jobs[i].id > newest.id) newest = {jobs[i].id, jobs[i].state};
  }
  api.cupsFreeJobs(n, jobs);
  return newest;
}

QString attributeText(const CupsApi& api, ipp_t* response, const char* name) {
  ipp_attribute_t* attr = api.ippFindAttribute(response, name, IPP_TAG_ZERO);
  if (!attr) return {};
  QStringList values;
  for (int i = 0; i < api.ippGetCount(attr); ++i)
    values << QString::fromUtf8(api.ippGetString(attr, i, nullptr));
  return values.join(QStringLiteral(", "));
}

}  // namespace

PrintJobCheck::PrintJobCheck(const QString& printer)
    : queue_(printer.section(QLatin1Char('/'), 0, 0)) {
  const CupsApi* cupsApi = cups();
  if (!cupsApi) return;
  const CupsApi& api = *cupsApi;
  Http http = connectScheduler(api);
  if (!http) return;
  reachedBefore_ = true;
  lastJobBefore_ = newestJob(api, http.get(), queue_, false).id;
}

QString PrintJobCheck::failure() const {
  const CupsApi* cupsApi = cups();
  if (!cupsApi) return {};  // no CUPS printers: nothing was handed to it
  const CupsApi& api = *cupsApi;
  // What the print system answered when the job was handed over: the last
  // answer this thread got, which is Qt's submission of the job.
  const ipp_status_t handedOver = api.cupsLastError();
  const QString handedOverText = QString::fromUtf8(api.cupsLastErrorString());

  Http http = connectScheduler(api);
  if (!http) return QStringLiteral("the print system cannot be reached");

  // The queue as the scheduler has it now.
  Ipp request(api.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
  api.ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                   printerUri(api, queue_).constData());
  static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                        "printer-is-accepting-jobs"};
  api.ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                    nullptr, kWanted);
  Ipp response(api.cupsDoRequest(http.get(), request.release(), "/"));
  if (api.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
    return QStringLiteral("the printer no longer exists");
  if (handedOver > IPP_STATUS_OK_EVENTS_COMPLETE)
    return handedOverText.isEmpty() ? QStringLiteral("the print system refused the job")
                                    : handedOverText;
  if (!response || api.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
    return QString::fromUtf8(api.cupsLastErrorString());

  const Job job = newestJob(api, http.get(), queue_, true);
  job_ = job.id;
  // Without the count from before, a job of ours is taken as this one.
  if (job.id == 0 || (reachedBefore_ && job.id <= lastJobBefore_))
    return QStringLiteral("no print job reached the printer");
  if (job.state == IPP_JSTATE_ABORTED) return QStringLiteral("the printer aborted the job");
  if (job.state == IPP_JSTATE_CANCELED) return QStringLiteral("the job was cancelled");

  ipp_attribute_t* state = api.ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  if (state && api.ippGetInteger(state, 0) == IPP_PSTATE_STOPPED &&
      job.state != IPP_JSTATE_COMPLETED) {
    const QString message = attributeText(api, response.get(), "printer-state-message");
    return message.isEmpty() ? QStringLiteral("the printer has stopped")
                             : QStringLiteral("the printer has stopped: %1").arg(message);
  }
  return {};
}

PrintJobCheck::Later PrintJobCheck::laterState(const QString& printer, int job) {
  Later later;
  const CupsApi* cupsApi = cups();
  if (!cupsApi) {
    later.finished = true;  // no print system to ask
    return later;
  }
  const CupsApi& api = *cupsApi;
  Http http = connectScheduler(api);
  if (!http) return later;  // asked again the next time
  const QString queue = printer.section(QLatin1Char('/'), 0, 0);
  cups_job_t* jobs = nullptr;
  const int n =
      api.cupsGetJobs2(http.get(), &jobs, queue.toUtf8().constData(), 1, CUPS_WHICHJOBS_ALL);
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
  api.cupsFreeJobs(n, jobs);
  return later;
}

}  // namespace tvx
