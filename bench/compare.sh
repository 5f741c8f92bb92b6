#!/usr/bin/env bash
# Times tavel-tool against tidy, side by side, whole processes included:
#   tavel-tool arrange --style standard   vs  tidy -indent -quiet -wrap 0 --force-output yes
#   tavel-tool check                      vs  tidy -errors -quiet
#   tavel-tool lint -r pages/             vs  tidy -errors -quiet pages/*.htm
# on a typical real page, the largest real page and the 10 MB page of the
# real-page corpus (bench/corpus.sh builds it when it is missing), the whole
# corpus as one site (lint with every rule, links and #names across the
# pages included), and tavel-tool's own start-up (--version). Prints one
# table with the ratios.
#
#   bench/compare.sh [CORPUS_DIR]      (default: build/bench-corpus)
#
# Installs hyperfine and tidy when they are missing, and builds tavel-tool
# into build/ when it is not there. Both tools' output goes to /dev/null;
# their exit statuses (1 or 2 when they find something) are ignored.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${1:-$top/build/bench-corpus}"
tool="$top/build/bin/tavel-tool"

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v tidy >/dev/null || missing+=(tidy)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "compare: run as root or install sudo" >&2; exit 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -x "$tool" ]; then
  "$top/scripts/install-deps"
  [ -f "$top/build/build.ninja" ] ||
    cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build" --target tavel-tool
fi
"$top/bench/corpus.sh" "$corpus"

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT

# Big pages take tidy seconds a run; a few runs are enough there.
run() {
  local name="$1" page="$2" runs="$3"
  hyperfine --shell=none --ignore-failure --warmup 1 --runs "$runs" --style basic \
    --export-json "$results/$name.json" \
    -n "tool-arrange" "$tool arrange --style standard $page" \
    -n "tidy-arrange" "tidy -indent -quiet -wrap 0 --force-output yes $page" \
    -n "tool-check" "$tool check $page" \
    -n "tidy-check" "tidy -errors -quiet $page" >&2
}
run typical "$corpus/typical.htm" 20
run largest "$corpus/largest.htm" 10
run 10mb "$corpus/page-10mb.htm" 5
pages=("$corpus"/pages/*.htm)
hyperfine --shell=none --ignore-failure --warmup 1 --runs 5 --style basic --export-json "$results/site.json" \
  -n "tool-lint" "$tool lint -r $corpus/pages" \
  -n "tidy-errors" "tidy -errors -quiet ${pages[*]}" >&2
hyperfine --shell=none --warmup 5 --runs 100 --style basic --export-json "$results/startup.json" \
  -n "tool-version" "$tool --version" >&2

python3 - "$results" "$corpus" <<'PY'
import json, os, sys
results, corpus = sys.argv[1], sys.argv[2]

def times(name):
    with open(os.path.join(results, name + ".json")) as f:
        return {r["command"]: r for r in json.load(f)["results"]}

def ms(r):
    return r["mean"] * 1000

# The processor time (user + system), steadier than the wall clock on a
# busy machine.
def cpu(r):
    return (r["user"] + r["system"]) * 1000

pages = [("typical", "typical.htm"), ("largest", "largest.htm"), ("10mb", "page-10mb.htm")]
print()
print("| page | size | arrange: tool | arrange: tidy | ratio | ratio (CPU) | check: tool | check: tidy | ratio | ratio (CPU) |")
print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
for name, file in pages:
    t = times(name)
    size = os.path.getsize(os.path.join(corpus, file))
    arrange = ms(t["tidy-arrange"]) / ms(t["tool-arrange"])
    check = ms(t["tidy-check"]) / ms(t["tool-check"])
    arrange_cpu = cpu(t["tidy-arrange"]) / cpu(t["tool-arrange"])
    check_cpu = cpu(t["tidy-check"]) / cpu(t["tool-check"])
    print(f"| {file} | {size / 1024:,.0f} KB | {ms(t['tool-arrange']):.1f} ms | {ms(t['tidy-arrange']):.1f} ms"
          f" | {arrange:.1f}x | {arrange_cpu:.1f}x | {ms(t['tool-check']):.1f} ms | {ms(t['tidy-check']):.1f} ms"
          f" | {check:.1f}x | {check_cpu:.1f}x |")
site = times("site")
print()
print(f"The corpus as a site ({len(os.listdir(os.path.join(corpus, 'pages')))} pages): "
      f"tavel-tool lint -r {cpu(site['tool-lint']):.0f} ms CPU ({ms(site['tool-lint']):.0f} ms), "
      f"tidy -errors {cpu(site['tidy-errors']):.0f} ms CPU ({ms(site['tidy-errors']):.0f} ms), "
      f"ratio {cpu(site['tidy-errors']) / cpu(site['tool-lint']):.1f}x (CPU)")
startup = times("startup")["tool-version"]
print()
print(f"tavel-tool --version: {ms(startup):.1f} ms mean, {startup['median'] * 1000:.1f} ms median"
      f" (user {startup['user'] * 1000:.1f} ms, system {startup['system'] * 1000:.1f} ms)")
print("Goals on the 10 MB page: arrange at least 12x, check at least 20x; start-up under 20 ms;")
print("lint of the corpus as a site in less CPU than tidy -errors.")
PY
