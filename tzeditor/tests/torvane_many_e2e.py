"""Torvane with a thousand zones: four digits of zones fit the count's line, the list has no sideways
scrolling, and a Delete far down the list starts it again from the top with no row selected."""

import os
import sys
import subprocess

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import expect, run_main  # noqa: E402
from torvane_e2e import (BERLIN, DELHI, IDCANCEL, I, LB_GETHORIZONTALEXTENT, LB_GETTOPINDEX, TITLE, archive,
                         program_folder, run)  # noqa: E402


def ink_box(h, shot, left, top, right, bottom):
    """The box (width, height, x, y) of what is drawn inside a screen rectangle of a screenshot,
    against the colour of its corner; None when nothing is drawn there."""
    geometry = "%dx%d+%d+%d" % (right - left, bottom - top, left, top)
    out = subprocess.run(["convert", str(shot), "-crop", geometry, "+repage", "-fuzz", "25%", "-trim",
                          "-format", "%w %h %X %Y", "info:"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         timeout=60, check=True).stdout.decode().split()
    w, hgt, x, y = int(out[0]), int(out[1]), int(out[2]), int(out[3])
    if w <= 1 and hgt <= 1:
        return None
    return w, hgt, x, y


# No blanks, so that the text is drawn right up to wherever the list cuts it.
LONG_NAME = "AAA-Zone-with-a-display-name-near-the-limit-of-its-field-MMMM"


def many_zones_and_a_long_name(h):
    """Four digits of zones fit the count's line; the list has no sideways scrolling, so a long name
    is cut at its edge; a Delete far down the list starts it again from the top with no row
    selected, and the clock keeps the deleted zone."""
    folder = program_folder(h, "many")
    zones = [(LONG_NAME, DELHI[1])] + [("Zone %04d" % i, (BERLIN if i == 900 else DELHI)[1]) for i in range(1000)]
    assert len(LONG_NAME) <= 62
    (folder / "VelmoraTZ").write_bytes(archive(zones))
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    dlg = h.find(title=TITLE, timeout=60, visible=True)
    h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:1001", what="the count of 1001")
    # Row 1 selected, so that the long name in row 0 is drawn plainly.
    h.select(dlg, I["IDC_ZONE_LIST"], index=1)
    h.idle(dlg)
    shot = h.screenshot("torvane-many-zones")

    count = h.rect(dlg, I["IDC_ZONE_COUNT"])
    ink = ink_box(h, shot, count["left"], count["top"], count["right"], count["bottom"])
    expect(ink is not None, "the count text is drawn")
    # The control has room for two lines: text that wrapped would reach into the second.
    expect(ink[1] < (count["bottom"] - count["top"]) / 2, "the count stays on one line: ink %r in %r" % (ink, count))

    kids = {k["id"]: k for k in h.children(dlg)}
    lst = kids[I["IDC_ZONE_LIST"]]["hwnd"]
    outer = h.rect(dlg, I["IDC_ZONE_LIST"])
    inner = h.rect(dlg, I["IDC_ZONE_LIST"], client=True)
    expect(h.send(lst, LB_GETHORIZONTALEXTENT) == 0, "no horizontal extent")
    expect((outer["bottom"] - outer["top"]) - (inner["bottom"] - inner["top"]) < 8, "no horizontal scroll bar")
    row = (inner["left"] + 1, inner["top"] + 1, inner["right"], inner["top"] + 12)
    before = ink_box(h, shot, *row)
    expect(before is not None and before[2] + before[0] >= row[2] - row[0] - 2, "the long name is cut: %r" % (before,))

    # Far down the list: the zone with daylight saving, then Delete.
    h.select(dlg, I["IDC_ZONE_LIST"], text="Zone 0900")
    h.wait_text(dlg, I["IDC_DAYLIGHT_RULE"], "Last Sunday of March at 02:00:00 AM")
    expect(h.send(lst, LB_GETTOPINDEX) > 800, "the list has scrolled down")
    h.click_in(dlg, I["IDC_DELETE_ZONE"])
    # The list is filled again row by row, and each row redraws its scroll bar: on a machine loaded
    # by the tests beside this one that is the slowest step of the test.
    h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:1000", timeout=90,
               what="the zone deleted")
    items = h.items(dlg, I["IDC_ZONE_LIST"])
    expect("Zone 0900" not in items["items"] and items["sel"] == -1, "no row selected after Delete")
    expect(h.send(lst, LB_GETTOPINDEX) == 0, "the list starts from the top again")
    h.idle(dlg)
    expect(h.text(dlg, I["IDC_DAYLIGHT_RULE"]) == "Last Sunday of March at 02:00:00 AM", "the clock keeps the deleted zone")
    h.click(dlg, IDCANCEL)
    prog.wait_exit(timeout=30)


def main():
    run(many_zones_and_a_long_name)


if __name__ == "__main__":
    run_main(main)
