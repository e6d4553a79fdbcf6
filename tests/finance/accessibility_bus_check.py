"""Reads the drop-down lists of the financial windows over the accessibility
bus, as a screen reader reads them: each list must be labelled by its caption
(its "labelled by" relation), must name the item it shows, before and after
another item is chosen, and must hold its items for reading one by one.

    accessibility_bus_check.py <accessibility_bus_driver>

Runs under a session bus with the accessibility bus started and switched on
(accessibility_bus_test.sh). Exit status 0 when every list reads right; each
fault is printed.
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_check import Atspi, children, fault, run  # noqa: E402

STANDARD = ["Annual", "Day (360)", "Day (365)", "Monthly", "Quarterly", "Semi-Annual", "Weekly"]
INVESTMENT = ["Annually", "Bi-Monthly", "Bi-Weekly", "Monthly", "Quarterly", "Semi-Annually",
              "Semi-Monthly", "Semi-Weekly", "Weekly"]
CURRENCIES = ["Belgian Franc", "British Pound", "Canadian $", "French Frank", "German Mark",
              "Italian Lire", "Israeli Shekel", "Japanese Yen", "Mexican Peso", "Nigerian Naira",
              "Saudi Riyal", "Swiss Franc", "United States $"]

# Window title -> {label of the list: (its items, the item shown on opening)}.
WINDOWS = {
    "Loan": {"Payment Period:": (STANDARD, "Annual")},
    "Financial Calculations": {"Compounding Period:": (STANDARD, "Annual")},
    "Investments": {"How Often?:": (INVESTMENT, "Annually")},
    "Interest": {"Compounding Period:": (STANDARD, "Annual")},
    "Currency Conversion": {"Currency": (CURRENCIES, "British Pound")},
}

def combo_boxes(acc):
    """Every combo box below acc (not looking into the lists' own items)."""
    found = []
    for c in children(acc):
        if c is None:
            continue
        if c.get_role() == Atspi.Role.COMBO_BOX:
            found.append(c)
        else:
            found.extend(combo_boxes(c))
    return found


def labels_of(acc):
    names = []
    for relation in acc.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relation.get_n_targets()):
                names.append(relation.get_target(i).get_name())
    return names


def item_list(combo):
    """The list a combo box holds its items in, or None."""
    lists = [c for c in children(combo) if c is not None and c.get_role() == Atspi.Role.LIST]
    return lists[0] if len(lists) == 1 else None


def selected_items(lst):
    """The names of the items the list marks as selected (a list that has
    never been opened may mark none)."""
    names = []
    for item in children(lst):
        if item is not None and item.get_state_set().contains(Atspi.StateType.SELECTED):
            names.append(item.get_name())
    return names


def check(app, when, shown):
    """shown(items, opening item) gives the item each list must show now."""
    windows = {w.get_name(): w for w in children(app) if w is not None}
    for title, lists in WINDOWS.items():
        window = windows.get(title)
        if window is None:
            fault(f"{when}: no window \"{title}\" (windows: {sorted(windows)})")
            continue
        combos = combo_boxes(window)
        for label, (items, opening) in lists.items():
            labelled = [c for c in combos if label in labels_of(c)]
            if len(labelled) != 1:
                fault(f"{when}: {title}: {len(labelled)} lists labelled by \"{label}\" "
                      f"(lists: {[(c.get_name(), labels_of(c)) for c in combos]})")
                continue
            combo = labelled[0]
            want = shown(items, opening)
            name = combo.get_name()
            if name != want:
                fault(f"{when}: {title}: the list labelled \"{label}\" reads \"{name}\", "
                      f"not the item it shows, \"{want}\"")
            # Its items can be read one by one, and none but the shown one
            # is marked as selected.
            lst = item_list(combo)
            if lst is None:
                fault(f"{when}: {title}: the list labelled \"{label}\" holds no list of items")
                continue
            names = [item.get_name() for item in children(lst) if item is not None]
            if names != items:
                fault(f"{when}: {title}: the list labelled \"{label}\" holds {names}, "
                      f"not {items}")
            selected = selected_items(lst)
            if selected and selected != [want]:
                fault(f"{when}: {title}: the list labelled \"{label}\" has {selected} "
                      f"selected, not \"{want}\"")
            print(f"{when}: {title}: \"{label}\" -> \"{name}\" (selected: {selected})",
                  flush=True)


def main():
    def steps(driver, app):
        check(app, "on opening", lambda items, opening: opening)
        for command, pick in (("last", lambda items: items[-1]), ("first", lambda items: items[0])):
            if driver.command(command) is None:
                return
            check(app, f"{command} item chosen", lambda items, opening, pick=pick: pick(items))

    return run(sys.argv[1], steps)


if __name__ == "__main__":
    sys.exit(main())
