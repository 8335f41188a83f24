#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the pages that tst_previewfidelity compares with headless
# Chromium: one small made-up project documented with each tool (Debian 12
# packages python3-sphinx, mkdocs, doxygen, rustc), keeping only what the page
# needs to render. The hand-written CSS-grid page (grid/) is not generated.
# mdbook is not packaged in Debian 12.
#
#   tests/data/modern-pages/make-pages.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1767225600

# keep DIR FILE...: removes from DIR everything but the listed files.
keep() {
    local dir="$1"
    shift
    (cd "$dir" && find . -type f | sed 's|^\./||' | while read -r f; do
        case " $* " in *" $f "*) ;; *) rm -f "$f" ;; esac
    done && find . -type d -empty -delete)
}

# --- Sphinx (alabaster theme) ---
mkdir -p "$work/sphinx"
cat > "$work/sphinx/conf.py" <<'PY'
project = 'Lantern'
author = 'Lantern authors'
html_theme = 'alabaster'
html_sidebars = {'**': ['about.html', 'navigation.html', 'searchbox.html']}
html_theme_options = {'description': 'A small lamp-control library'}
PY
cat > "$work/sphinx/index.rst" <<'RST'
Lantern
=======

Lantern switches and dims the lamps of a small house. It talks to each lamp
over a serial line and keeps a schedule of when each one should be on.

Getting started
---------------

Install the package and open a connection to the first lamp. The library
finds the serial port on its own when only one lamp is plugged in.

.. code-block:: python

   from lantern import Lamp

   lamp = Lamp.open()
   lamp.dim(40)
   lamp.schedule("22:30", off=True)

Lamps and their levels
~~~~~~~~~~~~~~~~~~~~~~

Every lamp has a level from 0 to 100. The table lists the levels the
built-in scenes use.

=========  ======  ====================
Scene      Level   Meant for
=========  ======  ====================
Evening    60      Reading and dinner
Night      10      Finding the stairs
Away       0       An empty house
=========  ======  ====================

Schedules
~~~~~~~~~

A schedule is a list of times and levels. The lamp keeps the last one it
was given, so a schedule survives a power cut.

Troubleshooting
---------------

When a lamp does not answer, check the cable first, then the port's
permissions. The log names the port it tried.
RST
sphinx-build -q -b html "$work/sphinx" "$work/sphinx/_build"
rm -rf "$here/sphinx" && mkdir -p "$here/sphinx"
cp -r "$work/sphinx/_build/." "$here/sphinx/"
keep "$here/sphinx" index.html _static/alabaster.css _static/basic.css _static/pygments.css \
    _static/custom.css
# The page asks for documentation_options.js and others; leave them out, they
# do not run in the preview.

# --- mkdocs (its own mkdocs theme, Bootstrap) ---
mkdir -p "$work/mkdocs/docs"
cat > "$work/mkdocs/mkdocs.yml" <<'YML'
site_name: Lantern
theme:
  name: mkdocs
nav:
  - Home: index.md
YML
sed -n '/^Lantern$/,$p' "$work/sphinx/index.rst" | python3 -c '
import re, sys
text = sys.stdin.read()
text = text.replace("Lantern\n=======", "# Lantern")
text = re.sub(r"(.+)\n-{3,}\n", r"## \1\n", text)
text = re.sub(r"(.+)\n~{3,}\n", r"### \1\n", text)
text = text.replace(".. code-block:: python\n\n", "```python\n")
text = text.replace("   lamp.schedule(\"22:30\", off=True)\n", "   lamp.schedule(\"22:30\", off=True)\n```\n")
text = re.sub(r"=========  ======  ====================\nScene      Level   Meant for\n=========  ======  ====================\n", "| Scene | Level | Meant for |\n|---|---|---|\n", text)
text = re.sub(r"^(Evening|Night|Away)\s+(\d+)\s+(.+)$", r"| \1 | \2 | \3 |", text, flags=re.M)
text = text.replace("=========  ======  ====================\n", "")
text = re.sub(r"^   ", "", text, flags=re.M)
sys.stdout.write(text)' > "$work/mkdocs/docs/index.md"
(cd "$work/mkdocs" && mkdocs build -q -d site)
rm -rf "$here/mkdocs" && mkdir -p "$here/mkdocs"
cp -r "$work/mkdocs/site/." "$here/mkdocs/"
keep "$here/mkdocs" index.html css/bootstrap.min.css css/font-awesome.min.css css/base.css \
    fonts/fontawesome-webfont.woff2
