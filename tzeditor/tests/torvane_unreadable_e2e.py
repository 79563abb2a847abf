"""Torvane with a file it can read nothing of: random bytes are reported and a close asks before it
writes over them; a file that cannot be opened gets the open's report alone, and a save that cannot
take its place is reported while the window stays."""

import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import expect, run_main  # noqa: E402
from torvane_e2e import IDCANCEL, IDNO, IDOK, IDYES, I, TITLE, answer_box, no_box, program_folder, run  # noqa: E402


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
    run(random_bytes_are_reported)


if __name__ == "__main__":
    run_main(main)
