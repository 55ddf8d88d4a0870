#!/usr/bin/env bash
# The package unpacked into a private root runs from there: the companion answers --help
# and --version, and the window starts offscreen and opens its assets from the unpacked
# share folder. $1 package folder, $2 version.
set -euo pipefail
out=$1 version=$2
deb=$(ls "$out"/tallyforge_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
export HOME=$root/home LOCALAPPDATA=$root/home/data QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
fail=0
say() { echo "$*"; fail=1; }

cli=$root/usr/bin/tallyforge-cli
"$cli" --help | grep -q "^usage: tallyforge-cli " || say "tallyforge-cli --help"
[ "$("$cli" --version)" = "tallyforge-cli $version" ] || say "tallyforge-cli --version: $("$cli" --version)"
[ "$("$root/usr/bin/tallyforge" --version)" = "tallyforge $version" ] || say "tallyforge --version"
# The installed companion works on a database of its own.
[ "$("$cli" --db "$root/books.db" next-number 2026-01-02)" = "INV-20260102-0001" ] ||
  say "tallyforge-cli next-number"
# The modules are found in the installed layout: a PDF and a workbook are written (their
# writers, the picture decoder for the brand mark), and a server location reaches
# the server engine, which answers in words about the server.
cat >"$root/invoice.json" <<'EOF'
{"invoice": {"invoice_number": "INV-1", "invoice_date": "2026-01-02", "due_date": "2026-02-01",
 "business_name": "Northwind", "customer_name": "Ada Lovelace", "currency_symbol": "$",
 "subtotal": 100.0, "tax_rate": 0.0, "tax_amount": 0.0, "discount": 0.0, "total": 100.0,
 "amount_paid": 0.0, "balance_due": 100.0, "status": "Unpaid"},
 "items": [{"description": "Consulting", "unit_price": 100.0, "quantity": 1.0,
            "line_total": 100.0, "receipt_number": ""}]}
EOF
"$cli" --db "$root/books.db" import "$root/invoice.json" >/dev/null || say "tallyforge-cli import"
for kind in pdf xlsx; do
  "$cli" --db "$root/books.db" export 1 "$root/invoice.$kind" && [ -s "$root/invoice.$kind" ] ||
    say "tallyforge-cli export to $kind"
done
server=$("$cli" --db "host=/nonexistent dbname=books connect_timeout=2" list 2>&1) &&
  say "a server that does not exist was reached"
grep -q "^The server /nonexistent/books cannot be reached" <<<"$server" || say "server engine: $server"

# The window keeps running until it is stopped; the trace shows which asset files it opened.
assets=$root/usr/share/tallyforge/assets
opened() { grep -q "\"$assets/$1\", O_RDONLY.*= [0-9]" "$root/trace" 2>/dev/null; }
strace -f -qq -e trace=openat -o "$root/trace" "$root/usr/bin/tallyforge" >"$root/window.log" 2>&1 &
window=$!
for _ in $(seq 120); do
  opened zelvio_logo.png && opened zelvio.ico && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.5
done
sleep 1
if kill -0 "$window" 2>/dev/null; then
  # strace holds off fatal signals while it writes a trace file; the window it runs is its child.
  pkill -TERM -P "$window"
  wait "$window" || true
else
  wait "$window" && status=0 || status=$?
  say "the window ended by itself with $status:"
  cat "$root/window.log"
fi
for asset in zelvio_logo.png zelvio.ico; do
  opened "$asset" || say "the window did not open $assets/$asset"
done
[ -f "$LOCALAPPDATA/Zelvio Tallyforge/invoices.db" ] || say "the window made no database"
exit $fail
