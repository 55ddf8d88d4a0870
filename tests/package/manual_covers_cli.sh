#!/usr/bin/env bash
# The companion's manual page describes every command and option the program's help lists,
# and no command the program does not know. $1 tallyforge-cli, $2 the manual page (roff).
set -euo pipefail
cli=$1 page=$2
fail=0
help=$("$cli" --help)
commands=$(printf '%s\n' "$help" | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || { echo "no commands in the help"; exit 1; }
# A command's entry is a tagged paragraph whose tag starts with the command in bold.
# Options of a command are tagged paragraphs too, indented between .RS and .RE.
tags=$(awk '/^\.SH COMMANDS/ {on=1; next} /^\.SH/ {on=0} /^\.RS/ {depth++} /^\.RE/ {depth--}
    on && !depth && prev == ".TP" {print} {prev=$0}' "$page" |
  sed -E 's/^\\fB([a-z-]+).*/\1/; s/^\.B[IR]? ([a-z-]+).*/\1/')
for command in $commands; do
  grep -qx -- "$command" <<<"$tags" || { echo "the manual lacks the command $command"; fail=1; }
  for option in $("$cli" "$command" --help | sed -n '/^Options:/,/^$/s/^  --\([a-z-]*\).*/\1/p'); do
    grep -qF -- "\\-\\-$option" "$page" || { echo "the manual lacks $command --$option"; fail=1; }
  done
done
keys=$("$cli" settings --help | sed -n 's/^KEY is one of: \(.*\)\.$/\1/p' | tr -d ,)
[ -n "$keys" ] || { echo "no settings keys in the help"; fail=1; }
for key in $keys; do
  grep -qw -- "$key" "$page" || { echo "the manual lacks the setting $key"; fail=1; }
done
for tag in $tags; do
  grep -qx -- "$tag" <<<"$commands" || { echo "the manual describes $tag, which the program lacks"; fail=1; }
done
for option in $(printf '%s\n' "$help" | sed -n '/^Options:/,/^$/s/^  --\([a-z-]*\).*/\1/p'); do
  grep -qF -- "\\-\\-$option" "$page" || { echo "the manual lacks --$option"; fail=1; }
done
exit $fail
