#!/usr/bin/env bash
# scripts/install-deps as a user meets it, with apt and the account stood in for: the sets it
# takes, the packages it hands to apt-get as root, and, without root or sudo, the sentence and
# the packages to ask an administrator for instead of a failing sudo. $1 the script.
set -uo pipefail
script=$(realpath "$1")
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in bash grep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
# No package is installed; apt-get records how it was called; the account is $uid.
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.log"\n' "$bin" >"$bin/apt-get"
printf '#!/bin/sh\necho "$uid"\n' >"$bin/id"
chmod +x "$bin/dpkg-query" "$bin/apt-get" "$bin/id"
fail=0
say() { echo "$*"; fail=1; }
install_deps() {  # uid, sets...; sets $out and $status
  local uid=$1
  shift
  rm -f "$bin/apt-get.log"
  out=$(uid=$uid PATH=$bin "$script" "$@" 2>&1)
  status=$?
}

# As root: apt-get updates, then installs the set's packages.
install_deps 0 run
[ $status -eq 0 ] || say "as root: exit $status: $out"
installed=$(sed -n 's/^install -y -qq --no-install-recommends //p' "$bin/apt-get.log" 2>/dev/null)
for package in g++ cmake qt6-base-dev libhpdf-dev; do
  [[ " $installed " == *" $package "* ]] || say "the run set lacks $package: $installed"
done
for package in lintian libgtest-dev postgresql libbenchmark-dev; do
  [[ " $installed " != *" $package "* ]] || say "the run set installs $package, which only tests need"
done
grep -qx "update -qq" "$bin/apt-get.log" 2>/dev/null || say "as root: no apt-get update"
install_deps 0 run test
installed_all=$(sed -n 's/^install -y -qq --no-install-recommends //p' "$bin/apt-get.log" 2>/dev/null)
for package in g++ qt6-base-dev lintian libgtest-dev postgresql libbenchmark-dev; do
  [[ " $installed_all " == *" $package "* ]] || say "run and test sets lack $package"
done
install_deps 0 everything
[ $status -eq 2 ] || say "an unknown set: exit $status, expected 2"
[ ! -f "$bin/apt-get.log" ] || say "an unknown set ran apt-get"

# Neither root nor sudo: one sentence, the packages to ask for, no apt-get, exit 1.
install_deps 1000 run
[ $status -eq 1 ] || say "without root or sudo: exit $status, expected 1"
[ ! -f "$bin/apt-get.log" ] || say "without root or sudo, apt-get ran"
grep -q "needs root or sudo" <<<"$out" || say "no word of root or sudo: $out"
grep -q "ask an administrator" <<<"$out" || say "no word of an administrator: $out"
[[ "$out" == *"apt-get install --no-install-recommends $installed"* ]] ||
  say "the packages for the administrator are not the run set's: $out"
exit $fail
