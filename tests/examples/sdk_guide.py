"""Checks that every C++ and CMake snippet of the SDK guide is code of one of its examples, so that each one builds and
runs.

Arguments: the guide, and the examples' folders. Lines are compared without their indentation.
"""

import pathlib
import re
import sys

guide, folders = pathlib.Path(sys.argv[1]), [pathlib.Path(argument) for argument in sys.argv[2:]]


def lines(text):
    return [line.strip() for line in text.splitlines() if line.strip()]


sources = {path: lines(path.read_text()) for folder in folders for path in sorted(folder.iterdir()) if path.is_file()}
snippets = re.findall(r"^```(?:cpp|cmake)\n(.*?)^```", guide.read_text(), re.S | re.M)
if not snippets:
    sys.exit(f"FAILED: {guide} has no C++ or CMake snippets")

failed = 0
for snippet in snippets:
    wanted = lines(snippet)
    found = any(
        source[at : at + len(wanted)] == wanted for source in sources.values() for at in range(len(source)))
    if not found:
        failed += 1
        print(f"FAILED: this snippet of {guide.name} is in none of {', '.join(map(str, folders))}:\n{snippet}")
print(f"{len(snippets) - failed} of {len(snippets)} snippets are the examples' code")
sys.exit(1 if failed else 0)
