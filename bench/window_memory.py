#!/usr/bin/env python3
"""Peak memory of the diary window with a large entry: for each generated entry
(prose with some formatting of 1, 5 and 10 MB, and a million line breaks), a
program folder of its own holds the entry as today's, `velmora` opens it on the
offscreen platform, and once its peak has stopped rising (the window is shown,
laid out and painted) it is asked to close. The peak is the "Maximum resident set size" that
/usr/bin/time -v reports for the whole process.

    bench/window_memory.py BIN_DIR [SIZE_MB ...]   (BIN_DIR holds velmora, e.g. build/release/bin)
"""
import datetime, os, re, shutil, subprocess, sys, tempfile, time

HEAD = b"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\n"

def prose_rtf(size: int) -> bytes:
    para = (b"\\pard\\fi360 Today I walked to the harbour and watched the boats come in. "
            b"{\\b The wind} was {\\i cold} and the light {\\f1\\fs28 silver}. The fishermen mended "
            b"their nets on the quay while the gulls waited on the posts for what was left.\\par\n")
    return HEAD + para * max(1, (size - len(HEAD)) // len(para)) + b"}"

def line_breaks_rtf(count: int) -> bytes:
    return HEAD + b"\\pard " + b"a\\line\n" * count + b"\\par}"

def make_diary(bin_dir: str, rtf: bytes) -> str:
    folder = tempfile.mkdtemp(prefix="velmora-memory-")
    shutil.copy(os.path.join(bin_dir, "velmora"), folder)
    os.mkdir(os.path.join(folder, "Entries"))
    open(os.path.join(folder, "VM.INI"), "wb").write(b"[Opening Screen]\nshow=0\n[Security]\nPassword=\n")
    key = datetime.date.today().strftime("%Y%m%d")
    open(os.path.join(folder, "Entries", key + ".VME"), "wb").write(rtf)
    return folder

def peak_so_far(pid: int) -> int:
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0

def wait_until_settled(pid: int, quiet_seconds=4.0, timeout=900.0):
    """The window is shown, laid out and painted once the peak stops rising.
    (The processor is no sign: the caret blinks, and each blink repaints.)"""
    end = time.monotonic() + timeout
    last, since = -1, time.monotonic()
    while time.monotonic() < end:
        peak = peak_so_far(pid)
        if peak != last:
            last, since = peak, time.monotonic()
        elif time.monotonic() - since >= quiet_seconds:
            return
        time.sleep(0.2)
    raise RuntimeError("velmora did not settle within %d s" % timeout)

def velmora_pid(timer: subprocess.Popen) -> int:
    for _ in range(200):
        children = open("/proc/%d/task/%d/children" % (timer.pid, timer.pid)).read().split()
        if children:
            return int(children[0])
        time.sleep(0.01)
    raise RuntimeError("velmora did not start")

def peak_kib(folder: str) -> int:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    timer = subprocess.Popen(["/usr/bin/time", "-v", os.path.join(folder, "velmora")], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    pid = velmora_pid(timer)
    try:
        wait_until_settled(pid)
    finally:
        os.kill(pid, 15)  # the window closes itself on this signal
        report = timer.communicate()[1]
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", report)
    if timer.returncode != 0 or not found:
        raise RuntimeError("velmora failed (exit %s): %s" % (timer.returncode, report[-800:]))
    return int(found.group(1))

def main():
    bin_dir = sys.argv[1]
    sizes = [float(s) for s in sys.argv[2:]] or [1, 5, 10]
    entries = [("prose %g MB" % mb, prose_rtf(int(mb * 1000 * 1000))) for mb in sizes]
    entries.append(("1,000,000 line breaks", line_breaks_rtf(1000 * 1000)))
    print("%-24s %12s %12s %14s" % ("entry", "RTF bytes", "peak MiB", "bytes per byte"))
    for label, rtf in entries:
        folder = make_diary(bin_dir, rtf)
        try:
            peak = peak_kib(folder) * 1024
        finally:
            shutil.rmtree(folder)
        print("%-24s %12d %12.1f %14.1f" % (label, len(rtf), peak / 2**20, peak / len(rtf)), flush=True)

if __name__ == "__main__":
    main()
