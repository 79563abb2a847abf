"""Time synchronisation against real peers on loopback: chrony serving NTP, and a scripted responder
of this test for the replies a real server does not send (+10 s, +2 h, short, wrong mode, a reply to
another request, silent).
The clock is never set: the program's clock setter records the times it is asked for. A scripted
dial-up connection is dialled, connected and gone. The status window shows in its mode. "Synchronize
now" on the options page asks the page's server before OK, with the saved settings."""

import os
import pathlib
import re
import shutil
import socket
import struct
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_sheet_pages as sp  # noqa: E402
import velmora_e2e as v  # noqa: E402

harness = v.harness_module(sys.argv[sys.argv.index("--source") + 1])
Harness, expect = harness.Harness, harness.expect

NTP_EPOCH = 2208988800
STATUS_TITLE = "Time Synchronization Status"


def win_path(path):
    return "Z:" + str(path).replace("/", "\\")


def ntp_now(offset=0.0):
    t = time.time() + offset + NTP_EPOCH
    secs = int(t)
    return struct.pack("!II", secs & 0xFFFFFFFF, int((t - secs) * 2**32) & 0xFFFFFFFF)


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def port_123_free():
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.bind(("127.0.0.1", 123))
        return True
    except OSError:
        return False


def sntp_offset(port, timeout=1.0):
    """This test's own query: the server's offset in seconds, or None without a good reply."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.settimeout(timeout)
        req = bytearray(48)
        req[0] = 0x1B
        t1 = ntp_now()
        req[40:48] = t1
        s.sendto(bytes(req), ("127.0.0.1", port))
        try:
            data, _ = s.recvfrom(128)
        except socket.timeout:
            return None
        t4 = time.time() + NTP_EPOCH
    if len(data) < 48 or data[0] & 7 != 4 or not 1 <= data[1] <= 15 or data[24:32] != t1:
        return None

    def secs(b):
        hi, lo = struct.unpack("!II", b)
        return hi + lo / 2**32
    return ((secs(data[32:40]) - secs(t1)) + (secs(data[40:48]) - t4)) / 2


class Chrony:
    """chronyd serving loopback only, never steering this machine's clock (-x), bounded in time."""

    def __init__(self, folder):
        self.folder = folder
        self.port = 123 if port_123_free() else free_udp_port()
        conf = folder / "chrony.conf"
        conf.write_text("local stratum 8\nallow 127.0.0.1\nbindaddress 127.0.0.1\nport %d\ncmdport 0\n"
                        "pidfile %s\ndriftfile %s\n" % (self.port, folder / "chronyd.pid", folder / "drift"))
        self.log = open(folder / "chronyd.log", "wb")
        self.proc = subprocess.Popen(["chronyd", "-x", "-d", "-u", "root", "-f", str(conf)], stdout=self.log,
                                     stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError("chronyd ended: %s" % (folder / "chronyd.log").read_text())
            if sntp_offset(self.port, 0.5) is not None:
                return
        self.close()
        raise RuntimeError("chronyd does not answer on port %d" % self.port)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


class Responder(threading.Thread):
    """Answers each request by the current mode; at most 40 replies, at most 5 minutes."""

    def __init__(self):
        super().__init__(daemon=True)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.settimeout(0.5)
        self.port = self.sock.getsockname()[1]
        self.mode = "silent"
        self.requests = 0
        self.stop = False
        self.start()

    def run(self):
        deadline = time.time() + 300
        while not self.stop and time.time() < deadline and self.requests < 40:
            try:
                req, peer = self.sock.recvfrom(128)
            except socket.timeout:
                continue
            self.requests += 1
            mode = self.mode
            if mode == "silent" or len(req) < 48:
                continue
            offset = {"plus10": 10.0, "plus2h": 7200.0}.get(mode, 0.0)
            reply = bytearray(48)
            reply[0] = 0x1B if mode == "wrongmode" else 0x1C
            reply[1] = 2
            reply[24:32] = struct.pack("!II", 1, 2) if mode == "otherorigin" else req[40:48]
            now = ntp_now(offset)
            reply[32:40] = now
            reply[40:48] = now
            self.sock.sendto(bytes(reply[:40] if mode == "short" else reply), peer)

    def close(self):
        self.stop = True
        self.join(timeout=5)
        self.sock.close()


def status_window(h, prog):
    found = h.wait_for(lambda: [w for w in prog.windows() if w["text"] == STATUS_TITLE], timeout=30,
                       what="the status window")
    hwnd = found[0]["hwnd"]
    # The window is listed as soon as it is made, before its fields are: a test that reads them
    # waits for the last of them.
    fields = {ids[name] for name in ("IDC_STATUS_SERVER", "IDC_STATUS_LOCATION", "IDC_STATUS_LAST_SYNC",
                                     "IDC_STATUS_DIFFERENCE", "IDC_STATUS_TEXT")}
    h.wait_for(lambda: fields <= {c["id"] for c in h.children(hwnd)}, timeout=30,
               what="the status window's fields")
    h.sync(hwnd)
    return hwnd


def visible(h, prog, hwnd):
    return any(w["hwnd"] == hwnd for w in prog.windows(visible_only=True))


def start(h, name, settings, env):
    folder = v.program_folder(h, "timesync-" + name)
    v.clear_registry(h)
    for key, (kind, data) in settings.items():
        v.reg_set(h, v.REG_CLOCK, key, kind, data)
    full_env = {"VELMORA_CLOCKSET_LOG": win_path(folder / "clockset.log")}
    full_env.update(env)
    prog = h.start(folder / "Velmora.exe", cwd=folder, env=full_env)
    wnd = h.wait_for(lambda: v.clock_windows(h, prog), timeout=60, what="the clock window")[0]["hwnd"]
    return folder, prog, wnd, status_window(h, prog)


def sync(h, wnd, status):
    """Runs "Synchronize Clock" and returns the status window's fields. The command is sent, so it
    has run when the call returns; the window shows the outcome at its next tick."""
    h.command(wnd, ids["ID_SYNCHRONIZE"], send=True)
    return {"status": v.status_after_tick(h, status, ids["IDC_STATUS_TEXT"]),
            "difference": h.text(status, ids["IDC_STATUS_DIFFERENCE"]),
            "server": h.text(status, ids["IDC_STATUS_SERVER"]),
            "last": h.text(status, ids["IDC_STATUS_LAST_SYNC"])}


def sync_in_mode(h, wnd, status, responder, mode):
    responder.mode = mode
    return sync(h, wnd, status)


def clockset_log(folder):
    p = folder / "clockset.log"
    return p.read_text().splitlines() if p.exists() else []


def exit_program(h, prog, wnd):
    h.command(wnd, ids["ID_EXIT"])
    prog.wait_exit(timeout=60)


LAN = {"SNTPTimeServer": ("REG_SZ", "127.0.0.1"), "SNTPLoc": ("REG_SZ", "Loopback"),
       "ConnectType": ("REG_DWORD", 0), "SyncTimeOut": ("REG_DWORD", 2), "ConnectErrorMode": ("REG_DWORD", 1)}


def against_chrony(h, chrony):
    """chrony on loopback reads this machine's clock: the difference is well under a millisecond."""
    folder, prog, wnd, status = start(h, "chrony", LAN, {"VELMORA_SNTP_PORT": str(chrony.port)})
    # A query on a loaded machine may wait a few milliseconds for its thread, and a wait only adds
    # to the difference: the least of five is the clock's difference.
    differences = []
    for _ in range(5):
        r = sync(h, wnd, status)
        expect(r["status"].endswith(":\nTime synchronized OK"), "chrony: synchronized: %r" % r["status"])
        m = re.match(r"(-?\d+\.\d{6}) seconds$", r["difference"])
        expect(m is not None, "chrony: the difference in seconds: %r" % r["difference"])
        differences.append(abs(float(m.group(1))))
    differences.sort()
    expect(differences[0] < 0.001, "chrony: difference under 1 ms: %r" % differences)
    expect(r["server"] == "127.0.0.1", "the server shows")
    expect(len(clockset_log(folder)) == 5, "the clock setter was asked each time: %r" % clockset_log(folder))
    h.command(wnd, ids["ID_SYNC_STATUS"])
    h.wait_for(lambda: visible(h, prog, status), timeout=10, what="the status window to show")
    h.screenshot("velmora-timesync-status")
    h.click(status, ids["IDC_STATUS_CLOSE"])
    h.wait_for(lambda: not visible(h, prog, status), timeout=10, what="the status window to hide")
    exit_program(h, prog, wnd)


def against_responder(h, responder):
    """Scripted replies; failures show the status window (mode 2) and never set the clock."""
    settings = dict(LAN, ConnectErrorMode=("REG_DWORD", 2), SyncTimeOut=("REG_DWORD", 1))
    folder, prog, wnd, status = start(h, "responder", settings, {"VELMORA_SNTP_PORT": str(responder.port)})

    responder.mode = "plus10"
    r = sync(h, wnd, status)
    expect(r["status"].endswith(":\nTime synchronized OK"), "+10 s: synchronized: %r" % r["status"])
    # The responder stamps both its times at once; the difference is off by half of how much longer
    # one way took than the other, a few milliseconds at most on a loaded machine.
    difference = float(r["difference"].split()[0])
    expect(abs(difference - 10) < 0.05, "+10 s: the difference: %r" % r["difference"])
    log = clockset_log(folder)
    expect(len(log) == 1, "+10 s: one time recorded: %r" % log)
    asked = time.mktime(time.strptime(log[0][:19], "%Y-%m-%d %H:%M:%S")) - time.timezone
    expect(abs(asked - (time.time() + 10)) < 3, "+10 s: the recorded time is 10 s ahead: %r" % log[0])
    expect(not visible(h, prog, status), "a success leaves the status window hidden")
    last_synced = r["last"]
    expect(last_synced != "", "+10 s: the time of the synchronisation shows")

    responder.mode = "plus2h"
    r = sync(h, wnd, status)
    expect("Synchronization failed - Time difference of 7199.9" in r["status"] or
           "Synchronization failed - Time difference of 7200.0" in r["status"], "+2 h refused: %r" % r["status"])
    expect(r["status"].endswith("seconds was too big to use\nErrorcode -1"), "+2 h: code -1: %r" % r["status"])
    expect(r["difference"] == "Unknown", "+2 h: difference unknown")
    # A refused answer was a successful query all the same: the time of the last one shows.
    expect(r["last"] != "", "+2 h: the time of the query shows")
    last_synced = r["last"]
    h.wait_for(lambda: visible(h, prog, status), timeout=10, what="the status window after a failure")
    h.screenshot("velmora-timesync-refused")
    h.click(status, ids["IDC_STATUS_CLOSE"])

    # A reply to this request that no server sends is refused before any guard: a short one would
    # read its missing transmit time as zero (1900, or 2036 in the next era).
    for mode in ("short", "wrongmode"):
        r = sync_in_mode(h, wnd, status, responder, mode)
        expect("\nSynchronization failed - " in r["status"] and r["status"].endswith("Errorcode 13"),
               "%s: refused: %r" % (mode, r["status"]))
        expect(r["difference"] == "Unknown", "%s: difference unknown: %r" % (mode, r["difference"]))
        expect(r["last"] == last_synced, "%s: no successful query: %r" % (mode, r["last"]))
        h.wait_for(lambda: visible(h, prog, status), timeout=10, what="the status window after " + mode)
        h.click(status, ids["IDC_STATUS_CLOSE"])
    expect(len(clockset_log(folder)) == 1, "no malformed reply set the clock: %r" % clockset_log(folder))
    # A reply that answers another request is none for this one.
    for mode in ("otherorigin", "silent"):
        r = sync_in_mode(h, wnd, status, responder, mode)
        expect(r["status"].endswith("has failed to respond.Errorcode 10060"), "%s: %r" % (mode, r["status"]))
        expect(r["last"] == last_synced, "%s: a failed query leaves the last successful one: %r"
               % (mode, r["last"]))
    expect(len(clockset_log(folder)) == 1, "no refused reply set the clock: %r" % clockset_log(folder))
    exit_program(h, prog, wnd)


def no_server(h):
    settings = dict(LAN, SNTPTimeServer=("REG_SZ", ""))
    folder, prog, wnd, status = start(h, "noserver", settings, {})
    r = sync(h, wnd, status)
    expect(r["status"].endswith(":\nNo Server selected,use Velmora Options to set."), "no server: %r" % r["status"])
    exit_program(h, prog, wnd)


def script_read(h, script, text):
    """Writes the dial-up script and waits until the program's monitor has read it again (it reads
    the file at each poll, once a second, and its notifications run in that poll): then a command
    sent to the clock window runs after what that poll told it. The access time is set back before
    the change, so that the file system records the next read (it does so while the access time is
    not after the change)."""
    script.write_text(text)
    written = script.stat().st_mtime_ns
    os.utime(script, ns=(written - 10**10, written))
    h.wait_for(lambda: script.stat().st_atime_ns > written, timeout=15, what="the monitor to read the script")


def dial_up(h, chrony):
    """Modem connection type: synchronisation only while a scripted connection is up."""
    script = h.build / "e2e" / "timesync-ras.txt"
    script.parent.mkdir(parents=True, exist_ok=True)
    script.write_text("")
    settings = dict(LAN, ConnectType=("REG_DWORD", 1))
    folder, prog, wnd, status = start(h, "dialup", settings, {"VELMORA_SNTP_PORT": str(chrony.port),
                                                               "VELMORA_RAS_SCRIPT": win_path(script)})
    r = sync(h, wnd, status)
    expect(r["status"].endswith(":\nModem offline"), "no connection: %r" % r["status"])
    for text, outcome, what in (
            ("MyISP dialling\n", ":\nModem offline", "dialling"),
            ("MyISP connected 100 200 56000 3\nWork connected 1 2 33600 5\n", ":\nTime synchronized OK",
             "two connections"),
            # One of two connections ends: the other is still up to synchronise over.
            ("Work connected 1 2 33600 5\n", ":\nTime synchronized OK", "one of two connections ended"),
            ("", ":\nModem offline", "the last connection ended")):
        script_read(h, script, text)
        r = sync(h, wnd, status)
        expect(r["status"].endswith(outcome), "%s: %r" % (what, r["status"]))
    exit_program(h, prog, wnd)


def options_sync_now(h, chrony):
    """Saved: the network, and a server where nobody answers. On the page the user adds the loopback
    server, selects it and chooses the modem: "Synchronize now" asks the page's server with the
    saved settings (the network, no modem needed), and the outcome goes where any synchronisation's
    goes: a success leaves the status window hidden. Cancel then leaves the saved server."""
    script = h.build / "e2e" / "timesync-options-ras.txt"
    script.parent.mkdir(parents=True, exist_ok=True)
    script.write_text("")
    settings = dict(LAN, SNTPTimeServer=("REG_SZ", "127.0.0.2"), SNTPLoc=("REG_SZ", "Nobody"),
                    PropIndex=("REG_DWORD", 1), ConnectErrorMode=("REG_DWORD", 2))
    folder, prog, wnd, status = start(h, "options", settings, {"VELMORA_SNTP_PORT": str(chrony.port),
                                                               "VELMORA_RAS_SCRIPT": win_path(script)})
    sheet = sp.open_sheet(h, prog, wnd)
    sp.go_to_page(h, sheet, 1)
    sp.shown(h, sheet, "IDC_SYNC_SERVER_LIST")

    # A server where nobody answers fails: the status window shows over the sheet, and once it is
    # closed the keys reach the sheet again, as the user left it: Escape cancels the sheet. The server
    # list keeps the server added.
    dlg = sp.add_server(h, prog, sheet, "127.0.0.2", "Nobody")
    h.click_in(dlg, 1)
    h.wait_gone(dlg, timeout=15)
    h.select(sheet, ids["IDC_SYNC_SERVER_COMBO"], text="127.0.0.2")
    h.click_in(sheet, ids["IDC_SYNC_NOW"])
    h.wait_for(lambda: visible(h, prog, status), timeout=30, what="the status window after the page's failure")
    h.click_in(status, ids["IDC_STATUS_CLOSE"])
    h.wait_for(lambda: not visible(h, prog, status), timeout=10, what="the status window to hide")
    # Without a window manager the display sends keys to the window under the pointer, which the
    # status window left: the pointer rests inside the sheet, where a key reaches Wine, which gives
    # it to the focus of the active window.
    r = h.rect(sheet)
    x, y = (r["left"] + r["right"]) // 2, (r["top"] + r["bottom"]) // 2
    h.xdotool("mousemove", x + 20, y + 20)
    h.xdotool("mousemove", x, y)
    h.key("Escape")
    h.wait_gone(sheet, timeout=15)
    sheet = sp.open_sheet(h, prog, wnd)
    sp.go_to_page(h, sheet, 1)
    sp.shown(h, sheet, "IDC_SYNC_SERVER_LIST")

    dlg = sp.add_server(h, prog, sheet, "127.0.0.1", "Loopback")
    h.click_in(dlg, 1)
    h.wait_gone(dlg, timeout=15)
    h.select(sheet, ids["IDC_SYNC_SERVER_COMBO"], text="127.0.0.1")
    h.click_in(sheet, ids["IDC_SYNC_MODEM"], dx=6)
    h.wait_for(lambda: h.check_state(sheet, ids["IDC_SYNC_MODEM"]) == 1, what="Modem chosen on the page")
    h.click_in(sheet, ids["IDC_SYNC_NOW"])
    h.wait_for(lambda: h.text(status, ids["IDC_STATUS_TEXT"]).replace("\r", "").endswith(":\nTime synchronized OK"),
               timeout=30, what="the synchronisation over the saved network")
    expect(h.text(status, ids["IDC_STATUS_SERVER"]) == "127.0.0.1", "the page's server was asked")
    expect(len(clockset_log(folder)) == 1, "the clock setter was asked once: %r" % clockset_log(folder))
    h.idle(wnd)
    expect(not visible(h, prog, status), "a success leaves the status window hidden")
    h.screenshot("velmora-timesync-options-sync-now")
    sp.close_sheet(h, sheet, 2)
    expect(v.reg_query(h, v.REG_CLOCK, "SNTPTimeServer") == "127.0.0.2", "Cancel keeps the saved server")
    r = sync(h, wnd, status)
    expect("Synchronization failed - " in r["status"], "the menu's synchronisation asks the saved server: %r"
           % r["status"])
    h.wait_for(lambda: visible(h, prog, status), timeout=10, what="the status window after a failure (mode 2)")
    exit_program(h, prog, wnd)


with Harness() as h:
    ids = h.ids("velmora")
    sp.ids = ids
    chrony_folder = h.build / "e2e" / "timesync-chrony"
    if chrony_folder.exists():
        shutil.rmtree(chrony_folder)
    chrony_folder.mkdir(parents=True)
    chrony = Chrony(chrony_folder)
    responder = Responder()
    try:
        against_chrony(h, chrony)
        against_responder(h, responder)
        no_server(h)
        dial_up(h, chrony)
        options_sync_now(h, chrony)
    finally:
        responder.close()
        chrony.close()
    v.clear_registry(h)
print("ok")
