"""Fails when an include of the tree goes against the one way its folders depend on each other

    app -> ui -> readers, face, menu, chime, desktop, persist -> settings, clock -> platform/win32 -> platform/core
    (readers read the face; the menu and persist both read the settings' table of options, and neither knows the
    other; settings and clock need only platform/core)

(a file may include its own folder's files and those of the folders its folder depends on, directly or further
down), or when a module (a header with its source file) includes, directly or through others, a module that includes
it back. Quoted includes are read from the root of the tree or beside the file. The tests are not a layer: they may
include anything.

    check_includes.py ROOT     check the tree at ROOT
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SKIP = {"build", ".git"}

# Each layer folder and the folders it may include from, besides itself.
PLATFORM = {"platform/win32", "platform/core"}
FEATURES = {"readers", "face", "menu", "chime", "desktop", "persist"}
LAYERS = {
    "platform/core": set(),
    "platform/win32": {"platform/core"},
    "settings": {"platform/core"},
    "clock": {"platform/core"},
    "face": {"clock"} | PLATFORM,
    "menu": {"settings"} | PLATFORM,
    "chime": set(PLATFORM),
    "desktop": set(PLATFORM),
    "readers": {"face", "clock"} | PLATFORM,
    "persist": {"settings"} | PLATFORM,
    "ui": FEATURES | {"clock", "settings"} | PLATFORM,
    "app": {"ui", "clock", "settings"} | FEATURES | PLATFORM,
}


# Persistence knows no window: the settings file and the registry only, not the window, monitors, resolution, the
# face's layout or the menu on the screen.
WINDOW_MODULES = {"platform/win32/Window", "platform/win32/Monitors", "platform/win32/Dpi", "face/FaceLayout",
                  "face/FacePainter", "menu/ContextMenu", "menu/MenuPainter", "desktop/DesktopWatch",
                  "readers/ScreenReaders"}


def reachable(graph, module):
    """Every module a module includes, directly or through others."""
    seen, todo = set(), [module]
    while todo:
        for target in graph.get(todo.pop(), ()):
            if target not in seen:
                seen.add(target)
                todo.append(target)
    return seen


def window_includes_of_persistence(graph):
    """Each window module that a module of persist/ reaches, as (module, window module)."""
    return [(module, target) for module in sorted(graph) if module.startswith("persist/")
            for target in sorted(reachable(graph, module) & WINDOW_MODULES)]


def layer_of(module):
    """The layer folder a module (a path without extension) lies in, or None outside the layers."""
    for folder in LAYERS:
        if module.startswith(folder + "/"):
            return folder
    return None


def upward_includes(graph):
    """Each include of a layer's module that reaches a layer it may not depend on, as (module, included)."""
    found = []
    for module, included in sorted(graph.items()):
        layer = layer_of(module)
        if layer is None:
            continue
        for target in sorted(included):
            target_layer = layer_of(target)
            if target_layer is not None and target_layer != layer and target_layer not in LAYERS[layer]:
                found.append((module, target))
    return found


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


def write_tree(root, files):
    for name, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(root, name), "w") as f:
            f.write(text)


def check_detector():
    """The checks themselves must see a circle made through a source file and an include that goes up a layer
    without making a circle, and nothing where there is neither."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {"a/A.h": "", "a/A.cpp": '#include "a/A.h"\n#include "b/B.h"\n', "b/B.h": "",
                          "b/B.cpp": '#include "B.h"\n#include "a/A.h"\n', "c/C.h": '#include "a/A.h"\n'})
        assert cycles(modules(root)) == [["a/A", "b/B"]], cycles(modules(root))
        os.remove(os.path.join(root, "b/B.cpp"))
        assert cycles(modules(root)) == [], cycles(modules(root))
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {"ui/ClockWindow.h": '#include "platform/core/Clock.h"\n', "platform/core/Clock.h": "",
                          "clock/Face.cpp": '#include "platform/core/Clock.h"\n',
                          "tests/unit/FaceTest.cpp": '#include "ui/ClockWindow.h"\n'})
        assert upward_includes(modules(root)) == [], upward_includes(modules(root))
        write_tree(root, {"platform/core/Journal.cpp": '#include "ui/ClockWindow.h"\n',
                          "clock/Chime.h": '#include "persist/Autostart.h"\n', "persist/Autostart.h": "",
                          "menu/MenuPainter.cpp": '#include "face/FaceLayout.h"\n', "face/FaceLayout.h": ""})
        assert upward_includes(modules(root)) == [("clock/Chime", "persist/Autostart"),
                                                  ("menu/MenuPainter", "face/FaceLayout"),
                                                  ("platform/core/Journal", "ui/ClockWindow")], \
            upward_includes(modules(root))
        assert cycles(modules(root)) == [], "no circle: only the layer check sees these"
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {"persist/SettingsFile.cpp": '#include "platform/win32/IniFile.h"\n',
                          "platform/win32/IniFile.h": "", "platform/win32/Window.h": ""})
        assert window_includes_of_persistence(modules(root)) == []
        write_tree(root, {"platform/win32/IniFile.h": '#include "platform/win32/Window.h"\n'})
        assert window_includes_of_persistence(modules(root)) == [("persist/SettingsFile", "platform/win32/Window")]
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {"persist/SettingsFile.h": '#include "settings/Settings.h"\n', "settings/Settings.h": "",
                          "menu/ContextMenu.h": '#include "settings/Settings.h"\n'})
        assert upward_includes(modules(root)) == [], upward_includes(modules(root))
        write_tree(root, {"persist/SettingsFile.h": '#include "menu/ContextMenu.h"\n'})
        assert upward_includes(modules(root)) == [("persist/SettingsFile", "menu/ContextMenu")], \
            "persistence knows no menu: %s" % upward_includes(modules(root))


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    check_detector()
    graph = modules(root)
    failed = False
    for module, target in upward_includes(graph):
        print("%s includes %s, against the layers' one way" % (module, target))
        failed = True
    for group in cycles(graph):
        print("include circle between: %s" % ", ".join(group))
        failed = True
    for module, target in window_includes_of_persistence(graph):
        print("%s reaches %s: persistence knows no window" % (module, target))
        failed = True
    if failed:
        return 1
    print("%d modules: every include follows the layers' one way, none makes a circle, and persistence reaches no "
          "window" % len(graph))
    return 0


if __name__ == "__main__":
    sys.exit(main())
