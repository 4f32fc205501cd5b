#!/usr/bin/env python3
"""Checks that the sources keep their layers (README, "Layout"): reads every #include "..." under
src/ and fails, naming one include that does it, when a folder includes a folder above it.

    scripts/check-layers.py [SRC_DIR]

A folder is the first path part under src/ (platform/ and targets/ count by their subfolder).
"""
import os
import re
import sys

# Bottom first. A folder may include its own layer and those below it; folders in one layer
# (the two screen folders, the platform's parts) may not include each other unless listed in SIDEWAYS.
LAYERS = [
    ["platform/engine"],
    ["platform/ui", "platform/audio", "platform/physics"],
    ["platform/render"],
    ["platform/packages", "platform/device"],
    ["world"],
    ["core"],
    ["services"],
    ["upgrades"],
    ["menus", "gameplay"],
    ["scenes"],
    ["app"],
    ["targets"],
]
# The few sideways steps the design has: the renderer draws the UI's batches, the physics has no say
# in either.
SIDEWAYS = {("platform/render", "platform/ui"), ("platform/device", "platform/render"),
            ("platform/device", "platform/ui"), ("platform/packages", "platform/ui")}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder(path):
    parts = path.split("/")
    if parts[0] in ("platform", "targets") and len(parts) > 2:
        return parts[0] if parts[0] == "targets" else parts[0] + "/" + parts[1]
    return parts[0] if len(parts) > 1 else "."


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    rank = {f: i for i, layer in enumerate(LAYERS) for f in layer}
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(root, name), src)
            here = folder(rel)
            with open(os.path.join(root, name), errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or not os.path.exists(os.path.join(src, m.group(1))):
                        continue
                    there = folder(m.group(1))
                    if there == here or (here, there) in SIDEWAYS:
                        continue
                    if here not in rank or there not in rank:
                        faults.append(f"{rel}:{number}: {here} or {there} is in no layer")
                    elif rank[there] >= rank[here]:
                        faults.append(f"{rel}:{number}: {here} includes {m.group(1)}, which is not below it")
    for fault in faults:
        print(fault)
    print(f"layer faults: {len(faults)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
