#!/bin/sh
# Runs the nesting benchmark and the reference packer on the same instances,
# then prints the comparison table. Needs a release build
# (cmake --preset release && cmake --build --preset release) and node with
# maxrects-packer installed in bench/ (cd bench && npm install).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${VQ_NEST_OUT:-$(mktemp -d)}
export VQ_NEST_OUT="$out"
"$here/../build/release/bench/vq_bench_nesting" --benchmark_out="$out/benchmark.json" --benchmark_out_format=json "$@"
node "$here/maxrects_reference.mjs" "$out/instances.json" "$out/peer.json"
python3 "$here/nesting_compare.py" "$out/instances.json" "$out/ours.json" "$out/peer.json"
