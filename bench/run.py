"""Prints the benchmark table: each figure beside the bar that it should not exceed.

The rows come from the programs built from <Name>Bench.cpp and from the modules <name>_bench.py. Such a module can import
the virtual-machine rig, and its rows() yields (name, value, bar, unit) or (name, value, bar, unit, remark).
A missed bar is shown but is no failure; a measurement that breaks down is.
"""

import argparse
import importlib
import math
import os
import subprocess
import sys
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
LINE = "{:<68} {:>12} {:>12}  {:<6} {}"


def program_rows(program):
    output = subprocess.run([program], stdout=subprocess.PIPE, text=True, check=True).stdout
    for line in output.splitlines():
        name, value, bar, unit, remark = line.split("\t")
        yield name, float(value), float(bar), unit, remark


def rows_of(source, build):
    try:
        if source.suffix == ".py":
            yield from importlib.import_module(source.stem).rows()
        else:
            yield from program_rows(build / "bench" / f"bench_{source.stem.removesuffix('Bench')}")
    except Exception:
        traceback.print_exc()
        yield source.name, math.nan, math.nan, ""


def show(name, value, bar, unit, remark=""):
    verdict = "BROKEN" if math.isnan(value) else "met" if value <= bar else "MISSED"
    print(LINE.format(name, f"{value:.2f} {unit}", f"{bar:.4g} {unit}", verdict, remark).rstrip(), flush=True)
    return not math.isnan(value)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("name", nargs="?", default="", help="only the benchmarks whose file name holds this")
    arguments = parser.parse_args()
    build = arguments.build.resolve()
    os.environ["TOVU_BUILD_DIR"] = str(build)
    sys.path.append(str(HERE.parent / "tests/vm"))

    print(LINE.format("benchmark", "measured", "at most", "", "").rstrip())
    sources = sorted(HERE.glob("*Bench.cpp")) + sorted(HERE.glob("*_bench.py"))
    measured = [show(*row) for source in sources if arguments.name.lower() in source.name.lower()
                for row in rows_of(source, build)]
    return 0 if measured and all(measured) else 1


if __name__ == "__main__":
    sys.exit(main())
