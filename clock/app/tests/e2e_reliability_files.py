"""Damaged stored values through the real program: alarms due all at once show all their notifications
on top of one another and Exit waits for the open ones; alarms whose times are no dates, or whose
shut-down kind is unknown, are taken without a word and never fire (nor end the session); a default
countdown whose registry times are no times never ends; a long message shows; a clock font beyond
any size the font dialog gives falls back to a readable one; two hundred clocks keep the window's
corner on the screen; a damaged server file is reported with what it means for saving; a data file
whose version word is not 1 is of an incorrect version, and one that gives no clock shows the default
clock, whose menu adds more, and stays unwritten. Sounds and the session end go to recording
stand-ins."""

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
REG_DEFCLOCK = v.REG_ROOT + r"\Velmora\DefClock"
NAN = float("nan")

os.environ["TZ"] = os.environ.get("VELMORA_TZ", "UTC")
time.tzset()


def long_cstring(text):
    """The archive's string form with its 32-bit length for texts of 65,534 characters or more."""
    data = text.encode("latin-1")
    if len(data) < 0xFFFE:
        return short_cstring(text)
    return b"\xff\xff\xff" + struct.pack("<I", len(data)) + data


short_cstring = files.cstring
files.cstring = long_cstring


def win_path(path):
    return "Z:" + str(path).replace("/", "\\")


def now():
    return datetime.datetime.now().replace(microsecond=0)


def start(h, name, alarms=(), clocks=(CLOCK,), data=None, extra=None):
    folder = v.program_folder(h, "reliable-" + name)
    (folder / "Velmora2Dat").write_bytes(data if data is not None else files.data_file(list(clocks), 100, alarms))
    for file_name, content in (extra or {}).items():
        (folder / file_name).write_bytes(content)
    env = {"VELMORA_SOUND_LOG": win_path(folder / "sound.log"),
           "VELMORA_SHUTDOWN_LOG": win_path(folder / "shutdown.log")}
    prog = h.start(folder / "Velmora.exe", cwd=folder, env=env)
    return folder, prog


def clock_window(h, prog):
    return h.wait_for(lambda: v.clock_windows(h, prog), timeout=60, what="the clock window")[0]["hwnd"]


def titled(prog, title):
    return [w["hwnd"] for w in prog.windows(visible_only=True) if w["text"] == title]


def sound_log(folder):
    p = folder / "sound.log"
    return p.read_text().splitlines() if p.exists() else []


def stays_false(h, predicate, seconds):
    """True when predicate never holds within the given seconds: for what must not happen."""
    try:
        h.wait_for(predicate, timeout=seconds, what="something that must not happen")
        return False
    except Exception:
        return True


def exit_program(h, prog, wnd):
    h.command(wnd, ids["ID_EXIT"])
    prog.wait_exit(timeout=60)


def all_on_top(h):
    """Twelve notifications due at once: all twelve open, one on top of another, none waiting for
    another to close; Exit while they are open ends the program once they are closed, and none of
    them is left to show again."""
    due = files.ole_days(now() + datetime.timedelta(seconds=3))
    alarms = [files.alarm_record(id=i, name="due", message="number %d" % i, activation=due, remove=1)
              for i in range(12)]
    folder, prog = start(h, "queue", alarms)
    wnd = clock_window(h, prog)
    h.wait_for(lambda: len(titled(prog, "due")) == 12, timeout=30, what="twelve notifications")
    h.screenshot("velmora-alarm-twelve-notifications")
    messages = sorted(h.text(x, ids["IDC_ALARM_MESSAGE"]) for x in titled(prog, "due"))
    expect(messages == sorted("number %d" % i for i in range(12)), "each alarm's own: %r" % messages)
    h.command(wnd, ids["ID_EXIT"])
    expect(stays_false(h, lambda: not prog.running(), 2), "Exit waits for the open notifications")
    # The last one opened is the one on top: its loop is the one that runs, so they close from the top.
    opened = {x: int(h.text(x, ids["IDC_ALARM_MESSAGE"]).split()[1]) for x in titled(prog, "due")}
    for x in sorted(opened, key=lambda k: opened[k], reverse=True):
        h.click(x, 1)
        h.wait_gone(x, timeout=15)
    prog.wait_exit(timeout=60)
    _, saved = files.read_alarms((folder / "Velmora2Dat").read_bytes(), files.data_file([CLOCK])[:-8])
    expect(not [a for a in saved if a["state"] in (3, 5)],
           "none is left armed or firing: %r" % [(a["message"], a["state"]) for a in saved])


