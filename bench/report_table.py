#!/usr/bin/env python3
"""Prints the performance table from the benchmark JSON and the start-up and memory figures.

Usage: report_table.py BENCH_JSON STARTUP_MS PEAK_RSS_KIB [STARTUP_CPU_MS [WEB_JSON
                       [IDLE_JSON [WAIT_JSON [EDITOR_JSON]]]]]

WEB_JSON holds the browser build's figures (bench/web_bench.js), IDLE_JSON the real window's
idle cost in percent of a core by "SCENE RENDERER" (scripts/bench, bench/idle_window.sh) and
the world editor's ("editor RENDERER", with "editor frames RENDERER" the frames it drew a
second; bench/editor_idle_window.sh), WAIT_JSON the output of velk_wait_bench (the wait for the
next frame's start), EDITOR_JSON the output of velk_editor_bench (the editor's map view).

Times are CPU times (the machines this runs on are often shared, so wall time says little).
Every row: figure, measured, goal or reference, ratio (measured / goal), and whether it holds.
"""
import json
import re
import sys


def load(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            times[re.sub(r"/iterations:\d+$", "", b["name"])] = None
            continue
        name = re.sub(r"/iterations:\d+$", "", b["name"])
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        times[name] = b["cpu_time"] * unit  # microseconds
    return times


def main():
    times = load(sys.argv[1])
    startup_ms = float(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else None
    rss_kib = float(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
    startup_cpu_ms = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else None
    rows = []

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
    if cache is not None:
        rows.append(("  glyph cache, 4 lines", f"{cache:.3g} us", f"SDL2_ttf {ttf:.3g} us" if ttf else "", "", ""))

    for case, label in (("range", "MoveRange, allowance 99"),
                        ("ringed", "FindPath, goal ringed by cost 99"),
                        ("walled", "FindPath, goal walled by enemies (fails)")):
        t = {n: times.get(f"BM_Movement/{case}/game/{n}") for n in (64, 256, 1024)}
        r = {n: times.get(f"BM_Movement/{case}/reference/{n}") for n in (64, 256, 1024)}
        under(f"{label}: 256x256", t[256] / 1000 if t[256] else None, 5, "ms")
        at_least(f"{label}: reference / game at 256x256",
                 r[256] / t[256] if r[256] and t[256] else None, 100, "x")
        for small, big in ((64, 256), (256, 1024)):
            if t[small] and t[big]:
                growth = t[big] / t[small]
                # 16x the tiles: linear growth is 16, n log n about 16 * (1 + 4 / log2 n), so
                # 16 * 1.25 = 20 at these sizes.
                limit = 16 * 1.25
                rows.append((f"{label}: growth {small}->{big} (16x tiles)", f"{growth:.3g}x",
                             f"<= {limit:g}x (n log n)", f"{growth / limit:.2f}",
                             "ok" if growth <= limit else "OVER"))
        for n in (64, 256, 1024):
            if t[n] is not None:
                ref = f"reference {r[n] / 1000:.4g} ms" if r[n] else "reference not run"
                rows.append((f"  {label}: {n}x{n}", f"{t[n] / 1000:.4g} ms", ref,
                             f"{r[n] / t[n]:.0f}x" if r[n] else "", ""))

    under("start-up to first title frame (wall)", startup_ms, 100, "ms")
    under("start-up to first title frame (CPU)", startup_cpu_ms, 100, "ms")
    under("peak memory of a long replay", rss_kib / 1024 if rss_kib else None, 64, "MiB")

    web = {}
    if len(sys.argv) > 5 and sys.argv[5]:
        with open(sys.argv[5]) as f:
            web = json.load(f)
    transfer = web.get("transferGzipped")
    under("browser: transfer of a first visit, gzipped (html, js, wasm, data)",
          transfer / 1e6 if transfer is not None else None, 1.5, "MB")
    transfer_br = web.get("transferBrotli")
    if transfer_br:
        rows.append(("  browser: the same with brotli", f"{transfer_br / 1e6:.3g} MB", "", "", ""))
    under("browser: navigation to first title frame, loopback (headless Chromium, median)",
          web.get("firstFrameMs"), 500, "ms")
    under("browser: navigation to first title frame, 10 Mbit/s 40 ms gzip (median)",
          web.get("firstFrameSlowLineMs"), 1500, "ms")
    # The game's own work a frame as it runs in the page, every frame rasterised and presented
    # (a frame drawn like the one before it is otherwise not rasterised again).
    under("browser: frame move_overlay redrawn every frame, game's work, 600 frames (wall)",
          web.get("frameWorkMs"), 4, "ms")
    interval = web.get("frameIntervalMs")
    if interval is not None:
        rows.append(("  browser: one frame every (60 a second: 16.7 ms)", f"{interval:.3g} ms", "", "", ""))

    # The real window idle under Xvfb, all of the process's threads.
    idle = {}
    if len(sys.argv) > 6 and sys.argv[6]:
        with open(sys.argv[6]) as f:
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
        if fps is not None:
            rows.append((f"  editor frames drawn a second while idle ({renderer})",
                         f"{fps:.3g}", "", "", ""))

    # The editor's map view (velk_editor_bench): a frame on 1024x1024, and the longest frame
    # while painting on 2048x2048 with the checks running on their own thread.
    editor = {}
    if len(sys.argv) > 8 and sys.argv[8]:
        with open(sys.argv[8]) as f:
            for b in json.load(f)["benchmarks"]:
                if not b.get("error_occurred"):
                    editor[re.sub(r"/iterations:\d+.*$", "", b["name"])] = b
    for name, label in (("BM_EditorMapView100", "100 %"), ("BM_EditorMapView25", "25 %")):
        b = editor.get(name)
        under(f"editor map view frame, 1024x1024 map at {label}",
              b["cpu_time"] if b else None, 16, "ms")
    paint = editor.get("BM_EditorPaint2048")
    under("editor: longest frame while painting on 2048x2048 (wall)",
          paint.get("longest_frame_ms") if paint else None, 50, "ms")
    under("editor: longest frame while painting on 2048x2048 (window thread's CPU)",
          paint.get("longest_frame_cpu_ms") if paint else None, 50, "ms")
    if paint:
        rows.append(("  checks finished on their thread meanwhile / last check's time",
                     f"{paint.get('check_runs', 0):.0f}",
                     f"{paint.get('last_check_ms', 0):.0f} ms", "", ""))
        rows.append(("  a snapshot for a check (window thread's CPU)",
                     f"{paint.get('snapshot_cpu_ms', 0):.3g} ms", "", "", ""))

    # The window's wait for the next frame's start (velk_wait_bench).
    wait = {}
    if len(sys.argv) > 7 and sys.argv[7]:
        with open(sys.argv[7]) as f:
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

    widths = [max(len(str(row[i])) for row in rows + [("figure", "measured", "goal / reference", "ratio", "")])
              for i in range(5)]
    header = ("figure", "measured", "goal / reference", "ratio", "")
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |")


if __name__ == "__main__":
    main()
