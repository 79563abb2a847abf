"""Keys the program saved itself come back at every start. The demonstration program, started with
"/menubar /pages /state", finds a table that earlier saves wrote: Ctrl+e-acute (a character key from
0x80 up), F6 bound twice, once with FNOINVERT, and a key kept with command 0. On its keyboard page a
further key is assigned to Last; the program saves on its way out, every record of the table as it
holds them. At the next start the key still runs Last, and the program saves the same keys again,
byte for byte, at that start and the next."""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "e2e"))
from harness import Harness, run_main, expect, resource_ids  # noqa: E402
from demo_log import DemoLog, fresh_work  # noqa: E402
from reg_export import export_key, value  # noqa: E402

TITLE = "Tool bar demonstration"
SHEET = "Customize"
KEY = r"HKEY_CURRENT_USER\Software\Quendra Labs\ToolBarDemo\DemoState"
TABLE = "ORXKeyboard-0"
CATEGORY, COMMANDS, CURRENT_KEYS, NEW_KEY, ASSIGN = 16601, 16641, 16643, 16644, 16645
FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL = 0x01, 0x02, 0x04, 0x08
VK_F5, VK_F6, VK_F7 = 0x74, 0x75, 0x76


def record(flags, key, cmd):
    return struct.pack("<BBHH", flags, 0, key, cmd)


class Log(DemoLog):
    def menu_items(self):
        items = {}
        for rest in self.starting("menuitem "):
            parts = rest.split(None, 5)
            if len(parts) >= 5:
                items[parts[5] if len(parts) > 5 else ""] = tuple(int(v) for v in parts[1:5])
        return items


def main():
    with Harness() as h:
        ids = resource_ids(h.source / "uicore" / "demo" / "DemoIds.h")
        first, last = ids["ID_DEMO_MENU_FIRST"], ids["ID_DEMO_MENU_LAST"]
        work = fresh_work(h, KEY, "savedkeys-e2e-")
        runs = [0]

        def start():
            runs[0] += 1
            log = Log(work / ("run%d.log" % runs[0]))
            prog, frame = log.start(h, h.build / "uicore" / "ToolBarDemo.exe", TITLE, "/menubar", "/pages", "/state")
            return prog, frame, log

        def close(prog, frame):
            h.close(frame)
            expect(prog.wait_exit(timeout=20) == 0, "the program ends cleanly")
            return value(export_key(h, KEY, work), TABLE, "Accelerators", "hex")

        def fires_last(log, frame, keys):
            return log.keys_run(h, frame, keys, last)

        # A first start writes the resource's table: the key path is the program's own.
        prog, frame, log = start()
        close(prog, frame)

        earlier = (record(FCONTROL, 0xE9, first) + record(FVIRTKEY | FNOINVERT, VK_F6, first)
                   + record(FVIRTKEY, VK_F6, last) + record(FVIRTKEY, VK_F7, 0) + record(FVIRTKEY, VK_F5, last))
        code, out = h.run("reg", "add", KEY + "\\" + TABLE, "/v", "Accelerators", "/t", "REG_BINARY", "/d",
                          earlier.hex(), "/f", timeout=60)
        expect(code == 0, "reg add: %s" % out)

        # The page assigns Ctrl+Shift+K to Last in the table that was taken.
        prog, frame, log = start()
        tools = log.menu_items().get("&Tools")
        expect(tools is not None, "the menu bar shows Tools: %r" % log.menu_items())
        h.mouse_click((tools[0] + tools[2]) // 2, (tools[1] + tools[3]) // 2)
        r = h.wait_framework_menu(prog, what="the Tools menu")["rect"]
        h.mouse_click(r["left"] + 20, r["top"] + 10)
        sheet = h.find(title=SHEET, visible=True, timeout=20)
        kb = h.wait_for(lambda: next((c["hwnd"] for c in h.children(sheet)
                                      if c.get("class") == "#32770" and c.get("visible")), None),
                        timeout=10, what="the keyboard page")
        h.select(kb, CATEGORY, text="Run", send=True)
        h.wait_for(lambda: "Last" in h.items(kb, COMMANDS)["items"], timeout=10, what="the Run menu's commands")
        h.select(kb, COMMANDS, text="Last", send=True)
        h.wait_for(lambda: len(h.items(kb, CURRENT_KEYS)["items"]) == 2, timeout=10, what="Last's keys F6 and F5")
        h.click_in(kb, NEW_KEY)
        h.idle(sheet)
        h.key("ctrl+shift+k")
        h.wait_for(lambda: h.text(kb, NEW_KEY).endswith("+Shift+K"), timeout=10, what="the key edit's label")
        h.click_in(kb, ASSIGN)
        h.wait_for(lambda: len(h.items(kb, CURRENT_KEYS)["items"]) == 3, timeout=10, what="the new key in the list")
        h.click_in(sheet, 1)
        h.wait_gone(sheet, timeout=15)
        saved = close(prog, frame)
        # The table's records as it holds them: the character as its byte, F6 twice and the key of
        # command 0, which binds nothing.
        expect(saved == earlier + record(FVIRTKEY | FCONTROL | FSHIFT, ord("K"), last),
               "the table is saved with the new key: %s" % saved.hex())

        # Every later start takes the table and saves it again unchanged.
        for _ in range(2):
            prog, frame, log = start()
            expect(fires_last(log, frame, "ctrl+shift+k"), "Ctrl+Shift+K runs Last after a restart")
            again = close(prog, frame)
            expect(again == saved, "the same keys are saved again: %s, not %s" % (again.hex(), saved.hex()))


if __name__ == "__main__":
    run_main(main)
