"""Torvane end to end, and what its other end-to-end tests share: the data file's bytes built here,
the program started in a folder of its own, its message boxes answered. This test: a data file
written here byte by byte is listed by the real program, a zone is added through the editing dialog
and saved, and the file is compared with the bytes it must hold; without a file the computer's own
zone stands in, and the editing dialog refuses what it cannot store but takes a blank name."""

import os
import pathlib
import re
import shutil
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import Harness, HarnessError, expect, run_main  # noqa: E402

TITLE = "Velmora Torvane"
EDIT_TITLE = "Edit Timezone"
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7  # standard buttons (windows.h, not the program's resource.h)
WM_SYSCOMMAND, SC_CLOSE = 0x0112, 0xF060
LB_GETHORIZONTALEXTENT, LB_GETTOPINDEX = 0x0193, 0x018E
I = {}  # the program's resource ids by name, read from its resource.h by run()


def name_field(text):
    raw = text.encode("utf-16-le")
    return raw + b"\0" * (64 - len(raw))


def rule(year, dow, week, hour, minute, month):
    """The standard rule's eight words in file order: year, weekday, 2, week, hour, minute, month, ms."""
    return struct.pack("<8H", year, dow, 2, week, hour, minute, month, 0)


def daylight_rule(year, dow, week, hour, minute, month):
    """The daylight rule's eight words: year, 0, weekday, week, hour, minute, week again, month."""
    return struct.pack("<8H", year, 0, dow, week, hour, minute, week, month)


def record(bias, std_name, std, std_bias, dst_name, dst, dst_bias):
    """The 172-byte zone record; the biases are the in-memory (east positive) ones."""
    data = (struct.pack("<i", -bias) + name_field(std_name) + std + struct.pack("<i", std_bias) +
            name_field(dst_name) + dst + struct.pack("<i", -dst_bias))
    assert len(data) == 172
    return data


def archive(zones):
    """The whole file: a count, then each zone as an archive object (class once, then its reference)."""
    out = struct.pack("<i", len(zones))
    for i, (name, rec) in enumerate(zones):
        out += struct.pack("<HHH", 0xFFFF, 1, 13) + b"CTimeZoneInfo" if i == 0 else struct.pack("<H", 0x8001)
        raw = name.encode("cp1252")
        assert len(raw) < 255
        out += bytes([len(raw)]) + raw + rec
    return out


BERLIN = ("Berlin", record(60, "CET", rule(0, 0, 5, 3, 0, 10), 0, "CEST", daylight_rule(0, 0, 5, 2, 0, 3), 60))
DELHI = ("Delhi", record(330, "IST", rule(0, 0, 1, 0, 0, 0), 0, "IST", daylight_rule(0, 0, 1, 0, 0, 0), 0))
# The zone the test adds: +5:30, daylight +1:00 from the first Sunday of April at 02:00 to the last
# Sunday of October at 01:00 (the dialog's default end).
ADDED = ("Aaa Test Zone", record(330, "Test Standard", rule(0, 0, 5, 1, 0, 10), 0, "Test Daylight",
                                 daylight_rule(0, 0, 1, 2, 0, 4), 60))


def program_folder(h, tag):
    base = h.build / "e2e-runs"
    base.mkdir(parents=True, exist_ok=True)
    folder = pathlib.Path(tempfile.mkdtemp(prefix="torvane-%s-" % tag, dir=str(base)))
    shutil.copy2(str(h.build / "tzeditor" / "Torvane.exe"), str(folder / "Torvane.exe"))
    return folder


def wait_file(path, expected, what):
    Harness.wait_for(lambda: path.exists() and path.read_bytes() == expected, what=what)


