#!/usr/bin/env bash
# Debian's package checker finds no error and no warning, and no binary that lacks a hardening
# feature (those tags are only informational, so they are looked for by name). Every tag is
# printed for the record. $1 package folder.
set -uo pipefail
deb=$(ls "$1"/tallyforge_*.deb) || exit 1
report=$(lintian --allow-root --fail-on error,warning --display-info --tag-display-limit 0 "$deb")
status=$?
printf '%s\n' "$report"
fail=0
[ $status -eq 0 ] || { echo "lintian found errors or warnings (exit $status)"; fail=1; }
! grep -q ' hardening-' <<<"$report" || { echo "lintian finds binaries built without hardening"; fail=1; }
exit $fail
