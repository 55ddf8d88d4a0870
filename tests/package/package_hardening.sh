#!/usr/bin/env bash
# Every program and module in the package carries Debian's hardening, as readelf shows it:
# position-independent, full RELRO (a read-only relocation segment and immediate binding),
# and the stack protector's check. Fortified functions are lintian's to judge
# (package_lintian.sh), since a file may call none that can be fortified. $1 package folder.
set -euo pipefail
deb=$(ls "$1"/tallyforge_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
fail=0
say() { echo "$*"; fail=1; }
# Whether the input has a line that matches $1; reads it all, so the writer never sees a
# closed pipe.
has() { grep -E "$1" >/dev/null; }
elves=0
while IFS= read -r -d '' file; do
  readelf -h "$file" >/dev/null 2>&1 || continue
  elves=$((elves + 1))
  name=${file#"$root"}
  readelf -hW "$file" | has 'Type: *DYN' || say "$name is not position-independent"
  readelf -lW "$file" | has GNU_RELRO || say "$name has no RELRO segment"
  readelf -dW "$file" | has 'FLAGS.*\bBIND_NOW\b|FLAGS_1.*\bNOW\b' || say "$name binds lazily"
  readelf -sW --dyn-syms "$file" | has '__stack_chk_fail' || say "$name has no stack protector"
done < <(find "$root" -type f -print0)
[ $elves -ge 2 ] || say "only $elves ELF files in the package"
exit $fail
