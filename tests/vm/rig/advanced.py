"""Works the advanced page. What it shows is learnt from the strings that it fetches: prompts when a page opens, and a
question's help when it gets the focus."""

import re

from .nvram import GLOBAL

SETUP = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"
TABS = ["My Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"]
ACCENT = (0x22, 0xC8, 0xE6)
FOCUS_BAR_X, LIST_TOP, LIST_BOTTOM = 9, 128, 594
VALUE_X = 490
LONGEST_PAGE = 60
# A string that each page fetches as it opens, the dashboard's or the advanced page's.
MODE_TITLES = {"en-US": "(Nimo|Advanced )Mode", "de-DE": "Erweiterter Modus"}


class AdvancedPage:
    def __init__(self, vm):
        self.vm = vm
        self.fetched = []
        vm.run_after_driver("StringSpy")

    def power_on(self, language=None):
        """Presses DEL, and ends on the main tab. A language given is chosen first."""
        if language:
            self.vm.nvram.set("PlatformLang", GLOBAL, language.encode() + b"\0")
        self.vm.power_on()
        self.vm.wait_log("handshake")
        self.vm.press("del")
        self.wait_open(language)

    def wait_open(self, language=None):
        self.vm.wait_log("string Version ")
        self.vm.wait_log(f"string {MODE_TITLES[language or 'en-US']}")
        self.tab = TABS.index("Main")
        self.press("f11")  # does nothing, but is taken only once setup is up
        if self.focused_row() is None:
            self.press("f7")

    def press(self, *keys):
        """Returns the strings that the last key caused to be fetched."""
        for key in keys:
            start = len(self.vm.log())
            self.vm.press(key)
            self.vm.wait_drawn()
            self.fetched = re.findall(r"\] string (.*)", self.vm.log()[start:])
        return self.fetched

    def saw(self, text):
        return any(text in string for string in self.fetched)

    def open_tab(self, name):
        steps = TABS.index(name) - self.tab
        self.tab += steps
        return self.press(*["right" if steps > 0 else "left"] * abs(steps))

    def go_to(self, help_text):
        """Focuses the first question of the page whose help holds the text."""
        self.press("end", "home")
        for _ in range(LONGEST_PAGE):
            if self.saw(help_text):
                return
            self.press("down")
        raise AssertionError(f"no question has the help {help_text!r}")

    def choose(self, help_text):
        self.go_to(help_text)
        return self.press("ret")

    def enter_text(self, help_text, text):
        """Into an empty field."""
        self.go_to(help_text)
        self.press(*text, "ret")

    def focused_row(self, screen=None):
        """The middle of the row that has the focus, or None."""
        screen = screen or self.vm.screenshot()
        lines = [y for y in range(LIST_TOP, LIST_BOTTOM) if screen.getpixel((FOCUS_BAR_X, y))[:3] == ACCENT]
        return (lines[0] + lines[-1]) // 2 if len(lines) > 20 else None

    def settled_row(self):
        """The same, once slides and scrolling have ended."""
        seen = [None, None]

        def still():
            seen.append(self.focused_row())
            return seen[-1] and seen[-1] == seen[-2] == seen[-3]

        self.vm.wait(still, "a row to have the focus")
        return seen[-1]

    def save_and_reset(self):
        self.press("f10")
        self.vm.press("ret")
        self.vm.wait_reset()