def list_add_save(h):
    folder = program_folder(h, "list")
    data = folder / "VelmoraTZ"
    data.write_bytes(archive([BERLIN, DELHI]))
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    dlg = h.find(title=TITLE, timeout=60, visible=True)

    items = h.items(dlg, I["IDC_ZONE_LIST"])
    expect(items["items"] == ["Berlin", "Delhi"], "zone list %r" % items)
    expect(h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:2", "count text %r" % h.text(dlg, I["IDC_ZONE_COUNT"]))

    h.select(dlg, I["IDC_ZONE_LIST"], text="Berlin")
    h.wait_for(lambda: h.text(dlg, I["IDC_DAYLIGHT_RULE"]) == "Last Sunday of March at 02:00:00 AM", what="Berlin's daylight rule")
    expect(h.text(dlg, I["IDC_STANDARD_RULE"]) == "Last Sunday of October at 03:00:00 AM", "Berlin's standard rule %r" % h.text(dlg, I["IDC_STANDARD_RULE"]))
    clock = h.wait_for(lambda: re.fullmatch(r"\d\d:\d\d:\d\d (AM|PM)", h.text(dlg, I["IDC_ZONE_TIME"])), what="zone clock")
    expect(re.fullmatch(r"[A-Z][a-z]+day \d\d [A-Z][a-z]+ \d{4}", h.text(dlg, I["IDC_ZONE_DATE"])), "zone date %r" % h.text(dlg, I["IDC_ZONE_DATE"]))
    # Berlin is UTC+1 or +2: the zone clock's hour is one or two ahead of UTC once the clock, which
    # ticks each second, shows the chosen zone.
    seen = []

    def berlin_hour():
        text = h.text(dlg, I["IDC_ZONE_TIME"])
        utc_hour = time.gmtime().tm_hour
        seen.append((text, utc_hour))
        m = re.fullmatch(r"(\d\d):\d\d:\d\d (AM|PM)", text)
        return m and ((int(m.group(1)) - utc_hour) % 24 in (1, 2) or time.gmtime().tm_min == 59)
    try:
        h.wait_for(berlin_hour, what="Berlin's hour")
    except HarnessError:
        raise HarnessError("Berlin's hour against UTC: %r" % seen[-3:])
    h.select(dlg, I["IDC_ZONE_LIST"], text="Delhi")
    h.wait_for(lambda: h.text(dlg, I["IDC_DAYLIGHT_RULE"]) == "Not specified for this Timezone", what="Delhi without daylight saving")
    # Delhi's clock is UTC + 5:30 all year; the clock follows at its next tick.
    h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_TIME"])[:5] == time.strftime("%H:%M", time.gmtime(time.time() + 330 * 60)),
               what="Delhi's clock")
    h.screenshot("torvane-zone-list")

    h.click(dlg, I["IDC_NEW_TIMEZONE"])
    edit = h.find(title=EDIT_TITLE, timeout=20, visible=True)
    kids = {k["id"]: k for k in h.children(edit)}
    expect(not kids[I["IDC_DAYLIGHT_NAME"]]["enabled"] and not kids[I["IDC_START_WEEK"]]["enabled"], "daylight fields start disabled")
    expect(h.items(edit, I["IDC_START_WEEK"])["items"] == ["First", "Second", "Third", "Fourth", "Last"], "week list")
    expect(h.items(edit, I["IDC_START_MONTH"])["text"] == "March" and h.items(edit, I["IDC_END_MONTH"])["text"] == "October", "default months")
    h.settext(edit, I["IDC_DISPLAY_NAME"], "Aaa Test Zone")
    h.settext(edit, I["IDC_STANDARD_NAME"], "Test Standard")
    h.settext(edit, I["IDC_OFFSET_HOURS"], "5")
    h.settext(edit, I["IDC_OFFSET_MINUTES"], "30")
    h.click(edit, I["IDC_USE_DAYLIGHT"])
    h.wait_for(lambda: {k["id"]: k for k in h.children(edit)}[I["IDC_DAYLIGHT_NAME"]]["enabled"], what="daylight fields enabled")
    h.settext(edit, I["IDC_DAYLIGHT_NAME"], "Test Daylight")
    h.settext(edit, I["IDC_DAYLIGHT_HOURS"], "1")
    h.select(edit, I["IDC_START_WEEK"], index=0)
    h.select(edit, I["IDC_START_MONTH"], index=3)
    h.screenshot("torvane-edit-zone")
    h.click(edit, IDOK)
    h.wait_gone(edit)

    h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:3", what="three zones")
    expect(h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["Aaa Test Zone", "Berlin", "Delhi"], "sorted list %r" % h.items(dlg, I["IDC_ZONE_LIST"]))
    # No row is selected after New; the rule texts are the new zone's.
    expect(h.items(dlg, I["IDC_ZONE_LIST"])["sel"] == -1, "no row selected after New")
    expect(h.text(dlg, I["IDC_DAYLIGHT_RULE"]) == "First Sunday of April at 02:00:00 AM", "new zone's start %r" % h.text(dlg, I["IDC_DAYLIGHT_RULE"]))
    expect(h.text(dlg, I["IDC_STANDARD_RULE"]) == "Last Sunday of October at 01:00:00 AM", "new zone's end %r" % h.text(dlg, I["IDC_STANDARD_RULE"]))

    expected = archive([BERLIN, DELHI, ADDED])
    h.click(dlg, I["IDC_SAVE_ZONES"])
    wait_file(data, expected, "the saved file")

    # Cancel and Close writes the list once more, without a question.
    h.click(dlg, IDCANCEL)
    prog.wait_exit(timeout=20)
    expect(data.read_bytes() == expected, "file after closing")
    expect(sorted(p.name for p in folder.iterdir()) == ["Torvane.exe", "VelmoraTZ"], "no stray files")


