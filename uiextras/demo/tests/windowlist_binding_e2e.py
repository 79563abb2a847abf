"""A double-click binding to a window-list item (ids from 0xFF00, which the Mouse page offers) that the
customise demonstration (ExtrasDemo /customize) saved comes back at each start and is saved again
unchanged."""

import os
import pathlib
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "e2e"))
from harness import Harness, run_main, expect  # noqa: E402

from demo_log import DemoLog  # noqa: E402
from reg_export import export_key, value  # noqa: E402

TITLE = "Customize demonstration"
KEY = r"HKEY_CURRENT_USER\Software\Quendra Labs\ExtrasDemo\CustomizeDemo"
VIEW = 1  # the demonstration's one view, "Clock face"
FIRST_WINDOW = 0xFF00  # the window list's first item


def main():
    with Harness() as h:
        work = pathlib.Path(tempfile.mkdtemp(prefix="windowlist-binding-e2e-"))
        h.run("reg", "delete", KEY, "/f", timeout=60)
        binding = struct.pack("<III", 1, VIEW, FIRST_WINDOW + 1)
        code, out = h.run("reg", "add", KEY, "/v", "Mouse", "/t", "REG_BINARY", "/d", binding.hex(), "/f",
                          timeout=60)
        expect(code == 0, "reg add: %s" % out)
        for run in range(2):
            log = DemoLog(work / ("run%d.log" % run))
            prog, frame = log.start(h, h.build / "uiextras" / "ExtrasDemo.exe", TITLE, "/customize")
            h.close(frame)
            expect(prog.wait_exit(timeout=20) == 0, "the program ends cleanly")
            saved = value(export_key(h, KEY, work), "", "Mouse", "hex")
            expect(saved == binding, "start %d keeps the binding: %s" % (run + 1, saved.hex()))


if __name__ == "__main__":
    run_main(main)
