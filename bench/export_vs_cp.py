#!/usr/bin/env python3
"""Exporting a ten-year diary (3,650 enciphered entries of about 2 KB) with
`velmora-cli export --all`, beside `cp -r` of the same entry files: whole
process against whole process, best of RUNS, warm cache. Prints both times and
the ratio, and checks that every export file holds the deciphered entry.

    bench/export_vs_cp.py BIN_DIR [RUNS]      (BIN_DIR holds velmora-cli)
"""
import datetime, os, shutil, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup import cipher, entry_rtf, scramble  # noqa: E402

PASSWORD = b"Bench 10"  # the old cipher's passwords are at most 8 letters

def make_diary(days: int) -> tuple[str, dict]:
    folder = tempfile.mkdtemp(prefix="velmora-export-bench-")
    os.mkdir(os.path.join(folder, "Entries"))
    open(os.path.join(folder, "VM.INI"), "wb").write(b"[Security]\nPassword=" + scramble(PASSWORD) + b"\n")
    plain = {}
    first = datetime.date.today() - datetime.timedelta(days=days - 1)
    for n in range(days):
        key = (first + datetime.timedelta(days=n)).strftime("%Y%m%d")
        rtf = entry_rtf(2048).replace(b"harbour", b"harbour %d" % n)
        plain[key] = rtf
        open(os.path.join(folder, "Entries", key + ".VME"), "wb").write(cipher(rtf, PASSWORD))
    return folder, plain

def timed(command, **kwargs) -> float:
    # The export flushes the file system once at its end; what the steps before
    # left unwritten (the last copy and its removal) is written out first, so
    # that neither command pays for the other.
    os.sync()
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **kwargs)
    return time.monotonic() - start

def main() -> None:
    bin_dir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    diary, plain = make_diary(3650)
    cli = os.path.join(bin_dir, "velmora-cli")
    export_times, copy_times = [], []
    try:
        for _ in range(runs):
            out = tempfile.mkdtemp(prefix="velmora-export-out-")
            export_times.append(timed([cli, "--dir", diary, "--password-stdin", "export", "--all", "--out", out],
                                      input=PASSWORD + b"\n"))
            for key, rtf in plain.items():
                assert open(os.path.join(out, key + ".RTF"), "rb").read() == rtf, key
            shutil.rmtree(out)
            copy = tempfile.mkdtemp(prefix="velmora-cp-out-")
            copy_times.append(timed(["cp", "-r", os.path.join(diary, "Entries"), copy]))
            shutil.rmtree(copy)
    finally:
        shutil.rmtree(diary)
    best_export, best_copy = min(export_times), min(copy_times)
    print("export --all of 3650 enciphered entries: %.3f s (best of %d)" % (best_export, runs))
    print("cp -r of the same entry files:           %.3f s (best of %d)" % (best_copy, runs))
    print("ratio: %.2f" % (best_export / best_copy))

if __name__ == "__main__":
    main()
