"""An alarm accepted with the time its sheet opened with, which passed while the sheet was open, is
past when OK is pressed: it is stored idle and does not ring; so is one stored with a time already
past, and its line in the Alarms list is its name and time like any other. The list takes input
again as soon as the alarm sheet is gone. Reminders are not so: with overdue alarms off, a quick
reminder taken as "Custom" opened, and a Remind Later chosen after its span had passed under the
notification, both ring at once."""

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
CLOCKS_PART = files.data_file([CLOCK])[:-8]

os.environ["TZ"] = os.environ.get("VELMORA_TZ", "UTC")
time.tzset()


def now():
    return datetime.datetime.now().replace(microsecond=0)


def saved_alarms(h, folder, predicate, what):
    def saved():
        try:
            return predicate(files.read_alarms((folder / "Velmora2Dat").read_bytes(), CLOCKS_PART)[1])
        except (AssertionError, IndexError, ValueError, OSError, struct.error):
            return None  # read while the program writes it
    return h.wait_for(saved, timeout=30, what=what)


def picker_time(h, page, date_id, time_id):
    date = h.dtget(page, date_id)[:10]
    return datetime.datetime.strptime(date + " " + h.dtget(page, time_id)[11:19], "%Y-%m-%d %H:%M:%S")


def ok_and_owner_takes_input(h, prog, sheet, owner):
    """OK with the mouse; the owner is enabled by the time the sheet is off the screen."""
    h.click_in(sheet, 1)
    h.wait_for(lambda: not [w for w in prog.windows(visible_only=True) if w["hwnd"] == sheet], timeout=15,
               interval=0.02, what="the sheet to go")
    expect(h.info(owner)["enabled"], "the list takes input as soon as the sheet is gone")


def open_list(h, prog, wnd):
    r = h.rect(wnd)
    h.xdotool("mousemove", r["left"] + 10, r["top"] + 10)
    h.idle(wnd)
    h.xdotool("click", 3)
    menu = h.wait_popup_menu(prog, what="the context menu")
    h.choose_menu_command(prog, menu, wnd, ids["ID_CTX_ALARMS_LIST"])
    return v.titled(h, prog, "Alarms")


def accepted_late(h, prog, wnd, folder):
    lst = open_list(h, prog, wnd)
    h.click_in(lst, ids["IDC_ALARM_NEW"])
    sheet = v.titled(h, prog, "Alarm Properties")
    setup = v.page_of(h, sheet, "Setup")
    opened_with = picker_time(h, setup, ids["IDC_ALARM_DATE"], ids["IDC_ALARM_TIME"])
    expect(abs((opened_with - now()).total_seconds()) <= 3, "the sheet opens with now: %s" % opened_with)
    h.click_in(setup, ids["IDC_ALARM_NAME"])
    h.key("End", "shift+Home")
    h.type_text("Late")
    # The user reads the sheet for a while: its time is past when OK is pressed.
    h.wait_for(lambda: now() > opened_with + datetime.timedelta(seconds=1), timeout=10, what="the time to pass")
    ok_and_owner_takes_input(h, prog, sheet, lst)
    alarms = saved_alarms(h, folder, lambda a: [x for x in a if x["name"] == "Late"] or None,
                          "the alarm accepted late")
    h.screenshot("velmora-alarm-accepted-late-idle")
    expect(alarms[0]["state"] == 0, "a time that passed before OK is stored inactive: %d" % alarms[0]["state"])
    return lst


def stored_past(h, prog, lst, folder):
    h.click_in(lst, ids["IDC_ALARM_NEW"])
    sheet = v.titled(h, prog, "Alarm Properties")
    setup = v.page_of(h, sheet, "Setup")
    h.click_in(setup, ids["IDC_ALARM_NAME"])
    h.key("End", "shift+Home")
    h.type_text("Yesterday")
    h.dtset(setup, ids["IDC_ALARM_DATE"], (now() - datetime.timedelta(days=1)).strftime("%Y-%m-%d 00:00:00"))
    ok_and_owner_takes_input(h, prog, sheet, lst)
    alarms = saved_alarms(h, folder, lambda a: [x for x in a if x["name"] == "Yesterday"] or None, "the past alarm")
    expect(alarms[0]["state"] == 0, "a time already past is stored inactive: %d" % alarms[0]["state"])
    lines = h.wait_for(lambda: [x for x in h.items(lst, ids["IDC_ALARM_LIST"])["items"] if x.startswith("Yesterday ")],
                       timeout=10, what="the line of the past alarm")
    h.screenshot("velmora-alarm-list-past")
    expect(lines[0].endswith(" ") and "(" not in lines[0], "the name and the time, nothing more: %r" % lines[0])
    h.click_in(lst, 1)
    h.wait_gone(lst, timeout=15)

    # An alarm due tomorrow is pending like any other.
    lst = open_list(h, prog, wnd)
    h.click_in(lst, ids["IDC_ALARM_NEW"])
    sheet = v.titled(h, prog, "Alarm Properties")
    setup = v.page_of(h, sheet, "Setup")
    h.click_in(setup, ids["IDC_ALARM_NAME"])
    h.key("End", "shift+Home")
    h.type_text("Tomorrow")
    h.dtset(setup, ids["IDC_ALARM_DATE"], (now() + datetime.timedelta(days=1)).strftime("%Y-%m-%d 00:00:00"))
    ok_and_owner_takes_input(h, prog, sheet, lst)
    lines = h.wait_for(lambda: [x for x in h.items(lst, ids["IDC_ALARM_LIST"])["items"] if x.startswith("Tomorrow ")],
                       timeout=10, what="the line of tomorrow's alarm")
    expect(lines[0].endswith(" ") and "(" not in lines[0], "the name and the time: %r" % lines[0])
    h.click_in(lst, 1)
    h.wait_gone(lst, timeout=15)


