#!/usr/bin/env python3
"""The bench table's rule (bench/report_table.py): no row may go without its figure.

Writes every input scripts/bench hands the table, complete, then runs the table on it and on
copies that each lack one figure, in a full and in a quick run:
  complete                                  full and quick: exit 0, every row filled
  one figure missing (each in turn)         full: exit 1, the row named on stderr
  the same                                  quick: exit 0 only for the idle figures the quick
                                            run leaves out by design (QUICK_RUN_LEAVES_OUT)
  all of those missing at once              quick: exit 0, each row "skipped (quick run)"
  a benchmark renamed (as a formatter once spaced "menu/logic") or failed: exit 1

Usage: report_table_test.py REPORT_TABLE_PY
"""
import contextlib
import copy
import io
import json
import os
import runpy
import sys
import types
import tempfile

# The figures scripts/bench --quick does not measure: the idle window in the renderers other
# than the game's own choice, and the editor's in the software renderer.
QUICK_RUN_LEAVES_OUT = {("idle", k) for k in ("title opengl", "title software", "prologue opengl",
                                              "prologue software", "editor software",
                                              "editor frames software")}


def complete_inputs():
    """Every figure the table shows, under the names the benchmarks write them with (run
    options such as "/iterations:1" or "/min_time:2.000" included); the values are made up."""
    bench = []
    for scene in ("menu", "move_overlay", "message", "enemy_walk", "battle", "shop", "items",
                  "key_config"):
        bench.append({"name": f"BM_Frame/{scene}/logic", "cpu_time": 40, "time_unit": "us"})
        bench.append({"name": f"BM_Frame/{scene}/whole", "cpu_time": 900, "time_unit": "us"})
    bench.append({"name": "BM_TextGlyphCache", "cpu_time": 5, "time_unit": "us"})
    bench.append({"name": "BM_TextTtfEachFrame", "cpu_time": 300, "time_unit": "us"})
    for case in ("range", "ringed", "walled"):
        for n, t in ((64, 60), (256, 1000), (1024, 18000)):
            bench.append({"name": f"BM_Movement/{case}/game/{n}", "cpu_time": t,
                          "time_unit": "us"})
            if case == "range":
                bench.append({"name": f"BM_Movement/range/reference/{n}", "cpu_time": t * 200,
                              "time_unit": "us"})
            elif n < 1024:
                bench.append({"name": f"BM_Movement/{case}/reference/{n}/iterations:1",
                              "cpu_time": t * 500, "time_unit": "us"})
    return {
        "bench": {"benchmarks": bench},
        "args": {"startup_ms": "40.5", "rss_kib": "30000", "startup_cpu_ms": "35.1"},
        "web": {"transferGzipped": 1.2e6, "transferBrotli": 1.0e6, "firstFrameMs": 300,
                "firstFrameSlowLineMs": 1300, "frameWorkMs": 2.5, "frameIntervalMs": 16.7},
        "idle": {"title default": 0.5, "title opengl": 0.6, "title software": 0.7,
                 "prologue opengl": 2.0, "prologue software": 3.0, "editor default": 0.3,
                 "editor frames default": 0.0, "editor software": 0.4,
                 "editor frames software": 0.0},
        "wait": {"benchmarks": [{"name": "BM_FrameStartWait/iterations:600/real_time",
                                 "late_median_us": 80, "late_p99_us": 400,
                                 "cpu_percent": 0.2}]},
        "editor": {"benchmarks": [
            {"name": "BM_EditorMapView100/min_time:2.000", "cpu_time": 5, "time_unit": "ms"},
            {"name": "BM_EditorMapView25/min_time:2.000", "cpu_time": 9, "time_unit": "ms"},
            {"name": "BM_EditorPaint2048/iterations:600/real_time", "longest_frame_ms": 30,
             "longest_frame_cpu_ms": 20, "check_runs": 4, "last_check_ms": 900,
             "snapshot_cpu_ms": 9}]},
    }


