"""Runs the libFuzzer programs for some seconds each and says what they found.

What they learn stays in the build folder, so that the next run goes on from there. An input that breaks a target
belongs in tests/fuzz/corpus/<Name> once the fault is mended.
"""

import argparse
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
SECONDS_FOR_ONE_INPUT = 20
REPORT_LINES = 60


def fuzz(build, name, seconds):
    work = build / "findings" / name
    learnt = work / "corpus"
    learnt.mkdir(parents=True, exist_ok=True)
    result = subprocess.run(
        [build / "tests/fuzz" / f"fuzz_{name}", f"-max_total_time={seconds}", f"-timeout={SECONDS_FOR_ONE_INPUT}",
         f"-artifact_prefix={work}/", learnt, HERE / "corpus" / name],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    if result.returncode == 0:
        runs, edges = re.search(r"#(\d+)\s+DONE\s+cov: (\d+)", result.stdout).groups()
        print(f"{name}: {int(runs):,} inputs, {edges} edges, nothing found", flush=True)
    else:
        (work / "log.txt").write_text(result.stdout)
        report = [line for line in result.stdout.splitlines() if not line.startswith(("#", "INFO:", "\tNEW_FUNC"))]
        print(f"{name}: FAILED, see {work}", *report[:REPORT_LINES], sep="\n", flush=True)
    return result.returncode == 0


def main():
    names = sorted(path.name.removesuffix("Fuzz.cpp") for path in HERE.glob("*Fuzz.cpp"))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("seconds", type=int, nargs="?", default=60)
    parser.add_argument("name", nargs="?", choices=names)
    arguments = parser.parse_args()
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        passed = list(pool.map(lambda name: fuzz(arguments.build, name, arguments.seconds),
                               [arguments.name] if arguments.name else names))
    return 0 if all(passed) else 1


if __name__ == "__main__":
    sys.exit(main())
