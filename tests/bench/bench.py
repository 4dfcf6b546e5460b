"""The measurements of scripts/bench, run inside its test bed. See scripts/bench."""
import argparse
import contextlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import bed  # noqa: E402
import tick_accuracy  # noqa: E402

BENCH_DIR = os.environ["BENCH_DIR"]
PAGE = os.sysconf("SC_PAGE_SIZE")
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
PROGRAMS = {"clock": ("Project1.exe", bed.CLOCK_TITLE), "floor": ("floor.exe", "Floor")}


def copy(name):
    """A fresh copy of a program in a folder of its own (the clock writes its settings file beside itself)."""
    folder = os.path.join(BENCH_DIR, "runs", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(BENCH_DIR, name), folder)
    return os.path.join(folder, name)


def linux_pid(exe):
    """The process Wine runs the program in: the one whose command line is the program's path."""
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    if f.read().split(b"\0")[0].decode(errors="replace").endswith(exe):
                        return int(pid)
            except OSError:
                pass
    return None


def resident_bytes(pid):
    with open("/proc/%d/statm" % pid) as f:
        return int(f.read().split()[1]) * PAGE


def task_totals(pid):
    """The CPU time in nanoseconds (schedstat) and the voluntary context switches of every thread of a process: each
    such switch is a wait, under Wine mostly on the Wine server."""
    cpu_ns, switches = 0, 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                cpu_ns += int(f.read().split()[0])
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                switches += next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches"))
        except (OSError, StopIteration):
            pass  # a thread that ended meanwhile
    return cpu_ns, switches


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


