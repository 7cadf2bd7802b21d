#!/usr/bin/env python3
"""Live heap by owner, from a file written by the heap counter (bench/heap_owners/).

    heap_owners.py FILE [--top N]

Each block's owner is the first rule (in the order of OWNERS) that one of its stack's
frames matches: a function of the game (named with addr2line from the game's own symbols)
or a library the frame lies in. Prints, per dump, MB and blocks per owner; with --top N
also the N biggest stacks of "other", to see what the rules miss.
"""

import bisect
import collections
import subprocess
import sys

# (owner, what a frame's function or library name contains), first match wins.
OWNERS = [
    ("sprite pixels (art kit, CPU copy)", ["paintRecipe", "art::Canvas"]),
    ("sprite textures (driver copy)", ["SpriteTextures::get"]),
    ("fonts (one FreeType face per size and weight)", ["TextTextures::font"]),
    ("rendered labels (textures, glyph and shaping caches)", ["TextTextures::get", "libfreetype", "libharfbuzz",
                                                              "libSDL2_ttf"]),
    ("clip samples (16-bit PCM)", ["content::(anonymous namespace)::synthesise", "content::sound::",
                                 "AudioClipData::prepare", "ClipWarmUp"]),
    ("clips in the device format", ["convertClip", "SdlAudio::"]),
    ("sound libraries (mixer, device)", ["libSDL2_mixer", "libasound", "libpulse", "libfluidsynth"]),
    ("physics (Box2D)", ["libbox2d", "b2"]),
    ("static layers, frame painting", ["DrawListPainter", "LayerCache", "draw_list_painter"]),
    ("GL driver (shaders, state, its textures)", ["swrast_dri", "libLLVM", "libGLX", "libGL.so", "libglapi"]),
    ("window system (X11, SDL video)", ["libX11", "libxcb", "libSDL2-2.0", "libdbus"]),
    ("tables, localization, saves", ["framework::tables", "Localization", "localization", "nlohmann", "Preferences",
                                      "saves"]),
    ("engine objects (scenes, nodes, tweens, routines)", ["engine::"]),
    ("game and content objects", ["game::", "content::", "app::"]),
]


def parse(path):
    dumps = []
    cur = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("dump "):
                cur = {"at": line.split()[1], "maps": [], "stacks": []}
                dumps.append(cur)
            elif cur is None:
                continue
            elif line.startswith("map "):
                parts = line[4:].split()
                if len(parts) >= 6 and "x" in parts[1]:
                    lo, hi = (int(x, 16) for x in parts[0].split("-"))
                    cur["maps"].append((lo, hi, int(parts[2], 16), parts[5]))
            else:
                parts = line.split()
                if len(parts) >= 2:
                    try:
                        cur["stacks"].append((int(parts[0]), int(parts[1]), [int(a, 16) for a in parts[2:]]))
                    except ValueError:
                        pass  # a line cut short (the process ended while writing)
    return dumps


class Namer:
    """Names return addresses: the game's own functions by symbol, anything else by library."""

    def __init__(self, maps):
        self.maps = sorted(maps)
        self.starts = [m[0] for m in self.maps]
        self.cache = {}

    def where(self, addr):
        i = bisect.bisect_right(self.starts, addr) - 1
        if i >= 0 and addr < self.maps[i][1]:
            lo, _, off, path = self.maps[i]
            return path, addr - lo + off
        return "?", addr

    def resolve(self, addrs):
        by_module = collections.defaultdict(set)
        for a in addrs:
            path, off = self.where(a)
            if not path.startswith("/usr/lib") and not path.startswith("/lib") and path != "?":
                by_module[path].add(off)
        for path, offs in by_module.items():
            offs = sorted(offs)
            try:
                out = subprocess.run(["addr2line", "-f", "-C", "-e", path] + [hex(o - 1) for o in offs],
                                     capture_output=True, text=True, check=False).stdout.splitlines()
            except OSError:
                out = []
            for k, off in enumerate(offs):
                fn = out[2 * k] if 2 * k < len(out) else "??"
                self.cache[(path, off)] = fn

    def name(self, addr):
        path, off = self.where(addr)
        fn = self.cache.get((path, off))
        base = path.rsplit("/", 1)[-1]
        return f"{fn} [{base}]" if fn and fn != "??" else base


def owner_of(frames):
    for owner, needles in OWNERS:
        for fr in frames:
            if any(n in fr for n in needles):
                return owner
    return "other"


def main():
    path = sys.argv[1]
    top = int(sys.argv[sys.argv.index("--top") + 1]) if "--top" in sys.argv else 0
    for d in parse(path):
        namer = Namer(d["maps"])
        namer.resolve({a for _, _, fr in d["stacks"] for a in fr})
        per = collections.Counter()
        blocks = collections.Counter()
        others = []
        for size, count, frames in d["stacks"]:
            names = [namer.name(a) for a in frames]
            o = owner_of(names)
            per[o] += size
            blocks[o] += count
            if o == "other":
                others.append((size, names))
        total = sum(per.values())
        print(f"live heap at {d['at']} s: {total / 1048576:.1f} MB in {sum(blocks.values())} blocks")
        for o, size in sorted(per.items(), key=lambda kv: -kv[1]):
            print(f"  {size / 1048576:7.2f} MB  {blocks[o]:8d} blocks  {o}")
        for size, names in sorted(others, key=lambda x: -x[0])[:top]:
            print(f"  other {size / 1048576:.2f} MB: " + " < ".join(names[:8]))


if __name__ == "__main__":
    main()
