"""Runs the page buttons' actions of the geometry notebooks over the
accessibility bus, as a screen reader does when its user activates a page
from the reader's list: each action must show the button's page, both in the
window and on the bus.

    page_action_bus_check.py <page_action_bus_driver>

Runs under a session bus with the accessibility bus started and switched on
(tests/finance/accessibility_bus_test.sh). Exit status 0 when every action
shows its page; each fault is printed.
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_check import Atspi, GLib, children, descendants, fault, run  # noqa: E402

# (window title, page button) in the order they are run; the first page of
# each window is on view when it opens, so every action here changes pages.
CASES = [
    ("Area Calculation", "Triangle"),
    ("Area Calculation", "Circular Ring"),
    ("Volume Calculation", "Cone"),
    ("Surface Area", "Cone"),
]
FIRST_PAGE = {"Area Calculation": "Circle"}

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
    def steps(driver, app):
        def pages_in_windows():
            lines = driver.command("pages", keep="page ") or []
            return dict(line[len("page "):].split(": ", 1) for line in lines)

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

    return run(sys.argv[1], steps)


if __name__ == "__main__":
    sys.exit(main())
