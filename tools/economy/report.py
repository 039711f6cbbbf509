#!/usr/bin/python3
"""The economy report: a summary and plots from the games bungeo_economy played.

    report.py OUTDIR NAME=DIR [NAME=DIR ...]

Each DIR holds one strategy's games, seed-N.csv with seed-N.events.csv and seed-N.json beside it
(tools/economy.sh writes them). Writes OUTDIR/summary.md, OUTDIR/levels.png (bread level over game
time, the seeds' range as a band, with card purchases and strengthenings marked),
OUTDIR/income.png (income by source as shares over game time) and OUTDIR/waits.png (the wait
before each purchase). Every time is game time; each figure over several seeds is their median
with the range (fastest to slowest).
"""
import csv
import glob
import json
import os
import re
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# One colour per income source and per purchase line, the same in every plot.
SOURCES = [("income_tap", "taps", "#1f77b4"), ("income_auto", "auto-click", "#ff7f0e"),
           ("income_chain", "chain stores", "#2ca02c"), ("income_interest", "interest", "#d62728"),
           ("income_delivery", "deliveries", "#9467bd"), ("income_like", "the like prompt's reward", "#e7ba52"),
           ("income_other", "other", "#7f7f7f")]
LINES = [("bread", "new bread", "#8c564b"), ("promotion", "promotion", "#17becf"),
         ("strengthening", "strengthening", "#e377c2"), ("autoclick", "auto-click", "#ff7f0e"),
         ("chain", "chain stores", "#2ca02c"), ("blessing", "card: blessing", "#bcbd22"),
         ("dice", "card: lucky dice", "#1f77b4"), ("growth", "card: growth", "#d62728"),
         ("delivery", "card: delivery", "#9467bd"), ("rainbow", "card: rainbow", "#7f7f7f")]
LINE_NAME = {key: name for key, name, _ in LINES}
LINE_COLOUR = {key: colour for key, _, colour in LINES}
CARDS = {"blessing", "dice", "growth", "delivery", "rainbow"}
LEVELS = [5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 52, 53, 54, 55]
LAST_BREAD = 55
SHARE_MINUTES = 10  # the income shares are taken over 10-minute spans of every seed together
STALLS = 5
NAN = float("nan")


class Game:
    def __init__(self, stem):
        self.seed = int(re.search(r"seed-(\d+)$", stem).group(1))
        with open(stem + ".csv", newline="") as f:
            self.rows = [{k: float(v) for k, v in r.items()} for r in csv.DictReader(f)]
        with open(stem + ".events.csv", newline="") as f:
            self.events = []
            for e in csv.DictReader(f):
                e = {"minute": float(e["frame"]) / 3600, "item": e["item"], "before": float(e["level_before"]),
                     "after": float(e["level_after"]), "price": float(e["price"])}
                # Promotion above level 20 is the strengthening gamble.
                if e["item"] == "promotion" and e["before"] > 20:
                    e["item"] = "strengthening"
                self.events.append(e)
        with open(stem + ".json") as f:
            self.strategy = json.load(f)
        self.end = self.rows[-1]["minute"] if self.rows else 0
        self.bread_at = {0: 0.0}
        for e in self.events:
            if e["item"] == "bread":
                self.bread_at.setdefault(int(e["after"]), e["minute"])
        self.finished = LAST_BREAD in self.bread_at

    def level_at(self, minute):
        level = 0
        for b, t in self.bread_at.items():
            if t <= minute:
                level = max(level, b)
        return level

    def total(self, key, scale=60):
        return sum(r[key] for r in self.rows) * scale

    def strengthenings(self):
        tries = [e for e in self.events if e["item"] == "strengthening"]
        return len(tries), sum(1 for e in tries if e["after"] == e["before"])


def load(directory):
    games = [Game(p[:-len(".csv")]) for p in glob.glob(os.path.join(directory, "seed-*.csv"))
             if not p.endswith(".events.csv")]
    if not games:
        sys.exit("report.py: no games in %s" % directory)
    return sorted(games, key=lambda g: g.seed)


