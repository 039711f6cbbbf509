#!/usr/bin/env bash
# A short economy run: the CSV has its columns, money never falls below 0, the bread level never
# goes down, and with seed 1 the run reaches the bread level that the whole-game run reached at the
# same game time. The books balance: each minute's change of money is its income less its
# purchases, and the money spent is the prices of the purchases in the events file, to the rounding
# (a press's income read with a giant bread that ran out before the press would show up here as
# money spent on nothing); deliveries are only booked once the delivery card is owned; the bankbook
# is pressed as soon as it has settled at its home, not after a fixed wait.
set -euo pipefail
runner="$1"
out="$2"
minutes=20
pinned_bread=19  # the whole-game run of tools/economy.sh (seed 1) at game minute 20
mkdir -p "$out"
"$runner" --out "$out/short.csv" --minutes "$minutes" --seed 1 --quiet
exec /usr/bin/python3 - "$out/short" "$minutes" "$pinned_bread" <<'PY'
import csv, json, sys
stem, minutes, pinned = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
expected = ("minute,m,bread,breadmp,breadalba,breadch,s_0,s_1,s_2,s_3,s_4,skin,ck,bait,pish,bestpish,besttouch,"
            "income_tap,income_auto,income_chain,income_interest,income_delivery,income_like,income_other,spent,"
            "frames_menu,frames_fishing,frames_contest,frames_ad,presses,earning_taps,books,book_wait,ads,fps").split(",")
with open(stem + ".csv", newline="") as f:
    reader = csv.DictReader(f)
    assert reader.fieldnames == expected, reader.fieldnames
    rows = [{k: float(v) for k, v in r.items()} for r in reader]
with open(stem + ".events.csv", newline="") as f:
    reader = csv.DictReader(f)
    assert reader.fieldnames == "frame,item,level_before,level_after,price,money_before".split(","), reader.fieldnames
    events = list(reader)
strategy = json.load(open(stem + ".json"))
assert strategy == {"seed": 1, "rule": "cheapest", "cards": True, "fishing": True, "contest": True,
                    "strengthening": True, "tap_rate": 6, "ad_seconds": 0, "minutes": minutes, "save": False}, strategy

assert len(rows) >= minutes, "%d rows for %g minutes" % (len(rows), minutes)
for a, b in zip(rows, rows[1:]):
    assert b["bread"] >= a["bread"], "bread went down at minute %g" % b["minute"]
for r in rows:
    assert r["m"] >= 0, "money below 0 at minute %g" % r["minute"]
at = [r for r in rows if r["minute"] == minutes][0]
assert at["bread"] == pinned, "bread %g at minute %g, the whole-game run had %g" % (at["bread"], minutes, pinned)

sources = ["income_tap", "income_auto", "income_chain", "income_interest", "income_delivery", "income_like",
           "income_other"]
previous_m = 0.0
for r in rows:
    close = lambda a, b: abs(a - b) <= 1e-6 * max(1.0, abs(a), abs(b))
    income = sum(r[k] for k in sources) * 60
    assert close(r["m"] - previous_m, income - r["spent"] * 60), \
        "minute %g: money moved %r, income less purchases %r" % (r["minute"], r["m"] - previous_m,
                                                                 income - r["spent"] * 60)
    previous_m = r["m"]
    paid = sum(float(e["price"]) for e in events if r["minute"] - 1 < float(e["frame"]) / 3600 <= r["minute"])
    assert close(r["spent"] * 60, paid), "minute %g: spent %r, the purchases cost %r" % (r["minute"], r["spent"] * 60,
                                                                                          paid)
    if r["s_3"] == 0:
        assert r["income_delivery"] == 0, "minute %g: deliveries booked without the card" % r["minute"]
    # The bankbook settles at its home within 20 frames of coming in.
    assert r["book_wait"] <= 20 * r["books"], "minute %g: %g frames waited for %g bankbooks" % (
        r["minute"], r["book_wait"], r["books"])
    assert r["frames_menu"] + r["frames_fishing"] + r["frames_contest"] + r["frames_ad"] <= 3600, r
    assert 0 <= r["earning_taps"] <= r["presses"], r
assert sum(r["books"] for r in rows) > 0, "no bankbook was collected"
assert sum(r["income_chain"] for r in rows) > 0 and sum(r["income_tap"] for r in rows) > 0
# The like prompt after bread 5 is accepted: its reward is booked as such, and nothing is left over.
liked = sum(r["income_like"] for r in rows) * 60
assert abs(liked - 500000) < 1e-3, liked
assert all(r["income_other"] == 0 for r in rows), [r["minute"] for r in rows if r["income_other"]]
assert all(float(e["level_after"]) == float(e["level_before"]) + 1 or
           (e["item"] == "promotion" and float(e["level_before"]) > 20) for e in events), "a purchase jumped a level"
taps = sum(r["earning_taps"] for r in rows)
print("%d rows, %d purchases, money never below 0, bread never down, bread %g at minute %g, the books balance, "
      "%d earning taps of %d presses" % (len(rows), len(events), at["bread"], minutes, taps,
                                         sum(r["presses"] for r in rows)))
PY
