#!/bin/sh
# A CUPS scheduler of the test's own, so that no test ever sees or sends a
# job to the machine's printers. Everything it keeps (configuration, queues,
# spool, logs) lies in one folder given by the test; it listens only on a
# socket in that folder (no network port, never the system's socket), and its
# queues write each job to a file (FileDevice), so a printed job can be read
# back. Programs reach it through CUPS_SERVER=<folder>/cups.sock.
#
#   private_cups.sh start <folder>       starts it (the folder is made here)
#   private_cups.sh stop <folder>        stops it and waits until it has ended
#   private_cups.sh add-queue <folder> <name> <file> [<margin>]
#                                        adds a queue that writes each PDF job
#                                        to <file> as it was sent; its A4 paper
#                                        has an unprintable margin of <margin>
#                                        points on every side (default 18)
#   private_cups.sh add-failing-queue <folder> <name> <seconds>
#                                        adds a queue that accepts each job and
#                                        fails it that many seconds later (its
#                                        backend ends with an error: the
#                                        scheduler aborts the job)
#   private_cups.sh default <folder> <name>       makes it the default queue
#   private_cups.sh remove-queue <folder> <name>  deletes the queue
#   private_cups.sh stop-queue <folder> <name> <reason>
#                                        stops the queue as a printer that
#                                        reports an error does (cupsdisable)
#   private_cups.sh jobs <folder>        lists every job it was sent
#
# Run as root, the queues' filter runs as the user lp: the folder's parents
# must let lp through. Callers stop it on every way out (a trap, a destructor);
# should the caller of "start" end without doing so, it is stopped then. The tools are part
# of the test set-up (scripts/install-deps.sh): cups-daemon (cupsd) and
# cups-client (lpadmin, lpstat, cupsdisable); a missing one makes start fail.
set -eu
command=$1
cups_dir=$2
shift 2
CUPS_SERVER=$cups_dir/cups.sock
export CUPS_SERVER

cups_fail() {
  echo "private CUPS: $*" >&2
  return 1
}

