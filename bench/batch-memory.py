#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Peak memory and processor time of tochlit-calc over batches of growing length.

For each length (1 000 … 1 000 000 castings by default) a CSV batch is written to a temporary
file, spread over every process, alloy group, mould, treatment and kind of machining with one to
four nominal sizes (of 2 000 candidates, those the database computes whole, repeated), and
tochlit-calc computes it on the given database, from its standard input, with its output thrown
away. The child's peak resident memory and processor time come from wait4().

    bench/batch-memory.py BUILD/bin/tochlit-calc DATABASE [--format json] [--sizes 1000,10000]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

MOULDS = ["multiple", "single"]
TREATMENTS = ["none", "straightened"]
KINDS = ["rough", "semi", "finish", "fine"]
HEADER = "process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining\n"


def candidate(i):
    size = 50 + (i * 37) % 600
    nominal = ",".join(str(20 + (i * 13 + k * 71) % (size - 20)) for k in range(i % 4 + 1))
    return "%d,%d,%d,%d,%d,%s,%s,%d.5,\"%s\",%s\n" % (
        i % 13 + 1, i % 4 + 1, size, 5 + i % 20, min(size, 40 + i % 150), MOULDS[i % 2],
        TREATMENTS[(i // 2) % 2], 1 + i % 90, nominal, KINDS[(i // 4) % 4])


def computable(program, database, folder):
    """The candidates the database computes whole (the command itself says which), so that a
    batch holds no casting refused by a process's limits or the data."""
    path = os.path.join(folder, "candidates.csv")
    lines = [candidate(i) for i in range(2000)]
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEADER + "".join(lines))
    out = subprocess.run([program, "--batch", path, "--format", "jsonl", "--database", database],
                         capture_output=True, check=False).stdout.decode("utf-8").splitlines()
    return [line for line, result in zip(lines, out) if "\"error\"" not in result]


def write_batch(path, count, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEADER)
        for i in range(count):
            f.write(lines[i % len(lines)])


def run(program, database, batch, output_format):
    with open(os.devnull, "wb") as null, open(batch, "rb") as batch_in:
        start = time.monotonic()
        child = subprocess.Popen([program, "--batch", "-", "--format", output_format, "--database", database],
                                 stdin=batch_in, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        errors = child.stderr.read().decode("utf-8", "replace")
        child.stderr.close()
    return os.waitstatus_to_exitcode(status), usage, wall, errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("database")
    parser.add_argument("--format", default="json")
    parser.add_argument("--sizes", default="1000,10000,100000,1000000")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        lines = computable(args.program, args.database, folder)
        print("%d different castings, each computed whole, repeated to each length\n" % len(lines))
        print("| castings | peak memory | processor time | castings/s of processor time | failed lines |")
        print("|---:|---:|---:|---:|---|")
        for count in (int(s) for s in args.sizes.split(",")):
            batch = os.path.join(folder, "batch.csv")
            write_batch(batch, count, lines)
            status, usage, wall, errors = run(args.program, args.database, batch, args.format)
            cpu = usage.ru_utime + usage.ru_stime
            failed = errors.strip().splitlines()[-1] if status != 0 and errors.strip() else "none"
            print("| %d | %.1f MB | %.2f s | %.0f | %s |" % (count, usage.ru_maxrss / 1024, cpu, count / cpu, failed))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
