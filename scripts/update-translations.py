#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
"""Brings the language files in data/language in line with the texts of src/.

lupdate adds every new or changed text to each file as unfinished and drops the
texts that are gone. English is the language the sources are written in, so its
file repeats every source text as a finished translation; the program installs
it like any other language.

Usage: update-translations.py LUPDATE SOURCE_DIR LANGUAGE_DIR
"""
import pathlib
import re
import subprocess
import sys

# File name -> the language lupdate gives the file (it decides the plural forms).
LANGUAGES = {
    "english": "en_US",
    "german": "de_DE",
    "french": "fr_FR",
    "spanish": "es_ES",
    "russian": "ru_RU",
}

# A non-plural message: its source, what may stand between, its translation.
SINGLE_MESSAGE = re.compile(
    r"(<message>\s*<source>(?P<source>.*?)</source>(?:\s*<(?P<tag>comment|extracomment|translatorcomment)>.*?</(?P=tag)>)*\s*)"
    r"<translation[^>]*?(?:/>|>.*?</translation>)",
    re.DOTALL,
)


def repeat_sources(path):
    text = path.read_text(encoding="utf-8")
    text = SINGLE_MESSAGE.sub(
        lambda m: m.group(1) + "<translation>" + m.group("source") + "</translation>", text
    )
    path.write_text(text, encoding="utf-8")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    lupdate, sources, folder = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    for name, language in LANGUAGES.items():
        path = folder / (name + ".ts")
        # No locations: the files change only when a text does, not when code moves.
        subprocess.run(
            [lupdate, "-silent", "-no-obsolete", "-locations", "none",
             "-source-language", "en_US", "-target-language", language,
             sources, "-ts", str(path)],
            check=True,
        )
        if name == "english":
            repeat_sources(path)


if __name__ == "__main__":
    main()
