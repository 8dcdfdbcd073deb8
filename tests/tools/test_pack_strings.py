"""The string packer refuses what would show up wrong at run time, and keeps assigned ids where they are."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import pack_strings

OTHERS = "fr de es ru ja ko zht zhs"


def load(**files):
    with tempfile.TemporaryDirectory() as folder:
        for subject, text in files.items():
            Path(folder, f"{subject}.strings").write_text(text, encoding="utf-8")
        subjects = pack_strings.load(sorted(Path(folder).iterdir()))
    return {string.name: string for strings in subjects.values() for string in strings}


def many(prefix, count):
    return "".join(f"STR_{prefix}{number}\n  all: x\n" for number in range(count))


class PackStrings(unittest.TestCase):
    def test_mistakes_fail_the_build(self):
        cases = {
            "lacks ko": "STR_A\n  en fr de es ru ja zht zhs: a",
            "other format conversions in fr": f"STR_A\n  en: %d of %s\n  {OTHERS}: %s of %d",
            "7 is already used": "STR_A = 7\n  all: a",
            "STR_B is already used": "STR_B\n  all: a",
            "1 is already used": "STR_A = 1\n  all: a",
            "repeated language": "STR_A\n  all: a\n  fr: b",
            "unknown escape": "STR_A\n  all: \\EFI",
            "UCS-2": "STR_A\n  all: \U0001F600",
            "quotation mark in de": "STR_A\n  de: \u201ea\u201c\n  en fr es ru ja ko zht zhs: \u201ca\u201d",
        }
        for message, source in cases.items():
            with self.subTest(message), self.assertRaisesRegex(pack_strings.SourceError, message):
                load(First="STR_B = 7\n  all: b", Second=source)

    def test_quotes_and_escapes(self):
        strings = load(Only=f'# Note\nSTR_A\n  en: " 5% \\"a\\"\\r\\n\\u2191 "\n  {OTHERS}: a # b: c')
        self.assertEqual(strings["STR_A"].texts["en"], ' 5% "a"\r\n\u2191 ')
        self.assertEqual(strings["STR_A"].texts["ko"], "a # b: c")

    def test_assigned_ids_stay_and_avoid_fixed_ones(self):
        alone = load(Menu=many("M", 2))["STR_M1"].id
        self.assertEqual(load(Boxes=many("B", 300), Menu=many("M", 2))["STR_M1"].id, alone)
        self.assertNotEqual(load(Boxes=f"STR_B = {alone}\n  all: b", Menu=many("M", 2))["STR_M1"].id, alone)


if __name__ == "__main__":
    unittest.main()
