#!/usr/bin/env python3
"""Texts in the Unicode pages with bad sequences at their start, in their middle and at their end,
for the conversion test between every two Unicode pages. One line per text:

    seed from to input kept expected bad

seed: the case's own seed (the run's seed and the case number); from, to: the code pages; input:
the source bytes in hex; kept: the characters that must come out, in order, as hex code points
joined by '.' ('-' for none); expected: Python's codecs' bytes for the kept characters in the
target page ('-' where the target is UTF-7, whose encoders may choose other forms of the same
text); bad: 1 when the input holds a bad sequence (something must be dropped), else 0.

Usage: gen_unicode_vectors.py OUT [SEED]. The same seed always writes the same file, so a case
that fails is made again by running this with the seed that the test prints.
"""
import random
import struct
import sys

PAGES = {1200: 'utf-16-le', 1201: 'utf-16-be', 65000: 'utf-7', 65001: 'utf-8', 65005: 'utf-32-le',
         65006: 'utf-32-be'}
# Characters up to U+FFFF without surrogates, the engine's reach: ASCII with the characters UTF-7
# treats apart, two- and three-byte UTF-8, U+FEFF (a mark only at the start), U+EFFD (the head of
# the engine's marked runs), the ends of the ranges.
POOL = ([chr(c) for c in range(0x20, 0x7F)] + ['\0', '\t', '\n', '\r'] +
        ['\u0080', '\u00e9', '\u00ff', '\u03b1', '\u07ff', '\u0800', '\u20ac', '\u3042', '\u4e00', '\ud7ff',
         '\ue000', '\uefff', '\ueffd', '\ufeff', '\ufeff', '\ufffd', '\uffff'])
# Bad sequences of each page, put between characters. A cut-off lead is never followed by a
# continuation byte, since a character never begins with one.
BAD = {
    65001: [b'\x80', b'\xbf', b'\xc0', b'\xc1\xbf', b'\xc3', b'\xe4', b'\xe4\xb8', b'\xe0\x80\x80', b'\xf0\x9f',
            b'\xf4\x90\x80\x80', b'\xf5', b'\xf8\x88\x80\x80', b'\xfe', b'\xff', b'\xed'],
    65005: [struct.pack('<I', v) for v in (0x110000, 0x1fffff, 0x10ffff + 0x1234)],
    65006: [struct.pack('>I', v) for v in (0x110000, 0x1fffff, 0x10ffff + 0x1234)],
    65000: [b'\x80', b'\xe9', b'\xff', b'+AAB-', b'+!'],
}
# A unit cut off by the end of the input.
CUT = {1200: [b'\x41'], 1201: [b'\x00'], 65005: [b'\x41', b'\x41\x00', b'\x41\x00\x00'],
       65006: [b'\x00', b'\x00\x00', b'\x00\x00\x41'], 65001: [b'\xc3', b'\xe4\xb8', b'\xf0\x9f\x98']}
MARKS = {65001: [(b'\xef\xbb\xbf', 'utf-8')], 1200: [(b'\xff\xfe', 'utf-16-le'), (b'\xfe\xff', 'utf-16-be')],
         1201: [(b'\xfe\xff', 'utf-16-be'), (b'\xff\xfe', 'utf-16-le')]}


def make_case(rng, src, dst):
    chunks = [''.join(rng.choice(POOL) for _ in range(rng.randrange(0, 7))) for _ in range(rng.randrange(1, 5))]
    codec = PAGES[src]
    mark = b''
    if src in MARKS and (rng.random() < 0.3 or chunks[0].startswith('\ufeff')):
        mark, codec = rng.choice(MARKS[src])
    with_bad = src in BAD and rng.random() < 0.7
    data = bytearray(mark)
    bad = False
    for i, chunk in enumerate(chunks):
        # Before the first chunk (the start), between chunks (the middle) and after the last.
        if with_bad and rng.random() < 0.5:
            data += rng.choice(BAD[src])
            bad = True
        data += chunk.encode(codec)
    if with_bad and rng.random() < 0.5:
        data += rng.choice(BAD[src])
        bad = True
    if src in CUT and rng.random() < 0.25:
        data += rng.choice(CUT[src])
        bad = True
    if not mark and src in MARKS and data[:len(MARKS[src][0][0])] == MARKS[src][0][0]:
        return None  # the text would open with a mark of its own
    if not mark and src in (1200, 1201) and data[:2] in (b'\xff\xfe', b'\xfe\xff'):
        return None
    text = ''.join(chunks)
    # Bad sequences side by side may make a character of their own: such a text is not used.
    if src != 65000 and bytes(data[len(mark):]).decode(codec, errors='ignore') != text:
        return None
    expected = '-' if dst == 65000 else text.encode(PAGES[dst]).hex() or '-'
    kept = '.'.join('%x' % ord(c) for c in text) or '-'
    return bytes(data), kept, expected, bad


def main():
    out = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 4120
    lines = []
    number = 0
    for src in sorted(PAGES):
        for dst in sorted(PAGES):
            made = 0
            while made < 40:
                number += 1
                case_seed = seed * 100000 + number
                case = make_case(random.Random(case_seed), src, dst)
                if case is None or not case[0]:
                    continue
                data, kept, expected, bad = case
                lines.append('%d %d %d %s %s %s %d\n' % (case_seed, src, dst, data.hex(), kept, expected, bad))
                made += 1
    with open(out, 'w') as f:
        f.writelines(lines)


if __name__ == '__main__':
    main()
