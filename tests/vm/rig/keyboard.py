"""Keys as QEMU's input events, on a US keyboard."""

NAMES = {"enter": "ret", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn", " ": "spc"}
SYMBOL_KEYS = dict(zip("-=[]\\;',./`", "minus equal bracket_left bracket_right backslash semicolon apostrophe comma dot "
                                       "slash grave_accent".split()))
SHIFTED = dict(zip('!@#$%^&*()_+{}|:"<>?~', "1234567890-=[]\\;',./`"))


def codes(key):
    """The keys held together for a character, a name ("f10", "enter", "up") or a chord ("shift+tab")."""
    if len(key) > 1 and "+" in key:
        return [code for each in key.split("+") for code in codes(each)]
    if key in SHIFTED or (len(key) == 1 and key.isupper()):
        return ["shift", *codes(SHIFTED.get(key, key.lower()))]
    return [NAMES.get(key) or SYMBOL_KEYS.get(key, key)]


def stroke(key):
    held = codes(key)
    steps = [(code, True) for code in held] + [(code, False) for code in reversed(held)]
    return [{"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": code}}} for code, down in steps]
