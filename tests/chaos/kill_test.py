#!/usr/bin/env python3
"""Crash test of a working directory, run by hand (not part of the test suite).

Runs the nano example with soup saving on, once with the embedded simulator and once with
tessaro-mars started as a process, kills tessaro with SIGKILL at random moments, restarts it
each time, and after every kill checks that the files describe a valid run:

- warrior.ini lists exactly hillSize files, each exists and assembles;
- age.ini and evo.ini, when present, hold one number;
- every soup/N.red reads as a soup cell (complete, in the soup file format);
- index.htm is absent or complete (it ends with the footer template's last line);
- topscore.red, when present, assembles;
- at most one hill warrior file that warrior.ini does not list is new since the last kill.

With --islands N the run is N islands in one process (`islands    :N`), and every island's
directory island-K is checked as above after every kill; the overview's index.htm in the
working directory is absent or complete.

Most runs are killed within --max-wait seconds; every --long-every-th run lasts 60 to 75
seconds, so that the soup's periodic save (at most once a minute) happens and kills land
around it.

Usage: tests/chaos/kill_test.py [--kills N] [--build DIR] [--runner embedded|process|both]
                                [--max-wait SECONDS] [--long-every N] [--islands N] [--seed N] [--keep]
Prints the counts at the end; the exit status is 1 when any state was inconsistent.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NUMBER_LINE = re.compile(rb"^ ?-?\d+\r\n$")
# An instruction line of a soup file: six opcode characters, a blank, a mode, a blank, a
# value, " ,", a mode, a blank, a value.
INSTRUCTION_LINE = re.compile(rb"^[a-z]{3}[. ][a-z ]{2} [$@#<>{}*] -?\d+ ,[$@#<>{}*] -?\d+$")
# Files of a working directory that are not hill warriors.
NOT_HILL = {"tmp.red", "topscore.red", "soupwar1.red", "soupwar2.red"}


def settings_value(ini, label):
    for line in ini.splitlines():
        if line.startswith(label):
            return line[len(label):]
    return None


def set_setting(ini, label, value):
    lines = ini.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(label):
            lines[i] = label + value
            return "\r\n".join(lines) + "\r\n"
    return ini + label + value + "\r\n"


class Checker:
    def __init__(self, workdir, mars, hill_size, evo_len, files_dir=None):
        self.workdir = workdir
        self.mars = mars
        self.hill_size = hill_size
        self.evo_len = evo_len
        self.assembled = {}  # (name, size, mtime) -> True when it assembles
        self.unlisted_before = set()
        footer = open(os.path.join(files_dir or workdir, "files", "footer.ini"), "rb").read().rstrip(b"\r\n")
        self.footer_last = footer.split(b"\n")[-1].rstrip(b"\r")

    def path(self, name):
        return os.path.join(self.workdir, name)

    def assembles(self, name):
        st = os.stat(self.path(name))
        key = (name, st.st_size, st.st_mtime_ns)
        if key not in self.assembled:
            result = subprocess.run(
                [self.mars, "-s", "80", "-c", "800", "-p", "80", "-l", "5", "-d", "5", "-r", "1", "-b", "-k",
                 name, name], cwd=self.workdir, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.assembled[key] = result.returncode == 0
        return self.assembled[key]

    def check(self, started_once):
        """Returns the list of faults found (empty when the state is consistent)."""
        faults = []
        listed = []
        if os.path.exists(self.path("warrior.ini")):
            data = open(self.path("warrior.ini"), "rb").read()
            if not data.endswith(b"\r\n"):
                faults.append("warrior.ini does not end with a line end")
            listed = [line.decode("latin-1") for line in data.split(b"\r\n")[:-1]]
            if len(listed) != self.hill_size:
                faults.append("warrior.ini lists %d names, not %d" % (len(listed), self.hill_size))
            for name in listed:
                if not os.path.isfile(self.path(name)):
                    faults.append("warrior.ini names %s, which does not exist" % name)
                elif not self.assembles(name):
                    faults.append("%s does not assemble" % name)
        elif started_once:
            faults.append("warrior.ini is missing")
        if os.path.exists(self.path("topscore.red")) and not self.assembles("topscore.red"):
            faults.append("topscore.red does not assemble")
        for name in ("age.ini", "evo.ini"):
            if os.path.exists(self.path(name)):
                if not NUMBER_LINE.match(open(self.path(name), "rb").read()):
                    faults.append("%s does not hold one number" % name)
        soup = self.path("soup")
        if os.path.isdir(soup):
            for name in os.listdir(soup):
                if name.endswith(".red"):
                    fault = self.soup_fault(os.path.join(soup, name))
                    if fault:
                        faults.append("soup/%s %s" % (name, fault))
        if os.path.exists(self.path("index.htm")):
            page = open(self.path("index.htm"), "rb").read().rstrip(b"\r\n")
            if not page.endswith(self.footer_last):
                faults.append("index.htm is incomplete")
        unlisted = {name for name in os.listdir(self.workdir)
                    if name.endswith(".red") and name not in NOT_HILL and name not in listed}
        new = unlisted - self.unlisted_before
        if len(new) > 1:
            faults.append("%d new unlisted hill files: %s" % (len(new), " ".join(sorted(new))))
        self.unlisted_before = unlisted
        return faults

    def soup_fault(self, path):
        data = open(path, "rb").read()
        if not data.endswith(b"end\r\n"):
            return "does not end with end"
        lines = data.split(b"\r\n")[:-1]
        if len(lines) != 5 + self.evo_len:
            return "has %d lines, not %d" % (len(lines), 5 + self.evo_len)
        if lines[0] != b";redcode" or lines[1] != b";assert 1" or not lines[2].startswith(b";origin "):
            return "has a wrong header"
        if not re.match(rb"^;generation -?\d+$", lines[3]):
            return "has a wrong generation line"
        for line in lines[4:4 + self.evo_len]:
            if not INSTRUCTION_LINE.match(line):
                return "has a malformed instruction line %r" % line
        return None


def run_series(args, runner, kills, rng, counts):
    workdir = tempfile.mkdtemp(prefix="tessaro-chaos-%s-" % runner)
    shutil.rmtree(workdir)
    shutil.copytree(os.path.join(ROOT, "examples", "nano"), workdir)
    os.makedirs(os.path.join(workdir, "soup"), exist_ok=True)
    mars = os.path.join(os.path.abspath(args.build), "bin", "tessaro-mars")
    tessaro = os.path.join(os.path.abspath(args.build), "bin", "tessaro")
    ini_path = os.path.join(workdir, "Tessaro.ini")
    ini = open(ini_path, newline="").read()
    ini = set_setting(ini, "SaveSoup   :", "1")
    ini = set_setting(ini, "threads    :", str(args.threads))
    if args.islands > 1:
        ini = set_setting(ini, "islands    :", str(args.islands))
    if runner == "process":
        # Any name but tessaro-mars makes the evolver start the simulator as a process.
        os.symlink(mars, os.path.join(workdir, "procmars"))
        ini = set_setting(ini, "mars       :", "./procmars")
    open(ini_path, "w", newline="").write(ini)
    hill_size = int(settings_value(ini, "hillsize   :"))
    evo_len = int(settings_value(ini, "evo len    :"))
    if args.islands > 1:
        checkers = [Checker(os.path.join(workdir, "island-%d" % k), mars, hill_size, evo_len, workdir)
                    for k in range(1, args.islands + 1)]
    else:
        checkers = [Checker(workdir, mars, hill_size, evo_len)]
    started = [False] * len(checkers)
    log = open(os.path.join(workdir, "console.log"), "ab")
    for kill in range(kills):
        process = subprocess.Popen([tessaro], cwd=workdir, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT)
        long_run = args.long_every > 0 and kill % args.long_every == args.long_every - 1
        time.sleep(rng.uniform(60.0, 75.0) if long_run else rng.uniform(0.0, args.max_wait))
        if long_run:
            counts[runner + " long runs"] += 1
        early_exit = process.poll() is not None
        process.send_signal(signal.SIGKILL)
        process.wait()
        if early_exit:
            counts["early exits"] += 1
        counts["kills"] += 1
        counts[runner + " kills"] += 1
        faults = []
        for k, checker in enumerate(checkers):
            if not os.path.isdir(checker.workdir):
                continue
            started[k] = started[k] or os.path.exists(checker.path("warrior.ini"))
            where = "" if len(checkers) == 1 else "island %d: " % (k + 1)
            faults += [where + fault for fault in checker.check(started[k])]
        if len(checkers) > 1 and os.path.exists(os.path.join(workdir, "index.htm")):
            if not open(os.path.join(workdir, "index.htm"), "rb").read().rstrip(b"\r\n").endswith(b"</html>"):
                faults.append("the overview index.htm is incomplete")
        counts["checks"] += 1
        if faults:
            counts["inconsistent states"] += 1
            print("%s kill %d: %s" % (runner, kill + 1, "; ".join(faults)), flush=True)
        if (kill + 1) % 50 == 0:
            print("%s: %d kills" % (runner, kill + 1), flush=True)
    for checker in checkers:
        age_file = checker.path("age.ini")
        age = open(age_file, "rb").read().strip() if os.path.exists(age_file) else b"0"
        counts[runner + " hill cycles started"] = counts.get(runner + " hill cycles started", 0) + int(age)
        soup = checker.path("soup")
        soup_files = len([n for n in os.listdir(soup) if n.endswith(".red")]) if os.path.isdir(soup) else 0
        counts[runner + " soup files"] = counts.get(runner + " soup files", 0) + soup_files
        page = 1 if os.path.exists(checker.path("index.htm")) else 0
        counts[runner + " status pages"] = counts.get(runner + " status pages", 0) + page
        counts[runner + " unlisted hill files left"] = (counts.get(runner + " unlisted hill files left", 0) +
                                                        len(checker.unlisted_before))
    if args.keep:
        print("%s working directory kept: %s" % (runner, workdir))
    else:
        shutil.rmtree(workdir)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=300, help="kills per runner (default 300)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory (default build)")
    parser.add_argument("--runner", choices=["embedded", "process", "both"], default="both")
    parser.add_argument("--max-wait", type=float, default=1.5, help="longest run before a kill, seconds")
    parser.add_argument("--long-every", type=int, default=25,
                        help="every N-th run lasts 60 to 75 seconds (default 25; 0: none)")
    parser.add_argument("--threads", type=int, default=2, help="the threads setting of the runs (default 2)")
    parser.add_argument("--islands", type=int, default=1,
                        help="N above 1: N islands in one process, every island checked (default 1)")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", action="store_true", help="keep the working directories")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    counts = {"kills": 0, "checks": 0, "inconsistent states": 0, "early exits": 0}
    runners = ["embedded", "process"] if args.runner == "both" else [args.runner]
    for runner in runners:
        counts[runner + " kills"] = 0
        counts[runner + " long runs"] = 0
        run_series(args, runner, args.kills, rng, counts)
    print("seed %d" % seed)
    for key, value in counts.items():
        print("%s: %d" % (key, value))
    return 1 if counts["inconsistent states"] else 0


if __name__ == "__main__":
    sys.exit(main())
