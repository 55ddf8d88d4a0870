#!/usr/bin/env bash
# The debug symbols leave the package for its companion tallyforge-dbgsym: every program and
# module in the package is stripped and names its debug file, which the companion holds under
# /usr/lib/debug/.build-id, with the debug information. $1 package folder, $2 Debian version.
set -euo pipefail
out=$1 version=$2
arch=$(dpkg --print-architecture)
deb=$out/tallyforge_${version}_$arch.deb
ddeb=$out/tallyforge-dbgsym_${version}_$arch.ddeb
[ -f "$ddeb" ] || { echo "no $ddeb; found: $(ls "$out")"; exit 1; }
fail=0
say() { echo "$*"; fail=1; }
# Whether the input has a line that matches $1; reads it all, so the writer never sees a
# closed pipe.
has() { grep -E "$1" >/dev/null; }
[ "$(dpkg-deb -f "$ddeb" Package)" = tallyforge-dbgsym ] || say "the companion is $(dpkg-deb -f "$ddeb" Package)"
[ "$(dpkg-deb -f "$ddeb" Depends)" = "tallyforge (= $version)" ] ||
  say "the companion depends on $(dpkg-deb -f "$ddeb" Depends)"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/package"
dpkg -x "$ddeb" "$root/dbgsym"
elves=0
while IFS= read -r -d '' file; do
  readelf -h "$file" >/dev/null 2>&1 || continue
  elves=$((elves + 1))
  name=${file#"$root/package"}
  ! readelf -SW "$file" | has '\.debug_info' || say "$name keeps its debug information"
  id=$(readelf -nW "$file" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')
  [ -n "$id" ] || { say "$name has no build id"; continue; }
  debug=$root/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  if [ -f "$debug" ]; then
    readelf -SW "$debug" | has '\.debug_info' || say "${debug#"$root/dbgsym"} holds no debug information"
  else
    say "no debug file for $name (build id $id)"
  fi
  readelf -p .gnu_debuglink "$file" 2>/dev/null | has "${id:2}\.debug" ||
    say "$name does not name its debug file"
done < <(find "$root/package" -type f -print0)
[ $elves -ge 2 ] || say "only $elves ELF files in the package"
exit $fail