def unusable_alarms(h):
    """Activations that are no dates and an unknown shut-down kind: taken without a word; none fires
    or ends the session; the file keeps them."""
    t = now()
    soon = files.ole_days(t + datetime.timedelta(seconds=2))
    alarms = [
        files.alarm_record(id=1, name="not a number", activation=NAN, play_sound=1, sound="nan.wav"),
        files.alarm_record(id=2, name="infinite", activation=float("inf"), play_sound=1, sound="inf.wav"),
        files.alarm_record(id=3, name="far", activation=1e300, play_sound=1, sound="far.wav"),
        files.alarm_record(id=4, name="year nought", activation=-693959.0, play_sound=1, sound="y0.wav"),
        files.alarm_record(id=5, name="odd kind", activation=soon, display=0, shut_down=1, kind=0x7FFFFFFF,
                           play_sound=1, sound="kind.wav"),
        files.alarm_record(id=6, name="repeat nan", activation=soon, repeat=1, interval=NAN, play_sound=1,
                           sound="rnan.wav"),
        files.alarm_record(id=7, name="good", activation=files.ole_days(t + datetime.timedelta(seconds=4)),
                           display=0, play_sound=1, sound="good.wav"),
    ]
    folder, prog = start(h, "unusable", alarms)
    wnd = clock_window(h, prog)
    h.wait_for(lambda: any("good.wav" in line for line in sound_log(folder)), timeout=30, what="the good alarm")
    h.wait_for(lambda: any("kind.wav" in line for line in sound_log(folder)), timeout=30,
               what="the alarm of the unknown kind sounding")
    h.screenshot("velmora-reliable-unusable-alarms")
    expect(not v.message_boxes(h, prog), "no box tells of them")
    log = sound_log(folder)
    for sound in ("nan.wav", "inf.wav", "far.wav", "y0.wav", "rnan.wav"):
        expect(not any(sound in line for line in log), "%s never sounds: %r" % (sound, log))
    expect(not (folder / "shutdown.log").exists(), "no session end for an unknown kind")
    exit_program(h, prog, wnd)
    _, saved = files.read_alarms((folder / "Velmora2Dat").read_bytes(), files.data_file([CLOCK])[:-8])
    names = [a["name"] for a in saved]
    expect(all(n in names for n in ("not a number", "infinite", "far", "year nought", "repeat nan")),
           "the file keeps them: %r" % names)


def damaged_default_countdown(h):
    """A default countdown whose registry times are not numbers: the window's one clock copies it
    and never ends; Exit completes."""
    for label, value in (("nan", NAN), ("inf", float("inf")), ("huge", 1e300)):
        v.clear_registry(h)
        v.reg_set(h, REG_DEFCLOCK, "ClockType", "REG_DWORD", 1)
        raw = struct.pack("<dI", value, 0).hex()
        v.reg_set(h, REG_DEFCLOCK, "TimeInterval", "REG_BINARY", raw)
        v.reg_set(h, REG_DEFCLOCK, "TargetTime", "REG_BINARY", raw)
        folder = v.program_folder(h, "reliable-defcountdown-" + label)
        prog = h.start(folder / "Velmora.exe", cwd=folder, env={"VELMORA_SOUND_LOG": win_path(folder / "sound.log")})
        wnd = clock_window(h, prog)
        expect(stays_false(h, lambda: titled(prog, "Countdown..."), 4), "%s: the countdown never ends" % label)
        exit_program(h, prog, wnd)
    v.clear_registry(h)


def long_message(h):
    """A message of 70,000 characters shows whole; the clock goes on ticking."""
    words = ("tick tock " * 5000) + ("x" * 20000)
    due = files.ole_days(now() + datetime.timedelta(seconds=2))
    folder, prog = start(h, "long", [files.alarm_record(id=1, name="long one", message=words, activation=due)])
    wnd = clock_window(h, prog)
    dlg = h.wait_for(lambda: titled(prog, "long one"), timeout=60, what="the long notification")[0]
    h.screenshot("velmora-reliable-long-message")
    shown = h.text(dlg, ids["IDC_ALARM_MESSAGE"])
    expect(len(words) == 70000, "the message is 70,000 characters")
    expect(shown.replace("\r\n", "").replace(" ", "") == words.replace(" ", ""),
           "the whole message shows (%d characters shown)" % len(shown))
    h.click(dlg, 1)
    h.wait_gone(dlg, timeout=30)
    exit_program(h, prog, wnd)


def fallback_font(h):
    """A "ClockFont" 100,000 pixels high, beyond any the font dialog gives: the clock is drawn in the
    default font, at a readable size."""
    v.clear_registry(h)
    logfont = bytearray(files.arial_logfont())
    logfont[0:4] = struct.pack("<i", 100000)
    v.reg_set(h, REG_DEFCLOCK, "ClockFont", "REG_BINARY", bytes(logfont).hex())
    folder = v.program_folder(h, "reliable-font")
    prog = h.start(folder / "Velmora.exe", cwd=folder)
    wnd = clock_window(h, prog)
    r = v.stable_rect(h, wnd)
    width, height = v.size_of(r)
    h.screenshot("velmora-reliable-font")
    expect(height >= 30 and width >= 60, "a readable clock: %dx%d" % (width, height))
    exit_program(h, prog, wnd)
    v.clear_registry(h)


