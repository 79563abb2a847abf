"""The clock's dialogs as a new user meets them: a diary note is kept by OK, and closing with Escape
or the close box cancels it; a menu command whose dialog is open brings that dialog forward instead
of opening a second, but "About Velmora" opens a box at each request; Alarms, New, then Cancel or
Escape keeps the new alarm as made; right after a sheet closes, the window below takes a click; the options sheet opens at the screen's corner, and
the dialogs of the clock centre on it as the framework centres a dialog on its owner; a second start
leaves a clock the user hid hidden; and a file that cannot be written is reported once (its error,
then the program's message), not at every save.
Screenshots of the placed dialogs are left in the build tree."""

import datetime
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import velmora_e2e as v  # noqa: E402
import velmora_files as files  # noqa: E402

harness = v.harness_module(sys.argv[sys.argv.index("--source") + 1])
Harness, expect = harness.Harness, harness.expect

ZONE = files.Zone("(GMT+00:00) London", 0, "GMT Standard Time")
CLOCK = files.clock_record(ZONE)
CLOCKS_PART = files.data_file([CLOCK])[:-8]

os.environ["TZ"] = os.environ.get("VELMORA_TZ", "UTC")
time.tzset()


def click(h, hwnd, ctl_id=None, button=1):
    """Clicks the middle of a window or control. Without --sync: xdotool waits for a move that never
    comes when the pointer already rests there."""
    r = h.rect(hwnd, ctl_id)
    h.xdotool("mousemove", (r["left"] + r["right"]) // 2, (r["top"] + r["bottom"]) // 2)
    h.idle(hwnd)
    h.xdotool("click", button)


def titled_all(prog, title):
    return [w for w in prog.windows(visible_only=True) if w["text"] == title]


def titled(h, prog, title, timeout=30):
    return h.wait_for(lambda: titled_all(prog, title), timeout=timeout, what="the window %r" % title)[0]["hwnd"]


def start(h, name):
    folder = v.program_folder(h, "dialogs-" + name)
    (folder / "Velmora2Dat").write_bytes(files.data_file([CLOCK]))
    prog, wnd = v.start_clock(h, folder)
    v.stable_rect(h, wnd)
    return folder, prog, wnd


def exit_program(h, prog, wnd):
    h.command(wnd, ids["ID_EXIT"])
    prog.wait_exit(timeout=60)


def open_calendar(h, prog, wnd):
    """A double click on the clock opens the calendar."""
    r = h.rect(wnd)
    h.xdotool("mousemove", r["left"] + 10, r["top"] + 10)
    h.idle(wnd)
    h.xdotool("click", "--repeat", 2, 1)
    return titled(h, prog, "Calendar")


def set_note(h, dlg, text):
    if h.text(dlg, ids["IDC_CAL_EXPAND"]) == "Show Diary":
        click(h, dlg, ids["IDC_CAL_EXPAND"])
        h.wait_for(lambda: h.text(dlg, ids["IDC_CAL_EXPAND"]) == "<< Hide Diary", what="the diary pane")
    click(h, dlg, ids["IDC_CAL_NOTE"])
    h.key("ctrl+End", "ctrl+shift+Home", "BackSpace")
    h.type_text(text)
    h.wait_for(lambda: h.text(dlg, ids["IDC_CAL_NOTE"]) == text, timeout=10, what="the typed note")


def diary_holds(folder, text):
    path = folder / ("VelDiary%d" % datetime.date.today().year)
    return path.exists() and text.encode("latin-1") in path.read_bytes()


def calendar_keeps_notes(h):
    """OK keeps the note; Escape and the close box cancel: the note typed since is not kept; a second
    "Calendar" command brings the open calendar forward instead of opening another over it."""
    folder, prog, wnd = start(h, "calendar")
    dlg = open_calendar(h, prog, wnd)
    set_note(h, dlg, "Kept by OK")
    click(h, dlg, 1)
    h.wait_gone(dlg, timeout=15)
    h.wait_for(lambda: diary_holds(folder, "Kept by OK"), timeout=15, what="the note in the year file")

    dlg = open_calendar(h, prog, wnd)
    expect(h.text(dlg, ids["IDC_CAL_NOTE"]) == "Kept by OK", "the note is shown again")
    set_note(h, dlg, "Dropped by Escape")
    h.key("Escape")
    h.wait_gone(dlg, timeout=15)

    dlg = open_calendar(h, prog, wnd)
    expect(h.text(dlg, ids["IDC_CAL_NOTE"]) == "Kept by OK", "Escape kept nothing typed")
    set_note(h, dlg, "Dropped by the close box")
    # The command as the tray menu sends it, while the calendar is open: it returns at once and
    # the one calendar stays, its unsaved note with it.
    h.command(wnd, ids["ID_CALENDAR"], send=True)
    expect(len(titled_all(prog, "Calendar")) == 1, "still one calendar: %r" % titled_all(prog, "Calendar"))
    expect(h.text(dlg, ids["IDC_CAL_NOTE"]) == "Dropped by the close box", "the open calendar keeps its note")
    h.close(dlg)  # WM_CLOSE, as the close box sends it
    h.wait_gone(dlg, timeout=15)

    dlg = open_calendar(h, prog, wnd)
    expect(h.text(dlg, ids["IDC_CAL_NOTE"]) == "Kept by OK", "the close box kept nothing typed")
    click(h, dlg, 1)
    h.wait_gone(dlg, timeout=15)
    exit_program(h, prog, wnd)
    expect(not diary_holds(folder, "Dropped"), "no cancelled note reached the year file")


def alarms_and_sheets(h):
    """New, then Cancel or Escape, keeps the new alarm; the list takes a click at once after its sheet
    closes; "Show Alarms List" while the list's sheet is open brings the sheet forward; the list
    and the options sheet are where they belong; the clock takes a click at once after the options
    sheet closes."""
    folder, prog, wnd = start(h, "alarms")
    h.post(wnd, 0x0111, ids["ID_ALARMS_LIST"], 0)
    lst = titled(h, prog, "Alarms")
    expect(h.items(lst, ids["IDC_ALARM_LIST"])["items"] == [], "no alarms to begin with")

    # The list centres on its owner, the clock, kept within the screen.
    r, c = h.rect(lst), h.rect(wnd)
    width, height = (int(n) for n in h.xdotool("getdisplaygeometry").split())
    w, hgt = v.size_of(r)
    left = min(max((c["left"] + c["right"]) // 2 - w // 2, 0), width - w)
    top = min(max((c["top"] + c["bottom"]) // 2 - hgt // 2, 0), height - hgt)
    expect(abs(r["left"] - left) <= 1 and abs(r["top"] - top) <= 1,
           "the list is centred on the clock %r: %r on %dx%d" % (c, r, width, height))
    h.screenshot("velmora-alarm-list-centred")

    for n, how in enumerate(("button", "Escape", "button")):
        click(h, lst, ids["IDC_ALARM_NEW"])
        sheet = titled(h, prog, "Alarm Properties", timeout=15)
        if how == "Escape":
            h.key("Escape")
        else:
            click(h, sheet, 2)  # Cancel
        h.wait_gone(sheet, timeout=15)
        items = h.items(lst, ids["IDC_ALARM_LIST"])["items"]
        expect(len(items) == n + 1 and all(x.startswith("Unnamed Alarm ") for x in items),
               "Cancel (%s) keeps the new alarm as made: %r" % (how, items))
    # The last New opens its sheet at the first click after the previous sheet closed.
    click(h, lst, ids["IDC_ALARM_NEW"])
    sheet = titled(h, prog, "Alarm Properties", timeout=15)

    # The list's command again, with its sheet open: the command returns, nothing new opens.
    h.command(wnd, ids["ID_ALARMS_LIST"], send=True)
    expect(len(titled_all(prog, "Alarms")) == 1, "one alarm list")
    expect(len(titled_all(prog, "Alarm Properties")) == 1, "one alarm sheet")
    click(h, sheet, 2)
    h.wait_gone(sheet, timeout=15)
    click(h, lst, 1)  # OK
    h.wait_gone(lst, timeout=15)
    def saved():
        try:
            alarms = files.read_alarms((folder / "Velmora2Dat").read_bytes(), CLOCKS_PART)[1]
        except (AssertionError, IndexError, ValueError, OSError, struct.error):
            return None  # read while the program writes it
        return alarms if len(alarms) == 4 else None
    kept = h.wait_for(saved, timeout=30, what="the four new alarms in the data file")
    expect([(a["name"], a["state"]) for a in kept] == [("Unnamed Alarm", 0)] * 4,
           "the data file holds the new alarms whose sheets were cancelled, idle: %r" % kept)

    # The options sheet: at the screen's top-left corner.
    h.post(wnd, 0x0111, ids["ID_OPTIONS"], 0)
    sheet = titled(h, prog, "Velmora Options")
    r = h.rect(sheet)
    expect((r["left"], r["top"]) == (0, 0), "the sheet starts at the screen's corner: %r" % r)
    h.screenshot("velmora-options-corner")
    click(h, sheet, 1)  # OK
    h.wait_gone(sheet, timeout=15)
    # The first right click on the clock after the sheet opens its menu.
    c = h.rect(wnd)
    h.xdotool("mousemove", c["left"] + 10, c["top"] + 10)
    h.idle(wnd)
    h.xdotool("click", 3)
    menu = h.wait_popup_menu(prog, timeout=10, what="the clock's menu at the first click after the sheet")
    h.post(menu["hwnd"], 0x0100, 0x1B, 1)
    h.wait_for(lambda: not h.popup_menus(prog), timeout=15, what="the menu to close")
    exit_program(h, prog, wnd)


def about_at_each_request(h):
    """"About Velmora" opens the About box at each request, also while one is open (the tray menu
    reaches the clock while its own box disables it)."""
    folder, prog, wnd = start(h, "about")
    h.command(wnd, ids["ID_ABOUT_VELMORA"])
    first = titled(h, prog, "About Velmora")
    h.command(wnd, ids["ID_ABOUT_VELMORA"])
    boxes = h.wait_for(lambda: len(titled_all(prog, "About Velmora")) == 2 and titled_all(prog, "About Velmora"),
                       timeout=30, what="a second About box")
    expect(first in [b["hwnd"] for b in boxes], "the first box stays open: %r" % boxes)
    # The second box runs inside the first one's modal loop: it closes first.
    for box in [b["hwnd"] for b in boxes if b["hwnd"] != first] + [first]:
        h.close(box)
        h.wait_gone(box, timeout=15)
    exit_program(h, prog, wnd)


def second_start_keeps_clock_hidden(h):
    """Hidden from the menu: a second start brings the running copy forward, but its clock stays
    hidden until the user shows it."""
    folder, prog, wnd = start(h, "second")
    h.command(wnd, ids["ID_HIDE_CLOCK"])
    h.wait_for(lambda: not v.clock_windows(h, prog), timeout=15, what="the clock to hide")
    second = h.start(folder / "Velmora.exe", cwd=folder)
    second.wait_exit(timeout=60)
    h.idle(wnd)
    expect(not v.clock_windows(h, prog), "the hidden clock stays hidden")
    h.command(wnd, ids["ID_SHOW_CLOCK"])
    h.wait_for(lambda: v.clock_windows(h, prog), timeout=15, what="the clock shown from its command")
    exit_program(h, prog, wnd)


def unwritable_files(h):
    """Files that cannot be written (a folder stands in each file's place, since this test runs with
    rights that ignore read-only files): the data file's error and then "File Output failure" at
    the first failed save, nothing at the next; at exit the same two for the server file only, and
    the program ends."""
    folder, prog, wnd = start(h, "unwritable")
    exit_program(h, prog, wnd)
    expect((folder / "SntpDat").exists(), "the server file was written")
    prog, wnd = v.start_clock(h, folder)
    v.stable_rect(h, wnd)
    blocked = [folder / "Velmora2Dat", folder / "SntpDat"]
    for p in blocked:
        p.unlink()
        p.mkdir()

    def next_box(what):
        boxes = h.wait_for(lambda: v.message_boxes(h, prog), timeout=30, what=what)
        expect(len(boxes) == 1, "one message at a time: %r" % boxes)
        text = " ".join(c["text"] for c in h.children(boxes[0]["hwnd"]))
        h.close(boxes[0]["hwnd"])
        h.wait_gone(boxes[0]["hwnd"], timeout=15)
        return text
    try:
        h.command(wnd, ids["ID_ADD_CLOCK"])
        report = next_box("the error of the failed save")
        expect("Velmora2Dat" in report and "failure" not in report, "the file's own error first: %r" % report)
        h.screenshot("velmora-save-failure-report")
        expect("File Output failure" in next_box("the program's message"), "then the data file's message")
        h.command(wnd, ids["ID_ADD_CLOCK"])
        h.command(wnd, ids["ID_EXIT"])
        # At exit the server file is written first, then the data file: only the server file is news.
        report = next_box("the server file's error")
        expect("SntpDat" in report, "the server file's own error: %r" % report)
        expect("SNTP file Output failure" in next_box("the server file's message"), "then its message")
        h.wait_for(lambda: not prog.running() or v.message_boxes(h, prog), timeout=60,
                   what="the program to end")
        expect(not prog.running(), "no further report at exit: %r" % v.message_boxes(h, prog))
    finally:
        for p in blocked:
            if p.is_dir():
                p.rmdir()


with Harness() as h:
    ids = h.ids("velmora")
    v.clear_registry(h)
    calendar_keeps_notes(h)
    alarms_and_sheets(h)
    about_at_each_request(h)
    second_start_keeps_clock_hidden(h)
    unwritable_files(h)
    v.clear_registry(h)
print("ok")
