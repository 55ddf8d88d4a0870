#!/usr/bin/env bash
# The companion's bash completion, driven as bash drives it: commands, options, files by
# extension and invoice ids from the database the command line names.
# $1 the folder of the built tallyforge-cli, $2 the completion script.
set -uo pipefail
bin=$(cd "$1" && pwd) script=$(realpath "$2")
export PATH=$bin:$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home LOCALAPPDATA=$work/home/data
mkdir -p "$HOME" "$work/files/sub"
cd "$work/files"
touch a.pdf b.txt c.xlsx d.json e.CSV f.xml G.XML
# Two invoices in the program's own database, one in other.db.
for store in "1" "2" "1 --db other.db"; do
  read -r number db <<<"$store"
  printf '{"invoice": {"invoice_number": "INV-%s", "customer_name": "Ada"}, "items": []}\n' \
    "$number" >d.json
  tallyforge-cli $db import d.json >/dev/null || { echo "import failed"; exit 1; }
done

. /usr/share/bash-completion/bash_completion
. "$script"
# Outside a real completion bash refuses compopt; what it would set is not under test.
compopt() { :; }

# The offers for a command line whose last word is being typed, sorted, on one line.
offers() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -r -a COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tallyforge_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

fail=0
expect() {  # line, expected offers
  local got
  got=$(offers "$1")
  [ "$got" = "$2" ] || { printf 'for "%s": got "%s", expected "%s"\n' "$1" "$got" "$2"; fail=1; }
}
expect_among() {  # line, words that must all be offered
  local got word
  got=" $(offers "$1") "
  for word in $2; do
    [[ $got == *" $word "* ]] || { printf 'for "%s": "%s" lacks %s\n' "$1" "$got" "$word"; fail=1; }
  done
}

expect_among "tallyforge-cli " "render import show export list recent customers metrics
  next-number mark-paid delete register settings backup restore"
expect_among "tallyforge-cli --" "--db --help --version"
expect "tallyforge-cli reg" "register"
expect "tallyforge-cli --db other.db sh" "show"
# Invoice ids come from the database in use.
expect "tallyforge-cli show " "1 2"
expect "tallyforge-cli --db other.db delete " "1"
expect "tallyforge-cli export 2" "2"
expect "tallyforge-cli import d.json --id " "1 2"
# Files by what the argument is: a document by its extension, a JSON input, any backup file.
expect "tallyforge-cli export 1 " "a.pdf c.xlsx d.json e.CSV sub"
expect "tallyforge-cli render d.json " "a.pdf c.xlsx d.json e.CSV sub"
expect "tallyforge-cli render " "d.json sub"
expect "tallyforge-cli import " "d.json sub"
expect "tallyforge-cli register " "c.xlsx sub"
expect "tallyforge-cli register --status Paid " "c.xlsx sub"
expect_among "tallyforge-cli backup " "a.pdf b.txt other.db sub"
expect "tallyforge-cli export 1 a.pdf " ""
# An e-invoice: its kinds, and OUTPUT by the extension of the kind's file, wherever on the
# line the kind is given.
kinds="factur-x peppol-ubl xrechnung-cii xrechnung-ubl"
expect "tallyforge-cli export 1 --einvoice " "$kinds"
expect "tallyforge-cli render d.json f.xml --einvoice x" "xrechnung-cii xrechnung-ubl"
expect "tallyforge-cli export 1 --einvoice xrechnung-cii " "G.XML f.xml sub"
expect "tallyforge-cli --db other.db export 1 --einvoice peppol-ubl " "G.XML f.xml sub"
expect "tallyforge-cli render d.json --einvoice=xrechnung-ubl " "G.XML f.xml sub"
expect "tallyforge-cli render d.json --einvoice factur-x " "a.pdf sub"
expect "tallyforge-cli export 1 --einvoice factur-x a.pdf " ""
# The kinds offered are the ones the program takes, each with the file it writes: the
# program names every kind it takes when it refuses one, and a kind with the wrong
# extension is refused as a usage error (exit 2).
known=$(tallyforge-cli render d.json f.xml --einvoice none 2>&1 >/dev/null |
  sed -n "s/.*--einvoice must be \(.*\), not 'none'\./\1/p" | sed 's/,\| or / /g' |
  tr -s ' ' '\n' | sort | paste -sd' ')
[ "$known" = "$kinds" ] || { echo "the program takes the kinds '$known', the completion offers '$kinds'"; fail=1; }
for kind in $kinds; do
  file=$(offers "tallyforge-cli render d.json --einvoice $kind " | tr ' ' '\n' | grep -v '^sub$' | head -n1)
  tallyforge-cli render d.json "$file" --einvoice "$kind" >/dev/null 2>&1
  [ $? -ne 2 ] || { echo "the program refuses $file for --einvoice $kind"; fail=1; }
done
# Options and their values.
expect "tallyforge-cli import d.json --" "--help --id --recompute"
expect "tallyforge-cli list --status P" "Paid Partial"
expect "tallyforge-cli list --search x --status " "All Draft Overdue Paid Partial Unpaid Void"
expect "tallyforge-cli list --search " ""
expect "tallyforge-cli settings --set currency" "currency_code= currency_symbol="
expect "tallyforge-cli recent --" "--help --limit"
expect "tallyforge-cli export 1 --" "--einvoice --help --language"
expect "tallyforge-cli render d.json --language " "de en fr"
exit $fail
