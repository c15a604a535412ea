"""A reference reading of typed numbers, written from the rules alone, for
the number field's test: prints one line per text, the text in hexadecimal
UTF-8, the verdict (accepted, refused, unreadable) and the value as a
hexadecimal float. The field's range here is -100000 to 100000."""

import random
import re

LOW, HIGH = -100000.0, 100000.0
WHITE = " \t\u00a0\u202f"
NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def reference(text):
    text = text.strip(WHITE)
    last = max(text.rfind(c) for c in "0123456789,.")
    if last < 0:
        return "unreadable", 0.0
    kept = "".join(c for c in text[: last + 1] if c not in WHITE).replace(",", ".")
    if not NUMBER.match(kept):
        return "unreadable", 0.0
    value = float(kept)
    if value in (float("inf"), float("-inf")):
        return "unreadable", 0.0
    return ("accepted" if LOW <= value <= HIGH else "refused"), value


HARD = [
    "2 400,5 mm", "2\u00a0400,5 mm", "2\u202f400,5", "2400.", ",5", "1e3", "+5", "1,234.5", "inf", "nan",
    "12,5cm", "", "   ", "-3", "abc", "1 234,5", "-0", "1e400", "1e-400", "100000", "100000,01", "-100000",
    ".", ",", "+", "-", "e5", "5e", "5e+", "1.5e-3 mm", "\t42\t", "7 000", "0x10", "1..2", "1,,2",
]


def generated(count):
    rng = random.Random(48)
    pieces = []
    for _ in range(count):
        text = rng.choice(["", "", " ", "\u00a0", "\t"])
        text += rng.choice(["", "", "+", "-"])
        groups = [str(rng.randint(0, 999)) for _ in range(rng.choice([1, 1, 2, 2, 3]))]
        text += rng.choice([" ", "\u00a0", "\u202f", ""]).join(groups)
        if rng.random() < 0.5:
            text += rng.choice([",", ".", ",", "."]) + str(rng.randint(0, 9999))[: rng.randint(0, 4)]
        if rng.random() < 0.2:
            text += rng.choice(["e", "E"]) + rng.choice(["", "+", "-"]) + str(rng.randint(0, 12))
        if rng.random() < 0.4:
            text += rng.choice([" mm", "mm", "°", " cm", " %", "m", " x"])
        if rng.random() < 0.15:
            i = rng.randint(0, len(text))
            text = text[:i] + rng.choice("abx,.;+- ") + text[i:]
        text += rng.choice(["", "", " ", "\u202f"])
        pieces.append(text)
    return pieces


for text in HARD + generated(300):
    verdict, value = reference(text)
    print(text.encode("utf-8").hex(), verdict, value.hex(), sep="\t")
