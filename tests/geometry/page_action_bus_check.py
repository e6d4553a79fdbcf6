"""Runs the page buttons' actions of the geometry notebooks over the
accessibility bus, as a screen reader does when its user activates a page
from the reader's list: each action must show the button's page, both in the
window and on the bus.

    page_action_bus_check.py <page_action_bus_driver>

Runs under a session bus with the accessibility bus started and switched on
(tests/finance/accessibility_bus_test.sh). Exit status 0 when every action
shows its page; each fault is printed.
"""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# (window title, page button) in the order they are run; the first page of
# each window is on view when it opens, so every action here changes pages.
CASES = [
    ("Area Calculation", "Triangle"),
    ("Area Calculation", "Circular Ring"),
    ("Volume Calculation", "Cone"),
    ("Surface Area", "Cone"),
]
FIRST_PAGE = {"Area Calculation": "Circle"}

faults = []


def fault(text):
    faults.append(text)
    print("FAIL: " + text, flush=True)


def children(acc):
    try:
        return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]
    except GLib.Error:
        return []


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


def descendants(acc):
    out = []
    for c in children(acc):
        if c is None:
            continue
        out.append(c)
        out.extend(descendants(c))
    return out


def window(app, title):
    for w in children(app):
        if w is not None and w.get_name() == title:
            return w
    return None


def page_button(win, name):
    """The one object named name in the window that offers an action."""
    found = []
    for acc in descendants(win):
        try:
            if acc.get_name() == name and acc.get_action_iface() is not None:
                found.append(acc)
        except GLib.Error:
            pass
    return found[0] if len(found) == 1 else None


def action_names(acc):
    action = acc.get_action_iface()
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def shown_pages(win):
    """The names of the notebook pages the window exposes (only the shown
    one is on the bus)."""
    names = []
    for acc in descendants(win):
        try:
            if acc.get_role() == Atspi.Role.PAGE_TAB:
                names.append(acc.get_name())
        except GLib.Error:
            pass
    return names


def main():
    driver = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True, bufsize=1)

    def wait_ready():
        lines = []
        while True:
            line = driver.stdout.readline()
            if not line:
                fault("the driver ended early")
                return None
            line = line.rstrip("\n")
            if line == "ready":
                return lines
            if line.startswith("page "):
                lines.append(line)
            else:
                fault("driver: " + line)

    def pages_in_windows():
        driver.stdin.write("pages\n")
        driver.stdin.flush()
        lines = wait_ready() or []
        return dict(line[len("page "):].split(": ", 1) for line in lines)

    try:
        if wait_ready() is None:
            return 1
        app = find_application(driver.pid)
        if app is None:
            fault("the driver's windows never appeared on the accessibility bus")
            return 1
        for title, first in FIRST_PAGE.items():
            shown = pages_in_windows().get(title)
            if shown != first:
                fault(f"{title}: opens on \"{shown}\", not \"{first}\"")
        for title, tab in CASES:
            win = window(app, title)
            if win is None:
                fault(f"no window \"{title}\"")
                continue
            button = page_button(win, tab)
            if button is None:
                fault(f"{title}: no page button \"{tab}\" with an action")
                continue
            names = action_names(button)
            toggle = [i for i, n in enumerate(names) if n.lower() == "toggle"]
            if not toggle:
                fault(f"{title}: \"{tab}\" offers {names}, no \"Toggle\"")
                continue
            before = pages_in_windows().get(title)
            if before == tab:
                fault(f"{title}: \"{tab}\" is on view before its action")
                continue
            button.get_action_iface().do_action(toggle[0])
            deadline = time.monotonic() + 5
            shown, on_bus = None, []
            while time.monotonic() < deadline:
                shown = pages_in_windows().get(title)
                on_bus = shown_pages(win)
                if shown == tab and on_bus == [tab]:
                    break
                time.sleep(0.2)
            checked = button.get_state_set().contains(Atspi.StateType.CHECKED)
            print(f"{title}: \"{tab}\" {names}: page \"{before}\" -> \"{shown}\", "
                  f"on the bus {on_bus}, checked {checked}", flush=True)
            if shown != tab:
                fault(f"{title}: the action of \"{tab}\" left the page \"{shown}\" on view")
            if on_bus != [tab]:
                fault(f"{title}: after the action of \"{tab}\" the bus shows the pages {on_bus}")
            if not checked:
                fault(f"{title}: \"{tab}\" is not checked after its action")
    finally:
        driver.stdin.close()
        try:
            status = driver.wait(timeout=10)
            if status != 0:
                fault(f"the driver ended with status {status}")
        except subprocess.TimeoutExpired:
            driver.kill()
            fault("the driver did not end")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
