"""Torvane with a file it cannot read whole: a damaged file gets the report of the read, naming the
file, and a note that the list is what could be read; it lists the zones before the damage, and no
save or close writes over the file unless the user says yes; so with a file of random bytes, and a
file that cannot be opened gets the open's report alone."""

import os
import sys
import random
import struct

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import expect, run_main  # noqa: E402
from torvane_e2e import (BERLIN, DELHI, IDNO, IDOK, IDYES, IDCANCEL, I, TITLE, answer_box, archive, no_box,
                         program_folder, run)  # noqa: E402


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


def main():
    run(damaged_file_keeps_what_could_be_read, random_bytes_are_reported)


if __name__ == "__main__":
    run_main(main)
