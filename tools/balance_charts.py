#!/usr/bin/python3
"""Charts of a balance run: PNG files and one HTML page that shows them with the run's settings.

usage: balance_charts.py RUN.csv [--settings RUN.json] --out DIR

Career runs get: win rate by level per strategy; coins and upgrade levels over a career; the level
reached against races and against minutes played; the player's race time against the winner's by
level. Race sweeps get the win rate and the race times by level per car and upgrade levels.
A CSV without a column the charts need is refused (exit 2) before anything is drawn.
"""
import argparse
import csv
import html
import json
import os
import statistics
import sys
from collections import defaultdict

CAREER_COLUMNS = ["strategy", "seed", "race", "level", "outcome", "coins", "engine", "transmission",
                  "play_time_min", "race_time_s", "winner_time_s", "gap_to_winner_s"]
RACE_COLUMNS = ["level", "car", "engine", "transmission", "seed", "outcome", "race_time_s", "winner_time_s",
                "gap_to_winner_s"]
MILESTONES = [10, 20, 30, 40, 50, 60]


def fail(message):
    print(f"balance charts: {message}", file=sys.stderr)
    sys.exit(2)


def number(text):
    try:
        return float(text) if text != "" else None
    except ValueError:
        return None


def read_rows(path):
    try:
        with open(path, newline="") as f:
            reader = csv.DictReader(f)
            header = reader.fieldnames or []
            rows = list(reader)
    except OSError as e:
        fail(f"cannot read {path}: {e.strerror}")
    kind = "career" if "strategy" in header else "race"
    needed = CAREER_COLUMNS if kind == "career" else RACE_COLUMNS
    missing = [c for c in needed if c not in header]
    if missing:
        fail(f"{path} has no column {', '.join(repr(c) for c in missing)} "
             f"(a {kind} run needs {', '.join(needed)})")
    return kind, rows


def careers_of(rows):
    """(strategy, seed) -> that career's rows in race order."""
    careers = defaultdict(list)
    for r in rows:
        careers[(r["strategy"], r["seed"])].append(r)
    for c in careers.values():
        c.sort(key=lambda r: int(r["race"]))
    return careers


def milestone_table(careers, top_level):
    """Per strategy: races played before each milestone level was first raced, per seed."""
    table = defaultdict(dict)
    for (strategy, seed), races in careers.items():
        reached = {}
        for r in races:
            level = int(r["level"])
            for m in MILESTONES:
                if m not in reached and level >= m:
                    reached[m] = int(r["race"]) - 1
        tries = defaultdict(int)
        for r in races:
            tries[int(r["level"])] += 1
        table[strategy][seed] = (reached, max(tries.values()) if tries else 0, len(races))
    return table, [m for m in MILESTONES if m <= max(top_level, 10)]


def draw_career(plt, rows, out):
    careers = careers_of(rows)
    strategies = sorted({s for s, _ in careers})
    colours = {s: plt.cm.tab10(i % 10) for i, s in enumerate(strategies)}
    files = []

    fig, ax = plt.subplots(figsize=(10, 4.5))
    for s in strategies:
        tries, wins = defaultdict(int), defaultdict(int)
        for r in rows:
            if r["strategy"] != s:
                continue
            tries[int(r["level"])] += 1
            wins[int(r["level"])] += r["outcome"] == "won"
        levels = sorted(tries)
        ax.plot(levels, [wins[l] / tries[l] for l in levels], marker=".", color=colours[s], label=s)
    ax.set(title="Win rate by level", xlabel="level", ylabel="races won / races played", ylim=(-0.05, 1.05))
    ax.grid(alpha=0.3)
    ax.legend()
    files.append(save(fig, out, "win_rate_by_level.png"))

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    for (s, seed), races in sorted(careers.items()):
        x = [int(r["race"]) for r in races]
        label = f"{s} (seed {seed})"
        top.plot(x, [number(r["coins"]) for r in races], color=colours[s], alpha=0.8, label=label)
        bottom.plot(x, [int(r["engine"]) for r in races], color=colours[s], alpha=0.8)
        bottom.plot(x, [int(r["transmission"]) * 5 for r in races], color=colours[s], alpha=0.8, linestyle="--")
    top.set(title="Coins and upgrade levels over a career", ylabel="coins before the race")
    bottom.set(xlabel="race", ylabel="engine (solid), transmission x5 (dashed)")
    for a in (top, bottom):
        a.grid(alpha=0.3)
    top.legend(fontsize=7, ncol=2)
    files.append(save(fig, out, "coins_and_upgrades.png"))

    fig, (left, right) = plt.subplots(1, 2, figsize=(12, 4.5), sharey=True)
    for (s, seed), races in sorted(careers.items()):
        levels = [int(r["level"]) for r in races]
        left.plot([int(r["race"]) for r in races], levels, color=colours[s], alpha=0.8, label=f"{s} (seed {seed})")
        right.plot([number(r["play_time_min"]) for r in races], levels, color=colours[s], alpha=0.8)
    left.set(title="Level reached against races played", xlabel="races played", ylabel="level")
    right.set(title="... and against minutes played", xlabel="minutes played")
    for a in (left, right):
        a.grid(alpha=0.3)
    left.legend(fontsize=7)
    files.append(save(fig, out, "level_progress.png"))

    files.append(draw_times(plt, rows, out, key=lambda r: r["strategy"], colours=colours))
    return files


