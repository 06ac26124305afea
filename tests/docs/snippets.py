"""Checks that every C++ snippet of the pages under docs/ is code of snippets.cpp, which the test build compiles.

Arguments: the docs folder, the source, and the pages whose snippets another test checks. Lines are compared without
their indentation. A snippet's paragraphs must come in its order, and the source may have more between them, such as
the function around a few statements.
"""

import pathlib
import re
import sys

docs, source, elsewhere = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), set(sys.argv[3:])


def lines(text):
    return [line.strip() for line in text.splitlines() if line.strip()]


def found(paragraphs, code):
    at = 0
    for wanted in paragraphs:
        at = next((start for start in range(at, len(code)) if code[start : start + len(wanted)] == wanted), None)
        if at is None:
            return False
        at += len(wanted)
    return True


code = lines(source.read_text())
checked = failed = 0
for page in sorted(docs.rglob("*.md")):
    name = page.relative_to(docs).as_posix()
    if name in elsewhere:
        continue
    for snippet in re.findall(r"^```cpp\n(.*?)^```", page.read_text(), re.S | re.M):
        checked += 1
        if not found([lines(paragraph) for paragraph in re.split(r"\n\s*\n", snippet) if paragraph.strip()], code):
            failed += 1
            print(f"FAILED: this snippet of docs/{name} is not in {source.name}:\n{snippet}")
if not checked:
    sys.exit(f"FAILED: {docs} has no C++ snippets")
print(f"{checked - failed} of {checked} snippets are code of {source.name}")
sys.exit(1 if failed else 0)
