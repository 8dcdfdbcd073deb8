"""The archive format of a Linux initial file system. Archives can be joined end to end."""

import stat
from pathlib import PurePosixPath


def _padded(data):
    return data + bytes(-len(data) % 4)


def _entry(name, mode, content=b""):
    name = name.lstrip("/").encode() + b"\0"
    fields = [0, mode, 0, 0, 1, 0, len(content), 0, 0, 0, 0, len(name), 0]
    return _padded(b"070701" + b"".join(b"%08X" % field for field in fields) + name) + _padded(content)


def archive(files):
    """files: absolute name -> bytes. Everything is executable."""
    folders = sorted({str(parent) for name in files for parent in PurePosixPath(name).parents} - {"/"})
    entries = [_entry(name, stat.S_IFDIR | 0o755) for name in folders]
    entries += [_entry(name, stat.S_IFREG | 0o755, content) for name, content in files.items()]
    return b"".join(entries) + _entry("TRAILER!!!", 0)
