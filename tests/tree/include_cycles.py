"""Fails when a module of the tree (a header with its source file) includes, directly or through others, a
module that includes it back. Quoted includes are read from the root of the tree or beside the file.

    include_cycles.py ROOT     check the tree at ROOT
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SKIP = {"build", ".git"}


def modules(root):
    """Each module (path without extension) with the set of modules its files include."""
    graph = {}
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [d for d in subfolders if d not in SKIP and not d.startswith("build")]
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            module = os.path.splitext(os.path.relpath(path, root))[0]
            graph.setdefault(module, set())
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                for candidate in (os.path.join(folder, included), os.path.join(root, included)):
                    if os.path.isfile(candidate):
                        target = os.path.splitext(os.path.relpath(os.path.normpath(candidate), root))[0]
                        if target != module:
                            graph[module].add(target)
                        break
    return graph


def cycles(graph):
    """The strongly connected groups of more than one module (Tarjan's algorithm), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def check_detector():
    """The check itself must see a circle made through a source file, and none where there is none."""
    with tempfile.TemporaryDirectory() as root:
        files = {"a/A.h": "", "a/A.cpp": '#include "a/A.h"\n#include "b/B.h"\n', "b/B.h": "",
                 "b/B.cpp": '#include "B.h"\n#include "a/A.h"\n', "c/C.h": '#include "a/A.h"\n'}
        for name, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        assert cycles(modules(root)) == [["a/A", "b/B"]], cycles(modules(root))
        os.remove(os.path.join(root, "b/B.cpp"))
        assert cycles(modules(root)) == [], cycles(modules(root))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    check_detector()
    found = cycles(modules(root))
    for group in found:
        print("include circle between: %s" % ", ".join(group))
    if found:
        return 1
    print("no include circles among %d modules" % len(modules(root)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
