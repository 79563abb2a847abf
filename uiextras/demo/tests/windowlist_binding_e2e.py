"""A double-click binding of the customise demonstration (ExtrasDemo /customize) comes back at each
start and is saved again unchanged: one to a window-list item (ids from 0xFF00, which the Mouse page
offers) planted in the registry, and one made with the real mouse on the Mouse page of the customise
sheet, which the page shows again after a restart.
A screenshot of the page is left in the build tree."""

import os
import pathlib
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "e2e"))
sys.path.insert(0, HERE)
from harness import Harness, run_main, expect, resource_ids  # noqa: E402

from demo_log import DemoLog  # noqa: E402
from reg_export import export_key, value  # noqa: E402
import customize_e2e as cust  # noqa: E402

TITLE = "Customize demonstration"
KEY = r"HKEY_CURRENT_USER\Software\Quendra Labs\ExtrasDemo\CustomizeDemo"
VIEW = 1  # the demonstration's one view, "Clock face"
FIRST_WINDOW = 0xFF00  # the window list's first item
MOUSE_PAGE = cust.PAGES.index("Mouse")
LB_SETTOPINDEX = 0x0197


def saved_binding(h, work):
    return value(export_key(h, KEY, work), "", "Mouse", "hex")


def planted(h, work):
    """A binding put in the registry by hand is kept by two starts."""
    h.run("reg", "delete", KEY, "/f", timeout=60)
    binding = struct.pack("<III", 1, VIEW, FIRST_WINDOW + 1)
    code, out = h.run("reg", "add", KEY, "/v", "Mouse", "/t", "REG_BINARY", "/d", binding.hex(), "/f",
                      timeout=60)
    expect(code == 0, "reg add: %s" % out)
    for run in range(2):
        log = DemoLog(work / ("planted%d.log" % run))
        prog, frame = log.start(h, h.build / "uiextras" / "ExtrasDemo.exe", TITLE, "/customize")
        h.close(frame)
        expect(prog.wait_exit(timeout=20) == 0, "the program ends cleanly")
        saved = saved_binding(h, work)
        expect(saved == binding, "start %d keeps the binding: %s" % (run + 1, saved.hex()))


def click_at(demo, x, y):
    """Clicks a point of the screen; the pointer leaves first, as Demo.click has it."""
    demo.clicks += 1
    demo.h.xdotool("mousemove", 2, 2 + demo.clicks % 20)
    demo.h.mouse_click(x, y)


def mouse_page(demo, ids):
    """Opens the sheet on the Mouse page and clicks the view's row: (page, its commands list)."""
    h = demo.h
    demo.open_sheet()
    page = demo.page(MOUSE_PAGE)
    views = h.lvitems(page, ids["IDC_ORX_CUST_VIEWS"])["items"]
    expect(views == [["Clock face"]], "the page lists the demonstration's view: %r" % views)
    r = h.rect(page, ids["IDC_ORX_CUST_VIEWS"], client=True)
    click_at(demo, r["left"] + 8, r["top"] + 6)  # the first row's icon
    h.idle(page)
    h.wait_for(lambda: h.lvitems(page, ids["IDC_ORX_CUST_VIEWS"])["selected"] == [0], timeout=10,
               what="the view's row to be selected")
    return page, h.items(page, ids["IDC_ORX_CUST_VIEW_COMMANDS"])


def chosen(demo, ids):
    """Binds a command to a double click on the page, a window-list item if it offers one: the command."""
    h = demo.h
    page, commands = mouse_page(demo, ids)
    expect(commands["data"], "the page offers commands: %r" % commands)
    windows = [i for i, c in enumerate(commands["data"]) if c >= FIRST_WINDOW]
    row = windows[0] if windows else len(commands["data"]) - 1
    demo.click(page, ids["IDC_ORX_CUST_DBLCLK"])
    listing = ids["IDC_ORX_CUST_VIEW_COMMANDS"]
    h.wait_for(lambda: demo.control(page, listing)["enabled"], timeout=10, what="the commands to be enabled")
    expect(h.check_state(page, ids["IDC_ORX_CUST_DBLCLK"]) == 1, "the double click is associated")
    # The row in sight, then clicked as a hand would.
    hwnd = demo.control(page, listing)["hwnd"]
    h.send(hwnd, LB_SETTOPINDEX, row, 0)
    rect = demo.row_rect(page, listing, row)
    click_at(demo, rect[0] + 20, (rect[1] + rect[3]) // 2)
    h.idle(page)
    h.wait_for(lambda: h.items(page, listing)["sel"] == row, timeout=10, what="the command's row to be selected")
    h.screenshot("windowlist-binding-mouse-page")
    demo.close_sheet()
    return commands["data"][row]


def made_on_page(h, work, ids):
    """A binding made on the Mouse page is saved, shown again after a restart and saved unchanged."""
    h.run("reg", "delete", KEY, "/f", timeout=60)
    demo = cust.Demo(h, ids, work)
    demo.start()
    command = chosen(demo, ids)
    demo.stop()
    expect(demo.prog.wait_exit(timeout=20) == 0, "the program ends cleanly")
    binding = struct.pack("<III", 1, VIEW, command)
    saved = saved_binding(h, work)
    expect(saved == binding, "the page's binding to %d is saved: %s" % (command, saved.hex()))

    demo.start()
    page, commands = mouse_page(demo, ids)
    expect(h.check_state(page, ids["IDC_ORX_CUST_DBLCLK"]) == 1,
           "after the restart the double click is associated")
    expect(commands["sel"] >= 0 and commands["data"][commands["sel"]] == command,
           "after the restart the page shows the command %d: %r" % (command, commands))
    demo.close_sheet()
    demo.stop()
    expect(demo.prog.wait_exit(timeout=20) == 0, "the program ends cleanly again")
    saved = saved_binding(h, work)
    expect(saved == binding, "the restart saves the binding again: %s" % saved.hex())


def main():
    with Harness() as h:
        ids = resource_ids(h.source / "uiextras" / "demo" / "ExtrasIds.h")
        ids.update(resource_ids(h.source / "resources" / "uiextras" / "uiextras_res.h"))
        work = pathlib.Path(tempfile.mkdtemp(prefix="windowlist-binding-e2e-"))
        planted(h, work)
        made_on_page(h, work, ids)
    print("windowlist binding e2e passed")


if __name__ == "__main__":
    run_main(main)
