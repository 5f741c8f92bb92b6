#!/usr/bin/env python3
"""Scores completion as you type on real pages.

At sampled places where a page's author wrote a tag name, an end tag, an
attribute name or a value, the script takes out what the author wrote there
(the rest of the page stays in place), types its first one and then its
first two characters, asks `tavel-tool suggest --json` for the list at that
caret and checks whether what the author wrote is among the first five
entries. It prints the share of hits by kind.

  bench/completion-score.py [--pages N] [--places N] [--seed N] [--misses]
                            [--tool PATH] [CORPUS]

CORPUS is the folder of real pages that bench/corpus.sh builds
(default: build/bench-corpus/pages). The pages are copied to a scratch
folder, and each probe is written there as a hidden file, so that the file
lists see the page's neighbours but never the probe itself.

Names (tag, end tag, attribute) are compared without regard to letter case;
a value must match exactly. For `class` the first word of the value is what
the author wrote. Places inside comments and inside script and style
content are left out.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = ["tag", "end tag", "attribute", "value"]
TAG = re.compile(rb"<(/?)([A-Za-z][A-Za-z0-9:_-]*)")
ATTR = re.compile(
    rb"""\s+([A-Za-z_:][-A-Za-z0-9_:.]*)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"'`=<]+)))?""")
RAW = (b"script", b"style")


def places(page):
    """Yields (kind, start, end, target) for every place in the page."""
    i = 0
    n = len(page)
    while True:
        i = page.find(b"<", i)
        if i < 0 or i + 1 >= n:
            return
        if page.startswith(b"<!--", i):
            j = page.find(b"-->", i + 4)
            if j < 0:
                return
            i = j + 3
            continue
        m = TAG.match(page, i)
        if not m:
            i += 1
            continue
        name = m.group(2)
        if m.group(1):
            yield ("end tag", m.start(2), m.end(2), name)
            i = m.end()
            continue
        yield ("tag", m.start(2), m.end(2), name)
        j = m.end()
        while True:
            a = ATTR.match(page, j)
            if not a:
                break
            yield ("attribute", a.start(1), a.end(1), a.group(1))
            for g in (2, 3, 4):
                if a.group(g) is not None:
                    value = a.group(g)
                    if value.strip():
                        target = value
                        if a.group(1).lower() == b"class":
                            target = value.split()[0]
                        yield ("value", a.start(g), a.end(g), target)
                    break
            j = a.end()
        end = page.find(b">", j)
        if end < 0:
            return
        i = end + 1
        if name.lower() in RAW:
            close = page.lower().find(b"</" + name.lower(), i)
            if close < 0:
                return
            i = close


def first_chars(target, count):
    """The first `count` characters of target, never part of a character."""
    text = target.decode("utf-8", "surrogateescape")
    return text[:count].encode("utf-8", "surrogateescape")


def matches(kind, entry, target):
    insert = entry.get("insert", "")
    if kind == "tag":
        got = insert.split()[0] if insert.split() else ""
    elif kind == "end tag":
        got = insert.rstrip(">")
    elif kind == "attribute":
        got = insert.split("=")[0]
    else:
        return insert.encode("utf-8", "surrogateescape") == target
    return got.lower() == target.decode("utf-8", "replace").lower()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("corpus", nargs="?",
                        default=os.path.join(TOP, "build/bench-corpus/pages"))
    parser.add_argument("--pages", type=int, default=300)
    parser.add_argument("--places", type=int, default=10,
                        help="places sampled on each page")
    parser.add_argument("--seed", type=int, default=17)
    parser.add_argument("--misses", action="store_true",
                        help="print each place missed after two characters")
    parser.add_argument("--tool", default=os.path.join(TOP, "build/bin/tavel-tool"))
    args = parser.parse_args()

    names = sorted(f for f in os.listdir(args.corpus) if not f.startswith("."))
    rng = random.Random(args.seed)
    chosen = rng.sample(names, min(args.pages, len(names)))
    scratch = tempfile.mkdtemp(prefix="completion-score-")
    pages = os.path.join(scratch, "pages")
    shutil.copytree(args.corpus, pages)
    probe = os.path.join(pages, ".probe.htm")
    hits = {k: [0, 0] for k in KINDS}
    total = {k: 0 for k in KINDS}
    try:
        for number, name in enumerate(chosen, 1):
            with open(os.path.join(pages, name), "rb") as f:
                page = f.read()
            found = list(places(page))
            for kind, start, end, target in rng.sample(found, min(args.places, len(found))):
                total[kind] += 1
                for typed in (1, 2):
                    text = first_chars(target, typed)
                    with open(probe, "wb") as f:
                        f.write(page[:start] + text + page[end:])
                    out = subprocess.run(
                        [args.tool, "suggest", probe, "--caret", str(start + len(text)), "--json"],
                        capture_output=True, check=False)
                    if out.returncode != 0:
                        continue
                    entries = json.loads(out.stdout).get("entries", [])[:5]
                    if any(matches(kind, e, target) for e in entries):
                        hits[kind][typed - 1] += 1
                    elif typed == 2 and args.misses:
                        shown = " ".join(e.get("label", "") for e in entries)
                        print(f"{name}:{start}: {kind} {target.decode('utf-8', 'replace')!r}"
                              f" -> {shown}", file=sys.stderr)
            print(f"\r{number}/{len(chosen)} pages", end="", file=sys.stderr, flush=True)
        print(file=sys.stderr)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    def share(n, d):
        return f"{100.0 * n / d:.1f}%" if d else "-"
    print(f"{len(chosen)} pages, {sum(total.values())} places (seed {args.seed})\n")
    print("| kind | places | after 1 character | after 2 |")
    print("|---|---:|---:|---:|")
    for kind in KINDS:
        print(f"| {kind} | {total[kind]} | {share(hits[kind][0], total[kind])} | "
              f"{share(hits[kind][1], total[kind])} |")
    all_total = sum(total.values())
    print(f"| all | {all_total} | {share(sum(h[0] for h in hits.values()), all_total)} | "
          f"{share(sum(h[1] for h in hits.values()), all_total)} |")


if __name__ == "__main__":
    main()
