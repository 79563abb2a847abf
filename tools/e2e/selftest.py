"""The harness checks itself: a wait takes a condition that reads what is not written yet as false, and
the demonstration log's reader takes only what was written whole; its prefix shares no file with the
base prefix it was cloned from; it drives a plain target window through every driver command, then
finds Wine's own notepad, reads its title, takes a screenshot and closes it."""

import os
import pathlib
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Harness, HarnessError, expect, shared_files  # noqa: E402
from demo_log import DemoLog  # noqa: E402

TITLE = "Velmora driver target"


def drive_target(h):
    prog = h.start(h.build / "bin" / "wintarget.exe")
    wnd = h.find(title=TITLE, partial=True, timeout=30)
    expect(any(w["hwnd"] == wnd for w in prog.windows()), "the target's window is listed under its program")

    kids = {k["id"]: k for k in h.children(wnd)}
    expected = {101: "ListBox", 102: "ComboBox", 103: "Edit", 104: "Button", 105: "Button",
                106: "SysListView32", 107: "SysDateTimePick32"}
    for cid, cls in expected.items():
        expect(cid in kids and kids[cid]["class"] == cls, "control %d is a %s: %r" % (cid, cls, kids.get(cid)))
    expect(kids[104]["text"] == "Press" and kids[104]["visible"] and kids[104]["enabled"], "button record")

    items = h.items(wnd, 101)
    expect(items["items"] == ["Berlin", "Tokyo", "Lima"] and items["sel"] == -1, "list items %r" % items)

    # Each driven change must reach the window as the control's notification.
    steps = [
        (lambda: h.select(wnd, 101, text="Lima"), "[list 2]"),
        (lambda: h.select(wnd, 101, index=0, dblclk=True), "[dblclk 0]"),
        (lambda: h.select(wnd, 102, index=1), "[combo 1]"),
        (lambda: h.settext(wnd, 103, "hello"), "[edit 5]"),
        (lambda: h.click(wnd, 104), "[button 1]"),
        (lambda: h.command(wnd, 201), "[menu 201]"),
        (lambda: h.lvselect(wnd, 106, 1), "[row 1]"),
        (lambda: h.notify(wnd, 106, -3, 0), "[open 0]"),
    ]
    for action, mark in steps:
        action()
        h.wait_for(lambda: h.text(wnd).endswith(mark), timeout=10, what="title ending %s" % mark)

    expect(h.items(wnd, 102)["text"] == "Second", "combo shows the selected item")
    expect(h.text(wnd, 103) == "hello", "edit text")

    lv = h.lvitems(wnd, 106)
    expect(lv["columns"] == ["Name", "Offset"], "list-view columns %r" % lv)
    expect(lv["items"] == [["Auckland", "+12:00"], ["Reykjavik", "+00:00"]], "list-view rows %r" % lv)
    expect(lv["selected"] == [1] and lv["focused"] == 1, "list-view selection %r" % lv)

    expect(h.dtget(wnd, 107) == "2001-02-03 00:00:00", "picker's first value")
    notified = h.dtset(wnd, 107, "2004-05-06 00:00:00")
    expect(h.dtget(wnd, 107) == "2004-05-06 00:00:00", "picker's new value")
    expect(notified, "the picker's parent was told")
    h.wait_for(lambda: h.text(wnd).endswith("[day 6]"), what="DTN_DATETIMECHANGE heard")

    expect(h.check_state(wnd, 105) == 0, "check box starts clear")
    h.click(wnd, 105)
    h.wait_for(lambda: h.check_state(wnd, 105) == 1, what="check box set")

    # The real mouse and keyboard on the display: a click toggles the box back, typed keys
    # reach the edit under the caret.
    h.click_in(wnd, 105)
    h.wait_for(lambda: h.check_state(wnd, 105) == 0, what="check box cleared by a mouse click")
    h.click_in(wnd, 103)
    h.key("End")
    h.type_text("xy")
    h.wait_for(lambda: h.text(wnd, 103) == "helloxy", what="typed text in the edit")

    r = h.rect(wnd)
    expect(r["right"] - r["left"] == 360 and r["bottom"] - r["top"] == 320, "window rect %r" % r)

    shot = h.screenshot("harness-target")
    expect(shot.stat().st_size > 1000, "screenshot written")

    h.close(wnd)
    h.wait_gone(wnd, timeout=10)
    prog.wait_exit(timeout=10)


def drive_notepad(h):
    prog = h.start("notepad")
    wnd = h.find(cls="Notepad", timeout=30)
    expect("Notepad" in h.text(wnd), "notepad's title: %r" % h.text(wnd))
    h.screenshot("harness-notepad")
    h.close(wnd)
    h.wait_gone(wnd, timeout=10)
    prog.wait_exit(timeout=10)


