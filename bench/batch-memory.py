#!/usr/bin/env python3
"""Peak memory and processor time of tochlit-calc over batches of growing length.

For each length (1 000 … 1 000 000 castings by default) a CSV batch is written to a temporary
file, spread over every process, alloy group, mould, treatment and kind of machining with one to
four nominal sizes, and tochlit-calc computes it on the given database with its output thrown
away. The child's peak resident memory and processor time come from wait4().

    bench/batch-memory.py BUILD/bin/tochlit-calc DATABASE [--format json] [--sizes 1000,10000]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

# The processes' largest overall sizes (the catalogue's limits), so that every casting is in range.
SIZE_MAX = [100, 250, 630, 1000, 1600, 2500, 4000, 6300, 6300, 10000, 10000, 10000, 10000]
MOULDS = ["multiple", "single"]
TREATMENTS = ["none", "straightened"]
KINDS = ["rough", "semi", "finish", "fine"]


def batch_line(i):
    process = i % 13
    size = min(SIZE_MAX[process], 200 + (i * 37) % 600)
    nominal = ",".join(str(20 + (i * 13 + k * 71) % (size - 20)) for k in range(i % 4 + 1))
    return "%d,%d,%d,%d,%d,%s,%s,%d.5,\"%s\",%s\n" % (
        process + 1, i % 4 + 1, size, 5 + i % 20, 40 + i % 150, MOULDS[i % 2],
        TREATMENTS[(i // 2) % 2], 1 + i % 90, nominal, KINDS[(i // 4) % 4])


def write_batch(path, count):
    with open(path, "w", encoding="utf-8") as f:
        f.write("process,alloy,size,thickness,length,mould,treatment,mass,nominal,machining\n")
        for i in range(count):
            f.write(batch_line(i))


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
    print("| castings | peak memory | processor time | castings/s of processor time | failed lines |")
    print("|---:|---:|---:|---:|---|")
    with tempfile.TemporaryDirectory() as folder:
        for count in (int(s) for s in args.sizes.split(",")):
            batch = os.path.join(folder, "batch.csv")
            write_batch(batch, count)
            status, usage, wall, errors = run(args.program, args.database, batch, args.format)
            cpu = usage.ru_utime + usage.ru_stime
            failed = errors.strip().splitlines()[-1] if status != 0 and errors.strip() else "none"
            print("| %d | %.1f MB | %.2f s | %.0f | %s |" % (count, usage.ru_maxrss / 1024, cpu, count / cpu, failed))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
