#!/usr/bin/env bash
# Debian's package checker finds no error and no warning, and no binary that lacks a hardening
# feature (those tags are only informational, so they are looked for by name). The package's
# overrides (packaging/lintian-overrides, each with its reason) must all still be needed.
# Every tag shown is printed for the record; overridden ones are left out, since lintian's
# --show-overrides makes them count for --fail-on. $1 package folder.
set -uo pipefail
deb=$(ls "$1"/tallyforge_*.deb) || exit 1
report=$(lintian --allow-root --fail-on error,warning --display-info --tag-display-limit 0 "$deb")
status=$?
printf '%s\n' "$report"
fail=0
[ $status -eq 0 ] || { echo "lintian found errors or warnings (exit $status)"; fail=1; }
! grep -E '^[EWI]: .* hardening-' <<<"$report" >/dev/null ||
  { echo "lintian finds binaries built without hardening"; fail=1; }
! grep -E ' (unused|mismatched)-override ' <<<"$report" >/dev/null ||
  { echo "an override no longer applies"; fail=1; }
exit $fail
