#!/usr/bin/python3
"""Runs end-to-end tests: the test_* functions of the test_*.py files here, each on a machine of its own."""

import argparse
import importlib
import sys
import traceback
from pathlib import Path

from rig import Machine


def all_tests():
    """Name -> the function and the arguments that follow the machine."""
    tests = {}
    for path in sorted(Path(__file__).parent.glob("test_*.py")):
        for name, function in vars(importlib.import_module(path.stem)).items():
            if name.startswith("test_") and callable(function):
                prefix = f"vm.{path.stem.removeprefix('test_')}.{name.removeprefix('test_')}"
                for case, row in getattr(function, "cases", {"": ()}).items():
                    tests[f"{prefix}.{case}".rstrip(".")] = function, row if isinstance(row, tuple) else (row,)
    return tests


def passes(name, function, row):
    try:
        with Machine(name.removeprefix("vm.")) as machine:
            function(machine, *row)
    except Exception:
        traceback.print_exc()
        print(f"FAILED {name}", flush=True)
        return False
    print(f"passed {name}", flush=True)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("name", nargs="?", default="", help="a test's whole name, or a piece of several")
    arguments = parser.parse_args()
    tests = all_tests()
    chosen = [arguments.name] if arguments.name in tests else [name for name in tests if arguments.name in name]
    if not chosen:
        sys.exit("no such test")
    if arguments.list:
        print(*chosen, sep="\n")
    elif not all([passes(name, *tests[name]) for name in chosen]):
        sys.exit(1)


if __name__ == "__main__":
    main()
