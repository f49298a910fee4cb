#!/usr/bin/env python3
"""Writes the content fuzz target's seeds and dictionary from content/.

Run from the repository root after content files are added, removed or renamed:
scripts/fuzz-seeds.py. The target's input is one byte that picks a content file (the JSON files
in path order, build.json last: the order below must stay the target's) and the text that
replaces it. Seeds go to tests/fuzz/corpus/seeds/ (the folder is rewritten): one per shipped
file, as shipped, and a few small changes of shipped files, most of them reaching the checker's
errors.
The dictionary, tests/fuzz/content.dict, holds the keys, type names and reference prefixes the
content uses.
"""
import copy
import json
import os
import shutil
import sys

CONTENT = "content"
SEEDS = "tests/fuzz/corpus/seeds"
DICTIONARY = "tests/fuzz/content.dict"
BUILD = "build.json"


def fuzzed_files():
    paths = []
    for folder, _, names in os.walk(CONTENT):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), CONTENT).replace(os.sep, "/")
            if path.endswith(".json") and path != BUILD:
                paths.append(path)
    # The target orders paths by their bytes.
    return sorted(paths, key=lambda p: p.encode()) + [BUILD]


def strip_comments(text):
    """The text with // and /* */ comments blanked, strings left alone."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < len(text):
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def walk(value):
    """Every dict and list inside `value`, itself included."""
    yield value
    children = value.values() if isinstance(value, dict) else value if isinstance(value, list) else []
    for child in children:
        if isinstance(child, (dict, list)):
            yield from walk(child)


def first_component(doc):
    """The first object with a type and fields: a component, or an asset itself."""
    for node in walk(doc):
        if isinstance(node, dict) and isinstance(node.get("type"), str) and len(node) > 1:
            return node
    return None


def first_string(doc, prefix):
    """The container and key of the first string value starting with `prefix`."""
    for node in walk(doc):
        items = node.items() if isinstance(node, dict) else enumerate(node)
        for key, value in items:
            if isinstance(value, str) and value.startswith(prefix):
                return node, key
    return None


def first_number(doc):
    for node in walk(doc):
        if isinstance(node, dict):
            for key, value in node.items():
                if isinstance(value, (int, float)) and not isinstance(value, bool):
                    return node, key
    return None


def breakages(doc):
    """Small changes of a parsed file, each one error the checker must name."""
    def changed(edit):
        copied = copy.deepcopy(doc)
        return copied if edit(copied) is not False else None

    def unknown_type(d):
        component = first_component(d)
        if component is None:
            return False
        component["type"] += "Missing"

    def unknown_field(d):
        component = first_component(d)
        if component is None:
            return False
        component["noSuchField"] = 1

    def wrong_value(d):
        found = first_number(d)
        if found is None:
            return False
        found[0][found[1]] = "three"

    def far_value(d):
        found = first_number(d)
        if found is None:
            return False
        found[0][found[1]] = -1e39

    def retarget(prefix, to):
        def edit(d):
            found = first_string(d, prefix)
            if found is None:
                return False
            found[0][found[1]] = to
        return edit

    edits = {
        "unknown-type": unknown_type,
        "unknown-field": unknown_field,
        "wrong-value": wrong_value,
        "far-value": far_value,
        "dangling-id": retarget("#", "#missing"),
        "missing-template": retarget("template:", "template:missing"),
        "outside-asset": retarget("asset:", "asset:../build"),
    }
    for name, edit in edits.items():
        result = changed(edit)
        if result is not None:
            yield name, json.dumps(result)


def build_changes(build):
    """The build with one scene (quick to play), its layers meeting by rules, and breakages."""
    names = list(build.get("layers", {}).values())
    rules = {names[1]: [], names[2]: [names[2], names[3]]} if len(names) > 3 else {}
    changes = {
        "one-scene": dict(build, scenes=build["scenes"][:1]),
        "layer-rules": dict(build, scenes=[], layerCollisions=rules),
        "unknown-layer": dict(build, scenes=[], layerCollisions={names[-1]: [names[-1] + "s"]}),
        "scene-outside": dict(build, scenes=["../" + BUILD]),
        "unknown-key": dict(build, scenes=[], sceneList=[]),
        "bad-layers": dict(build, scenes=[], layers={"32": names[-1], "1": "", "2": names[0]}),
    }
    for name, changed in changes.items():
        yield name, json.dumps(changed)


def seed(index, text):
    return bytes([index]) + text.encode()


def main():
    if not os.path.isfile(os.path.join(CONTENT, "build.json")):
        sys.exit("run from the repository root")
    paths = fuzzed_files()
    if len(paths) > 256:
        sys.exit(f"{len(paths)} content files: one byte picks at most 256")
    shutil.rmtree(SEEDS, ignore_errors=True)
    os.makedirs(SEEDS)
    keys, types = set(), set()
    broken = {}  # one file of each kind gets the breakages
    for index, path in enumerate(paths):
        with open(os.path.join(CONTENT, path), encoding="utf-8") as f:
            text = f.read()
        stem = path[:-5].replace("/", "-")
        with open(os.path.join(SEEDS, stem), "wb") as f:
            f.write(seed(index, text))
        doc = json.loads(strip_comments(text))
        for node in walk(doc):
            if isinstance(node, dict):
                keys.update(node)
                if isinstance(node.get("type"), str):
                    types.add(node["type"])
        kind = path.split("/")[0] + ("/" + path.split("/")[1] if path.startswith("assets/") else "")
        if kind not in broken and first_component(doc) is not None:
            broken[kind] = (index, stem, doc, text)
    for index, stem, doc, text in broken.values():
        for name, changed in breakages(doc):
            with open(os.path.join(SEEDS, f"{stem}.{name}"), "wb") as f:
                f.write(seed(index, changed))
        with open(os.path.join(SEEDS, f"{stem}.truncated"), "wb") as f:
            f.write(seed(index, text[: len(text) // 2]))
        with open(os.path.join(SEEDS, f"{stem}.too-deep"), "wb") as f:
            f.write(seed(index, "[" * 100 + "]" * 100))
    with open(os.path.join(CONTENT, BUILD), encoding="utf-8") as f:
        build = json.loads(strip_comments(f.read()))
    for name, changed in build_changes(build):
        with open(os.path.join(SEEDS, f"build.{name}"), "wb") as f:
            f.write(seed(len(paths) - 1, changed))
    words = sorted(keys | types) + ["template:", "asset:", "#", "true", "false", "null"]
    with open(DICTIONARY, "w", encoding="utf-8") as f:
        f.write("# The content's keys, type names and reference prefixes, from scripts/fuzz-seeds.py.\n")
        for word in words:
            f.write(json.dumps(json.dumps(word) if word.isidentifier() else word) + "\n")
    print(f"{len(os.listdir(SEEDS))} seeds for {len(paths)} files, {len(words)} words")


if __name__ == "__main__":
    main()
