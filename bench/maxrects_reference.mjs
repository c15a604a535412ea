// Packs the benchmark's instances with the npm package maxrects-packer, as an
// optimistic reference (its layouts need not be guillotine-cut): one multi-bin
// packer per instance, padding = kerf, rotation allowed per part.
// usage: node maxrects_reference.mjs <instances.json> <peer.json>
import { readFileSync, writeFileSync } from "node:fs";

import { MaxRectsPacker, Rectangle } from "maxrects-packer/dist/maxrects-packer.mjs";

const [, , instancesPath, outPath] = process.argv;
const instances = JSON.parse(readFileSync(instancesPath, "utf8"));
const results = [];
for (const instance of instances) {
  const start = process.hrtime.bigint();
  const packer = new MaxRectsPacker(instance.width, instance.height, instance.kerf, {
    smart: false, pot: false, square: false, allowRotation: true, border: 0,
  });
  const rects = [];
  let unplaced = 0;
  for (const [w, h, turnable] of instance.parts) {
    const fits = (w <= instance.width && h <= instance.height) || (turnable && h <= instance.width && w <= instance.height);
    if (!fits) { unplaced++; continue; }
    rects.push(new Rectangle(w, h, 0, 0, false, turnable === 1));
  }
  packer.addArray(rects);
  const sheets = packer.bins.filter((bin) => bin.rects.length > 0).length;
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  results.push({ name: instance.name, sheets, unplaced, ms });
}
writeFileSync(outPath, JSON.stringify(results));
