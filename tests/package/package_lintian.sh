#!/usr/bin/env bash
# Debian's package checker finds no error; its warnings and notes are printed for the
# record. $1 package folder.
set -euo pipefail
deb=$(ls "$1"/tallyforge_*.deb)
lintian --allow-root --fail-on error --display-info --tag-display-limit 0 "$deb"
