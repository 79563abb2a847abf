"""A menu button dragged in one press, end to end ("/menus /customize"): with customise mode on, the
menu bar's File button, pressed while its menu is closed and moved without letting go, goes to the
customise bar in that one drag, and no menu opens on the way. A click on it still opens its menu
for editing, again after Escape closed it. Screenshots are left in the build tree."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "demo", "tests"))
import pathlib  # noqa: E402
import tempfile  # noqa: E402

from harness import Harness, run_main, expect, resource_ids  # noqa: E402
from demo_log import DemoLog  # noqa: E402
from menudrag_e2e import around, centre, drag  # noqa: E402

TITLE = "Tool bar demonstration"


def second_bar(log):
    """The customise bar's buttons as last logged: [(command, (l, t, r, b), text shown)]."""
    return log.bar_items("second")


def menus_opened(log):
    """How many times a menu was logged open."""
    return sum(1 for rest in log.starting("menu ") if int(rest.split()[0]) >= 0)


def main():
    with Harness() as h:
        ids = resource_ids(h.source / "uicore" / "demo" / "DemoIds.h")
        ids.update(resource_ids(h.source / "uicore" / "demo" / "DemoCustomize.h"))
        work = pathlib.Path(tempfile.mkdtemp(prefix="menubuttondrag-e2e-"))
        log = DemoLog(work / "demo.log")
        prog, frame = log.start(h, h.build / "uicore" / "ToolBarDemo.exe", TITLE, "/menus", "/customize")
        h.wait_for(lambda: len(log.bar_menus()) == 2, timeout=10, what="the menu bar's buttons")
        h.command(frame, ids["ID_DEMO_CUSTOMIZE"])
        h.wait_for(lambda: "customize 1" in log.lines(), timeout=10, what="customise mode to start")
        h.idle(frame)

        before = second_bar(log)
        expect(len(before) == 1, "the customise bar starts with one button: %r" % before)
        opened = menus_opened(log)

        # Near its top edge: the customise bar's own buttons reach up over the lower part of the
        # menu bar.
        left, top, right, _ = log.bar_menus()[1]
        start = ((left + right) // 2, top + 3)
        last = before[-1][1]
        target = (last[2] + 8, (last[1] + last[3]) // 2)
        drag(h, frame, start, target, around(h, frame, start, target))
        h.wait_for(lambda: len(second_bar(log)) == 2, timeout=10, what="File to arrive on the customise bar")
        after = second_bar(log)
        expect(after[1][0] == 0 and after[1][2] == 1, "File lands after Alarm, shown by its text: %r" % after)
        expect(menus_opened(log) == opened, "no menu opened on the way: %r" % log.lines()[-20:])
        h.screenshot("menubuttondrag-moved")

        # A click without a move opens its menu for editing where it is now; closed by Escape, the
        # next click opens it again.
        x, y = centre(after[1][1])
        for turn in range(2):
            # A move with --sync waits for motion: come from beside the point.
            h.xdotool("mousemove", x + 3, y + 3)
            h.mouse_click(x, y)
            h.wait_for(lambda: menus_opened(log) > opened, timeout=10, what="File's menu to open on click %d" % turn)
            opened = menus_opened(log)
            h.screenshot("menubuttondrag-clicked-%d" % turn)
            h.key("Escape")
            h.wait_for(lambda: not h.framework_menus(prog), timeout=10, what="the menu to close")
        h.close(frame)
        prog.wait_exit(timeout=20)


if __name__ == "__main__":
    run_main(main)
