#!/usr/bin/env bash
# The package's name, control fields, maintainer scripts and file list: $1 package folder,
# $2 Debian version, $3 maintainer, $4 the expected file list (one path a line, sorted;
# MULTIARCH stands for the architecture's folder name, x86_64-linux-gnu and the like).
set -euo pipefail
out=$1 version=$2 maintainer=$3 expected=$4
deb=$out/tallyforge_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no $deb; found: $(ls "$out")"; exit 1; }
fail=0
field() { dpkg-deb -f "$deb" "$1"; }
check() { [ "$2" = "$3" ] || { echo "$1: '$2', expected '$3'"; fail=1; }; }
check Package "$(field Package)" tallyforge
check Version "$(field Version)" "$version"
check Architecture "$(field Architecture)" "$(dpkg --print-architecture)"
check Maintainer "$(field Maintainer)" "$maintainer"
# The package installs files only: nothing to run before or after (the modules are no
# libraries for the dynamic linker, so no ldconfig either).
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' |
  grep -E '^(pre|post)(inst|rm)$|^triggers$' || true)
[ -z "$scripts" ] || { echo "maintainer scripts: $scripts"; fail=1; }
# Libraries from the binaries, and what is only loaded at run time.
depends=$(field Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 libhpdf libxlsxwriter \
    qt6-image-formats-plugins fonts-liberation fonts-dejavu-core; do
  [[ ",$depends" == *", $package"* || ",$depends" == *",$package"* ]] ||
    { echo "Depends lacks $package: $depends"; fail=1; }
done
[ -n "$(field Description | sed -n 2p)" ] || { echo "no long description"; fail=1; }

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}' |
  sed "s|^/usr/lib/$multiarch/|/usr/lib/MULTIARCH/|" | LC_ALL=C sort)
if ! diff -u "$expected" <(printf '%s\n' "$files"); then
  echo "the package's files differ from $expected (- expected, + packaged)"
  fail=1
fi
# Nothing but directories and plain files, all readable by everyone.
dpkg-deb -c "$deb" | awk '$1 !~ /^[d-]r..r-.r-./ {print "odd entry: " $0; bad=1} END {exit bad}' ||
  fail=1
exit $fail
