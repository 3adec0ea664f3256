#!/usr/bin/env python3
"""Reads the figures of the program's results window the way a screen reader does, over AT-SPI.

    hear_figures.py first    the window as it opens: year 1 in both detail boxes
    hear_figures.py second   after the max box was stepped to year 2 (the desired box still at year 1)
    hear_figures.py saved TEXT   started before an export: the window's status bar announces TEXT

The plan typed in is 40, 65, 7 %, 10,000 a year, 50,000, 15 %, 25 years, 40,000. Exits 0 when every
figure is heard by its caption and its own name, the figure alone, with the figures that belong together, 1
otherwise.
"""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Brenmoor Financial Group Calculator"
WAIT_SECONDS = 30

METRIC_ROWS = [
    "Total Investment Years", "Final Account Value (Pre-Tax)", "Total Invested Amount", "Total Gains",
    "Tax on Gains (15.0%)", "Net Lump Sum Distribution (After-Tax)", "Max Annual Dist",
    "After Dist. (cont. investing) Balance",
]
DETAIL_ROWS = ["Cost Basis", "Year", "Age", "Pre-Tax Withdrawal", "Post-Tax Withdrawal", "Gains", "Tax for Year",
               "Cumulative Tax", None, "Cumulative Post-Tax Withdrawal"]
BALANCE_ROW = {"Max Distribution Details": "After Dist. Balance",
               "Desired Distribution Details": "Balance After Withdrawal"}
FIGURE = re.compile(r"^(\$-?\d{1,3}(,\d{3})*\.\d\d|-?\d+)$")


def money(text):
    return float(text.replace("$", "").replace(",", ""))


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while being read
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def results_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        for frame in children(app):
            if frame is not None and frame.name == TITLE:
                return frame
    return None


def caption_of(node):
    """The text of the label that labels node, without its colon, or None."""
    try:
        relations = node.getRelationSet()
    except Exception:
        return None
    for relation in relations:
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name.rstrip(":")
    return None


def heard(node):
    """Every figure under node, as its caption and what it is named: the figure alone, so that nothing that
    reads names and captions says a caption twice."""
    pairs = {}
    for item in walk(node):
        if item.getRoleName() != "label":
            continue
        row = caption_of(item)
        if row is not None:
            pairs.setdefault(row, []).append(item.name)
    return pairs


def box_of(frame, title):
    """The innermost panel holding the box title and its ten figures."""
    best = None
    for item in walk(frame):
        names = [child.name for child in children(item) if child is not None]
        if title in names:
            best = item
    return best


class listener:
    def __init__(self):
        self.faults = []

    def expect(self, condition, message):
        if not condition:
            self.faults.append(message)

    def figures(self, pairs, rows, where):
        found = {}
        for row in rows:
            figures = pairs.get(row, [])
            self.expect(len(figures) == 1, f"{where}: expected one figure for \"{row}\", heard {figures}")
            if len(figures) == 1:
                self.expect(FIGURE.match(figures[0]) is not None,
                            f"{where}: \"{row}: {figures[0]}\" is not a figure")
                found[row] = figures[0]
        return found


def read_once(stage):
    frame = results_frame()
    if frame is None:
        return ["no window \"%s\" in the accessibility tree" % TITLE]
    out = listener()

    metrics = out.figures(heard(frame), METRIC_ROWS, "metrics grid")
    if len(metrics) == len(METRIC_ROWS):
        out.expect(metrics["Total Investment Years"] == "25", f"years heard as {metrics['Total Investment Years']}")
        out.expect(metrics["Total Invested Amount"] == "$300,000.00",
                   f"invested amount heard as {metrics['Total Invested Amount']}")
        final, invested = money(metrics["Final Account Value (Pre-Tax)"]), money(metrics["Total Invested Amount"])
        gains, tax = money(metrics["Total Gains"]), money(metrics["Tax on Gains (15.0%)"])
        net = money(metrics["Net Lump Sum Distribution (After-Tax)"])
        out.expect(abs(final - invested - gains) <= 0.011, "gains heard are not final value less invested")
        out.expect(abs(gains * 0.15 - tax) <= 0.011, "tax heard is not 15 % of the gains heard")
        out.expect(abs(final - tax - net) <= 0.011, "net value heard is not final value less tax")

    years = {"Max Distribution Details": 2 if stage == "second" else 1, "Desired Distribution Details": 1}
    for title, year in years.items():
        box = box_of(frame, title)
        if box is None:
            out.faults.append(f"no detail box titled \"{title}\"")
            continue
        rows = [row if row else BALANCE_ROW[title] for row in DETAIL_ROWS]
        values = out.figures(heard(box), rows, title)
        if len(values) != len(rows):
            continue
        out.expect(values["Year"] == str(year), f"{title}: year heard as {values['Year']}, expected {year}")
        out.expect(values["Age"] == str(64 + year), f"{title}: age heard as {values['Age']}")
        out.expect(values["Cost Basis"] == "$300,000.00", f"{title}: cost basis heard as {values['Cost Basis']}")
        out.expect(values["Gains"] == metrics.get("Total Gains"), f"{title}: gains differ from the grid's")
        if title.startswith("Max"):
            out.expect(abs(money(values["Cumulative Tax"]) - year * money(values["Tax for Year"])) <= 0.011,
                       f"{title}: cumulative tax heard is not {year} x the yearly tax")
            out.expect(abs(money(values["Cumulative Post-Tax Withdrawal"]) -
                           year * money(values["Post-Tax Withdrawal"])) <= 0.011,
                       f"{title}: cumulative post-tax withdrawal heard is not {year} x the yearly one")
    return out.faults


def hear_announcement(expected):
    """Listens from before the save: the status bar must announce the message, whenever the save ends."""
    said = []

    def on_name_change(event):
        try:
            if event.source.getRoleName() == "status bar":
                said.append(event.source.name)
        except Exception:  # a node that went away while being read
            return
        if expected in said:
            pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    GLib.timeout_add_seconds(WAIT_SECONDS, give_up)
    print("listening", flush=True)
    pyatspi.Registry.start()
    if expected in said:
        print("hear_figures[saved]: the status bar announced the save")
        return 0
    print(f"hear_figures[saved]: the status bar announced {said}, expected \"{expected}\"", file=sys.stderr)
    return 1


def main():
    stage = sys.argv[1] if len(sys.argv) > 1 else "first"
    if stage == "saved":
        return hear_announcement(sys.argv[2])
    deadline = time.monotonic() + WAIT_SECONDS
    # The tree fills in as the bridge announces the window, and names change a moment after a key press.
    while True:
        faults = read_once(stage)
        if not faults or time.monotonic() > deadline:
            break
        time.sleep(0.5)
    for fault in faults:
        print(f"hear_figures[{stage}]: {fault}", file=sys.stderr)
    frame = results_frame()
    if faults and frame is not None:
        names = [(caption_of(item), item.name) for item in walk(frame) if item.getRoleName() == "label"]
        print(f"hear_figures[{stage}]: the labels heard: {names}", file=sys.stderr)
    if not faults:
        print(f"hear_figures[{stage}]: every figure of the window and both detail boxes was heard")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
