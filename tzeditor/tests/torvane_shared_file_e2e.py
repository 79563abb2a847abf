"""Two copies of Torvane on one VelmoraTZ: a save over what the other copy saved meanwhile asks
first, and the user reloads the file or writes over it; a copy's own saves never ask, and the save
of a close asks too, where Yes keeps the other copy's file. A file that could not be opened at the
start and is there at the close: the question says the list holds none of its zones. A read-only
file is refused alike with and without MoveFileEx. The editing dialog takes offset minutes beyond 59
and a display name another zone already has, and refuses only minutes that no offset can hold."""

import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "e2e"))
from harness import Harness, expect  # noqa: E402
import torvane_e2e as t  # noqa: E402

TOKYO = ("Tokyo", t.record(540, "JST", t.rule(0, 0, 1, 0, 0, 0), 0, "JST", t.daylight_rule(0, 0, 1, 0, 0, 0), 0))
CHANGED_ELSEWHERE = "changed by another program"
NONE_HELD = "this list holds none of its timezones"


def window_of(h, prog, title, timeout=60):
    return h.wait_for(lambda: [w["hwnd"] for w in prog.windows(visible_only=True) if w["text"] == title],
                      timeout=timeout, what="%s of %s" % (title, prog.pid))[0]


# The two copies' windows lie one over the other: their buttons are pressed by message, the
# question that comes up over them with the mouse.
def box_of(h, prog, timeout=30):
    """A message box of the copy: its caption is the program's name."""
    return h.wait_for(lambda: [w["hwnd"] for w in prog.windows(visible_only=True)
                               if w["text"] in ("Torvane", "TorvaneB")], timeout=timeout,
                      what="a message box of %s" % prog.exe)[0]


def delete_zone(h, dlg, name):
    h.select(dlg, I["IDC_ZONE_LIST"], text=name)
    h.click(dlg, I["IDC_DELETE_ZONE"])
    h.wait_for(lambda: name not in h.items(dlg, I["IDC_ZONE_LIST"])["items"], what="%s deleted" % name)


def save(h, prog, dlg, answer=None):
    """Clicks Save; answers the question about the other copy's changes when one is expected, and
    checks that none comes otherwise."""
    h.click(dlg, I["IDC_SAVE_ZONES"])
    if answer is None:
        h.idle(dlg)
        expect(not [w for w in prog.windows(visible_only=True) if w["text"] in ("Torvane", "TorvaneB")],
               "a save over this copy's own file asks nothing")
        return
    boxes = [box_of(h, prog)]
    texts = t.box_texts(h, boxes[0])
    expect(CHANGED_ELSEWHERE in texts, "the question says why: %r" % texts)
    h.screenshot("torvane-file-changed-elsewhere")
    h.click_in(boxes[0], answer)
    h.wait_gone(boxes[0])
    h.idle(dlg)


