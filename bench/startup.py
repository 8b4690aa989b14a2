#!/usr/bin/env python3
"""Start-up time of the diary: from starting `velmora` to its window being on
the screen with today's entry loaded (a 20 KB entry), with and without a
password, warm and cold, beside LibreOffice Writer opening a small document
headless (its whole process: start, open, print the text, quit).

Runs on a virtual display of its own (Xvfb). Needs xdotool, which this script
uses to see when a window appears, and soffice for the comparison.

    bench/startup.py BIN_DIR [RUNS]      (BIN_DIR holds velmora, e.g. build/release/bin)
"""
import datetime, os, shutil, statistics, subprocess, sys, tempfile, time

def scramble(password: bytes) -> bytes:
    n = len(password)
    return bytes(((c - n + 100) if i % 2 == 0 else (c + n + 100)) % 256 for i, c in enumerate(password))

def entry_rtf(size: int) -> bytes:
    head = b"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\n"
    para = (b"\\pard\\fi360 Today I walked to the harbour and watched the boats come in. "
            b"{\\b The wind} was {\\i cold} and the light {\\f1\\fs28 silver}.\\par\n")
    body = b""
    while len(head) + len(body) < size:
        body += para
    return head + body + b"}"

def cipher(data: bytes, password: bytes) -> bytes:
    state = (sum(c if not 97 <= c <= 122 else c - 32 for c in password) * len(password)) & 0xFFFFFFFF
    out = bytearray(len(data))
    for i, c in enumerate(data):
        state = (state * 134775813 + 1) & 0xFFFFFFFF
        out[i] = (c + ((state * 255) >> 32)) & 0xFF
    return bytes(out)

def make_diary(bin_dir: str, password: bytes) -> str:
    folder = tempfile.mkdtemp(prefix="velmora-bench-")
    shutil.copy(os.path.join(bin_dir, "velmora"), folder)
    os.mkdir(os.path.join(folder, "Entries"))
    ini = b"[Opening Screen]\nshow=0\n[Security]\nPassword=" + (scramble(password) if password else b"") + b"\n"
    open(os.path.join(folder, "VM.INI"), "wb").write(ini)
    key = datetime.date.today().strftime("%Y%m%d")
    rtf = entry_rtf(20 * 1024)
    open(os.path.join(folder, "Entries", key + ".VME"), "wb").write(cipher(rtf, password) if password else rtf)
    return folder

def wait_for_window(name: str, timeout=30.0) -> float:
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                               capture_output=True).stdout.strip()
        if found:
            return time.monotonic()
        time.sleep(0.002)
    names = subprocess.run("for w in $(xdotool search --onlyvisible --name .); do xdotool getwindowname $w; done",
                           shell=True, capture_output=True, text=True).stdout
    raise RuntimeError("no window %s; visible: %r" % (name, names))

def drop_caches() -> bool:
    try:
        subprocess.run(["sync"])
        open("/proc/sys/vm/drop_caches", "w").write("3\n")
        return True
    except OSError:
        return False

def time_velmora(folder: str, password: bytes) -> float:
    start = time.monotonic()
    proc = subprocess.Popen([os.path.join(folder, "velmora")], stderr=subprocess.PIPE)
    waited = 0.0
    try:
        if password:
            wait_for_window("^Velmora! - Password Required$")
            # The time a person takes to type is not the program's.
            typed = time.monotonic()
            subprocess.run(["xdotool", "type", password.decode()])
            subprocess.run(["xdotool", "key", "Return"])
            waited = time.monotonic() - typed
        shown = wait_for_window("^Velmora$")
    except RuntimeError as error:
        proc.terminate()
        raise RuntimeError("%s (velmora exit %s: %s)" % (error, proc.wait(), proc.stderr.read()[-500:]))
    proc.terminate()
    proc.wait()
    return shown - start - waited

def time_writer(document: str, profile: str) -> float:
    """LibreOffice Writer, headless, opening the document and printing its text."""
    start = time.monotonic()
    subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + profile,
                    "--cat", document], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start

def median_ms(samples):
    return "%7.1f ms (min %.1f, max %.1f, n=%d)" % (
        statistics.median(samples) * 1000, min(samples) * 1000, max(samples) * 1000, len(samples))

def main():
    bin_dir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    results = {}
    for label, password in (("velmora, no password", b""), ("velmora, password", b"Secret")):
        folder = make_diary(bin_dir, password)
        time_velmora(folder, password)  # warm-up
        results[label + ", warm"] = [time_velmora(folder, password) for _ in range(runs)]
        cold = []
        for _ in range(min(runs, 3)):
            if not drop_caches():
                break
            cold.append(time_velmora(folder, password))
        if cold:
            results[label + ", cold"] = cold
        shutil.rmtree(folder)
    if shutil.which("soffice"):
        work = tempfile.mkdtemp(prefix="velmora-bench-lo-")
        document = os.path.join(work, "small.rtf")
        open(document, "wb").write(entry_rtf(2 * 1024))
        profile = os.path.join(work, "profile")
        time_writer(document, profile)  # first start creates the profile
        results["LibreOffice Writer headless, small document, warm"] = [time_writer(document, profile) for _ in range(runs)]
        shutil.rmtree(work)
    for label, samples in results.items():
        print("%-45s %s" % (label, median_ms(samples)))

def own_display():
    """A virtual display of this run's own, so other programs' displays come and go freely."""
    number = next(n for n in range(150, 400) if not os.path.exists("/tmp/.X11-unix/X%d" % n))
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                              stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = ":%d" % number
    for _ in range(500):
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            break
        time.sleep(0.01)
    return server

if __name__ == "__main__":
    server = own_display() if "DISPLAY" not in os.environ else None
    try:
        main()
    finally:
        if server:
            server.terminate()
