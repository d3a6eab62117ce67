#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""tochlit-calc gives, cell by cell, the results recorded for a fixed batch of 4 000 castings.

The batch (data/mixed-castings.csv.gz) spreads over every process, alloy group, mould, treatment
and kind of machining, with one to four nominal sizes; about one in twelve lines holds a refused
input (an unknown process or kind, a size out of range, an unreadable mass or size), and many
castings stop at a limit of the standard, so that the refusals are compared as well as the figures.
The recorded results (JSON Lines and CSV) were written by the calculation as it stood before its
lookups and its worksheet were made faster, on the complete Access fixture; any change of a figure,
of its printed form or of a message shows here as the casting, the cell and both texts.

    same-results.py TOCHLIT_CALC FIXTURES_DIR
"""
import csv
import gzip
import io
import json
import os
import subprocess
import sys

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")


def run(program, database, batch, output_format):
    done = subprocess.run([program, "--batch", "-", "--format", output_format, "--database", database],
                          input=batch, capture_output=True, check=False)
    # Some castings of the batch are refused on purpose: the command then exits 1.
    if done.returncode not in (0, 1):
        sys.exit("tochlit-calc ended with %d: %s" % (done.returncode, done.stderr.decode("utf-8", "replace")))
    return done.stdout.decode("utf-8")


def differences(expected_rows, actual_rows):
    """(line, cell, expected, actual) for every cell that differs; rows are dicts."""
    found = []
    if len(expected_rows) != len(actual_rows):
        found.append((0, "number of castings", str(len(expected_rows)), str(len(actual_rows))))
    for line, (expected, actual) in enumerate(zip(expected_rows, actual_rows), start=2):
        for cell in sorted(set(expected) | set(actual)):
            if expected.get(cell) != actual.get(cell):
                found.append((line, cell, repr(expected.get(cell)), repr(actual.get(cell))))
    return found


def main():
    program, fixtures = sys.argv[1], sys.argv[2]
    database = os.path.join(fixtures, "reference-schema.mdb")
    with gzip.open(os.path.join(HERE, "mixed-castings.csv.gz")) as f:
        batch = f.read()

    with gzip.open(os.path.join(HERE, "mixed-castings-results.jsonl.gz"), "rt", encoding="utf-8") as f:
        expected_json = [json.loads(line) for line in f]
    actual_json = [json.loads(line) for line in run(program, database, batch, "jsonl").splitlines()]

    with gzip.open(os.path.join(HERE, "mixed-castings-results.csv.gz"), "rt", encoding="utf-8-sig", newline="") as f:
        expected_csv = list(csv.DictReader(f))
    actual_csv = list(csv.DictReader(io.StringIO(run(program, database, batch, "csv").lstrip("\ufeff"), newline="")))

    failed = False
    for name, found, count in (("JSON Lines", differences(expected_json, actual_json), len(expected_json)),
                               ("CSV", differences(expected_csv, actual_csv), len(expected_csv))):
        if found:
            failed = True
            print("%s: %d cells differ; the first ones:" % (name, len(found)))
            for line, cell, expected, actual in found[:20]:
                print("  line %d, %s: expected %s, got %s" % (line, cell, expected, actual))
        else:
            print("%s: all %d castings as recorded" % (name, count))
    # The fixture must hold both kinds of outcome, or the comparison would prove less than it says.
    computed = sum(1 for row in expected_json if "error" not in row)
    if not 1000 < computed < len(expected_json):
        sys.exit("the recorded batch should hold computed and refused castings (%d computed)" % computed)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
