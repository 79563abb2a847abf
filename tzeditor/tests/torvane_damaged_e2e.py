"""Torvane with a damaged file: the report of the read names the file, a note says the list is what
could be read, the zones before the damage are listed, and no save or close writes over the file
unless the user says yes."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import expect, run_main  # noqa: E402
from torvane_e2e import (BERLIN, DELHI, IDCANCEL, IDNO, IDOK, IDYES, I, TITLE, answer_box, archive,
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


def main():
    run(damaged_file_keeps_what_could_be_read)


if __name__ == "__main__":
    run_main(main)
