#!/usr/bin/env python3
"""Writes BENCHMARKS.md from one run of scripts/bench --report.

    report.py OUT RESULTS_DIR SOURCE_ROOT

RESULTS_DIR holds, per benchmark NAME, NAME.json (Google Benchmark's JSON output) or
NAME.txt (what a measuring script printed), machine.txt (key: value lines written by
scripts/bench) and failed.txt (the names of the benchmarks that failed, one a line).
Each benchmark's own description is the comment at the top of its source.
"""

import json
import os
import re
import sys


def top_comment(path):
    """The comment block at the top of a C++ or shell source, without its markers."""
    if not os.path.exists(path):
        return ""
    lines = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            s = line.rstrip("\n")
            if s.startswith("#!"):
                continue
            m = re.match(r"^\s*(//|#)\s?(.*)$", s)
            if not m or s.startswith("#include") or s.startswith("#pragma"):
                break
            lines.append(m.group(2))
    return " ".join(x.strip() for x in lines if x.strip())


def fmt(v):
    if isinstance(v, float):
        if v != v:  # NaN
            return "n/a"
        a = abs(v)
        if a >= 1000:
            return f"{v:,.0f}"
        if a >= 10:
            return f"{v:.1f}"
        return f"{v:.3g}"
    return str(v)


STANDARD_KEYS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
    "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message",
}


def google_benchmark_section(name, data):
    rows = data.get("benchmarks", [])
    # The medians of the repetitions where there were several, the plain runs otherwise.
    medians = [b for b in rows if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median"]
    chosen = medians or [b for b in rows if b.get("run_type") != "aggregate"]
    # In the order the program declares them (random interleaving shuffles the runs).
    chosen.sort(key=lambda b: (b.get("family_index", 0), b.get("per_family_instance_index", 0)))
    out = []
    if not chosen:
        return ["No figures (the program ran no benchmark).", ""]
    reps = max((b.get("repetitions", 1) for b in chosen), default=1)
    out.append(f"Median of {reps} repetitions." if medians else "One run.")
    out.append("")
    out.append("| benchmark | time | figures | ratio |")
    out.append("|---|---|---|---|")
    for b in chosen:
        bname = b.get("run_name", b["name"])
        bname = re.sub(r"/min_time:[0-9.]+", "", bname)
        if b.get("error_occurred"):
            out.append(f"| {bname} | failed: {b.get('error_message', '')} | | |")
            continue
        counters = {k: v for k, v in b.items() if k not in STANDARD_KEYS}
        ratios = {k: v for k, v in counters.items() if "ratio" in k.lower()}
        others = {k: v for k, v in counters.items() if k not in ratios}
        figures = ", ".join(f"{k} {fmt(v)}" for k, v in others.items())
        if b.get("label"):
            figures = (figures + "; " if figures else "") + b["label"]
        ratio = ", ".join((f"{k} " if k != "ratio" else "") + f"{fmt(v)}x" for k, v in ratios.items())
        time = f"{fmt(float(b.get('real_time', 0)))} {b.get('time_unit', '')}"
        out.append(f"| {bname} | {time} | {figures} | {ratio} |")
    out.append("")
    return out


def main():
    out_path, results, root = sys.argv[1], sys.argv[2], sys.argv[3]
    machine = {}
    mpath = os.path.join(results, "machine.txt")
    if os.path.exists(mpath):
        with open(mpath, encoding="utf-8") as f:
            for line in f:
                if ":" in line:
                    k, v = line.split(":", 1)
                    machine[k.strip()] = v.strip()
    failed = []
    fpath = os.path.join(results, "failed.txt")
    if os.path.exists(fpath):
        with open(fpath, encoding="utf-8") as f:
            failed = [x.strip() for x in f if x.strip()]

    lines = ["# Benchmarks", ""]
    lines.append(f"Written by `scripts/bench --report` on {machine.get('date', 'an unknown date')} "
                 f"from commit {machine.get('commit', 'unknown')}. Run it again to bring these figures up to date.")
    lines += ["", "## Method", ""]
    lines.append(
        "Every figure is measured beside a reference doing the same work in the same run, and "
        "the ratio of the two is what to read: absolute times move with the machine and its "
        "load, ratios much less. The Google Benchmark programs in `bench/` alternate the game's "
        "code and its reference inside each measurement (batches of frames, or both in one "
        "iteration) and are run with several repetitions in random interleaved order "
        "(`--benchmark_repetitions`, `--benchmark_enable_random_interleaving`); the tables "
        "give the medians. Each program's description says what its reference is. The "
        "measuring scripts (`bench/startup/startup.sh`, `bench/window_idle.sh`, ...) run whole "
        "processes against bare SDL2 programs in interleaved runs and print medians and the "
        "median of the pairwise ratios; their output is given as printed.")
    lines += ["", "## Machine", ""]
    for k in ("cpu", "cores", "load before", "load after", "kernel", "compiler"):
        if k in machine:
            lines.append(f"- {k}: {machine[k]}")
    lines.append("")
    if failed:
        lines += ["## Failed", "", "These benchmarks did not run to their end: " +
                  ", ".join(f"`{x}`" for x in failed) + ".", ""]
    lines += ["## Figures", ""]

    names = sorted({os.path.splitext(f)[0] for f in os.listdir(results)
                    if f.endswith((".json", ".txt")) and f not in ("machine.txt", "failed.txt")})
    for name in names:
        lines.append(f"### {name}")
        lines.append("")
        src = None
        for cand in (f"bench/{name}.cpp", f"bench/{name}.sh", f"bench/{name}/{name}.sh"):
            if os.path.exists(os.path.join(root, cand)):
                src = cand
                break
        if src:
            desc = top_comment(os.path.join(root, src))
            if desc:
                lines += [f"{desc} (`{src}`)", ""]
        jpath = os.path.join(results, name + ".json")
        tpath = os.path.join(results, name + ".txt")
        if os.path.exists(jpath):
            try:
                with open(jpath, encoding="utf-8") as f:
                    data = json.load(f)
                lines += google_benchmark_section(name, data)
            except (ValueError, OSError) as e:
                lines += [f"Its output could not be read: {e}.", ""]
        elif os.path.exists(tpath):
            with open(tpath, encoding="utf-8", errors="replace") as f:
                text = f.read().strip()
            lines += ["```", text, "```", ""]
        if name in failed:
            lines += ["**This benchmark failed.**", ""]

    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines).rstrip() + "\n")


if __name__ == "__main__":
    main()
