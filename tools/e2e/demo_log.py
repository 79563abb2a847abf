"""The demonstration programs' log, read as it grows: one record a line, a word naming its kind
first (command, status, layout, button, click, ...), then its numbers or text. The tool-bar
framework's demonstration and the extras' write it alike; each test derives its own readers of the
records only it looks at."""

import pathlib
import tempfile

from harness import expect


def fresh_work(h, key, prefix):
    """A new folder for one test's logs and exports; the program's saved state under key is deleted
    first, so that the test starts from nothing saved."""
    h.run("reg", "delete", key, "/f", timeout=60)
    return pathlib.Path(tempfile.mkdtemp(prefix=prefix))


class DemoLog:
    def __init__(self, path):
        self.path = pathlib.Path(path)

    def lines(self):
        """The whole lines written so far: a last line without its end is still being written."""
        try:
            text = self.path.read_text()
        except FileNotFoundError:
            return []
        return text[:text.rfind("\n") + 1].splitlines()

    def starting(self, prefix):
        """The rest of every line that starts with prefix."""
        return [l[len(prefix):] for l in self.lines() if l.startswith(prefix)]

    def numbers(self, kind):
        """The first number of every record of a kind."""
        return [int(rest.split()[0]) for rest in self.starting(kind + " ")]

    def commands(self):
        return self.numbers("command")

    def start(self, h, exe, title, *switches, also=()):
        """Starts the program with its switches and this log's path, and waits for its frame, for
        the "ready" record and for each (record, what) of also, and for the frame to go idle:
        (program, frame)."""
        prog = h.start(exe, *switches, "Z:" + str(self.path).replace("/", "\\"))
        frame = h.find(title=title, visible=True, timeout=30)
        h.wait_for(lambda: "ready" in self.lines(), timeout=20, what="the demonstration to start")
        for record, what in also:
            h.wait_for(lambda: record in self.lines(), timeout=20, what=what)
        h.idle(frame)
        return prog, frame

    def bar_items(self, bar):
        """A bar's buttons in the last "bars logged" block: [(command, (l, t, r, b), text shown)]."""
        lines = self.lines()
        ends = [i for i, l in enumerate(lines) if l == "bars logged"]
        expect(ends, "the program logged no bars")
        i = ends[-1] - 1
        while i >= 0 and lines[i].startswith(("item ", "bar ")):
            i -= 1
        result = []
        for l in lines[i + 1:ends[-1]]:
            f = l.split()
            if f[0] == "item" and f[1] == bar:
                result.append((int(f[3]), tuple(int(v) for v in f[4:8]), int(f[8])))
        return result

    def keys_run(self, h, frame, keys, command):
        """Whether pressing keys in the frame's client area runs the command once more."""
        before = self.commands().count(command)
        # Away first: a pointer already at the place would keep a synchronous move waiting.
        r = h.rect(frame)
        h.xdotool("mousemove", r["left"] + 10, r["bottom"] + 40)
        h.click_in(frame, dx=200, dy=150)
        h.idle(frame)
        h.key(keys)
        h.idle(frame)
        return self.commands().count(command) > before

    def saved_on_close(self, h, prog, frame):
        """Closes the program's frame and waits for the program to end: the "state saved" records it
        wrote on the way out."""
        h.close(frame)
        prog.wait_exit(timeout=20)
        return [l for l in self.lines() if l.startswith("state saved ")]

    def rect(self, kind):
        """The rectangle (left, top, right, bottom) of the last record of a kind."""
        rows = self.starting(kind + " ")
        expect(rows, "the program logged no %s" % kind)
        return tuple(int(v) for v in rows[-1].split()[:4])

    def last_block(self, kind, item):
        """The last whole block of a kind: its record ("<kind> <count> ...") and the count records of
        the item kind after it, as (the record's fields after the kind, the item lines). A block still
        being written is not taken: the one before it is the last whole one. None before any."""
        lines = self.lines()
        for start in reversed([i for i, l in enumerate(lines) if l.startswith(kind + " ")]):
            fields = lines[start].split()[1:]
            count = max(int(fields[0]), 0)
            block = lines[start + 1:start + 1 + count]
            if len(block) == count and all(l.startswith(item + " ") for l in block):
                return fields, block
        return None

    def last_layout(self):
        """The last whole layout the program wrote: [(command id, (left, top, right, bottom))] in bar
        order."""
        block = self.last_block("layout", "button")
        expect(block, "the program wrote no whole layout")
        result = []
        for l in block[1]:
            _, _, cmd, left, top, right, bottom = l.split()
            result.append((int(cmd), (int(left), int(top), int(right), int(bottom))))
        return result

    def chevron(self):
        """The chevron as "/menus" last wrote it: {"rect", "shown", "hidden" (command ids in bar order)}."""
        records = self.starting("chevron ")
        if not records:
            return None
        fields = records[-1].split()
        return {"rect": tuple(int(v) for v in fields[:4]), "shown": fields[4] == "shown",
                "hidden": [int(v) for v in fields[5:]]}

    def menu(self):
        """The items of the menu that takes the keys, as "/menus" last wrote them whole: a list of
        {"id", "rect", "kind", "text"}; None while no menu is open."""
        block = self.last_block("menu", "menuitem")
        if block is None or int(block[0][0]) < 0:
            return None
        items = []
        for l in block[1]:
            fields = l.split(" ", 8)
            items.append({"id": int(fields[2]), "rect": tuple(int(v) for v in fields[3:7]), "kind": fields[7],
                          "text": fields[8] if len(fields) > 8 else ""})
        return items

    def dropped(self):
        """The index of the second bar's button whose menu is open, -1 when none."""
        records = self.numbers("dropped")
        return records[-1] if records else -1

    def bar_menus(self):
        """The second bar's buttons on the screen, by index."""
        result = {}
        for rest in self.starting("barmenu "):
            index, left, top, right, bottom = (int(v) for v in rest.split())
            result[index] = (left, top, right, bottom)
        return result
