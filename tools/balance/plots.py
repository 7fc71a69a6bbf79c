"""Turns the balance bot's runs.csv and years.csv into PNG plots and a markdown summary.

    /usr/bin/python3 -m tools.balance.plots build/balance docs/balance

Needs Debian's python3-matplotlib (scripts/setup.sh installs it)."""

import csv
import statistics
from collections import Counter
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

TOP_REALM = 11


def read(path):
    with open(path, newline="") as sheet:
        return list(csv.DictReader(sheet))


def by_strategy(rows):
    groups = {}
    for row in rows:
        groups.setdefault(row["strategy"], []).append(row)
    return groups


def per_year_median(rows, column):
    years = {}
    for row in rows:
        years.setdefault(int(row["year"]), []).append(float(row[column]))
    ordered = sorted(years)
    return ordered, [statistics.median(years[year]) for year in ordered]


def plot_years(runs, out):
    groups = by_strategy(runs)
    names = list(groups)
    figure, axes = plt.subplots(figsize=(7, 4))
    axes.boxplot([[int(run["years"]) for run in groups[name]] for name in names], labels=names)
    for index, name in enumerate(names, start=1):
        values = [int(run["years"]) for run in groups[name]]
        axes.scatter([index] * len(values), values, alpha=0.4, s=12)
    axes.axhspan(25, 40, color="grey", alpha=0.15)
    axes.set_ylabel("years survived")
    axes.set_title("Years survived per strategy (shaded: the careful player's 25–40 years)")
    figure.tight_layout()
    figure.savefig(out / "years.png", dpi=100)
    plt.close(figure)


def plot_per_year(years, column, label, name, out):
    figure, axes = plt.subplots(figsize=(7, 4))
    for strategy, rows in by_strategy(years).items():
        xs, ys = per_year_median(rows, column)
        axes.plot(xs, ys, marker="o", markersize=3, label=strategy)
    axes.set_xlabel("year (end of)")
    axes.set_ylabel(label)
    axes.set_title("Median %s at each year's end, over the runs still going" % label)
    axes.legend()
    figure.tight_layout()
    figure.savefig(out / name, dpi=100)
    plt.close(figure)


def plot_realms(runs, out):
    groups = by_strategy(runs)
    figure, axes = plt.subplots(figsize=(7, 4))
    width = 0.8 / max(1, len(groups))
    for index, (strategy, rows) in enumerate(groups.items()):
        counts = [sum(int(run["realm"]) == realm for run in rows) for realm in range(TOP_REALM + 1)]
        axes.bar([realm + index * width for realm in range(TOP_REALM + 1)], counts, width=width, label=strategy)
    axes.set_xticks(range(TOP_REALM + 1))
    axes.set_xticklabels([str(realm) for realm in range(TOP_REALM + 1)])
    axes.set_xlabel("highest realm reached (1 = a plain mortal ... 11 = the ascended immortal)")
    axes.set_ylabel("runs")
    axes.set_title("Highest realm reached")
    axes.legend()
    figure.tight_layout()
    figure.savefig(out / "realms.png", dpi=100)
    plt.close(figure)


def year_cap(runs):
    """The year limit the runs were played to, or None when none reached one."""
    capped = [int(run["years"]) for run in runs if run["end"] == "year limit"]
    return max(capped) if capped else None


def year_limit(runs):
    return "%d years here" % year_cap(runs) if year_cap(runs) else "no run lived to it here"


def command(runs):
    """The command that plays these runs again."""
    seeds = len({run["seed"] for run in runs})
    return "bash scripts/balance.sh %d --jobs 4%s" % (seeds, " --years %d" % year_cap(runs) if year_cap(runs) else "")


def seed_range(runs):
    seeds = sorted({int(run["seed"]) for run in runs})
    return "%d–%d" % (seeds[0], seeds[-1]) if seeds else "none"


def years_to_top(runs, years):
    """The year at whose end each run of `runs` first held the top realm, for the runs that got there."""
    first = {}
    for row in years:
        if int(row["realm"]) >= TOP_REALM:
            key = (row["strategy"], row["seed"])
            first[key] = min(first.get(key, int(row["year"])), int(row["year"]))
    return sorted(first[(run["strategy"], run["seed"])] for run in runs if (run["strategy"], run["seed"]) in first)


def year_span(values):
    if not values:
        return "–"
    return "%g (%d–%d)" % (statistics.median(values), values[0], values[-1])


TIERS = (1, 2, 3)


def tier_years(rows, tier):
    """The years in which each run first met an enemy of the tier, for the runs that met one."""
    return sorted(int(run["tier%d" % tier]) for run in rows if run.get("tier%d" % tier))


