#!/usr/bin/env bash
# Fresh machine to the main job on the embedded demo installation: builds, creates the demo
# municipality when it is missing, exports March (the demo month) of the chamber and of the town
# hall (commitments and the eight treasury files), the town hall's seven prior-year commitment
# files, its journal, balance and accounting-entry files (and the chamber's entries), the registry
# files of both (suppliers, authorisers, payroll codes), the checks
# of a daily run of the 19th, a day of the town hall with the eight daily files, and the town
# hall's budget ("01 - Orçamento"), printing the run's messages, the status table and the error
# log; then writes March's eight annexes as PDF (town hall and consolidated).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
DIR="${1:-demo-run}"
OUT="${2:-$DIR/saida}"
if [ ! -f "$DIR/ZELT.INI" ]; then
  ./build/src/tcepb-cli demo --create "$DIR"
fi
./build/src/tcepb-cli demo --show "$DIR"
echo
# 12. Empenhos of March: first the chamber (entity 2, court unit 101001), whose file is written,
# then the town hall (entity 1, court unit 201001), whose data holds deliberate faults: that run
# ends with "Arquivos Gerados Com Erro" (exit code 1), lists them and deletes its file.
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 2 --out "$OUT" --files 12
echo
set +e
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 1 --out "$OUT" --files 12
code=$?
set -e
if [ "$code" -gt 1 ]; then
  exit "$code"
fi
echo
# The treasury files of March (bank accounts, extra-budget relationships and movement, transfers,
# reconciliation): the town hall's are written; the chamber's register and relationship files
# hold deliberate faults, so that run lists them, deletes those three files and exits with 1.
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 1 --out "$OUT" --files 5,7,8,20-23,28
echo
set +e
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 2 --out "$OUT" --files 5,7,8,20-23,28
code=$?
set -e
if [ "$code" -gt 1 ]; then
  exit "$code"
fi
echo
# The prior-year commitment files of March (cancellations, liquidations, payments, retentions and
# their reversals) of the town hall: the reversal of a liquidation of entry 8001 carries its
# invoice without series, a deliberate fault, so the run lists it, deletes that file and exits
# with 1.
set +e
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 1 --out "$OUT" --files 24-27,39-41
code=$?
set -e
if [ "$code" -gt 1 ]; then
  exit "$code"
fi
echo
# The journal, balance and accounting-entry files of March of the town hall: paying sources of the
# accounts, opening and month-end balances, the financial journal (which numbers the month's
# entries for the court) and the accounting entries; then the chamber's accounting entries, whose
# adjustment typed without its appropriation is a deliberate fault (exit code 1).
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 1 --out "$OUT" --files 6,29-32
echo
set +e
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 2 --out "$OUT" --files 32
code=$?
set -e
if [ "$code" -gt 1 ]; then
  exit "$code"
fi
echo
# The registry files of March: the chamber's suppliers, authorisers (none began a term in March)
# and payroll grouping codes are written; the town hall's suppliers hold deliberate faults (one
# without CPF or CNPJ, three losing bidders: without name, a CPF without punctuation, a CNPJ a
# digit short), so that run lists them, deletes that file and exits with 1.
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 2 --out "$OUT" --files 33-35
echo
set +e
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --month 03 --entity 1 --out "$OUT" --files 33-35
code=$?
set -e
if [ "$code" -gt 1 ]; then
  exit "$code"
fi
echo
# The 19th of March of the town hall: before its files the run lists what the checks found (the
# education payments made from the ordinary account, and the account whose statement of that day
# does not close), then writes the day's commitments.
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --day 19/03/2019 --entity 1 --out "$OUT" --files 12
echo
# A day of the town hall (22 March): the eight daily files (commitments and their reversals,
# liquidations, payments, retentions and the reversals of each), written without broken rules.
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --day 22/03/2019 --entity 1 --out "$OUT"
echo
# "01 - Orçamento" of the town hall: budget units, programmes, actions and appropriations. The unit
# 20801 without its head's CPF and the programme 0012 without Millennium goal are deliberate
# faults: the run lists them and deletes those two files (exit code 1).
set +e
./build/src/tcepb-cli export --config "$DIR/ZELT.INI" --budget --entity 1 --out "$OUT"
code=$?
set -e
if [ "$code" -gt 1 ]; then
  exit "$code"
fi
echo
# The eight annexes of March as PDF, for the town hall and consolidated.
./build/src/tcepb-cli annex --config "$DIR/ZELT.INI" --month 03 --entity 1 --out "$OUT/anexos"
./build/src/tcepb-cli annex --config "$DIR/ZELT.INI" --month 03 --consolidated --out "$OUT/anexos"
echo
echo "Arquivos em $OUT:"
ls -l "$OUT"