WM_KEYDOWN, VK_DOWN, VK_RETURN = 0x0100, 0x28, 0x0D


def reminder_accepted_late(h, prog, wnd):
    """"Custom" proposes now; accepted a little later, its time has passed: it rings at once."""
    h.command(wnd, ids["ID_REMIND_CUSTOM"])
    sheet = v.titled(h, prog, "Reminder Properties")
    setup = v.page_of(h, sheet, "Setup")
    opened_with = picker_time(h, setup, ids["IDC_ALARM_DATE"], ids["IDC_ALARM_TIME"])
    h.click_in(setup, ids["IDC_ALARM_NAME"])
    h.key("End", "shift+Home")
    h.type_text("Custom late")
    h.wait_for(lambda: now() > opened_with + datetime.timedelta(seconds=1), timeout=10, what="the time to pass")
    h.click_in(sheet, 1)
    h.wait_gone(sheet, timeout=15)
    accepted = now()
    note = v.titled(h, prog, "Custom late", timeout=30)
    rang = now()
    print("custom reminder for", opened_with, "accepted", accepted, "rang", rang)
    expect(rang <= accepted + datetime.timedelta(seconds=5), "it rings at the next check: %s" % rang)
    h.click(note, 1)
    h.wait_gone(note, timeout=15)


def reminded_later_past(h, prog, due):
    """The notification stands open past the span chosen: the new time has passed, and it rings."""
    note = v.titled(h, prog, "Snooze", timeout=90)
    h.wait_for(lambda: now() > due + datetime.timedelta(seconds=62), timeout=120, what="more than a minute to pass")
    h.click(note, ids["IDC_REMIND_LATER"])
    menu = h.wait_popup_menu(prog, what="the Remind Later menu")
    for _ in range(2):  # "0 minutes", "1 minute"
        h.post(menu["hwnd"], WM_KEYDOWN, VK_DOWN, 1)
    h.post(menu["hwnd"], WM_KEYDOWN, VK_RETURN, 1)
    h.wait_gone(note, timeout=15)
    closed = now()
    again = h.wait_for(lambda: [w["hwnd"] for w in prog.windows(visible_only=True)
                                if w["text"] == "Snooze" and w["hwnd"] != note], timeout=30,
                       what="the reminded alarm to ring again")[0]
    rang = now()
    print("reminded later: closed", closed, "rang again", rang)
    expect(rang <= closed + datetime.timedelta(seconds=5), "at the next check: %s" % rang)
    h.click(again, 1)
    h.wait_gone(again, timeout=15)


with Harness() as h:
    ids = h.ids("velmora")
    v.clear_registry(h)
    v.reg_set(h, v.REG_CLOCK, "RunOverdue", "REG_DWORD", 0)
    folder = v.program_folder(h, "alarm-accepted-late")
    due = now() + datetime.timedelta(seconds=20)
    snooze = files.alarm_record(id=1, name="Snooze", message="Later", activation=files.ole_days(due))
    (folder / "Velmora2Dat").write_bytes(files.data_file([CLOCK], 2, [snooze]))
    prog = h.start(folder / "Velmora.exe", cwd=folder,
                   env={"VELMORA_SOUND_LOG": "Z:" + str(folder / "sound.log").replace("/", "\\")})
    wnd = h.wait_for(lambda: v.clock_windows(h, prog), timeout=60, what="the clock window")[0]["hwnd"]
    reminded_later_past(h, prog, due)
    reminder_accepted_late(h, prog, wnd)
    lst = accepted_late(h, prog, wnd, folder)
    stored_past(h, prog, lst, folder)
    # Armed, it would have rung by now (two ticks to arm it), and its notification would wait here.
    expect(not [w for w in prog.windows(visible_only=True) if w["text"] == "Late"], "the late one does not ring")
    h.command(wnd, ids["ID_EXIT"])
    prog.wait_exit(timeout=60)
    v.clear_registry(h)
print("ok")
