#!/usr/bin/python3
"""The economy report: plots and a short summary from the CSVs of bungeo_economy.

    report.py OUTDIR LABEL=run.csv [LABEL=run.csv]

Writes OUTDIR/levels.png (bread level over game time), OUTDIR/money.png (money, log scale),
OUTDIR/income.png (income per second by source) and OUTDIR/summary.md.
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

SOURCES = [("income_tap", "taps"), ("income_auto", "auto-click"), ("income_chain", "chain stores"),
           ("income_interest", "interest"), ("income_delivery", "deliveries")]
MILESTONES = [5, 10, 20, 30, 40, 50, 55]


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    return [{k: float(v) for k, v in r.items()} for r in rows]


# Chain stores, interest and deliveries pay in lumps on their own periods, which a one-minute
# sample catches or misses; the income plot shows the mean over the last few minutes.
SMOOTH_MINUTES = 10


def smoothed(ys):
    out, total = [], 0.0
    for i, y in enumerate(ys):
        total += y
        if i >= SMOOTH_MINUTES:
            total -= ys[i - SMOOTH_MINUTES]
        out.append(total / min(i + 1, SMOOTH_MINUTES))
    return out


def hours(rows):
    return [r["minute"] / 60 for r in rows]


def first_minute(rows, bread):
    for r in rows:
        if r["bread"] >= bread:
            return r["minute"]
    return None


def clock(minute):
    if minute is None:
        return "not reached"
    return "%d:%02d" % (int(minute) // 60, int(minute) % 60)


def main(argv):
    out, runs = argv[0], []
    for arg in argv[1:]:
        label, path = arg.split("=", 1)
        runs.append((label, read(path)))
    os.makedirs(out, exist_ok=True)

    fig, ax = plt.subplots(figsize=(8, 4.5))
    for label, rows in runs:
        ax.step(hours(rows), [r["bread"] for r in rows], where="post", label=label)
    ax.set(xlabel="game time (hours)", ylabel="bread level", title="Bread level over game time", ylim=(0, 56))
    ax.grid(alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, "levels.png"), dpi=110)

    fig, ax = plt.subplots(figsize=(8, 4.5))
    for label, rows in runs:
        ax.plot(hours(rows), [max(r["m"] * 100, 1) for r in rows], label=label)
    ax.set_yscale("log")
    ax.set(xlabel="game time (hours)", ylabel="money held (won)", title="Money over game time")
    ax.grid(alpha=0.3, which="both")
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, "money.png"), dpi=110)

    fig, axes = plt.subplots(len(runs), 1, figsize=(8, 3.6 * len(runs)), squeeze=False, sharex=True)
    for (label, rows), ax in zip(runs, axes[:, 0]):
        for key, name in SOURCES:
            ys = smoothed([max(r[key] * 100, 0) for r in rows])
            if any(ys):
                ax.plot(hours(rows), ys, label=name)
        ax.set_yscale("symlog", linthresh=100)
        ax.set(ylabel="won per second", title="Income by source (%s), %d-minute mean" % (label, SMOOTH_MINUTES))
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    axes[-1, 0].set_xlabel("game time (hours)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "income.png"), dpi=110)

    lines = ["# Economy report", ""]
    lines.append("| bread level | " + " | ".join(label for label, _ in runs) + " |")
    lines.append("|---|" + "---|" * len(runs))
    for b in MILESTONES:
        lines.append("| %d | " % b + " | ".join(clock(first_minute(rows, b)) for _, rows in runs) + " |")
    lines.append("")
    for label, rows in runs:
        last = rows[-1]
        total = {name: sum(r[key] * 60 for r in rows) for key, name in SOURCES}
        whole = sum(total.values()) or 1
        share = ", ".join("%s %.0f %%" % (name, 100 * v / whole) for name, v in total.items() if v > 0)
        lines.append("- **%s**: %s of game time, bread %d, money %s won; income by source: %s." %
                     (label, clock(last["minute"]), last["bread"], format(int(last["m"] * 100), ","), share))
    lines += ["", "![levels](levels.png)", "", "![money](money.png)", "", "![income](income.png)", ""]
    with open(os.path.join(out, "summary.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print("\n".join(lines[:len(MILESTONES) + 4 + len(runs)]))


if __name__ == "__main__":
    main(sys.argv[1:])
