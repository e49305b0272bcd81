#!/usr/bin/env python3
"""Prints the performance table from the benchmark JSON and the start-up and memory figures.

Usage: report_table.py [--quick] BENCH_JSON STARTUP_MS PEAK_RSS_KIB [STARTUP_CPU_MS [WEB_JSON
                       [IDLE_JSON [WAIT_JSON [EDITOR_JSON]]]]]

WEB_JSON holds the browser build's figures (bench/web_bench.js), IDLE_JSON the real window's
idle cost in percent of a core by "SCENE RENDERER" (scripts/bench, bench/idle_window.sh) and
the world editor's ("editor RENDERER", with "editor frames RENDERER" the frames it drew a
second; bench/editor_idle_window.sh), WAIT_JSON the output of velk_wait_bench (the wait for the
next frame's start), EDITOR_JSON the output of velk_editor_bench (the editor's map view).

Times are CPU times (the machines this runs on are often shared, so wall time says little).
Every row: figure, measured, goal or reference, ratio (measured / goal), and whether it holds.

Every row must have its figure: a row without one says "not run", and the table then ends with
exit status 1 and the list of those rows, so a benchmark that was renamed, failed or left out
cannot drop out of the table unnoticed. With --quick (scripts/bench --quick) the rows in
QUICK_SKIPS, which that run leaves out by design, say "skipped (quick run)" instead.
"""
import json
import sys

# The rows scripts/bench --quick leaves out by design: it measures the game's window idle only
# on the title in the renderer the game chooses, and the editor's only in its default one.
QUICK_SKIPS = {
    "real window idle on the title, still (opengl renderer)",
    "real window idle on the title, still (software renderer)",
    "real window idle on the prologue typing itself out (opengl renderer)",
    "real window idle on the prologue typing itself out (software renderer)",
    "editor window idle (software renderer)",
    "editor frames drawn a second while idle (software)",
}


def base_name(name):
    """A benchmark's name without the run options Google Benchmark appends to it
    ("/iterations:3", "/min_time:2.000", "/real_time"): the name it was registered under."""
    return "/".join(part for part in name.split("/")
                    if ":" not in part and part not in ("real_time", "process_time", "manual_time"))


