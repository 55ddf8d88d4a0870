#!/usr/bin/env bash
# The unpacked package passes the desktop's own validators: desktop entry, AppStream
# metadata, manual pages; one id names entry, icon and metadata; icon sizes are what their
# folders say; release notes, changelog and manual pages name this version and its release
# date. $1 package folder, $2 version, $3 Debian version, $4 release date (YYYY-MM-DD).
set -euo pipefail
out=$1 version=$2 debian_version=$3 released=$4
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
grep -q "<release version=\"$version\" date=\"$released\"" "$share/metainfo/$id.metainfo.xml" ||
  say "metainfo has no release $version of $released"
changelog() { zcat "$share/doc/tallyforge/changelog.Debian.gz" | dpkg-parsechangelog -l - -S "$1"; }
[ "$(changelog Version)" = "$debian_version" ] || say "changelog's newest entry is not $debian_version"
[ "$(date -u -d "$(changelog Date)" +%F)" = "$released" ] || say "changelog's newest entry is not of $released"

for page in tallyforge tallyforge-cli; do
  file=$share/man/man1/$page.1.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || say "man $page failed"
  [ -z "$warnings" ] || say "man $page warns: $warnings"
  zcat "$file" | grep -q "^\.TH [A-Z-]* 1 \"$released\" \"Tallyforge $version\"" ||
    say "man $page names another version or date: $(zcat "$file" | grep -m1 '^\.TH')"
done

# A PNG's width and height are the big-endian numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(png_size "$icon")" = "${size}x${size}" ] || say "$icon is $(png_size "$icon")"
done
grep -q "<svg" "$share/icons/hicolor/scalable/apps/$id.svg" || say "scalable icon is no SVG"
exit $fail
