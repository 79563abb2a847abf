"""The clock configuration dialog from the clock's context menu, driven with the mouse and keys:
Cancel leaves the clock as it was drawn and saved; a custom format
and a zone redraw the clock at once and are saved. The font and colour buttons open the system's
dialogs, whose library the program binds only then. Enter and Escape with the focus on either page
are the dialog's OK and Cancel; Enter on a page's button that has the focus presses that button."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_options as opt  # noqa: E402
import velmora_e2e as v  # noqa: E402
import velmora_files as files  # noqa: E402
from e2e_options import TEMPLATE, TOKYO, clock_formats, edit_clock, exit_program, expect, open_configuration, start, titled  # noqa: E402,E501


def configure(h):
    """Cancel first: the clock is drawn and saved as before. Then OK: the new
    format redraws the clock at once and the format and zone are saved."""
    folder, prog, wnd, data = start(h, "configure")
    before = v.size_of(v.stable_rect(h, wnd))
    dlg = open_configuration(h, prog, wnd)
    h.screenshot("velmora-clock-configuration")
    for button, title in (("IDC_FMT_FONT", "Font"), ("IDC_FMT_BACKCOLOR", "Color")):
        h.click_in(dlg, opt.ids[button])
        chooser = titled(h, prog, title)
        h.key("Escape")
        h.wait_gone(chooser, timeout=15)
    edit_clock(h, prog, dlg)
    stamp = (folder / "Velmora2Dat").stat().st_mtime_ns
    h.click_in(dlg, 2)
    h.wait_gone(dlg, timeout=15)
    restored = v.size_of(v.stable_rect(h, wnd))
    expect(restored == before, "after Cancel the clock is drawn as before: %r %r" % (before, restored))
    # The command marks the clocks changed whatever its end: the next sweep writes the file, with
    # the clock as it was.
    h.wait_for(lambda: (folder / "Velmora2Dat").stat().st_mtime_ns != stamp, timeout=15,
               what="the sweep to write the file")
    expect(files.read_data_file((folder / "Velmora2Dat").read_bytes()) == files.read_data_file(data),
           "after Cancel the file holds the clock as it was")

    dlg = open_configuration(h, prog, wnd)
    edit_clock(h, prog, dlg, shot="velmora-clock-configuration-custom")
    # The clock shows the one-line template at once, while the dialog is still open.
    after = h.wait_for(lambda: (lambda s: s if s[1] < before[1] else None)(v.size_of(h.rect(wnd))), timeout=15,
                       what="the clock to redraw with one line")
    print("clock size", before, "->", after)
    h.screenshot("velmora-clock-configuration-zone")
    h.click_in(dlg, 1)
    h.wait_gone(dlg, timeout=15)
    exit_program(h, prog, wnd)
    data = (folder / "Velmora2Dat").read_bytes()
    clocks = files.read_data_file(data)
    expect(clocks[0]["name"] == TOKYO.name, "the zone's name is saved: %r" % clocks[0]["name"])
    expect(clocks[0]["tzi"] == TOKYO.tzi(), "the zone is saved")
    expect(clock_formats(data)[0][0] == 1 and clock_formats(data)[0][2] == TEMPLATE,
           "the custom format is saved: %r" % (clock_formats(data),))


def zone_page(h, dlg):
    tab = [c for c in h.children(dlg) if c["class"] == "SysTabControl32"][0]
    r = tab["rect"]
    h.mouse_click(r["left"] + 150, r["top"] + 10)
    h.wait_for(lambda: h.info(dlg, opt.ids["IDC_TZ_LIST"])["visible"], what="the zone page")


BERLIN = files.Zone("(GMT+01:00) Berlin", 60, "W. Europe Standard Time", "W. Europe Daylight Time", 0, 60,
                   files.systemtime_rule(10, 5, 0, 3, 0), files.systemtime_rule(3, 5, 0, 2, 0))
NEW_YORK = files.Zone("(GMT-05:00) New York", -300, "Eastern Standard Time", "Eastern Daylight Time", 0, 60,
                     files.systemtime_rule(11, 1, 0, 2, 0), files.systemtime_rule(3, 2, 0, 2, 0))


def zone_reset(h):
    """"Reset timezone" gives the clock the default clock's zone, and the zone page shows that zone
    whether it was shown before the reset or not: clearing its daylight check then keeps the new
    zone on standard time, not the old one under the new name."""
    ids = opt.ids
    v.reg_set(h, v.REG_ROOT + r"\Velmora\DefClock", "ClockTzone", "REG_BINARY", NEW_YORK.tzi().hex())
    v.reg_set(h, v.REG_ROOT + r"\Velmora\DefClock", "DisplayName", "REG_SZ", NEW_YORK.name)
    for shown_first in (True, False):
        folder, prog, wnd, _ = start(h, "zone-reset-%d" % shown_first, clocks=(files.clock_record(BERLIN),))
        (folder / "VelmoraTZ").write_bytes(files.tz_file([BERLIN, NEW_YORK]))
        dlg = open_configuration(h, prog, wnd)
        if shown_first:
            zone_page(h, dlg)
            h.wait_for(lambda: h.text(dlg, ids["IDC_TZ_NAME"]) == BERLIN.std_name, what="the clock's zone")
            format_page(h, dlg)
        h.click_in(dlg, ids["IDC_FMT_RESET_ZONE"], dx=6)
        h.wait_for(lambda: h.check_state(dlg, ids["IDC_FMT_RESET_ZONE"]) == 1, what="Reset timezone chosen")
        h.click_in(dlg, ids["IDC_FMT_RESET_SELECTED"])
        zone_page(h, dlg)
        shown = h.wait_for(lambda: h.text(dlg, ids["IDC_TZ_NAME"]), what="the zone name")
        expect(shown == NEW_YORK.std_name, "shown first %s: the page shows the new zone: %r" % (shown_first, shown))
        expect(h.check_state(dlg, ids["IDC_TZ_DAYLIGHT"]) == 1, "the new zone's daylight rules are on")
        h.click_in(dlg, ids["IDC_TZ_DAYLIGHT"], dx=6)
        h.wait_for(lambda: h.check_state(dlg, ids["IDC_TZ_DAYLIGHT"]) == 0, what="the daylight check cleared")
        h.click_in(dlg, 1)
        h.wait_gone(dlg, timeout=15)
        exit_program(h, prog, wnd)
        clock = files.read_data_file((folder / "Velmora2Dat").read_bytes())[0]
        bias, dst_month = struct.unpack_from("<i", clock["tzi"], 0)[0], struct.unpack_from("<H", clock["tzi"], 154)[0]
        expect((clock["name"], bias, dst_month) == (NEW_YORK.name, -300, 0),
               "shown first %s: the new zone on standard time is saved: %r" % (shown_first, (clock["name"], bias,
                                                                                              dst_month)))
    h.run("reg", "delete", v.REG_ROOT + r"\Velmora\DefClock", "/f", timeout=60)


def format_page(h, dlg):
    tab = [c for c in h.children(dlg) if c["class"] == "SysTabControl32"][0]
    h.mouse_click(tab["rect"]["left"] + 20, tab["rect"]["top"] + 10)
    h.wait_for(lambda: h.info(dlg, opt.ids["IDC_FMT_TEMPLATE"])["visible"], what="the format page")


def keys(h):
    """The keyboard of the dialog reaches through its pages: Escape cancels from a check box of the
    format page and from the zone page's list, Enter presses a page's button that the Tab key gave
    the focus, and Enter in the template edit is OK."""
    folder, prog, wnd, data = start(h, "keys")
    before = v.size_of(v.stable_rect(h, wnd))
    ids = opt.ids

    dlg = open_configuration(h, prog, wnd)
    bias = h.check_state(dlg, ids["IDC_FMT_SHOWBIAS"])
    h.click_in(dlg, ids["IDC_FMT_SHOWBIAS"], dx=6)
    h.wait_for(lambda: h.check_state(dlg, ids["IDC_FMT_SHOWBIAS"]) != bias, what="Show Timezone Bias changed")
    changed = h.wait_for(lambda: (lambda s: s if s != before else None)(v.size_of(h.rect(wnd))), timeout=15,
                         what="the clock to redraw with the change")
    h.key("Escape")
    h.wait_gone(dlg, timeout=15)
    restored = v.size_of(v.stable_rect(h, wnd))
    expect(restored == before, "Escape on the format page cancels: %r %r %r" % (before, changed, restored))

    dlg = open_configuration(h, prog, wnd)
    zone_page(h, dlg)
    h.click_in(dlg, ids["IDC_TZ_DAYLIGHT"], dx=6)
    h.key("Escape")
    h.wait_gone(dlg, timeout=15)

    dlg = open_configuration(h, prog, wnd)
    h.click_in(dlg, ids["IDC_FMT_BACKCOLOR"])
    chooser = titled(h, prog, "Color")
    h.key("Escape")
    h.wait_gone(chooser, timeout=15)
    # The chooser gave the focus back to the button that opened it; the keys arrive in order.
    h.key("Tab", "Return")
    chooser = titled(h, prog, "Color")
    expect(any(w["hwnd"] == dlg for w in prog.windows(visible_only=True)), "Enter on a focused button of the page presses it, the dialog stays")
    h.key("Escape")
    h.wait_gone(chooser, timeout=15)

    edit_clock(h, prog, dlg)
    # Back on the format page, the caret in the template.
    tab = [c for c in h.children(dlg) if c["class"] == "SysTabControl32"][0]
    h.mouse_click(tab["rect"]["left"] + 20, tab["rect"]["top"] + 10)
    h.wait_for(lambda: h.info(dlg, ids["IDC_FMT_TEMPLATE"])["visible"], what="the format page")
    h.click_in(dlg, ids["IDC_FMT_TEMPLATE"])
    h.key("Return")
    h.wait_gone(dlg, timeout=15)
    exit_program(h, prog, wnd)
    data = (folder / "Velmora2Dat").read_bytes()
    clocks = files.read_data_file(data)
    expect(clocks[0]["name"] == TOKYO.name, "Enter kept the zone: %r" % clocks[0]["name"])
    expect(clock_formats(data)[0][0] == 1 and clock_formats(data)[0][2] == TEMPLATE,
           "Enter kept the custom format: %r" % (clock_formats(data),))


with opt.Harness() as h:
    opt.ids = h.ids("velmora")
    v.clear_registry(h)
    configure(h)
    keys(h)
    zone_reset(h)
print("ok")
