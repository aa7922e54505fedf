#!/usr/bin/env python3
"""Checks that each library declares exactly the project libraries it includes.

For every library folder (src/<folder>, apps/<app>/lib, apps/corvane/forms)
the cv_* targets named in the DEPS of its corvane_library() call (or, for a
library made with add_library, its target_link_libraries) must be exactly the
libraries whose headers its own .cpp and .h files include: an include
"<folder>/X.h" names the library of that folder. Includes of the library's own
folder, its tests and targets that are not project libraries do not count.
A library under src/ may declare only libraries that come before it in the
top-level CMakeLists.txt's list ("Libraries, lowest first").
Prints one line per difference and exits with 1 when there is any.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Where the include paths of the libraries start.
INCLUDE_ROOTS = [ROOT / "src", ROOT / "apps"]

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.MULTILINE)
COMMENT = re.compile(r"#[^\n]*")


def calls(text, command):
    """The argument texts of every call of command in a CMake file."""
    text = COMMENT.sub("", text)
    for match in re.finditer(r"\b%s\s*\(" % re.escape(command), text):
        depth, start = 1, match.end()
        pos = start
        while depth and pos < len(text):
            depth += {"(": 1, ")": -1}.get(text[pos], 0)
            pos += 1
        yield text[start:pos - 1].split()


def declared_libraries(cmake_file):
    """{target: declared cv_* targets} of the libraries made in cmake_file."""
    text = cmake_file.read_text()
    found = {}
    for args in calls(text, "corvane_library"):
        deps, section = set(), None
        for word in args[1:]:
            if word in ("DEPS", "TEST_DEPS"):
                section = word
            elif section == "DEPS" and word.startswith("cv_"):
                deps.add(word)
        found[args[0]] = deps
    made_by_hand = {args[0] for args in calls(text, "add_library")
                    if args and "${" not in args[0] and args[0].startswith("cv_")}
    for args in calls(text, "target_link_libraries"):
        if args and args[0] in made_by_hand and args[0] not in found:
            found[args[0]] = {w for w in args[1:] if w.startswith("cv_")}
    return found


def layer_order():
    """The src/ libraries of the top-level list, lowest first, as targets."""
    for args in calls((ROOT / "CMakeLists.txt").read_text(), "foreach"):
        if args[:1] == ["lib"]:
            return ["cv_" + name for name in args[1:]]
    return []


def include_prefix(folder):
    for root in INCLUDE_ROOTS:
        if folder.is_relative_to(root):
            return folder.relative_to(root).as_posix()
    return None


def main():
    folders = sorted({p.parent for p in (ROOT / "src").glob("*/CMakeLists.txt")}
                     | {p.parent for p in (ROOT / "apps").glob("*/lib/CMakeLists.txt")}
                     | {p.parent for p in (ROOT / "apps").glob("*/forms/CMakeLists.txt")})
    libraries = {}  # include prefix -> (target, folder, declared)
    for folder in folders:
        for target, declared in declared_libraries(folder / "CMakeLists.txt").items():
            libraries[include_prefix(folder)] = (target, folder, declared)

    def library_of(include):
        prefix = include.rpartition("/")[0]
        while prefix:
            if prefix in libraries:
                return prefix
            prefix = prefix.rpartition("/")[0]
        return None

    order = layer_order()
    problems = []
    for prefix, (target, folder, declared) in sorted(libraries.items(), key=lambda item: item[1][1]):
        included = {}  # target -> first (file, include) that needs it
        for source in sorted(folder.glob("*.cpp")) + sorted(folder.glob("*.h")):
            for include in INCLUDE.findall(source.read_text(errors="replace")):
                other = library_of(include)
                if other is None or other == prefix:
                    continue
                included.setdefault(libraries[other][0], (source.name, include))
        cmake = (folder / "CMakeLists.txt").relative_to(ROOT)
        for missing in sorted(set(included) - declared):
            source, include = included[missing]
            problems.append(f'{cmake}: {target} includes {missing} ({source}: "{include}") '
                            f"but does not declare it in DEPS")
        for unused in sorted(declared - set(included)):
            problems.append(f"{cmake}: {target} declares {unused} in DEPS but includes none of its headers")
        if target in order:
            for later in sorted(d for d in declared if d in order and order.index(d) > order.index(target)):
                problems.append(f"{cmake}: {target} declares {later}, which comes after it in the "
                                f"top-level CMakeLists.txt's list of libraries")

    for line in problems:
        print(line)
    if problems:
        print(f"check-links: {len(problems)} difference(s) between declared links and includes")
        return 1
    print(f"check-links: the declared links of {len(libraries)} libraries match their includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