def check_clone(h):
    """Wine rewrites files of a prefix in place (the registry, its time stamp): a clone that shared
    one with the base would write into the base."""
    if h.base_prefix is None:
        return
    shared = shared_files(h.base_prefix, h.prefix)
    expect(not shared, "the clone shares files with the base prefix: %r" % shared[:5])
    expect((h.prefix / "user.reg").exists() and (h.prefix / ".update-timestamp").exists(),
           "the clone has the registry and the update time stamp")


def raises(call, kind):
    """The error of kind that call() raises; None when it raises none."""
    try:
        call()
    except kind as e:
        return e
    return None


def check_wait_rule():
    """A condition that reads what its program has not written yet raises on the way: each such
    error counts as false until the record is there, and is named when the time runs out. A fault
    of the test itself ends the wait at once."""
    not_yet = [lambda: [][1], lambda: {}["layout"], lambda: int("12 3"), lambda: open("/nonexistent/log"),
               lambda: struct.unpack("<i", b"\0"), lambda: Harness.wait_until(lambda: False, timeout=0)]
    for i, early in enumerate(not_yet):
        calls = []

        def condition():
            calls.append(1)
            return early() if len(calls) < 3 else "written"
        got = raises(lambda: expect(Harness.wait_until(condition, timeout=60, interval=0) == "written",
                                    "case %d: the wait returns what the condition found" % i), HarnessError)
        expect(got is None and len(calls) == 3, "case %d: errors before the record count as false: %r" % (i, got))

    e = raises(lambda: Harness.wait_until(lambda: [][0], timeout=0.2, interval=0.05, what="the record"),
               HarnessError)
    expect(e is not None and "the record" in str(e) and "IndexError" in str(e),
           "the time-out names what it waited for and the last error: %r" % e)
    expect(raises(lambda: Harness.wait_until(lambda: None + 1, timeout=60), TypeError) is not None,
           "a fault of the test ends the wait at once")

    # A check that outlasts the whole time-out, as on a loaded machine, is followed by one that
    # begins after it: the program had all of the time.
    calls = []

    def slow():
        calls.append(time.monotonic())
        if len(calls) == 1:
            # Returns only once the whole time-out has gone by under it.
            while time.monotonic() < calls[0] + 0.3:
                pass
            return False
        return True
    expect(raises(lambda: Harness.wait_until(slow, timeout=0.1, interval=0), HarnessError) is None,
           "a check begun after the time-out ends the wait, not one begun before it")


def check_demo_log():
    """The demonstration programs append their log a record at a time: a layout or a menu whose
    items are not all written yet is not the last one, and a line without its end is not read."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="selftest-log-"))
    log = DemoLog(folder / "demo.log")
    path = log.path
    expect(log.lines() == [], "no log yet")
    expect(raises(log.last_layout, HarnessError) is not None, "no layout yet")
    path.write_text("ready\nlayout 2\nbutton 0 100 1 2 3 4\nbutton 1 101 5 6 7 8\n")
    first = [(100, (1, 2, 3, 4)), (101, (5, 6, 7, 8))]
    expect(log.last_layout() == first, "a whole layout: %r" % log.last_layout())
    for partial in ("layout 2\n", "layout 2\nbutton 0 101 1 2 3 4\n", "layout 2\nbutton 0 101 1 2 3 4\nbutton 1 1",
                    "layout 2\nbutton 0 101 1 2 3 4\nclick 3\nbutton 1 100 5 6 7 8\n"):
        path.write_text("ready\nlayout 2\nbutton 0 100 1 2 3 4\nbutton 1 101 5 6 7 8\n" + partial)
        expect(log.last_layout() == first, "a layout still being written is not taken: %r %r"
               % (partial, log.last_layout()))
    path.write_text("ready\nlayout 1\nbutton 0 100 1")
    expect(log.lines() == ["ready", "layout 1"], "a line without its end is not read: %r" % log.lines())
    expect(raises(log.last_layout, HarnessError) is not None, "the only layout is not whole yet")
    path.write_text("ready\nlayout 1\nbutton 0 100 1 2 3 4\n")
    expect(log.last_layout() == [(100, (1, 2, 3, 4))], "the same layout once written whole")
    # The menu that takes the keys is written the same way: an item count, then the items.
    whole = "menu 2\nmenuitem 0 7 1 2 3 4 item Open\nmenuitem 1 8 1 4 3 6 showall \n"
    path.write_text(whole + "menu 2\nmenuitem 0 9 1 2 3 4 item Ne")
    expect([i["id"] for i in log.menu()] == [7, 8], "the last whole menu: %r" % log.menu())
    path.write_text(whole + "menu -1\n")
    expect(log.menu() is None, "no menu takes the keys")
    path.unlink()
    folder.rmdir()


def main():
    check_wait_rule()
    check_demo_log()
    with Harness() as h:
        check_clone(h)
        drive_target(h)
        drive_notepad(h)
    print("harness self-test passed")


if __name__ == "__main__":
    main()
