"""Torvane end to end: a data file written here byte by byte is listed by the real program, a zone is
added through the editing dialog and saved, and the file is compared with the bytes it must hold.
A damaged file gets the report of the read, naming the file, and a note that the list is what could
be read; it lists the zones before the damage, and no save or close writes over the file unless the
user says yes; so with a file of random bytes, and a file that cannot be opened gets the open's
report alone; every close writes the list without a question; the editing dialog takes digits alone
(negative hours come through the spin), refuses what it cannot store but takes a blank name, and
with a thousand zones the count stays on one line while the list neither scrolls sideways nor keeps
a row selected after a change."""

import os
import pathlib
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import Harness, HarnessError, expect  # noqa: E402

TITLE = "Velmora Torvane"
EDIT_TITLE = "Edit Timezone"
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7  # standard buttons (windows.h, not the program's resource.h)
WM_SYSCOMMAND, SC_CLOSE = 0x0112, 0xF060
LB_GETHORIZONTALEXTENT, LB_GETTOPINDEX = 0x0193, 0x018E
I = {}  # the program's resource ids by name, read from its resource.h in main()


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
    Harness.wait_for(lambda: path.exists() and path.read_bytes() == expected, timeout=15, what=what)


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
        h.wait_for(berlin_hour, timeout=10, what="Berlin's hour")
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


def many(count):
    return [("Zone %03d" % i, (BERLIN if i % 2 else DELHI)[1]) for i in range(count)]


def damaged_file_keeps_what_could_be_read(h):
    """A file cut after 204 good zones: the report of the read names the file, a note says the list is
    what could be read, and the 204 zones are listed. Save, "Cancel && Close", Escape and " Save &&
    Close" ask before they write over the file, and No keeps it; Yes writes the 204."""
    folder = program_folder(h, "damaged")
    data = folder / "VelmoraTZ"
    damaged = archive(many(205))[:-100]
    data.write_bytes(damaged)

    def start():
        prog = h.start(folder / "Torvane.exe", cwd=str(folder))
        report = answer_box(h, "past its end.")
        expect("VelmoraTZ" in report and "unnamed" not in report, "the report names the file: %r" % report)
        note = answer_box(h, "could not be read whole")
        expect("only the 204 timezones read before the damage" in note, "the note says what was read: %r" % note)
        dlg = h.find(title=TITLE, timeout=30, visible=True)
        h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:204", what="the 204 zones")
        return prog, dlg

    def answer_question(answer):
        texts = answer_box(h, "Save this list over the file?", answer)
        expect("204 timezones" in texts, "the question %r" % texts)

    prog, dlg = start()
    items = h.items(dlg, I["IDC_ZONE_LIST"])["items"]
    expect(items == ["Zone %03d" % i for i in range(204)], "the zones before the damage: %r" % items[-3:])
    h.screenshot("torvane-damaged-file")
    h.click_in(dlg, I["IDC_SAVE_ZONES"])
    answer_question(IDNO)
    expect(prog.running() and data.read_bytes() == damaged, "No keeps the file")
    h.click_in(dlg, IDCANCEL)
    answer_question(IDNO)
    prog.wait_exit(timeout=20)
    expect(data.read_bytes() == damaged, "Cancel && Close with No keeps the file")

    prog, dlg = start()
    h.key("Escape")
    answer_question(IDNO)
    prog.wait_exit(timeout=20)
    expect(data.read_bytes() == damaged, "Escape with No keeps the file")

    # " Save && Close" with Yes writes the list; the second save of the close asks no more.
    prog, dlg = start()
    h.xdotool("mousemove", 0, 0)
    h.click_in(dlg, IDOK)
    answer_question(IDYES)
    prog.wait_exit(timeout=20)
    expect(data.read_bytes() == archive(many(204)), "Yes writes the 204 zones")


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


