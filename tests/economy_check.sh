#!/usr/bin/env bash
# A short economy run: the CSV has its columns, money never falls below 0, the bread level never
# goes down, and with seed 1 the run reaches the bread level that the whole-game run reached at the
# same game time.
set -euo pipefail
runner="$1"
out="$2"
minutes=20
pinned_bread=18  # the whole-game run of tools/economy.sh (seed 1) at game minute 20
mkdir -p "$out"
"$runner" --out "$out/short.csv" --minutes "$minutes" --seed 1 2>/dev/null
exec /usr/bin/python3 - "$out/short.csv" "$minutes" "$pinned_bread" <<'PY'
import csv, sys
path, minutes, pinned = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
expected = ("minute,m,bread,breadmp,breadalba,breadch,s_0,s_1,s_2,s_3,s_4,skin,ck,bait,pish,bestpish,besttouch,"
            "income_tap,income_auto,income_chain,income_interest,income_delivery,income_other,spent,fps").split(",")
with open(path, newline="") as f:
    reader = csv.DictReader(f)
    assert reader.fieldnames == expected, reader.fieldnames
    rows = [{k: float(v) for k, v in r.items()} for r in reader]
assert len(rows) >= minutes, "%d rows for %g minutes" % (len(rows), minutes)
for a, b in zip(rows, rows[1:]):
    assert b["bread"] >= a["bread"], "bread went down at minute %g" % b["minute"]
for r in rows:
    assert r["m"] >= 0, "money below 0 at minute %g" % r["minute"]
at = [r for r in rows if r["minute"] == minutes][0]
assert at["bread"] == pinned, "bread %g at minute %g, the whole-game run had %g" % (at["bread"], minutes, pinned)
print("%d rows, money never below 0, bread never down, bread %g at minute %g" % (len(rows), at["bread"], minutes))
PY