def many_clocks(h):
    """Two hundred clocks side by side: wider than the screen, the window keeps its corner on it."""
    folder, prog = start(h, "many", clocks=[CLOCK] * 200)
    wnd = clock_window(h, prog)
    r = v.stable_rect(h, wnd)
    h.screenshot("velmora-reliable-many-clocks")
    expect(r["right"] - r["left"] > 2000, "wider than the screen: %r" % r)
    expect(r["left"] >= 0 and r["top"] >= 0, "the top-left corner is on the screen: %r" % r)
    exit_program(h, prog, wnd)


def damaged_server_file(h):
    """A damaged "SntpDat" is reported once with what it means: changes to it are not saved."""
    sntp = b"\x02\x00\x00\x00\xff\xff\x01\x00\x0bCTimeServ"
    folder, prog = start(h, "sntp", extra={"SntpDat": sntp})
    box = h.wait_for(lambda: v.message_boxes(h, prog), timeout=60, what="the report")[0]["hwnd"]
    texts = " ".join(c["text"] for c in h.children(box))
    expect("will not be saved until" in texts and "SntpDat" in texts and "moved aside" in texts,
           "the report says what it means: %r" % texts)
    h.close(box)
    wnd = clock_window(h, prog)
    expect(stays_false(h, lambda: v.message_boxes(h, prog), 2), "reported once")
    exit_program(h, prog, wnd)
    expect((folder / "SntpDat").read_bytes() == sntp, "the damaged file is left as it was")


def kept_data_file_without_clocks(h):
    """A data file that gives no clock, whose version word is not 1 (another version, 0, random bytes)
    or whose first clock names no class of clock, is reported: as of an incorrect version, or with the
    read's own report, and either way with what its being kept means. The default clock shows in its
    place, as for a missing file: the right button opens the clock's menu and its "Add Clock" adds
    another. Neither is saved: the file is left as it was."""
    damaged_class = files.data_file([CLOCK], 100, []).replace(b"CClock", b"CClocl", 1)
    incorrect = "Alarm Datafile incorrect version\n\n"
    cases = (("version", b"\x02\x00\x00\x00" + files.data_file([CLOCK], 100, [])[4:], incorrect),
             ("zero", b"\x00\x00\x00\x00" + files.data_file([CLOCK], 100, [])[4:], incorrect),
             ("random", bytes.fromhex("9c3fa17e12e05b77c4d0"), incorrect),
             ("class", damaged_class, ""))
    for name, data, opening in cases:
        folder, prog = start(h, "data-" + name, data=data)
        box = h.wait_for(lambda: v.message_boxes(h, prog), timeout=60, what="the report")[0]["hwnd"]
        texts = [c["text"] for c in h.children(box) if c["text"] not in ("", "OK")]
        expect(len(texts) == 1 and texts[0].startswith(opening)
               and "will not be saved until" in texts[0] and "Velmora2Dat is replaced or moved aside" in texts[0],
               "%s: the report: %r" % (name, texts))
        h.close(box)
        wnd = clock_window(h, prog)
        r = v.stable_rect(h, wnd)
        size = v.size_of(r)
        expect(size[0] > 20 and size[1] > 20, "%s: the default clock shows: %r" % (name, size))
        if name == "class":
            h.screenshot("velmora-reliable-kept-file-default-clock")
        # Without --sync: the pointer may rest where the last case's clock was.
        h.xdotool("mousemove", r["left"] + 10, r["top"] + 10)
        h.idle(wnd)
        h.xdotool("click", 3)
        menu = h.wait_popup_menu(prog, what="%s: the clock's menu" % name)
        h.choose_menu_command(prog, menu, wnd, ids["ID_ADD_CLOCK"])
        h.wait_for(lambda: (lambda s: s[0] > size[0] or s[1] > size[1])(v.size_of(v.stable_rect(h, wnd))),
                   timeout=15, what="%s: a second clock" % name)
        exit_program(h, prog, wnd)
        expect((folder / "Velmora2Dat").read_bytes() == data, "%s: the file is left as it was" % name)


with Harness() as h:
    ids = h.ids("velmora")
    v.clear_registry(h)
    all_on_top(h)
    unusable_alarms(h)
    long_message(h)
    damaged_default_countdown(h)
    fallback_font(h)
    many_clocks(h)
    damaged_server_file(h)
    kept_data_file_without_clocks(h)
print("ok")