def draw_times(plt, rows, out, key, colours=None):
    """The player's race time (solid) against the winner's (dashed) by level, mean over races. After
    a win the player is the winner: the dashed line is then the first rival over the line, so the
    margin of a won race shows too."""
    fig, ax = plt.subplots(figsize=(10, 4.5))
    groups = sorted({key(r) for r in rows})
    for i, g in enumerate(groups):
        mine, rival = defaultdict(list), defaultdict(list)
        for r in rows:
            if key(r) != g:
                continue
            t, w, gap = number(r["race_time_s"]), number(r["winner_time_s"]), number(r["gap_to_winner_s"])
            if t is not None:
                mine[int(r["level"])].append(t)
            other = t - gap if t is not None and gap is not None else (w if r["outcome"] != "won" else None)
            if other is not None:
                rival[int(r["level"])].append(other)
        colour = colours[g] if colours else plt.cm.tab10(i % 10)
        levels = sorted(mine)
        ax.plot(levels, [statistics.mean(mine[l]) for l in levels], color=colour, label=f"{g}: player")
        levels = sorted(rival)
        ax.plot(levels, [statistics.mean(rival[l]) for l in levels], color=colour, linestyle="--",
                label=f"{g}: winner (first rival after a win)")
    ax.set(title="Player's race time against the winner's by level", xlabel="level", ylabel="seconds")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7, ncol=2)
    return save(fig, out, "race_times.png")


def draw_sweep(plt, rows, out):
    key = lambda r: f"car {r['car']}, engine {r['engine']}, gearbox {r['transmission']}"
    fig, ax = plt.subplots(figsize=(10, 4.5))
    for i, g in enumerate(sorted({key(r) for r in rows})):
        tries, wins = defaultdict(int), defaultdict(int)
        for r in rows:
            if key(r) == g:
                tries[int(r["level"])] += 1
                wins[int(r["level"])] += r["outcome"] == "won"
        levels = sorted(tries)
        ax.plot(levels, [wins[l] / tries[l] for l in levels], marker=".", color=plt.cm.tab10(i % 10), label=g)
    ax.set(title="Win rate by level", xlabel="level", ylabel="share of seeds won", ylim=(-0.05, 1.05))
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7)
    return [save(fig, out, "win_rate_by_level.png"), draw_times(plt, rows, out, key)]


def save(fig, out, name):
    fig.tight_layout()
    fig.savefig(os.path.join(out, name), dpi=110)
    return name


def page(kind, rows, settings, files, out):
    parts = ["<!doctype html><meta charset='utf-8'><title>Balance run</title>",
             "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
             "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}img{max-width:100%}</style>",
             f"<h1>Balance run: {html.escape(kind)}</h1><h2>Settings</h2><table>"]
    for k, v in settings.items():
        text = json.dumps(v) if not isinstance(v, str) else v
        parts.append(f"<tr><th>{html.escape(k)}</th><td style='text-align:left'>{html.escape(text)}</td></tr>")
    parts.append("</table>")
    if kind == "career":
        table, milestones = milestone_table(careers_of(rows), int(settings.get("levels", 60) or 60))
        parts.append("<h2>Races played before each level was first raced</h2><table><tr><th>strategy</th>"
                     "<th>seed</th>" + "".join(f"<th>level {m}</th>" for m in milestones) +
                     "<th>most tries at one level</th><th>races</th></tr>")
        for strategy in sorted(table):
            for seed in sorted(table[strategy], key=lambda s: int(s)):
                reached, most, races = table[strategy][seed]
                cells = "".join(f"<td>{reached.get(m, '&mdash;')}</td>" for m in milestones)
                parts.append(f"<tr><td>{html.escape(strategy)}</td><td>{seed}</td>{cells}"
                             f"<td>{most}</td><td>{races}</td></tr>")
        parts.append("</table>")
    parts.append(f"<p>{len(rows)} races.</p>")
    for f in files:
        parts.append(f"<h2>{html.escape(f[:-4].replace('_', ' '))}</h2><img src='{html.escape(f)}'>")
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Charts of a balance run.")
    parser.add_argument("csv")
    parser.add_argument("--settings", help="the run's JSON, for its settings")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    kind, rows = read_rows(args.csv)
    if not rows:
        fail(f"{args.csv} holds no races")
    settings = {}
    if args.settings:
        try:
            with open(args.settings) as f:
                settings = json.load(f).get("settings", {})
        except (OSError, ValueError) as e:
            fail(f"cannot read the settings in {args.settings}: {e}")
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        fail("matplotlib is missing: scripts/setup installs it (Debian's python3-matplotlib)")
    os.makedirs(args.out, exist_ok=True)
    files = draw_career(plt, rows, args.out) if kind == "career" else draw_sweep(plt, rows, args.out)
    page(kind, rows, settings, files, args.out)


if __name__ == "__main__":
    main()