def no_box(h, prog, dlg):
    h.idle(dlg)
    return not [w for w in prog.windows(visible_only=True) if w["text"] == "Torvane"]


def type_into(h, edit, field, keys):
    h.click_in(edit, field)
    h.key("End", "shift+Home", "BackSpace")
    h.key(*keys)


def box_texts(h, box):
    return " ".join(k["text"] for k in h.children(box))


def answer_box(h, expected_text, button=IDOK):
    """Waits for a message box or question, checks its text, answers it with the button and returns
    the text."""
    box = h.find(title="Torvane", timeout=60, visible=True)
    texts = box_texts(h, box)
    expect(expected_text in texts, "message %r in %r" % (expected_text, texts))
    h.click(box, button)
    h.wait_gone(box)
    return texts


def missing_file_and_refusals(h):
    folder = program_folder(h, "missing")
    data = folder / "VelmoraTZ"
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    answer_box(h, "Velmora Timezone file not found")
    dlg = h.find(title=TITLE, timeout=30, visible=True)
    expect(h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["(Local Time)"], "the computer's own zone stands in")
    expect(not data.exists(), "nothing is written before a save or a close")

    # The About box from the system menu.
    h.post(dlg, WM_SYSCOMMAND, I["IDM_ABOUTBOX"], 0)
    about = h.find(title="About Torvane", timeout=20, visible=True)
    expect("Torvane Version 1.53" in box_texts(h, about), "About text %r" % box_texts(h, about))
    h.click(about, IDOK)
    h.wait_gone(about)

    h.select(dlg, I["IDC_ZONE_LIST"], index=0)
    h.click(dlg, I["IDC_EDIT_ZONE"])
    edit = h.find(title=EDIT_TITLE, timeout=20, visible=True)
    # Daylight saving on with a rule left unchosen: refused with a message, the dialog stays. Text
    # typed into a rule combo is no choice, even when it is an entry's own.
    h.click(edit, I["IDC_USE_DAYLIGHT"])
    h.wait_for(lambda: h.check_state(edit, I["IDC_USE_DAYLIGHT"]) == 1, what="daylight saving checked")
    type_into(h, edit, I["IDC_END_WEEK"], ["L", "a", "s", "t"])
    h.wait_for(lambda: h.items(edit, I["IDC_END_WEEK"])["text"] == "Last", what="Last typed into the week")
    h.click(edit, IDOK)
    answer_box(h, "daylight saving")
    expect(h.exists(title=EDIT_TITLE), "the editing dialog stays open")
    h.select(edit, I["IDC_END_WEEK"], index=4)
    # Offset hours beyond 13 are refused by the validation.
    h.settext(edit, I["IDC_OFFSET_HOURS"], "14")
    h.click(edit, IDOK)
    box = h.find(title="Torvane", timeout=30, visible=True)
    h.click(box, IDOK)
    h.wait_gone(box)
    expect(h.exists(title=EDIT_TITLE), "the editing dialog stays open after a refused offset")
    # A standard name longer than its field allows is refused too.
    h.settext(edit, I["IDC_OFFSET_HOURS"], "1")
    h.settext(edit, I["IDC_STANDARD_NAME"], "N" * 40)
    h.click(edit, IDOK)
    box = h.find(title="Torvane", timeout=30, visible=True)
    h.click(box, IDOK)
    h.wait_gone(box)
    h.click(edit, IDCANCEL)
    h.wait_gone(edit)
    expect(h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["(Local Time)"], "a cancelled edit changes nothing")

    # A display name that is empty is taken as it is: a row with no text.
    h.click(dlg, I["IDC_NEW_TIMEZONE"])
    edit = h.find(title=EDIT_TITLE, timeout=20, visible=True)
    h.settext(edit, I["IDC_DISPLAY_NAME"], "")
    h.click(edit, IDOK)
    h.wait_gone(edit)
    h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:2", what="the zone without a name")
    expect(h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["", "(Local Time)"], "a blank row %r" % h.items(dlg, I["IDC_ZONE_LIST"]))

    h.click(dlg, IDCANCEL)
    prog.wait_exit(timeout=20)
    saved = data.read_bytes()
    expect(saved[:4] == b"\x02\0\0\0" and b"\x0c(Local Time)" in saved, "the close wrote both zones")


def run(*cases):
    """Runs the cases one after another in a prefix and display of the test's own; each case starts
    the program in a folder of its own."""
    with Harness() as h:
        I.update(h.ids("torvane"))
        for case in cases:
            started = time.monotonic()
            case(h)
            print("%s: done in %.0f s" % (case.__name__, time.monotonic() - started))
    print("%s: ok" % h.name)


def main():
    run(list_add_save, missing_file_and_refusals)


if __name__ == "__main__":
    run_main(main)
