"""The content tools' outputs are committed: each tool writes them, or with --check
compares them with what is committed and fails naming the files that differ."""

import os
import sys


def write_or_check(content, outputs, check, tool, stale=()):
    """`outputs` holds (path under `content`, bytes); `stale` names files the caller
    already found out of date. Exits with the list when anything differs under check."""
    stale = list(stale)
    for name, data in outputs:
        path = os.path.join(content, name)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append("content/" + name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        sys.exit("not what %s makes (run it and commit): %s" % (tool, ", ".join(stale)))
