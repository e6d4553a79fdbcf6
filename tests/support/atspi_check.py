"""Shared by the checks that read a driver's windows over the accessibility
bus, as a screen reader reads them: faults, walking the tree of accessible
objects, and the driver itself (tests/support/busdriver.h), a program that
says "ready" once its windows are up and after each command it is sent.
"""

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401  (Atspi for the checks)

faults = []


def fault(text):
    faults.append(text)
    print("FAIL: " + text, flush=True)


def children(acc):
    try:
        return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]
    except GLib.Error:
        return []


def descendants(acc):
    out = []
    for c in children(acc):
        if c is None:
            continue
        out.append(c)
        out.extend(descendants(c))
    return out


def find_application(pid, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in children(Atspi.get_desktop(0)):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.2)
    return None


class Driver:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def wait_ready(self, keep=None):
        """The driver's lines up to its "ready" that start with keep; any
        other line is a fault. None when the driver ended first."""
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                fault("the driver ended early")
                return None
            line = line.rstrip("\n")
            if line == "ready":
                return lines
            if keep is not None and line.startswith(keep):
                lines.append(line)
            else:
                fault("driver: " + line)

    def command(self, text, keep=None):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()
        return self.wait_ready(keep)

    def finish(self):
        self.process.stdin.close()
        try:
            status = self.process.wait(timeout=10)
            if status != 0:
                fault(f"the driver ended with status {status}")
        except subprocess.TimeoutExpired:
            self.process.kill()
            fault("the driver did not end")


def run(driver_path, check):
    """Starts the driver, finds its application on the bus and hands both
    to check(driver, app). The exit status: 0 when no fault was found."""
    driver = Driver(driver_path)
    try:
        if driver.wait_ready() is None:
            return 1
        app = find_application(driver.process.pid)
        if app is None:
            fault("the driver's windows never appeared on the accessibility bus")
            return 1
        check(driver, app)
    finally:
        driver.finish()
    return 1 if faults else 0
