#!/usr/bin/env python3
"""Checks that every translation in translations/*.ts is complete and current.

- lupdate run over src/ finds exactly the texts each .ts holds: a text added, changed or removed
  in the code without `cmake --build build --target update_translations` fails here;
- no entry is unfinished, vanished, obsolete or empty;
- a translation keeps its source's placeholders (%1, %2, ...);
- where a source names a macOS place from the DesktopWords glossary ("Dock", "your Mac", ...),
  the translation writes that place as the glossary's translation does, so that on Linux the
  rewrite finds it.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d+)")


def messages(path):
    """(context, source) -> (translation element, extra comment) for every message of a .ts."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"))
            found[key] = (message.find("translation"), message.findtext("extracomment") or "")
    return found


def phrase_pattern(phrase):
    """The phrase as a whole word, its first letter in either case (as DesktopWords matches)."""
    first = phrase[0]
    head = f"[{first.upper()}{first.lower()}]" if first.isalpha() else re.escape(first)
    return re.compile(r"\b" + head + re.escape(phrase[1:]) + r"\b")


def problems_in(path, expected):
    found = messages(path)
    problems = []
    for key in sorted(set(expected) - set(found)):
        problems.append(f"missing {key}: run the update_translations target and translate it")
    for key in sorted(set(found) - set(expected)):
        problems.append(f"no longer in the code {key}: run the update_translations target")
    glossary = []
    for (context, source), (translation, comment) in found.items():
        if context == "DesktopWords" and "replaced on Linux" in comment and translation.text:
            glossary.append((phrase_pattern(source), phrase_pattern(translation.text),
                             translation.text))
    for (context, source), (translation, _) in sorted(found.items()):
        state = translation.get("type")
        text = translation.text or ""
        if state in ("unfinished", "vanished", "obsolete"):
            problems.append(f"{state} {context!r}: {source!r}")
            continue
        if not text.strip():
            problems.append(f"empty translation {context!r}: {source!r}")
            continue
        if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
            problems.append(f"placeholders differ {context!r}: {source!r} -> {text!r}")
        if context == "DesktopWords":
            continue
        for english, translated, word in glossary:
            if english.search(source) and not translated.search(text):
                problems.append(f"{context!r}: {text!r} does not write {word!r}, the glossary's "
                                f"macOS place, so it would keep it on Linux")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--translations", required=True)
    args = parser.parse_args()

    catalogues = sorted(pathlib.Path(args.translations).glob("*.ts"))
    if not catalogues:
        print(f"no .ts files in {args.translations}")
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        fresh = pathlib.Path(scratch) / "fresh.ts"
        subprocess.run([args.lupdate, "-silent", "-locations", "none", "-recursive", args.sources,
                        "-ts", str(fresh)], check=True)
        expected = messages(fresh)

    failed = False
    for path in catalogues:
        problems = problems_in(path, expected)
        for problem in problems:
            print(f"{path.name}: {problem}")
        failed = failed or bool(problems)
        if not problems:
            print(f"{path.name}: {len(expected)} texts, all translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
