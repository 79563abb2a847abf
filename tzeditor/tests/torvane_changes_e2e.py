"""Torvane's changes to its list and their saving: every close writes the list without a question;
where MoveFileEx fails as on the oldest systems the save still puts the list in the file's place;
the editing dialog's number fields take digits alone, and negative hours come through the spin;
with a thousand zones the count stays on one line, the list has no sideways scrolling, and a
Delete far down the list starts it again from the top with no row selected."""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import expect, run_main  # noqa: E402
from torvane_e2e import (BERLIN, DELHI, EDIT_TITLE, IDCANCEL, IDOK, I, LB_GETHORIZONTALEXTENT, LB_GETTOPINDEX,
                         SC_CLOSE, TITLE, WM_SYSCOMMAND, archive, no_box, program_folder, run, type_into,
                         wait_file)  # noqa: E402


def every_close_writes_the_list(h):
    """The close box (Alt+F4), "Cancel && Close", Escape and the system menu's Close each write the list
    as it stands, and ask nothing."""
    folder = program_folder(h, "close")
    data = folder / "VelmoraTZ"
    data.write_bytes(archive([BERLIN, DELHI]))

    def run(delete, close, expected, what):
        prog = h.start(folder / "Torvane.exe", cwd=str(folder))
        dlg = h.find(title=TITLE, timeout=60, visible=True)
        if delete:
            h.select(dlg, I["IDC_ZONE_LIST"], text=delete)
            # A synchronous move to where the pointer already is never ends.
            h.xdotool("mousemove", 0, 0)
            h.click_in(dlg, I["IDC_DELETE_ZONE"])
            h.wait_for(lambda: delete not in h.items(dlg, I["IDC_ZONE_LIST"])["items"], what="%s deleted" % delete)
        # A save puts a new file in the old one's place: the file's number shows the writing even
        # where the bytes are the same.
        before = data.stat().st_ino
        close(dlg)
        prog.wait_exit(timeout=20)
        expect(data.read_bytes() == archive(expected) and data.stat().st_ino != before, what)

    # Alt+F4: the display has no window manager to draw a close box; both send the same command.
    run("Berlin", lambda dlg: h.key("alt+F4"), [DELHI], "Alt+F4 writes the list")
    run(None, lambda dlg: h.click_in(dlg, IDCANCEL), [DELHI], "Cancel && Close writes the list")
    run("Delhi", lambda dlg: h.key("Escape"), [], "Escape writes the list, empty as it is")
    data.write_bytes(archive([BERLIN]))
    run(None, lambda dlg: h.post(dlg, WM_SYSCOMMAND, SC_CLOSE, 0), [BERLIN], "the system menu's Close writes the list")



def saves_without_movefileex(h):
    """Where MoveFileEx fails as on Windows 95, 98 and Me, Save and the close still put the list in the
    file's place, and leave nothing beside it."""
    folder = program_folder(h, "win9x")
    data = folder / "VelmoraTZ"
    data.write_bytes(archive([BERLIN, DELHI]))
    prog = h.start(folder / "Torvane.exe", cwd=str(folder), env={"VELMORA_NO_MOVEFILEEX": "1"})
    dlg = h.find(title=TITLE, timeout=60, visible=True)
    h.select(dlg, I["IDC_ZONE_LIST"], text="Berlin")
    h.xdotool("mousemove", 0, 0)
    h.click_in(dlg, I["IDC_DELETE_ZONE"])
    h.wait_for(lambda: h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["Delhi"], what="Berlin deleted")
    h.click_in(dlg, I["IDC_SAVE_ZONES"])
    wait_file(data, archive([DELHI]), "the file saved without MoveFileEx")
    expect(no_box(h, prog, dlg), "the save reports nothing")
    h.click_in(dlg, IDOK)
    prog.wait_exit(timeout=20)
    expect(data.read_bytes() == archive([DELHI]), "the close saved it again")
    expect(sorted(p.name for p in folder.iterdir()) == ["Torvane.exe", "VelmoraTZ"], "no stray files")



def negative_hours_through_the_spin(h):
    """The number fields take digits alone: a typed minus is dropped, and the arrow keys step the
    hours below zero through the spin; the zone is then five and a half hours west."""
    folder = program_folder(h, "negative")
    data = folder / "VelmoraTZ"
    data.write_bytes(archive([BERLIN]))
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    dlg = h.find(title=TITLE, timeout=60, visible=True)
    h.click_in(dlg, I["IDC_NEW_TIMEZONE"])
    edit = h.find(title=EDIT_TITLE, timeout=20, visible=True)
    h.settext(edit, I["IDC_DISPLAY_NAME"], "West")
    # A standard name of 32 characters fills its field whole.
    h.settext(edit, I["IDC_STANDARD_NAME"], "S" * 32)
    h.click_in(edit, I["IDC_USE_DAYLIGHT"])
    h.wait_for(lambda: h.check_state(edit, I["IDC_USE_DAYLIGHT"]) == 1, what="daylight saving on")
    numbers = ("IDC_OFFSET_HOURS", "IDC_OFFSET_MINUTES", "IDC_DAYLIGHT_HOURS", "IDC_DAYLIGHT_MINUTES")
    for field in numbers:
        type_into(h, edit, I[field], ["minus", "4", "x", "2"])
        h.wait_for(lambda: h.text(edit, I[field]) == "42", what="only the digits of -4x2 in %s" % field)
    for field, keys in zip(numbers, (["0"] + ["Down"] * 5, ["3", "0"], ["1"], ["0"])):
        type_into(h, edit, I[field], keys)
    h.wait_for(lambda: h.text(edit, I["IDC_OFFSET_HOURS"]) == "-5", what="-5 through the spin")
    h.screenshot("torvane-negative-hours")
    h.click_in(edit, IDOK)
    h.wait_gone(edit)
    h.click_in(dlg, IDOK)
    prog.wait_exit(timeout=20)
    saved = data.read_bytes()
    west = saved.index(b"\x04West") + 5
    expect(struct.unpack_from("<i", saved, west)[0] == 330, "stored as 330 minutes west: %r" % saved[west:west + 4])
    expect(saved[west + 4:west + 68] == "S".encode("utf-16-le") * 32, "the full standard name: %r" % saved[west + 4:west + 68])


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
    # The program fills the list again row by row: a thousand rows take it seconds, and many more on
    # a machine loaded by the tests beside this one; a check meanwhile finds the program busy.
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
    run(every_close_writes_the_list, saves_without_movefileex, negative_hours_through_the_spin,
        many_zones_and_a_long_name)


if __name__ == "__main__":
    run_main(main)
