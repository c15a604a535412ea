#!/usr/bin/env python3
"""Joins our sheets per effort level and the reference packer's on the same
instances into one table: per set, the ratio of sheets to the area lower bound
(summed over the set's instances), the reference's ratio on the same instances,
and the mean time per instance.
usage: nesting_compare.py <instances.json> <ours.json> <peer.json>"""
import json, sys
from collections import defaultdict

instances = {i["name"]: i for i in json.load(open(sys.argv[1]))}
ours = json.load(open(sys.argv[2]))
peer = {p["name"]: p for p in json.load(open(sys.argv[3]))}

table = defaultdict(lambda: defaultdict(lambda: {"sheets": 0, "lb": 0, "peer": 0, "ms": 0.0, "n": 0, "limited": 0}))
sets = []
for o in ours:
    s = instances[o["name"]]["set"]
    if s not in sets:
        sets.append(s)
    cell = table[s][o["level"]]
    cell["sheets"] += o["sheets"]
    cell["lb"] += o["lower_bound"]
    cell["peer"] += peer[o["name"]]["sheets"]
    cell["ms"] += o["ms"]
    cell["n"] += 1
    cell["limited"] += 1 if o["time_limited"] else 0

print("| set | level | instances | ours / LB | maxrects / LB | ours vs maxrects | ms per instance | time-limited |")
print("|---|---|---|---|---|---|---|---|")
for s in sets:
    for level in sorted(table[s]):
        c = table[s][level]
        ratio = c["sheets"] / c["lb"] if c["lb"] else 0
        peer_ratio = c["peer"] / c["lb"] if c["lb"] else 0
        vs = (c["sheets"] / c["peer"] - 1) * 100 if c["peer"] else 0
        print(f"| {s} | {level} | {c['n']} | {ratio:.3f} | {peer_ratio:.3f} | {vs:+.1f} % | {c['ms'] / c['n']:.1f} | {c['limited']} |")