# The highlight.js stylesheet and script come from a CDN, which neither the
# preview nor the test's Chromium may reach; the lines go.
sed -i '/cdnjs\.cloudflare\.com/d' "$here/mkdocs/index.html"

# --- Doxygen ---
mkdir -p "$work/doxygen/src"
cat > "$work/doxygen/src/lamp.h" <<'H'
/// @file lamp.h
/// @brief Switching and dimming one lamp.
///
/// A lamp is reached over a serial line. Its level goes from 0 to 100.
///
/// | Scene   | Level | Meant for          |
/// |---------|-------|--------------------|
/// | Evening | 60    | Reading and dinner |
/// | Night   | 10    | Finding the stairs |
///
/// @code
/// Lamp lamp = Lamp::open();
/// lamp.dim(40);
/// @endcode

/// One lamp on a serial line.
class Lamp {
public:
    /// Opens the only lamp plugged in.
    static Lamp open();
    /// Sets the level, from 0 (off) to 100.
    void dim(int level);
    /// The level last set.
    int level() const;
};
H
cat > "$work/doxygen/Doxyfile" <<'DOX'
PROJECT_NAME = Lantern
INPUT = src
OUTPUT_DIRECTORY = out
GENERATE_LATEX = NO
GENERATE_TREEVIEW = YES
SEARCHENGINE = NO
QUIET = YES
WARNINGS = NO
HAVE_DOT = NO
CLASS_GRAPH = NO
HTML_TIMESTAMP = NO
DOX
(cd "$work/doxygen" && doxygen Doxyfile >/dev/null)
rm -rf "$here/doxygen" && mkdir -p "$here/doxygen"
cp -r "$work/doxygen/out/html/." "$here/doxygen/"
mv "$here/doxygen/lamp_8h.html" "$here/doxygen/index.html.page"
keep "$here/doxygen" index.html.page doxygen.css tabs.css navtree.css doxygen.svg \
    tab_a.png tab_b.png tab_h.png tab_s.png nav_h.png nav_f.png bc_s.png splitbar.png \
    sync_off.png sync_on.png closed.png open.png
mv "$here/doxygen/index.html.page" "$here/doxygen/index.html"

# --- rustdoc ---
mkdir -p "$work/rustdoc"
cat > "$work/rustdoc/lantern.rs" <<'RS'
//! Lantern switches and dims the lamps of a small house.
//!
//! It talks to each lamp over a serial line and keeps a schedule of when each
//! one should be on.
//!
//! # Getting started
//!
//! ```
//! let mut lamp = lantern::Lamp::default();
//! lamp.dim(40);
//! ```
//!
//! ## Scenes
//!
//! | Scene   | Level | Meant for          |
//! |---------|-------|--------------------|
//! | Evening | 60    | Reading and dinner |
//! | Night   | 10    | Finding the stairs |
//!
//! ## Schedules
//!
//! A schedule is a list of times and levels. The lamp keeps the last one it
//! was given, so a schedule survives a power cut.

/// One lamp on a serial line.
#[derive(Default)]
pub struct Lamp {
    level: u8,
}

impl Lamp {
    /// Sets the level, from 0 (off) to 100.
    pub fn dim(&mut self, level: u8) {
        self.level = level.min(100);
    }
}
RS
/usr/bin/rustdoc --crate-type lib --crate-name lantern -o "$work/rustdoc/doc" "$work/rustdoc/lantern.rs"
rm -rf "$here/rustdoc" && mkdir -p "$here/rustdoc"
cp -r "$work/rustdoc/doc/." "$here/rustdoc/"
# The crate's page lives in lantern/ and takes its files from the folder
# above, which the preview does not serve; it moves up beside them.
sed 's|"\.\./|"|g' "$here/rustdoc/lantern/index.html" > "$here/rustdoc/index.html.page"
rm -f "$here/rustdoc/.lock"
keep "$here/rustdoc" index.html.page normalize.css rustdoc.css light.css dark.css ayu.css \
    noscript.css FiraSans-Medium.woff2 FiraSans-Regular.woff2 SourceCodePro-Regular.ttf.woff2 \
    SourceCodePro-Semibold.ttf.woff2 SourceCodePro-It.ttf.woff2 SourceSerif4-Bold.ttf.woff2 \
    SourceSerif4-Regular.ttf.woff2 SourceSerif4-It.ttf.woff2 rust-logo.svg wheel.svg \
    clipboard.svg toggle-minus.svg toggle-plus.svg down-arrow.svg
mv "$here/rustdoc/index.html.page" "$here/rustdoc/index.html"
