#!/usr/bin/env bash
# The unpacked package passes the desktop's own validators: desktop entry, AppStream
# metadata, manual pages; one id names entry, icon and metadata; icon sizes are what their
# folders say; release notes name this version. $1 package folder, $2 version.
set -euo pipefail
out=$1 version=$2
deb=$(ls "$out"/tallyforge_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
share=$root/usr/share
id=io.github.tallyforge.Tallyforge
fail=0
say() { echo "$*"; fail=1; }

desktop-file-validate "$share/applications/$id.desktop" || say "desktop entry refused"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || say "desktop entry names another icon"
# The whole tree: the metadata with the desktop entry and icon it names.
appstreamcli validate-tree --no-net "$root" || say "metainfo refused"
grep -q "<id>$id</id>" "$share/metainfo/$id.metainfo.xml" || say "metainfo has another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$share/metainfo/$id.metainfo.xml" || say "metainfo launches another entry"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
  say "metainfo has no release $version"
[ "$(zcat "$share/doc/tallyforge/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  say "changelog's newest entry is not $version"

for page in tallyforge tallyforge-cli; do
  file=$share/man/man1/$page.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || say "man $page failed"
  [ -z "$warnings" ] || say "man $page warns: $warnings"
  zcat "$file" | grep -q "^\.TH .*\"Tallyforge $version\"" || say "man $page names another version"
done

# A PNG's width and height are the big-endian numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}'; }
for size in 48 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(png_size "$icon")" = "${size}x${size}" ] || say "$icon is $(png_size "$icon")"
done
grep -q "<svg" "$share/icons/hicolor/scalable/apps/$id.svg" || say "scalable icon is no SVG"
exit $fail