def load(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        name = base_name(b["name"])
        if b.get("error_occurred"):
            times[name] = None
            continue
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        times[name] = b["cpu_time"] * unit  # microseconds
    return times


def main():
    quick = "--quick" in sys.argv[1:]
    argv = [sys.argv[0]] + [a for a in sys.argv[1:] if a != "--quick"]
    times = load(argv[1])
    startup_ms = float(argv[2]) if len(argv) > 2 and argv[2] else None
    rss_kib = float(argv[3]) if len(argv) > 3 and argv[3] else None
    startup_cpu_ms = float(argv[4]) if len(argv) > 4 and argv[4] else None
    rows = []

    def info(figure, measured, reference=""):
        """A row with no goal: MEASURED is its figure as text, or None when it is missing."""
        rows.append((figure, "n/a" if measured is None else measured, reference, "",
                     "not run" if measured is None else ""))

    def under(figure, measured, goal, unit):
        if measured is None:
            rows.append((figure, "n/a", f"< {goal:g} {unit}", "", "not run"))
            return
        rows.append((figure, f"{measured:.3g} {unit}", f"< {goal:g} {unit}",
                     f"{measured / goal:.2f}", "ok" if measured < goal else "OVER"))

    def at_most(figure, measured, goal, unit):
        if measured is None:
            rows.append((figure, "n/a", f"<= {goal:g} {unit}", "", "not run"))
            return
        rows.append((figure, f"{measured:.3g} {unit}", f"<= {goal:g} {unit}",
                     f"{measured / goal:.2f}", "ok" if measured <= goal else "OVER"))

    def at_least(figure, measured, goal, unit):
        if measured is None:
            rows.append((figure, "n/a", f">= {goal:g}{unit}", "", "not run"))
            return
        rows.append((figure, f"{measured:.3g}{unit}", f">= {goal:g}{unit}",
                     f"{measured / goal:.2f}", "ok" if measured >= goal else "SHORT"))

    scenes = ["menu", "move_overlay", "message", "enemy_walk", "battle", "shop", "items",
              "key_config"]
    for scene in scenes:
        under(f"frame {scene}: logic + draw calls", times.get(f"BM_Frame/{scene}/logic"),
              100, "us")
    for scene in scenes:
        under(f"frame {scene}: whole (rasterised)", times.get(f"BM_Frame/{scene}/whole"),
              2000, "us")

    cache = times.get("BM_TextGlyphCache")
    ttf = times.get("BM_TextTtfEachFrame")
    at_least("text page: SDL2_ttf per frame / glyph cache",
             ttf / cache if cache and ttf else None, 20, "x")
    info("  glyph cache, 4 lines", f"{cache:.3g} us" if cache is not None else None,
         f"SDL2_ttf {ttf:.3g} us" if ttf else "")

    # The literal FindPath is quadratic: bench/movement_bench.cpp runs it up to 256 a side.
    for case, label, reference_sizes in (
            ("range", "MoveRange, allowance 99", (64, 256, 1024)),
            ("ringed", "FindPath, goal ringed by cost 99", (64, 256)),
            ("walled", "FindPath, goal walled by enemies (fails)", (64, 256))):
        t = {n: times.get(f"BM_Movement/{case}/game/{n}") for n in (64, 256, 1024)}
        r = {n: times.get(f"BM_Movement/{case}/reference/{n}") for n in reference_sizes}
        under(f"{label}: 256x256", t[256] / 1000 if t[256] else None, 5, "ms")
        at_least(f"{label}: reference / game at 256x256",
                 r[256] / t[256] if r[256] and t[256] else None, 100, "x")
        for small, big in ((64, 256), (256, 1024)):
            # 16x the tiles: linear growth is 16, n log n about 16 * (1 + 4 / log2 n), so
            # 16 * 1.25 = 20 at these sizes.
            limit = 16 * 1.25
            figure = f"{label}: growth {small}->{big} (16x tiles)"
            if not (t[small] and t[big]):
                rows.append((figure, "n/a", f"<= {limit:g}x (n log n)", "", "not run"))
                continue
            growth = t[big] / t[small]
            rows.append((figure, f"{growth:.3g}x", f"<= {limit:g}x (n log n)",
                         f"{growth / limit:.2f}", "ok" if growth <= limit else "OVER"))
        for n in (64, 256, 1024):
            figure = f"  {label}: {n}x{n}"
            if n not in r:
                info(figure, f"{t[n] / 1000:.4g} ms" if t[n] is not None else None,
                     "reference not run")
            elif t[n] is None or r[n] is None:
                info(figure, None, "game and reference")
            else:
                rows.append((figure, f"{t[n] / 1000:.4g} ms", f"reference {r[n] / 1000:.4g} ms",
                             f"{r[n] / t[n]:.0f}x", ""))

    under("start-up to first title frame (wall)", startup_ms, 100, "ms")
    under("start-up to first title frame (CPU)", startup_cpu_ms, 100, "ms")
    under("peak memory of a long replay", rss_kib / 1024 if rss_kib else None, 64, "MiB")

    web = {}
    if len(argv) > 5 and argv[5]:
        with open(argv[5]) as f:
            web = json.load(f)
    transfer = web.get("transferGzipped")
    under("browser: transfer of a first visit, gzipped (html, js, wasm, data)",
          transfer / 1e6 if transfer is not None else None, 1.5, "MB")
    transfer_br = web.get("transferBrotli")
    info("  browser: the same with brotli", f"{transfer_br / 1e6:.3g} MB" if transfer_br else None)
    under("browser: navigation to first title frame, loopback (headless Chromium, median)",
          web.get("firstFrameMs"), 500, "ms")
    under("browser: navigation to first title frame, 10 Mbit/s 40 ms gzip (median)",
          web.get("firstFrameSlowLineMs"), 1500, "ms")
    # The game's own work a frame as it runs in the page, every frame rasterised and presented
    # (a frame drawn like the one before it is otherwise not rasterised again).
    under("browser: frame move_overlay redrawn every frame, game's work, 600 frames (wall)",
          web.get("frameWorkMs"), 4, "ms")
    interval = web.get("frameIntervalMs")
    info("  browser: one frame every (60 a second: 16.7 ms)",
         f"{interval:.3g} ms" if interval is not None else None)

    # The real window idle under Xvfb, all of the process's threads.
    idle = {}
    if len(argv) > 6 and argv[6]:
        with open(argv[6]) as f:
            idle = json.load(f)
    for scene, goal, what in (("title", 2, "the title, still"),
                              ("prologue", 5, "the prologue typing itself out")):
        for renderer in (("default", "opengl", "software") if scene == "title"
                         else ("opengl", "software")):
            at_most(f"real window idle on {what} ({renderer} renderer)",
                    idle.get(f"{scene} {renderer}"), goal, "% of a core")

    # The world editor's window left alone (bench/editor_idle_window.sh): it sleeps until
    # something changes. The frames it draws a second do not depend on the machine's load.
    for renderer in ("default", "software"):
        at_most(f"editor window idle ({renderer} renderer)", idle.get(f"editor {renderer}"), 5,
                "% of a core")
        fps = idle.get(f"editor frames {renderer}")
        info(f"  editor frames drawn a second while idle ({renderer})",
             f"{fps:.3g}" if fps is not None else None)

    # The editor's map view (velk_editor_bench): a frame on 1024x1024, and the longest frame
    # while painting on 2048x2048 with the checks running on their own thread.
    editor = {}
    if len(argv) > 8 and argv[8]:
        with open(argv[8]) as f:
            for b in json.load(f)["benchmarks"]:
                if not b.get("error_occurred"):
                    editor[base_name(b["name"])] = b
    for name, label in (("BM_EditorMapView100", "100 %"), ("BM_EditorMapView25", "25 %")):
        b = editor.get(name)
        under(f"editor map view frame, 1024x1024 map at {label}",
              b["cpu_time"] if b else None, 16, "ms")
    paint = editor.get("BM_EditorPaint2048") or {}
    under("editor: longest frame while painting on 2048x2048 (wall)",
          paint.get("longest_frame_ms"), 50, "ms")
    under("editor: longest frame while painting on 2048x2048 (window thread's CPU)",
          paint.get("longest_frame_cpu_ms"), 50, "ms")
    runs, last = paint.get("check_runs"), paint.get("last_check_ms")
    info("  checks finished on their thread meanwhile / last check's time",
         f"{runs:.0f}" if runs is not None and last is not None else None,
         f"{last:.0f} ms" if last is not None else "")
    snapshot = paint.get("snapshot_cpu_ms")
    info("  a snapshot for a check (window thread's CPU)",
         f"{snapshot:.3g} ms" if snapshot is not None else None)

    # The window's wait for the next frame's start (velk_wait_bench).
    wait = {}
    if len(argv) > 7 and argv[7]:
        with open(argv[7]) as f:
            for b in json.load(f)["benchmarks"]:
                if b["name"].startswith("BM_FrameStartWait") and not b.get("error_occurred"):
                    wait = b
    late = wait.get("late_median_us")
    at_most("frame start past its deadline, median", late / 1000 if late is not None else None,
            0.25, "ms")
    late = wait.get("late_p99_us")
    at_most("frame start past its deadline, 99th percentile",
            late / 1000 if late is not None else None, 1, "ms")
    at_most("waiting for the next frame", wait.get("cpu_percent"), 1, "% of a core")

    if quick:
        rows = [row[:4] + ("skipped (quick run)",)
                if row[4] == "not run" and row[0].strip() in QUICK_SKIPS else row for row in rows]
    unfilled = [row[0].strip() for row in rows if row[4] == "not run"]

    widths = [max(len(str(row[i])) for row in rows + [("figure", "measured", "goal / reference", "ratio", "")])
              for i in range(5)]
    header = ("figure", "measured", "goal / reference", "ratio", "")
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |")
    if unfilled:
        print(f"no figure for {len(unfilled)} row(s) of the table:", file=sys.stderr)
        for figure in unfilled:
            print(f"  {figure}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