@contextlib.contextmanager
def running(program):
    """A fresh copy of the program started under a fresh Wine server, with the mouse away from where windows appear
    (as a user's usually is: a mouse over the clock shows a hint). Yields the seconds from the start until its
    window was mapped and its Linux process id; kills it at the end."""
    name, title = PROGRAMS[program]
    exe = copy(name)
    bed.run(["xdotool", "mousemove", "5", "5"])
    bed.stop_wine()
    bed.start_wineserver()
    started = time.monotonic()
    process = subprocess.Popen(["wine", exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               cwd=os.path.dirname(exe))
    try:
        bed.wait_until(lambda: bed.x_windows(title, visible_only=True), 120, interval=0.01, what=title)
        mapped = time.monotonic() - started
        yield mapped, bed.wait_until(lambda: linux_pid(exe), 10, what="the process"), process
    finally:
        process.kill()
        process.wait()
        bed.stop_wine()


def one_run(program, cpu_window):
    with running(program) as (mapped, pid, _):
        time.sleep(max(0.0, 10 - mapped))
        resident = resident_bytes(pid)
        cpu_before = cpu_seconds(pid)
        ns_before, switches_before = task_totals(pid)
        time.sleep(cpu_window)
        ns_after, switches_after = task_totals(pid)
        return {"start": mapped, "memory": resident, "cpu": cpu_seconds(pid) - cpu_before,
                "cpu_ns": ns_after - ns_before, "switches": (switches_after - switches_before) / cpu_window}


def driver(*args, timeout=600):
    out = bed.run(["wine", os.path.join(BENCH_DIR, "clock_driver.exe")] + list(args), timeout=timeout)
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def spread(values):
    return min(values), statistics.median(values), max(values)


def table(runs, cpu_window):
    results = {"clock": [], "floor": []}
    for i in range(runs):
        for program in ("clock", "floor"):  # alternating, so that a slow spell of the machine hits both
            results[program].append(one_run(program, cpu_window))
            print("run %d %s: %s" % (i + 1, program, results[program][-1]), file=sys.stderr, flush=True)
    rows = [("executable (bytes)", [os.path.getsize(os.path.join(BENCH_DIR, "Project1.exe"))],
             [os.path.getsize(os.path.join(BENCH_DIR, "floor.exe"))], "{:,.0f}")]
    for key, label, scale, form in (("start", "start until the window is mapped (s)", 1, "{:.2f}"),
                                    ("memory", "resident memory after 10 s (MB)", 1e-6, "{:.1f}"),
                                    ("cpu", "CPU over %d s of ticking, /proc stat (ms)" % cpu_window, 1e3, "{:.0f}"),
                                    ("cpu_ns", "CPU over %d s of ticking, schedstat, every thread (ms)" % cpu_window,
                                     1e-6, "{:.1f}"),
                                    ("switches", "voluntary context switches per tick", 1, "{:.1f}")):
        rows.append((label, [r[key] * scale for r in results["clock"]], [r[key] * scale for r in results["floor"]],
                     form))
    print("| | clock min / median / max | floor min / median / max | ratio of medians |")
    print("|---|---|---|---|")
    for label, clock, floor, form in rows:
        c, f = spread(clock), spread(floor)
        ratio = c[1] / f[1] if f[1] else float("nan")
        print("| %s | %s | %s | %.2f x |" % (label, " / ".join(form.format(v) for v in c),
                                            " / ".join(form.format(v) for v in f), ratio))
    start, end = driver("objects", "10000")
    print("| GDI / USER objects, counted (after start, after 10,000 ticks) | %d / %d, %d / %d | | %s |" % (
        start["gdi"], start["user"], end["gdi"], end["user"],
        "equal" if (start["gdi"], start["user"]) == (end["gdi"], end["user"]) else "DIFFERENT"))
    print("| GDI / USER objects, GetGuiResources | %d / %d, %d / %d | | %s |" % (
        start["windows_gdi"], start["windows_user"], end["windows_gdi"], end["windows_user"],
        "equal" if (start["windows_gdi"], start["windows_user"]) == (end["windows_gdi"], end["windows_user"])
        else "DIFFERENT"))


def calls(seconds):
    """The Windows calls the clock makes itself in an ordinary tick, from Wine's relay trace of a few seconds of
    ticking: the calls whose return address lies in the executable, one tick ending where the timer is aimed again."""
    import collections
    import re
    exe = copy("Project1.exe")
    bed.stop_wine()
    bed.start_wineserver()
    with tempfile.TemporaryFile() as trace:
        process = subprocess.Popen(["wine", exe], stdout=subprocess.DEVNULL, stderr=trace, cwd=os.path.dirname(exe),
                                   env=dict(os.environ, WINEDEBUG="+relay"))
        try:
            bed.wait_until(lambda: bed.x_windows(bed.CLOCK_TITLE, visible_only=True), 120, what="the clock")
            time.sleep(seconds)
        finally:
            process.kill()
            process.wait()
            bed.stop_wine()
        trace.seek(0)
        ticks, tick = [], []
        for line in trace.read().decode(errors="replace").splitlines():
            call = re.match(r"[0-9a-f]{4}:Call ([\w.]+)\(.*ret=1400[0-9a-f]{5}$", line)
            if call and not call.group(1).startswith("msvcrt."):
                tick.append(call.group(1))
                if call.group(1).endswith("SetCoalescableTimer"):
                    ticks.append(tick)
                    tick = []
    ordinary = ticks[-2]  # a whole tick, neither the first nor one cut short
    counted = collections.Counter(ordinary)
    print("%d Windows calls in an ordinary tick (of %d traced): %s" % (len(ordinary), len(ticks), ", ".join(
        "%s x%d" % (name, n) if n > 1 else name for name, n in counted.items())))


def soak(minutes):
    hour1, hour2, hour24, day = driver("soak", timeout=3600)
    print("in-process day: %d ticks, %d chimes requested, hour counter %s, minute counter %s, time line '%s'" % (
        day["ticks"], day["chimes"], day["hours"], day["minutes"], day["time_line"]))
    for at in (hour1, hour2, hour24):
        print("  %s: GDI %d, USER %d (GetGuiResources %d, %d), private memory %d bytes" % (
            at["at"], at["gdi"], at["user"], at["windows_gdi"], at["windows_user"], at["private_bytes"]))
    objects = ("gdi", "user", "windows_gdi", "windows_user")
    same = all(hour1[k] == hour24[k] for k in objects) and hour2["private_bytes"] == hour24["private_bytes"]
    ok = same and day["chimes"] == 24 and day["hours"] == "24" and day["minutes"] == "0"
    print("  %s" % ("as expected: 24 chimes, 24 hours, 0 minutes; the same objects at hours 1 and 24, the same "
                    "memory at hours 2 and 24 (%+d bytes from hour 1, set up by the second chime)" % (
                        hour24["private_bytes"] - hour1["private_bytes"]) if ok else "NOT AS EXPECTED"))

    with running("clock") as (_, pid, process):
        samples = []
        for minute in range(minutes + 1):
            if minute:
                time.sleep(60)
            samples.append(resident_bytes(pid))
            print("  minute %d: resident %.2f MB" % (minute, samples[-1] / 1e6), flush=True)
        boxes = bed.message_boxes()
        growth = (max(samples[1:]) - samples[1]) / samples[1] if len(samples) > 1 else 0
        print("real clock for %d minutes: growth after the first minute %.2f %%, %s" % (
            minutes, 100 * growth, "no error box" if not boxes else "ERROR BOX: %s" % boxes))
        ok = ok and growth < 0.01 and not boxes and process.poll() is None
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpu-seconds", type=int, default=60)
    parser.add_argument("--soak", action="store_true")
    parser.add_argument("--soak-minutes", type=int, default=10)
    parser.add_argument("--ticks", action="store_true")
    parser.add_argument("--tick-minutes", type=int, default=10)
    parser.add_argument("--calls", action="store_true")
    args = parser.parse_args()
    bed.set_time_format()
    if args.soak:
        return soak(args.soak_minutes)
    if args.calls:
        calls(5)
        return 0
    if args.ticks:
        tick_accuracy.report(lambda: copy("Project1.exe"), args.tick_minutes)
        return 0
    table(args.runs, args.cpu_seconds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