def figures(inputs):
    """Every figure of INPUTS as (where, name): a benchmark by its name, a counter of the
    wait or paint benchmark, a key of the web or idle file, a command-line figure."""
    out = [("bench", b["name"]) for b in inputs["bench"]["benchmarks"]]
    out += [("args", k) for k in inputs["args"]]
    out += [("web", k) for k in inputs["web"]]
    out += [("idle", k) for k in inputs["idle"]]
    out += [("wait", k) for k in inputs["wait"]["benchmarks"][0] if k != "name"]
    for b in inputs["editor"]["benchmarks"]:
        if b["name"].startswith("BM_EditorPaint2048"):
            out += [("paint", k) for k in b if k != "name"]
        else:
            out.append(("editor", b["name"]))
    return out


def without(inputs, figure):
    where, name = figure
    out = copy.deepcopy(inputs)
    if where in ("bench", "editor"):
        out[where]["benchmarks"] = [b for b in out[where]["benchmarks"] if b["name"] != name]
    elif where == "args":
        out["args"][name] = ""
    elif where == "wait":
        del out["wait"]["benchmarks"][0][name]
    elif where == "paint":
        for b in out["editor"]["benchmarks"]:
            if b["name"].startswith("BM_EditorPaint2048"):
                del b[name]
    else:
        del out[where][name]
    return out


def run_table(table, inputs, work, quick):
    """Runs TABLE's main() on INPUTS as scripts/bench calls it; its exit status and output."""
    paths = {}
    for key in ("bench", "web", "idle", "wait", "editor"):
        paths[key] = os.path.join(work, f"{key}.json")
        with open(paths[key], "w") as f:
            json.dump(inputs[key], f)
    a = inputs["args"]
    argv = [table.__file__] + (["--quick"] if quick else []) + [
        paths["bench"], a["startup_ms"], a["rss_kib"], a["startup_cpu_ms"], paths["web"],
        paths["idle"], paths["wait"], paths["editor"]]
    out, err = io.StringIO(), io.StringIO()
    saved, sys.argv = sys.argv, argv
    try:
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            table.main()
        code = 0
    except SystemExit as exit:
        code = exit.code if isinstance(exit.code, int) else 1
    finally:
        sys.argv = saved
    return code, out.getvalue(), err.getvalue()


def main():
    table = types.SimpleNamespace(**runpy.run_path(sys.argv[1], run_name="report_table"))
    complete = complete_inputs()
    failures = []

    def expect(what, inputs, quick, want_exit, skipped=0):
        with tempfile.TemporaryDirectory() as work:
            code, out, err = run_table(table, inputs, work, quick)
        rows = [line for line in out.splitlines() if line.startswith("| ")][1:]
        not_run = [r.split("|")[1].strip() for r in rows if "| not run" in r]
        problems = []
        if code != want_exit:
            problems.append(f"exit {code}, not {want_exit}")
        if want_exit == 0 and not_run:
            problems.append(f"rows not run: {not_run}")
        if want_exit == 1 and not not_run:
            problems.append("no row says 'not run'")
        for figure in not_run:  # every unfilled row is named on stderr
            if f"  {figure}\n" not in err:
                problems.append(f"row '{figure}' not named on stderr")
        if out.count("skipped (quick run)") != skipped:
            problems.append(f"{out.count('skipped (quick run)')} rows skipped, not {skipped}")
        if problems:
            failures.append(f"{what}: " + "; ".join(problems) + f"\n{out}{err}")

    expect("complete, full run", complete, False, 0)
    expect("complete, quick run", complete, True, 0)
    for figure in figures(complete):
        missing = without(complete, figure)
        expect(f"full run without {figure}", missing, False, 1)
        left_out = figure in QUICK_RUN_LEAVES_OUT
        expect(f"quick run without {figure}", missing, True, 0 if left_out else 1,
               skipped=1 if left_out else 0)
    quick_inputs = complete
    for figure in QUICK_RUN_LEAVES_OUT:
        quick_inputs = without(quick_inputs, figure)
    expect("quick run as scripts/bench --quick makes it", quick_inputs, True, 0,
           skipped=len(QUICK_RUN_LEAVES_OUT))

    renamed = copy.deepcopy(complete)
    renamed["bench"]["benchmarks"][0]["name"] = "BM_Frame/menu / logic"
    expect("a benchmark renamed by the formatter's spacing", renamed, True, 1)
    failed = copy.deepcopy(complete)
    failed["bench"]["benchmarks"][0]["error_occurred"] = True
    expect("a benchmark that failed", failed, True, 1)

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(failures)} case(s) failed" if failures else "every case held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