cups_start() {
  for _ctool in lpadmin lpstat cupsdisable; do
    command -v "$_ctool" >/dev/null 2>&1 || cups_fail "$_ctool is not installed" || return 1
  done
  _ccupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
  [ -x "$_ccupsd" ] || cups_fail "cupsd is not installed" || return 1
  mkdir -p "$cups_dir/root" "$cups_dir/cache" "$cups_dir/state" "$cups_dir/spool/tmp" \
    "$cups_dir/log" "$cups_dir/out"
  # The jobs' filters and backends run as the scheduler's user; when that is
  # root, CUPS runs them as "lp", which must be able to write the output.
  chmod 755 "$cups_dir"
  chmod 1777 "$cups_dir/out"
  cat >"$cups_dir/cupsd.conf" <<CONF
Listen $cups_dir/cups.sock
LogLevel ${CUPS_TEST_LOGLEVEL:-warn}
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
JobRetryLimit 0
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  _cuser=$(id -un)
  _cgroup=$(id -gn)
  if [ "$(id -u)" -eq 0 ]; then
    _cuser="lp"
    _cgroup="lp"
  fi
  # The system's programs, with a folder of backends of our own beside the
  # system's (add-failing-queue).
  mkdir -p "$cups_dir/serverbin/backend"
  chmod 755 "$cups_dir/serverbin" "$cups_dir/serverbin/backend"
  for _cdir in /usr/lib/cups/*; do
    [ "$(basename "$_cdir")" = backend ] || ln -s "$_cdir" "$cups_dir/serverbin/"
  done
  for _cbackend in /usr/lib/cups/backend/*; do
    ln -s "$_cbackend" "$cups_dir/serverbin/backend/"
  done
  cat >"$cups_dir/cups-files.conf" <<CONF
ServerBin $cups_dir/serverbin
ServerRoot $cups_dir/root
CacheDir $cups_dir/cache
StateDir $cups_dir/state
RequestRoot $cups_dir/spool
TempDir $cups_dir/spool/tmp
AccessLog $cups_dir/log/access_log
ErrorLog $cups_dir/log/error_log
PageLog $cups_dir/log/page_log
FileDevice Yes
User $_cuser
Group $_cgroup
SystemGroup $(id -gn)
CONF
  "$_ccupsd" -f -c "$cups_dir/cupsd.conf" -s "$cups_dir/cups-files.conf" \
    >"$cups_dir/log/cupsd.out" 2>&1 &
  _cpid=$!
  echo "$_cpid" >"$cups_dir/cupsd.pid"
  # Stopped with the test even when the test cannot stop it (it crashed, it
  # was killed): a watcher ends it once the caller of "start" has gone.
  _ccaller=$PPID
  (
    while kill -0 "$_ccaller" 2>/dev/null && kill -0 "$_cpid" 2>/dev/null; do sleep 1; done
    kill "$_cpid" 2>/dev/null || true
  ) >/dev/null 2>&1 </dev/null &
  _cn=100
  until lpstat -r 2>/dev/null | grep -q 'is running'; do
    _cn=$((_cn - 1))
    if [ $_cn -le 0 ] || ! kill -0 "$(cat "$cups_dir/cupsd.pid")" 2>/dev/null; then
      cat "$cups_dir/log/cupsd.out" "$cups_dir/log/error_log" 2>/dev/null >&2
      cups_stop
      cups_fail "the scheduler did not start"
      return 1
    fi
    sleep 0.1
  done
}

cups_stop() {
  [ -s "$cups_dir/cupsd.pid" ] || return 0
  cups_pid=$(cat "$cups_dir/cupsd.pid")
  kill "$cups_pid" 2>/dev/null || true
  _cn=100
  while kill -0 "$cups_pid" 2>/dev/null && [ $_cn -gt 0 ]; do
    sleep 0.1
    _cn=$((_cn - 1))
  done
  kill -9 "$cups_pid" 2>/dev/null || true
  rm -f "$cups_dir/cupsd.pid"
}

cups_add_queue() {
  _cm=${3:-18}
  [ -d "$(dirname "$2")" ] || mkdir -p "$(dirname "$2")"
  # A printer description of our own: it takes PDF as it comes (a filter
  # that copies it, so the file holds what the program sent; a queue
  # without a filter writes nothing to a file) on A4 paper with that margin.
  if [ ! -x "$cups_dir/filter/passthrough" ]; then
    mkdir -p "$cups_dir/filter"
    chmod 755 "$cups_dir/filter"
    # shellcheck disable=SC2016
    printf '#!/bin/sh\n# job user title copies options [file]\nexec cat ${6:+"$6"}\n' \
      >"$cups_dir/filter/passthrough"
    chmod 755 "$cups_dir/filter/passthrough"
  fi
  cat >"$cups_dir/$1.ppd" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TAPETEST.PPD"
*Manufacturer: "Test"
*Product: "(Test File Printer)"
*ModelName: "Test File Printer"
*ShortNickName: "Test File Printer"
*NickName: "Test File Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 $cups_dir/filter/${cups_filter:-passthrough}"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "$_cm $_cm $((595 - _cm)) $((842 - _cm))"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
PPD
  lpadmin -p "$1" -E -v "file://$2" -P "$cups_dir/$1.ppd" 2>/dev/null
}

cups_add_failing_queue() {
  # A backend of the scheduler's own (its ServerBin is set up at the start):
  # it takes the job, and fails it that many seconds later as a printer that
  # breaks down would; the queue's error policy then aborts the job.
  printf '#!/bin/sh\n[ $# -gt 0 ] || exit 0\nsleep %s\nexit 1\n' "$2" \
    >"$cups_dir/serverbin/backend/late-$1"
  chmod 755 "$cups_dir/serverbin/backend/late-$1"
  cups_add_queue "$1" "$cups_dir/out/$1.pdf"
  lpadmin -p "$1" -v "late-$1:/" -o printer-error-policy=abort-job
}

cups_default() {
  lpadmin -d "$1"
}

cups_remove_queue() {
  lpadmin -x "$1"
}

cups_stop_queue() {
  cupsdisable -r "$2" "$1"
}

cups_jobs() {
  lpstat -W all -o
}

case $command in
  start) cups_start ;;
  stop) cups_stop ;;
  add-queue) cups_add_queue "$@" ;;
  add-failing-queue) cups_add_failing_queue "$@" ;;
  default) cups_default "$@" ;;
  remove-queue) cups_remove_queue "$@" ;;
  stop-queue) cups_stop_queue "$@" ;;
  jobs) cups_jobs ;;
  *) cups_fail "unknown command $command" ;;
esac