def clock(minute):
    """Game minutes as h:mm."""
    if minute is None:
        return "not reached"
    m = int(round(minute))
    return "%d:%02d" % (m // 60, m % 60)


def spread(values, form=clock):
    """Median (fastest–slowest); a value missing in a game (not reached) counts as the slowest."""
    present = [v for v in values if v is not None]
    if not present:
        return "not reached"
    if len(values) == 1:
        return form(values[0])
    missing = len(values) - len(present)
    ordered = sorted(present) + [None] * missing
    median = ordered[(len(ordered) - 1) // 2] if len(ordered) % 2 else None
    if len(ordered) % 2 == 0:
        a, b = ordered[len(ordered) // 2 - 1], ordered[len(ordered) // 2]
        median = None if a is None or b is None else (a + b) / 2
    high = form(ordered[-1]) if ordered[-1] is not None else "not reached"
    return "%s (%s–%s)" % (form(median) if median is not None else "not reached", form(ordered[0]), high)


def number(v):
    return format(int(round(v)), ",")


def won(units):
    """Money units as won, in a short form."""
    w = units * 100
    for size, name in ((1e12, "trillion"), (1e9, "billion"), (1e6, "million")):
        if w >= size:
            return "%.3g %s won" % (w / size, name)
    return "%s won" % number(w)


def median(values):
    return statistics.median(values) if values else 0


def describe(strategy, games):
    s = games[0].strategy
    seeds = [g.seed for g in games]
    if len(seeds) == 1:
        seed_text = "seed %d (1 game)" % seeds[0]
    elif seeds == list(range(seeds[0], seeds[-1] + 1)):
        seed_text = "seeds %d–%d (%d games)" % (seeds[0], seeds[-1], len(seeds))
    else:
        seed_text = "seeds %s (%d games)" % (", ".join(map(str, seeds)), len(seeds))
    rule = {"cheapest": "the cheapest affordable purchase first",
            "bread-first": "a new bread whenever affordable, else the cheapest"}[s["rule"]]
    return ("**%s**: buys %s%s; cards %s; fishing %s; contest %s; taps %g a second; an interstitial costs %g s; "
            "%s; %s, each to bread %d or %s of game time." %
            (strategy, rule, "" if s.get("strengthening", True) else ", but no strengthening (promotion stops at 21)",
             "on" if s["cards"] else "off", "on" if s["fishing"] else "off",
             "on, once a game hour" if s["contest"] else "off", s["tap_rate"], s["ad_seconds"],
             "from the save given" if s["save"] else "from a fresh save", seed_text, LAST_BREAD,
             clock(s["minutes"])))


def table(header, rows):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    out += ["| " + " | ".join(r) + " |" for r in rows]
    return out


def stall_rows(games):
    """The bread levels with the longest median wait, and the purchase that took the money."""
    out = []
    for level in range(LAST_BREAD):
        waits, spent = [], {}
        for g in games:
            a, b = g.bread_at.get(level), g.bread_at.get(level + 1)
            if a is None:
                continue
            end = b if b is not None else g.end
            waits.append(end - a)
            for e in g.events:
                if a < e["minute"] <= end:
                    key = (e["item"], e["before"], e["price"])
                    spent.setdefault(key, {})
                    spent[key][g.seed] = spent[key][g.seed] + 1 if g.seed in spent[key] else 1
        if waits:
            out.append((median(waits), level, waits, spent, len(waits)))
    out.sort(key=lambda x: -x[0])
    rows = []
    for _, level, waits, spent, n in out[:STALLS]:
        # The purchase that took the most money in the wait, over all seeds.
        (item, before, price), counts = max(spent.items(), key=lambda kv: kv[0][2] * sum(kv[1].values()))
        times = [counts.get(g.seed, 0) for g in games if g.bread_at.get(level) is not None]
        cause = "%s %d at %s" % (LINE_NAME[item], before, won(price))
        if item == "strengthening":
            cause += ", %s tries" % spread(times, lambda v: "%g" % v)
        elif sum(times) != len(times):
            cause += ", %s times" % spread(times, lambda v: "%g" % v)
        if item != "bread":
            cause += "; the bread itself costs %s" % won(arraybreadev_price(games, level))
        rows.append(["%d → %d" % (level, level + 1), spread(waits), cause])
    return rows


def arraybreadev_price(games, level):
    for g in games:
        for e in g.events:
            if e["item"] == "bread" and e["before"] == level:
                return e["price"]
    return 0


def summary(runs):
    lines = ["# Economy report", ""]
    lines += ["Strategies:", ""] + ["- " + describe(name, games) for name, games in runs] + [""]
    lines += ["All times are game time in h:mm (hours:minutes); where there are several seeds, the median with the "
              "range (fastest–slowest) in brackets.", ""]
    names = [name for name, _ in runs]

    lines += ["## Time each bread level is reached (h:mm of game time)", ""]
    lines += table(["bread level"] + names,
                   [[str(b)] + [spread([g.bread_at.get(b) for g in games]) for _, games in runs] for b in LEVELS])
    lines += [""]

    if len(runs) > 1:
        first_name, first = runs[0]
        by_seed = {g.seed: g for g in first}
        lines += ["## Against %s on the same seeds (bread 55, h:mm of game time)" % first_name, ""]
        rows = []
        for name, games in runs[1:]:
            pairs = [(g.bread_at.get(LAST_BREAD), by_seed[g.seed].bread_at.get(LAST_BREAD)) for g in games
                     if g.seed in by_seed]
            both = [(a, b) for a, b in pairs if a is not None and b is not None]
            diffs = [a - b for a, b in both]
            signed = lambda v: ("+" if v > 0 else "−" if v < 0 else "") + clock(abs(v))  # noqa: E731
            rows.append([name, spread(diffs, signed) if diffs else "-",
                         "%d of %d" % (sum(1 for d in diffs if d < 0), len(pairs)),
                         "%d of %d" % (sum(1 for d in diffs if d > 0), len(pairs))])
        lines += table(["strategy", "finish later (+) or sooner (−) than %s" % first_name,
                        "seeds sooner", "seeds later"], rows)
        lines += [""]

    lines += ["## Each game", ""]
    for name, games in runs:
        rows = []
        for g in games:
            tries, fails = g.strengthenings()
            rows.append([str(g.seed), clock(g.bread_at.get(LAST_BREAD)), "%d / %d" % (tries, fails),
                         "%.2f" % (sum(r["earning_taps"] for r in g.rows) / max(g.end * 60, 1)),
                         clock(g.total("frames_fishing", 1 / 3600)), won(g.rows[-1]["m"]) if g.rows else "-"])
        lines += ["**%s**:" % name, ""]
        lines += table(["seed", "bread 55 at (h:mm)", "strengthening tries / failures",
                        "earning taps a second", "fishing (h:mm)", "money at the end"], rows)
        lines += [""]

    lines += ["## Purchases and money spent per line (median over the seeds)", ""]
    rows = []
    for key, name, _ in LINES:
        cells = []
        for _, games in runs:
            counts = [sum(1 for e in g.events if e["item"] == key) for g in games]
            money = [sum(e["price"] for e in g.events if e["item"] == key) for g in games]
            whole = [sum(e["price"] for e in g.events) or 1 for g in games]
            cells.append("%g, %s (%.0f %%)" % (median(counts), won(median(money)),
                                               100 * median([m / w for m, w in zip(money, whole)])))
        if any(not c.startswith("0,") for c in cells):
            rows.append([name] + cells)
    lines += table(["line"] + ["%s: purchases, money (share)" % n for n in names], rows)
    lines += [""]

    lines += ["## Strengthening (promotion above level 20: half of the tries fail, and a failure is paid too)", ""]
    rows = []
    for name, games in runs:
        tries = [g.strengthenings()[0] for g in games]
        fails = [g.strengthenings()[1] for g in games]
        worst = max(games, key=lambda g: g.strengthenings()[1])
        at = {}
        for e in worst.events:
            if e["item"] == "strengthening" and e["after"] == e["before"]:
                at[int(e["before"])] = at.get(int(e["before"]), 0) + 1
        top = max(at.items(), key=lambda kv: kv[1]) if at else None
        rows.append([name, spread(tries, lambda v: "%g" % v), spread(fails, lambda v: "%g" % v),
                     "seed %d: %d failures%s" % (worst.seed, worst.strengthenings()[1],
                                                 ", %d of them at level %d" % (top[1], top[0]) if top else "")])
    lines += table(["strategy", "tries", "failures (each try fails half of the time: as many failures as "
                                         "successes expected, 10 on the way from 21 to 31)", "most failures"], rows)
    lines += [""]

    lines += ["## Where the time and the money go (median over the seeds)", ""]
    rows = []
    per_second = lambda key: lambda g: sum(r[key] for r in g.rows) / max(g.end * 60, 1)  # noqa: E731
    measures = [("earning taps a second (a press with a menu up, fishing or an interstitial earns nothing)",
                 per_second("earning_taps"), lambda v: "%.2f" % v),
                ("presses a second", per_second("presses"), lambda v: "%.2f" % v)]
    for key, name in (("frames_menu", "menus"), ("frames_fishing", "fishing"), ("frames_contest", "the contest"),
                      ("frames_ad", "interstitials")):
        measures.append(("time in %s (h:mm, share of the game)" % name,
                         lambda g, key=key: (g.total(key, 1 / 3600), g.total(key, 1 / 3600) / max(g.end, 1)),
                         None))
    for key, name, _ in SOURCES:
        measures.append(("income from %s (share)" % name,
                         lambda g, key=key: g.total(key) / max(sum(g.total(k) for k, _, _ in SOURCES), 1e-9),
                         lambda v: "%.0f %%" % (100 * v)))
    for label, measure, form in measures:
        cells = []
        for _, games in runs:
            values = [measure(g) for g in games]
            if form is None:
                cells.append("%s (%.0f %%)" % (spread([v[0] for v in values]), 100 * median([v[1] for v in values])))
            else:
                cells.append(spread(values, form))
        rows.append([label] + cells)
    lines += table(["measure"] + names, rows)
    lines += [""]

    for name, games in runs:
        lines += ["## Stalls (%s): the bread levels with the longest wait, and the price that causes it" % name, ""]
        lines += table(["bread", "wait (h:mm)", "the purchase that took the most money in the wait"],
                       stall_rows(games))
        lines += [""]
    lines += ["![levels](levels.png)", "", "![income](income.png)", "", "![waits](waits.png)", ""]
    return lines


def level_grid(games):
    end = int(max(g.end for g in games)) + 1
    minutes = list(range(end + 1))
    levels = [[g.level_at(m) if m <= g.end or g.finished else None for m in minutes] for g in games]
    return minutes, levels


def plot_levels(out, runs):
    fig, axes = plt.subplots(len(runs), 1, figsize=(9, 4.2 * len(runs)), squeeze=False, sharex=True)
    for (name, games), ax in zip(runs, axes[:, 0]):
        minutes, levels = level_grid(games)
        hours = [m / 60 for m in minutes]
        cols = [[lv[i] for lv in levels if lv[i] is not None] for i in range(len(minutes))]
        low = [min(c) if c else NAN for c in cols]
        high = [max(c) if c else NAN for c in cols]
        mid = [statistics.median(c) if c else NAN for c in cols]
        ax.fill_between(hours, low, high, step="post", color="#8c564b", alpha=0.25,
                        label="range of the %d seeds" % len(games))
        ax.step(hours, mid, where="post", color="#8c564b", lw=1.5, label="median of the seeds")
        # The median game's own purchases, on its own line.
        finishes = sorted(games, key=lambda g: (g.bread_at.get(LAST_BREAD) or 1e9, g.seed))
        g = finishes[(len(finishes) - 1) // 2]
        ax.step([m / 60 for m in minutes], [g.level_at(m) for m in minutes], where="post", color="black", lw=0.8,
                label="seed %d (the median finish)" % g.seed)
        for key, marker, size in (("card", "^", 40), ("strengthening", "o", 18), ("failed", "x", 28)):
            if key == "card":
                pts = [e for e in g.events if e["item"] in CARDS]
                label = "seed %d: card purchases (coloured by card, as in waits.png)" % g.seed
            elif key == "strengthening":
                pts = [e for e in g.events if e["item"] == "strengthening" and e["after"] > e["before"]]
                label = "seed %d: strengthening, success" % g.seed
            else:
                pts = [e for e in g.events if e["item"] == "strengthening" and e["after"] == e["before"]]
                label = "seed %d: strengthening, failure" % g.seed
            if pts:
                colours = [LINE_COLOUR[e["item"]] for e in pts] if key == "card" else None
                ax.scatter([e["minute"] / 60 for e in pts], [g.level_at(e["minute"]) for e in pts], marker=marker,
                           s=size, c=colours if colours else ("#e377c2" if key != "failed" else "red"),
                           label=label, zorder=3)
        ax.set(ylabel="bread level", title="Bread level over game time: %s" % name, ylim=(0, 57))
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8, loc="lower right")
    axes[-1, 0].set_xlabel("game time (hours)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "levels.png"), dpi=100)
    plt.close(fig)

    if len(runs) > 1:
        fig, ax = plt.subplots(figsize=(9, 4.5))
        for i, (name, games) in enumerate(runs):
            minutes, levels = level_grid(games)
            hours = [m / 60 for m in minutes]
            cols = [[lv[j] for lv in levels if lv[j] is not None] for j in range(len(minutes))]
            colour = "C%d" % i
            ax.fill_between(hours, [min(c) if c else NAN for c in cols], [max(c) if c else NAN for c in cols],
                            step="post", color=colour, alpha=0.15)
            # The first strategy, the one the others are set against, on top.
            ax.step(hours, [statistics.median(c) if c else NAN for c in cols], where="post", color=colour,
                    lw=2.4 if i == 0 else 1.2, zorder=5 if i == 0 else 3,
                    label="%s: median, band the range of %d seeds" % (name, len(games)))
        ax.set(xlabel="game time (hours)", ylabel="bread level", title="Bread level over game time, strategies",
               ylim=(0, 57))
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8, loc="lower right")
        fig.tight_layout()
        fig.savefig(os.path.join(out, "levels-compare.png"), dpi=100)
        plt.close(fig)


def plot_income(out, runs):
    fig, axes = plt.subplots(len(runs), 1, figsize=(9, 3.6 * len(runs)), squeeze=False, sharex=True)
    for (name, games), ax in zip(runs, axes[:, 0]):
        spans = int(max(g.end for g in games) // SHARE_MINUTES) + 1
        totals = [[0.0] * spans for _ in SOURCES]
        for g in games:
            for r in g.rows:
                i = min(int((r["minute"] - 1e-9) // SHARE_MINUTES), spans - 1)
                for k, (key, _, _) in enumerate(SOURCES):
                    totals[k][i] += max(r[key], 0)
        keep = [i for i in range(spans) if sum(t[i] for t in totals) > 0]
        x = [(i + 0.5) * SHARE_MINUTES / 60 for i in keep]
        shares = [[100 * t[i] / sum(tt[i] for tt in totals) for i in keep] for t in totals]
        used = [k for k in range(len(SOURCES)) if any(shares[k])]
        ax.stackplot(x, [shares[k] for k in used], labels=[SOURCES[k][1] for k in used],
                     colors=[SOURCES[k][2] for k in used])
        ax.set(ylabel="share of income (%)", ylim=(0, 100), xlim=(0, max(g.end for g in games) / 60),
               title="Income by source: %s, every %d game minutes of all %d seeds" % (name, SHARE_MINUTES,
                                                                                      len(games)))
        ax.legend(fontsize=8, loc="upper left", bbox_to_anchor=(1.0, 1.0))
    axes[-1, 0].set_xlabel("game time (hours)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "income.png"), dpi=100)
    plt.close(fig)


def plot_waits(out, runs):
    fig, axes = plt.subplots(len(runs), 1, figsize=(9, 4 * len(runs)), squeeze=False, sharex=True, sharey=True)
    for (name, games), ax in zip(runs, axes[:, 0]):
        by_line = {}
        for g in games:
            last = 0.0
            for e in g.events:
                by_line.setdefault(e["item"], []).append((e["minute"] / 60, e["minute"] - last))
                last = e["minute"]
        for key, label, colour in LINES:
            pts = by_line.get(key)
            if pts:
                ax.scatter([p[0] for p in pts], [p[1] for p in pts], s=9, alpha=0.6, color=colour, label=label)
        ax.set_yscale("log")
        ax.set(ylabel="wait since the purchase before (game minutes)",
               title="Wait before each purchase: %s, all %d seeds" % (name, len(games)))
        ax.grid(alpha=0.3, which="both")
        ax.legend(fontsize=7, loc="upper left", bbox_to_anchor=(1.0, 1.0))
    axes[-1, 0].set_xlabel("game time of the purchase (hours)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "waits.png"), dpi=100)
    plt.close(fig)


def main(argv):
    if len(argv) < 2 or any("=" not in a for a in argv[1:]):
        sys.exit(__doc__)
    out, runs = argv[0], []
    for arg in argv[1:]:
        name, directory = arg.split("=", 1)
        runs.append((name, load(directory)))
    os.makedirs(out, exist_ok=True)
    plot_levels(out, runs)
    plot_income(out, runs)
    plot_waits(out, runs)
    lines = summary(runs)
    if len(runs) > 1:
        lines.insert(len(lines) - 6, "![levels of the strategies](levels-compare.png)")
        lines.insert(len(lines) - 6, "")
    with open(os.path.join(out, "summary.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1:])
