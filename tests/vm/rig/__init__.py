"""What an end-to-end test works with: a virtual machine, its NVRAM and its disks."""

import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
BUILD = Path(os.environ.get("TOVU_BUILD_DIR", ROOT / "build"))
sys.path.insert(0, str(ROOT / "tools"))

from machine.disk import DEFAULT_LOADER, Disk  # noqa: E402
from .nvram import BOARD, GLOBAL, NV_BS, NV_BS_RT  # noqa: E402
from .vm import Machine, firmware, program  # noqa: E402


def cases(**rows):
    """Makes one test of each row, whose values follow the machine as arguments."""

    def decorate(test):
        test.cases = rows
        return test

    return decorate
