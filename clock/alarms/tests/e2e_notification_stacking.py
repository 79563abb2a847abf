"""Where an alarm's notification lies against the Alarms list opened after it. The notification is
topmost: in the system's own z-order it stays above the list, which is not topmost while "Clock On
Top" is off. What the screen shows is the display's stacking: under a bare X server, without a
window manager, the later window is drawn on top whatever the z-order says. Two plain windows, a
topmost one and a normal one activated after it, show that without the program. With "Clock On
Top" on, the list belongs to a topmost window and is topmost itself: activated last, it lies above
the notification in the z-order too."""

import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "tests"))
import velmora_e2e as v  # noqa: E402
import velmora_files as files  # noqa: E402

harness = v.harness_module(sys.argv[sys.argv.index("--source") + 1])
Harness, expect = harness.Harness, harness.expect

ZONE = files.Zone("(GMT+00:00) London", 0, "GMT Standard Time")
CLOCK = files.clock_record(ZONE)

os.environ["TZ"] = os.environ.get("VELMORA_TZ", "UTC")
time.tzset()


def window_manager(h):
    """TRUE when a window manager runs on the display (it names itself on the root window)."""
    r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=h.env(), stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, text=True, timeout=30)
    return "window id" in r.stdout


def screen_order(h, titles):
    """The titles in the display's stacking order, top first."""
    out = subprocess.run(["xwininfo", "-root", "-children"], env=h.env(), stdout=subprocess.PIPE, text=True,
                         timeout=30).stdout
    order = []
    for line in out.splitlines():
        for t in titles:
            if '"%s"' % t in line and t not in order:
                order.append(t)
    return order


def z_order(prog, titles):
    """The titles in the system's z-order, top first (the order the system enumerates windows in)."""
    return [w["text"] for w in prog.windows(visible_only=True) if w["text"] in titles]


def plain_windows(h, bare):
    demo = h.start(h.build / "bin" / "stackingdemo.exe")
    titles = ("Topmost window", "Normal window")
    wins = h.wait_for(lambda: (lambda w: w if len(w) == 2 else None)(
        {w["text"]: w for w in demo.windows(visible_only=True) if w["text"] in titles}),
        timeout=60, what="both plain windows")
    so = h.wait_for(lambda: (lambda o: o if len(o) == 2 else None)(screen_order(h, titles)), timeout=15,
                    what="both plain windows on the display")
    top, normal = wins["Topmost window"]["rect"], wins["Normal window"]["rect"]
    x = (max(top["left"], normal["left"]) + min(top["right"], normal["right"])) // 2
    y = (max(top["top"], normal["top"]) + min(top["bottom"], normal["bottom"])) // 2
    shot = h.settled_screenshot("stacking-plain-windows", {"left": x, "top": y, "right": x + 1, "bottom": y + 1})
    pixel = tuple(h.region_pixels(shot, {"left": x, "top": y, "right": x + 1, "bottom": y + 1}))
    zo = z_order(demo, titles)
    print("plain windows: z-order", zo, "screen", so, "pixel", pixel)
    expect(zo == list(titles), "the system keeps the topmost window above the later one: %r" % zo)
    if bare:
        expect(pixel == (0, 0, 255) and so == ["Normal window", "Topmost window"],
               "without a window manager the screen shows the later window on top: %r %r" % (pixel, so))
    for w in reversed(titles):
        h.close(wins[w]["hwnd"])
    demo.wait_exit(timeout=30)


def notification_and_list(h, bare, on_top):
    v.clear_registry(h)
    v.reg_set(h, v.REG_CLOCK, "ClockOnTop", "REG_DWORD", on_top)
    due = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=15)
    folder = v.program_folder(h, "stacking-%d" % on_top)
    alarms = [files.alarm_record(id=1, name="Wake", message="Up", activation=files.ole_days(due))]
    (folder / "Velmora2Dat").write_bytes(files.data_file([CLOCK], 100, alarms))
    prog = h.start(folder / "Velmora.exe", cwd=folder)
    wnd = h.wait_for(lambda: v.clock_windows(h, prog), timeout=60, what="the clock window")[0]["hwnd"]
    note = v.titled(h, prog, "Wake", timeout=60)
    # "Show Alarms List", as the tray menu sends it to the clock window.
    h.command(wnd, ids["ID_ALARMS_LIST"])
    lst = v.titled(h, prog, "Alarms")
    h.idle(lst)
    titles = ("Wake", "Alarms")
    zo = z_order(prog, titles)
    so = h.wait_for(lambda: (lambda o: o if len(o) == 2 else None)(screen_order(h, titles)), timeout=15,
                    what="both windows on the display")
    h.screenshot("stacking-notification-list-%d" % on_top)
    print("Clock On Top %d: z-order %r, screen %r" % (on_top, zo, so))
    if not on_top:
        expect(zo == ["Wake", "Alarms"], "the topmost notification lies above the list: %r" % zo)
        if bare:
            expect(so == ["Alarms", "Wake"], "the display draws the later list on top: %r" % so)
    else:
        # The list belongs to the topmost clock window and so is topmost itself; being activated
        # after the notification, it lies above it, as on the system it is made for.
        expect(zo == ["Alarms", "Wake"], "the list of a topmost clock is above the notification: %r" % zo)
    h.close(lst)
    h.wait_gone(lst, timeout=15)
    h.click(note, 1)
    h.wait_gone(note, timeout=15)
    h.command(wnd, ids["ID_EXIT"])
    prog.wait_exit(timeout=60)


with Harness() as h:
    ids = h.ids("velmora")
    bare = not window_manager(h)
    print("window manager:", not bare)
    plain_windows(h, bare)
    for on_top in (0, 1):
        notification_and_list(h, bare, on_top)
    v.clear_registry(h)
print("ok")