def tier_lines(runs):
    lines = ["Enemies come in three tiers by attack: 1 the beasts of the wild (attack 1–4), 2 the demons",
             "(5–9), 3 the great demons (10 and more). The year each tier was first on the table, median",
             "(earliest–latest), over the runs that met it:", "",
             "| Strategy | " + " | ".join("Tier %d" % tier for tier in TIERS) + " |",
             "|---|" + "---|" * len(TIERS)]
    for strategy, rows in by_strategy(runs).items():
        lines.append("| %s | %s |" % (strategy, " | ".join(
            "%s in %d of %d runs" % (year_span(tier_years(rows, tier)), len(tier_years(rows, tier)), len(rows))
            for tier in TIERS)))
    return lines + [""]


def summary(runs, years, out):
    lines = ["# Balance: what the bot's strategies reach with the shipped tables", "",
             "Made by `tools/balance/bot.py` (the real game through the interactive driver, `--speed 6`, the",
             "HUD's pace at 3×) and `tools/balance/plots.py`; regenerate with `%s`." % command(runs),
             "Each strategy plays seeds %s from a new run until no human is left, or to the year limit" % seed_range(runs),
             "(`--years`; %s). \"Year it was reached\" is the median (earliest–latest) year at whose end" % year_limit(runs),
             "the runs that reached the top realm first held it. A run ends by **hunger** when its last humans",
             "starve at a year's end, by a **fight** when the last human falls to an enemy during the year, or at",
             "the **year limit**.", "",
             "Every strategy keeps the producers worked (children first), cooks 灵谷饭 and 百果酿 at a 灶台, builds",
             "a 灵田 for every human and sells what no plan needs when the table is full. Every one sends its",
             "strongest adult against an enemy that hunts the sect, more of the sect into a fight its fighter would",
             "lose, and puts the pills, manuals, weapons and wards it holds on that champion. **food-first** buys the",
             "cheap 凡尘礼包, raises one disciple to 筑基 (聚气丹, 筑基丹) as the sect's guardian and spends the",
             "stones it does not need (keeping ten) on the 宗门礼包 while its sect is under a third of the card",
             "limit and fed, then on the 百宝礼包 for its champion's pills; **realm-ladder** also plans every",
             "breakthrough to the top (丹炉, pills, 紫金丹炉 ...), keeps three adults for the two-human pills and a",
             "small sect (it buys humans up to six), saves up for the pack most likely to bring its missing",
             "ingredient and spends only what lies beyond that price. Both play a fight at the normal pace (1×),",
             "every other moment at 3×. **sell-surplus** plays at 3× throughout, sells everything spare and buys",
             "the dearest of the 灵植, 山野 and 凡尘 packs it can pay for.", "",
             "| Strategy | Runs | Median years | Best | Worst | Median highest realm | Highest realm | Top realm (11) reached "
             "| Year it was reached | Runs that ended |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for strategy, rows in by_strategy(runs).items():
        survived = [int(run["years"]) for run in rows]
        realms = [int(run["realm"]) for run in rows]
        ends = Counter(row["end"].split(" in year")[0] for row in rows)
        lines.append("| %s | %d | %s | %d | %d | %s | %d | %d of %d | %s | %s |" % (
            strategy, len(rows), statistics.median(survived), max(survived), min(survived),
            statistics.median(realms), max(realms), sum(realm >= TOP_REALM for realm in realms), len(rows),
            year_span(years_to_top(rows, years)), ", ".join("%s: %d" % (end, count) for end, count in ends.most_common())))
    lines += [""] + tier_lines(runs)
    lines += ["![Years survived](years.png)", "", "![Spirit stones](stones.png)", "", "![Cards](cards.png)", "",
              "![Highest realm](realms.png)", "", "![Realm over the years](realm-years.png)", "",
              "The data: `runs.csv` (one row a run: years, highest realm, moves, how it ended, the year each enemy",
              "tier first appeared) and `years.csv`",
              "(one row a run and year: spirit stones, cards, humans and highest realm at that year's end).", ""]
    (out / "README.md").write_text("\n".join(lines), encoding="utf-8")


def main():
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    runs, years = read(source / "runs.csv"), read(source / "years.csv")
    for name, rows in (("runs.csv", runs), ("years.csv", years)):
        if source != out:
            (out / name).write_text((source / name).read_text())
    plot_years(runs, out)
    plot_per_year(years, "stones", "spirit stones", "stones.png", out)
    plot_per_year(years, "cards", "cards", "cards.png", out)
    plot_realms(runs, out)
    plot_per_year(years, "realm", "realm", "realm-years.png", out)
    summary(runs, years, out)


if __name__ == "__main__":
    main()
