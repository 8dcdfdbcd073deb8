"""The text console, rebuilt from the copy of it that the firmware sends down the serial line."""

import re

TOKEN = re.compile(r"\x1b\[([0-9;=?]*)([A-Za-z])|(.)", re.DOTALL)


def render(stream):
    """The screen's rows. Only ASCII and the box-drawing characters survive the line."""
    cells, row, column = {}, 0, 0
    for parameters, command, character in TOKEN.findall(stream.decode("cp437")):
        numbers = [int(number) for number in re.findall(r"\d+", parameters)] + [1, 1]
        if command == "H":
            row, column = numbers[0] - 1, numbers[1] - 1
        elif command == "J":
            cells.clear()
        elif command in ("C", "D"):
            column += numbers[0] if command == "C" else -numbers[0]
        elif character == "\r":
            column = 0
        elif character == "\n":
            row += 1
        elif character == "\b":
            column -= 1
        elif character:
            cells[row, column] = character
            column += 1
    rows, columns = (max((cell[axis] for cell in cells), default=-1) + 1 for axis in (0, 1))
    return ["".join(cells.get((y, x), " ") for x in range(columns)).rstrip() for y in range(rows)]
