#!/usr/bin/env bash
# Builds the real-page corpus the benchmarks and side-by-side timings run on.
# The pages are real HTML manuals from two Debian documentation packages
# (git-doc and apache2-doc), fetched with `apt-get download`: nothing is
# installed and nothing is committed. A second run with the corpus in place
# does nothing.
#
#   bench/corpus.sh [DIR]      (default: build/bench-corpus)
#
# DIR then holds:
#   pages/          every real page on its own (English, ASCII or UTF-8)
#   typical.htm     a typical page (about 40 KB)
#   largest.htm     the largest real page
#   page-10mb.htm   real pages one after another, about 10 MB
#   page-50mb.htm   the 10 MB page five times
#   utf8-10mb.htm   Japanese, Korean, Chinese and Russian pages, about 10 MB
#   western-1mb.htm German, French and Spanish pages in windows-1252, about 1 MB
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$top/build/bench-corpus}"
[ -s "$dir/western-1mb.htm" ] && exit 0

mkdir -p "$dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get download git-doc apache2-doc >/dev/null 2>&1; then
  # The package lists may be missing on a fresh machine.
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  apt-get download git-doc apache2-doc >/dev/null
fi
for deb in *.deb; do dpkg-deb -x "$deb" root; done
git_docs=root/usr/share/doc/git-doc
manual=root/usr/share/doc/apache2-doc/manual

export LC_ALL=C
rm -rf "$dir/pages"
mkdir -p "$dir/pages"
find "$git_docs" -maxdepth 1 -name '*.html' | sort | while read -r page; do
  cp "$page" "$dir/pages/git-$(basename "$page" .html).htm"
done
find "$manual/en" -name '*.html' | sort | while read -r page; do
  name="${page#"$manual"/en/}"
  name="${name%.html}"
  cp "$page" "$dir/pages/apache-${name//\//-}.htm"
done

# Concatenates the given pages in order, again and again, until the output
# has at least the given number of bytes.
fill() {
  local bytes="$1" out="$2"; shift 2
  : >"$out"
  while [ "$(stat -c %s "$out")" -lt "$bytes" ]; do
    for page in "$@"; do
      cat "$page" >>"$out"
      [ "$(stat -c %s "$out")" -ge "$bytes" ] && break
    done
  done
}

mapfile -t english < <(find "$dir/pages" -name '*.htm' | sort)
fill $((10 * 1024 * 1024)) "$dir/page-10mb.htm" "${english[@]}"
fill $((50 * 1024 * 1024)) "$dir/page-50mb.htm" "$dir/page-10mb.htm"
cp "$git_docs/git-commit.html" "$dir/typical.htm"
cp "$(ls -S "${english[@]}" | head -1)" "$dir/largest.htm"

mapfile -t foreign < <(find "$manual/ja" "$manual/ko" "$manual/zh-cn" "$manual/ru" -name '*.html' 2>/dev/null | sort)
fill $((10 * 1024 * 1024)) "$dir/utf8-10mb.htm" "${foreign[@]}"

# Western pages: the German, French and Spanish manuals in windows-1252,
# declared as such, with their letter entities (&uuml; &eacute; ...) written
# as the bytes a hand-written Western page holds.
find "$manual/de" "$manual/fr" "$manual/es" -name '*.html' | sort >"$work/western.list"
python3 - "$work/western.list" "$dir/western-1mb.htm" <<'PY'
import html.entities, re, sys
names = html.entities.name2codepoint
def byte(match):
    code = names.get(match.group(1))
    if code is None or code < 0xA0 or code > 0xFF:
        return match.group(0)
    return chr(code)
out = bytearray()
for path in open(sys.argv[1]).read().split():
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"&([A-Za-z]+);", byte, text)
    text = re.sub(r"charset=utf-8", "charset=windows-1252", text, flags=re.I)
    out += text.encode("cp1252", errors="xmlcharrefreplace")
    if len(out) >= 1024 * 1024:
        break
open(sys.argv[2], "wb").write(out)
PY
ls -l "$dir" | sed 1d