def random_bytes_are_reported(h):
    """Random bytes named VelmoraTZ, whatever their first word: reported, and Cancel and Close asks
    before it writes over them; No keeps them and closes."""
    rng = random.Random(32)
    for count in (-123456789, 0, 7):
        folder = program_folder(h, "random")
        data = folder / "VelmoraTZ"
        junk = struct.pack("<i", count) + bytes(rng.randrange(256) for _ in range(300))
        data.write_bytes(junk)
        prog = h.start(folder / "Torvane.exe", cwd=str(folder))
        # The read error, then the note that nothing could be read.
        answer_box(h, "VelmoraTZ")
        answer_box(h, "none of its timezones")
        dlg = h.find(title=TITLE, timeout=30, visible=True)
        expect(h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["(Local Time)"], "the computer's zone stands in")
        if count < 0:
            h.screenshot("torvane-random-bytes")
        # The button sits where it sat for the last file: the pointer leaves it first, since a
        # synchronous move to where the pointer already is never ends.
        h.xdotool("mousemove", 0, 0)
        h.click_in(dlg, IDCANCEL)
        answer_box(h, "Save this list over the file?", IDNO)
        prog.wait_exit(timeout=20)
        expect(data.read_bytes() == junk, "random bytes with count %d are left as they were" % count)

    # A "file" that cannot be opened at all: the report of the open alone, the computer's zone, and
    # a close asks before it writes over it.
    folder = program_folder(h, "unopenable")
    (folder / "VelmoraTZ").mkdir()
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    answer_box(h, "VelmoraTZ")
    dlg = h.find(title=TITLE, timeout=30, visible=True)
    h.idle(dlg)
    expect(not [w for w in prog.windows(visible_only=True) if w["text"] == "Torvane"], "no second box")
    expect(h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["(Local Time)"], "the computer's zone stands in")
    # " Save && Close" answered Yes cannot put a file in the folder's place: the failure is reported
    # and the window stays.
    h.xdotool("mousemove", 0, 0)
    h.click_in(dlg, IDOK)
    answer_box(h, "could not be read, and this list holds none of its timezones", IDYES)
    answer_box(h, "VelmoraTZ")
    expect(no_box(h, prog, dlg) and prog.running(), "the window stays after the failed save")
    h.click_in(dlg, IDCANCEL)
    answer_box(h, "could not be read, and this list holds none of its timezones", IDNO)
    prog.wait_exit(timeout=20)
    expect((folder / "VelmoraTZ").is_dir(), "the folder is left alone")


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


def no_box(h, prog, dlg):
    h.idle(dlg)
    return not [w for w in prog.windows(visible_only=True) if w["text"] == "Torvane"]


def type_into(h, edit, field, keys):
    h.click_in(edit, field)
    h.key("End", "shift+Home", "BackSpace")
    h.key(*keys)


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
    h.wait_for(lambda: h.text(dlg, I["IDC_ZONE_COUNT"]) == "Total Timezones:1000", what="the zone deleted")
    items = h.items(dlg, I["IDC_ZONE_LIST"])
    expect("Zone 0900" not in items["items"] and items["sel"] == -1, "no row selected after Delete")
    expect(h.send(lst, LB_GETTOPINDEX) == 0, "the list starts from the top again")
    h.idle(dlg)
    expect(h.text(dlg, I["IDC_DAYLIGHT_RULE"]) == "Last Sunday of March at 02:00:00 AM", "the clock keeps the deleted zone")
    h.click(dlg, IDCANCEL)
    prog.wait_exit(timeout=30)


def main():
    global I
    with Harness() as h:
        I = h.ids("torvane")
        list_add_save(h)
        damaged_file_keeps_what_could_be_read(h)
        missing_file_and_refusals(h)
        every_close_writes_the_list(h)
        saves_without_movefileex(h)
        random_bytes_are_reported(h)
        negative_hours_through_the_spin(h)
        many_zones_and_a_long_name(h)
    print("torvane e2e: ok")


if __name__ == "__main__":
    main()