def two_copies(h):
    folder = t.program_folder(h, "shared")
    data = folder / "VelmoraTZ"
    data.write_bytes(t.archive([t.BERLIN, t.DELHI, TOKYO]))
    # The second copy under another name, so that each copy's windows are told apart by program.
    shutil.copy2(str(folder / "Torvane.exe"), str(folder / "TorvaneB.exe"))
    a = h.start(folder / "Torvane.exe", cwd=str(folder))
    dlg_a = window_of(h, a, t.TITLE)
    b = h.start(folder / "TorvaneB.exe", cwd=str(folder))
    dlg_b = window_of(h, b, t.TITLE)

    # A deletes Berlin and saves: nothing else wrote the file since A read it.
    delete_zone(h, dlg_a, "Berlin")
    save(h, a, dlg_a)
    expect(data.read_bytes() == t.archive([t.DELHI, TOKYO]), "A's list is saved")
    # A again: its own save is what it read last.
    delete_zone(h, dlg_a, "Tokyo")
    save(h, a, dlg_a)
    expect(data.read_bytes() == t.archive([t.DELHI]), "A's second save")

    # B, which read the file before A's saves, deletes Delhi: its save asks; Yes reloads the file.
    delete_zone(h, dlg_b, "Delhi")
    save(h, b, dlg_b, t.IDYES)
    expect(data.read_bytes() == t.archive([t.DELHI]), "reloading writes nothing")
    h.wait_for(lambda: h.items(dlg_b, I["IDC_ZONE_LIST"])["items"] == ["Delhi"], what="B shows A's list")
    # B's change made again on the reloaded list saves without a question.
    h.click(dlg_b, I["IDC_NEW_TIMEZONE"])
    edit = window_of(h, b, t.EDIT_TITLE, timeout=20)
    h.settext(edit, I["IDC_DISPLAY_NAME"], "Tokyo")
    h.settext(edit, I["IDC_STANDARD_NAME"], "JST")
    h.settext(edit, I["IDC_OFFSET_HOURS"], "9")
    h.click_in(edit, t.IDOK)
    h.wait_gone(edit)
    save(h, b, dlg_b)
    saved_by_b = data.read_bytes()
    expect(saved_by_b.count(b"\x05Tokyo") == 1 and b"\x05Delhi" in saved_by_b, "B's list on A's")

    # A, now behind B, adds nothing new but deletes Delhi: No writes A's list over B's.
    delete_zone(h, dlg_a, "Delhi")
    save(h, a, dlg_a, t.IDNO)
    expect(data.read_bytes() == t.archive([]), "No writes this copy's list over the file")

    # Cancel saves nothing, and the question comes again at the next save.
    delete_zone(h, dlg_b, "Delhi")
    save(h, b, dlg_b, t.IDCANCEL)
    expect(data.read_bytes() == t.archive([]), "Cancel writes nothing")
    # A's close writes its own list again without a word; B's asks, since A wrote last.
    h.post(dlg_a, t.WM_SYSCOMMAND, t.SC_CLOSE, 0)
    a.wait_exit(timeout=20)
    expect(data.read_bytes() == t.archive([]), "A's close wrote its list")
    h.post(dlg_b, t.WM_SYSCOMMAND, t.SC_CLOSE, 0)
    box = box_of(h, b)
    texts = t.box_texts(h, box)
    expect(CHANGED_ELSEWHERE in texts and "keep the file as the other program left it" in texts,
           "B's close asks: %r" % texts)
    h.click_in(box, t.IDYES)
    b.wait_exit(timeout=20)
    expect(data.read_bytes() == t.archive([]), "Yes keeps A's file")


def what_the_edit_takes(h):
    folder = t.program_folder(h, "takes")
    data = folder / "VelmoraTZ"
    original = t.archive([t.BERLIN, t.DELHI])
    data.write_bytes(original)
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    dlg = window_of(h, prog, t.TITLE)
    h.click_in(dlg, I["IDC_NEW_TIMEZONE"])
    edit = window_of(h, prog, t.EDIT_TITLE, timeout=20)
    h.click_in(edit, I["IDC_DISPLAY_NAME"])
    h.key("End", "shift+Home", "BackSpace")
    h.type_text("Berlin")

    # Minutes that would not fit the offset are refused by the validation; 75 are taken.
    for typed, refused in (("2147483000", True), ("75", False)):
        h.click_in(edit, I["IDC_OFFSET_MINUTES"])
        h.key("End", "shift+Home", "BackSpace")
        h.key(*list(typed))
        h.wait_for(lambda: h.text(edit, I["IDC_OFFSET_MINUTES"]) == typed, what="%s minutes typed" % typed)
        h.click_in(edit, t.IDOK)
        if refused:
            box = window_of(h, prog, "Torvane", timeout=30)
            h.screenshot("torvane-minutes-refused")
            h.click_in(box, t.IDOK)
            h.wait_gone(box)
            expect(window_of(h, prog, t.EDIT_TITLE, timeout=5), "the editing dialog stays open")
    h.wait_gone(edit)
    # The name another zone has is taken: two rows, and either acts on the first Berlin of the file.
    h.wait_for(lambda: h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["Berlin", "Berlin", "Delhi"], what="two Berlins")
    for row in (0, 1):
        h.select(dlg, I["IDC_ZONE_LIST"], index=2)
        h.wait_text(dlg, I["IDC_DAYLIGHT_RULE"], "Not specified for this Timezone")
        h.select(dlg, I["IDC_ZONE_LIST"], index=row)
        h.wait_text(dlg, I["IDC_DAYLIGHT_RULE"], "Last Sunday of March at 02:00:00 AM")

    h.click_in(dlg, I["IDC_SAVE_ZONES"])
    h.wait_for(lambda: data.read_bytes() != original, what="the saved file")
    saved = data.read_bytes()
    expect(saved[:4] == b"\x03\0\0\0", "three zones saved")
    at = saved.rindex(b"\x06Berlin") + 7
    expect(struct.unpack_from("<i", saved, at)[0] == -75, "75 minutes east: %r" % saved[at:at + 4])
    h.click(dlg, t.IDCANCEL)
    prog.wait_exit(timeout=20)


