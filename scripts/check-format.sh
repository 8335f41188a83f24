#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source differs from what clang-format makes of it, or when
# a source file lacks its licence header (an SPDX-License-Identifier line
# among its first lines).
#
#   scripts/check-format.sh [--fix]
#
# --fix formats the C++ sources in place and gives every file without a
# licence header its own: MIT for what goes into published pages
# (data/publish/, the Flash player in src/player/), GPL-3.0-or-later for the
# rest.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
    --fix) fix=1 ;;
    "") ;;
    *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac

# tracked PATTERN...: the files git knows or would add that match, and exist.
tracked() {
    git ls-files --cached --others --exclude-standard -- "$@" |
        while read -r f; do [ -f "$f" ] && echo "$f"; done
}

status=0

mapfile -t cpp_files < <(tracked 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'cmake/*.cpp' \
    'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ ${#cpp_files[@]} -gt 0 ]; then
    if [ $fix -eq 1 ]; then
        clang-format -i "${cpp_files[@]}"
    elif clang-format --dry-run --Werror "${cpp_files[@]}"; then
        echo "clang-format: ${#cpp_files[@]} files are formatted"
    else
        status=1
    fi
fi

# Every source file, in every language we write; not the page templates and
# test fixtures.
mapfile -t source_files < <(tracked '*.cpp' '*.h' '*.hx' '*.js' '*.mjs' '*.py' '*.sh' '*.cmake' \
    'CMakeLists.txt' '*/CMakeLists.txt' 'debian/rules' '.ci/run' \
    ':!:tests/data/*' ':!:fuzz/corpus/*')
year=$(date -u +%Y)
missing=()
for file in "${source_files[@]}"; do
    head -n 5 "$file" | grep -q 'SPDX-License-Identifier:' && continue
    if [ $fix -eq 0 ]; then
        missing+=("$file")
        continue
    fi
    case "$file" in
        *.cpp | *.h | *.hx | *.js | *.mjs) comment='//' ;;
        *) comment='#' ;;
    esac
    case "$file" in
        data/publish/* | src/player/*) licence=MIT ;;
        *) licence=GPL-3.0-or-later ;;
    esac
    header="$comment SPDX-FileCopyrightText: $year TovaLabs
$comment SPDX-License-Identifier: $licence"
    # After a "#!" line, which must stay the first.
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; echo "$header"; tail -n +2 "$file"; } >"$file.licence"
    else
        { echo "$header"; cat "$file"; } >"$file.licence"
    fi
    # A new file in place of the old one, as a script being read (this one,
    # say) would stumble over text that moves under it.
    chmod --reference="$file" "$file.licence" && mv "$file.licence" "$file"
    echo "licence header added ($licence): $file"
done
if [ ${#missing[@]} -gt 0 ]; then
    printf 'no licence header (scripts/check-format.sh --fix adds it): %s\n' "${missing[@]}" >&2
    status=1
elif [ $fix -eq 0 ]; then
    echo "licence headers: ${#source_files[@]} files carry one"
fi
exit $status