def answer(h, prog, button, *expected):
    """Waits for the copy's next message box, checks that it says each expected text, answers it with
    the button and returns its text."""
    box = box_of(h, prog)
    texts = t.box_texts(h, box)
    for text in expected:
        expect(text in texts, "%r in %r" % (text, texts))
    # By message: the pointer may already rest where the button is, from the last box.
    h.click(box, button)
    h.wait_gone(box)
    return texts


def unopened_then_there(h):
    """VelmoraTZ could not be opened when Torvane started, and another program has put a file there
    since: Save and the close ask about the other program's file, and say too that the list holds
    none of the file's timezones; Cancel saves nothing, and Yes at the close keeps the file as the
    other program left it."""
    folder = t.program_folder(h, "unopened-then-there")
    data = folder / "VelmoraTZ"
    data.mkdir()
    prog = h.start(folder / "Torvane.exe", cwd=str(folder))
    answer(h, prog, t.IDOK, "VelmoraTZ")
    dlg = window_of(h, prog, t.TITLE)
    h.wait_for(lambda: h.items(dlg, I["IDC_ZONE_LIST"])["items"] == ["(Local Time)"], what="the computer's zone")
    data.rmdir()
    theirs = t.archive([t.BERLIN, t.DELHI])
    data.write_bytes(theirs)

    h.click(dlg, I["IDC_SAVE_ZONES"])
    answer(h, prog, t.IDCANCEL, CHANGED_ELSEWHERE, NONE_HELD, "Cancel: do not save now")
    expect(data.read_bytes() == theirs, "Cancel writes nothing")
    h.post(dlg, t.WM_SYSCOMMAND, t.SC_CLOSE, 0)
    answer(h, prog, t.IDYES, CHANGED_ELSEWHERE, NONE_HELD, "keep the file as the other program left it")
    h.screenshot("torvane-close-unopened-then-there")
    # No other question follows: the program ends.
    prog.wait_exit(timeout=20)
    expect(data.read_bytes() == theirs, "Yes keeps the other program's file")


def read_only_as_on_nt(h):
    """A save over a read-only VelmoraTZ is refused alike with MoveFileEx and where it fails as on
    Windows 95, 98 and Me: the same report at Save and at the close, the file as it was and still
    read-only, and nothing beside it."""
    reports = {}
    for kind, env in (("nt", {}), ("9x", {"VELMORA_NO_MOVEFILEEX": "1"})):
        folder = t.program_folder(h, "read-only-" + kind)
        data = folder / "VelmoraTZ"
        original = t.archive([t.BERLIN, t.DELHI])
        data.write_bytes(original)
        data.chmod(0o444)
        prog = h.start(folder / "Torvane.exe", cwd=str(folder), env=env)
        dlg = window_of(h, prog, t.TITLE)
        delete_zone(h, dlg, "Berlin")
        h.click(dlg, I["IDC_SAVE_ZONES"])
        saved = answer(h, prog, t.IDOK, "VelmoraTZ")
        h.post(dlg, t.WM_SYSCOMMAND, t.SC_CLOSE, 0)
        closed = answer(h, prog, t.IDOK, "VelmoraTZ")
        prog.wait_exit(timeout=20)
        expect(saved == closed, "%s: the close is refused as Save was: %r, %r" % (kind, saved, closed))
        # Each run has a folder of its own: the reports are compared without it.
        reports[kind] = saved.replace("Z:" + str(folder).replace("/", "\\"), "<folder>")
        expect(data.read_bytes() == original, "%s: the file is as it was" % kind)
        expect(data.stat().st_mode & 0o222 == 0, "%s: the file is still read-only" % kind)
        names = sorted(p.name for p in folder.iterdir())
        expect(names == ["Torvane.exe", "VelmoraTZ"], "%s: no vtz*.tmp beside it: %r" % (kind, names))
        data.chmod(0o644)
    expect(reports["nt"] == reports["9x"], "the same report: %r" % reports)


with Harness() as h:
    I = h.ids("torvane")
    t.I = I
    two_copies(h)
    what_the_edit_takes(h)
    unopened_then_there(h)
    read_only_as_on_nt(h)
print("ok")
