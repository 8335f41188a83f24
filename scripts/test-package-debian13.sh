#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 TovaLabs
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package on Debian 13 (trixie), run by CI after
# scripts/test-package.sh, which checks it on the Debian 12 machine itself:
#  1. In a clean Debian 13 made with debootstrap (minbase), scripts/package.sh
#     builds the package of the sources as they are now. The build packages
#     come from the lists in scripts/setup.sh, so those lists are checked
#     too; lintian errors fail the build, as do appstreamcli and
#     desktop-file-validate.
#  2. The page wizard shows pages. The installed programs open the wizard
#     only at the end of a conversion and the publish dialog, which no
#     script can click through reliably, so its tests do it instead: the
#     package's own build tree (obj-*/, configured by debian/rules with the
#     tests off) is configured again with them on and only the wizard's test
#     programs are built, reusing every object the package build made. Run
#     offscreen, they load pages into the wizard's Qt WebEngine preview,
#     build its element tree, click into it and check that the preview keeps
#     to its page. A skipped test counts as a failure.
#  3. A second clean Debian 13 gets the package alone with apt-get, so that
#     its dependencies must bring everything the programs load. There
#     /usr/bin/tovalumen-cli probes, converts and publishes a generated clip
#     into a folder, and /usr/bin/tovalumen opens the clip in a window named
#     after it, under Xvfb with a session bus of its own, and takes a second
#     clip from a second start (xvfb, dbus and xdotool are installed only
#     after the command-line checks). Purging it then leaves none of its
#     files.
#
#   scripts/test-package-debian13.sh [--fresh-base] [--keep] [--package DEB]
#   scripts/test-package-debian13.sh --prepare | --clean
#
# Needs root (or sudo): debootstrap, mount and chroot. The minimal system is
# cached in /var/cache/tovalumen-debian13 (or TOVALUMEN_DEBIAN13_CACHE) and
# made anew when it is missing, older than two weeks, made from another
# mirror or broken, or when --fresh-base asks. Each system works on an
# overlay of it that is thrown away (in memory when there is enough), so no
# run sees what another installed; the downloaded .deb files are kept beside
# it (apt checks each against the index before use). Everything mounted is
# unmounted on exit, after a failure or Ctrl-C too, unless --keep leaves the
# systems for a look inside (chroot); the next run, or --clean, removes
# them. --package checks a package made elsewhere, in the user's system only
# (part 3). The package, the logs and the timings land in
# build-package-debian13/. --prepare only makes the base when it needs to be
# and downloads the build packages (CI does that while it builds the suite
# on Debian 12), its log in build-package-debian13-prepare/. The only
# network reached is the Debian mirror
# this machine's apt sources name.
# Functions called only from traps and through run_logged look unreachable:
# shellcheck disable=SC2317
set -Eeuo pipefail
cd "$(dirname "$0")/.."

readonly suite=trixie
readonly max_base_age_days=14
readonly wizard_tests=(tst_htmlinserter_tree tst_previewisolation)
# Where the script lives inside each Debian 13 system, with its files.
readonly inner=/build

phase=
phase_start=$SECONDS
phase_cpu=0
timings=
# Qt WebEngine run as root: without its sandbox (root may not have one), and
# without a GPU.
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu

fail() {
    echo "FAIL (Debian 13${phase:+, $phase}): $*" >&2
    exit 1
}
trap 'echo "FAIL (Debian 13${phase:+, $phase}): line $LINENO: $BASH_COMMAND (exit $?)" >&2' ERR

# cpu_seconds: the processor time of the script's finished children, which
# tells what a phase costs on a machine that others share.
cpu_seconds() {
    awk -v tick="$(getconf CLK_TCK)" '{ print int(($16 + $17) / tick) }' "/proc/$$/stat"
}

begin_phase() {
    phase=$1
    phase_start=$SECONDS
    phase_cpu=$(cpu_seconds)
    echo "== $phase"
}

# record_phase [FAILED]: adds the phase's time, processor time and name to
# the timings.
record_phase() {
    local seconds=$((SECONDS - phase_start)) cpu=$(($(cpu_seconds) - phase_cpu))
    printf '%s\t%s\t%s\t%s\n' "$seconds" "$cpu" "$phase" "${1:-}" >>"$timings"
    echo "== $phase: $seconds s (processor $cpu s)"
}

end_phase() {
    record_phase
    phase=
}

# note_failed_phase: records the phase a failure stopped, with its time so far.
note_failed_phase() {
    [ -n "$phase" ] && [ -n "$timings" ] && [ -d "$(dirname "$timings")" ] || return 0
    record_phase FAILED >/dev/null
}

# run_logged LOG COMMAND...: runs the command with its output added to LOG;
# on failure shows the end of it.
run_logged() {
    local log=$1
    shift
    if ! "$@" >>"$log" 2>&1; then
        tail -n 60 "$log" >&2
        fail "$* failed (the whole log: $log)"
    fi
}

# apt_get ARGUMENTS...: apt-get without questions, again after a failed
# download from the mirror.
apt_get() {
    local attempt
    for attempt in 1 2 3; do
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 "$@" && return 0
        echo "apt-get $* failed (attempt $attempt); trying again" >&2
        sleep 10
    done
    return 1
}

######## Inside a Debian 13 system (the script runs itself there) ########

# inside_build: the build system's part, in a copy of the sources.
inside_build() {
    cd "$inner/src"
    source scripts/setup.sh
    echo "Debian $(cat /etc/debian_version)"

    begin_phase "build packages (scripts/setup.sh lists, apt-get)"
    local before
    before=$(dpkg-query -W | wc -l)
    # git: package.sh copies the files git lists; the copy has no history.
    run_logged "$inner/logs/build-packages.log" install_missing_packages git \
        "${TOVALUMEN_BUILD_PACKAGES[@]}" "${TOVALUMEN_PACKAGE_PACKAGES[@]}"
    echo "$(($(dpkg-query -W | wc -l) - before)) packages installed; Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)," \
        "Qt WebEngine $(dpkg-query -W -f='${Version}' qt6-webengine-dev), ffmpeg $(dpkg-query -W -f='${Version}' ffmpeg)"
    end_phase

    begin_phase "package build and its checks (scripts/package.sh)"
    git init -q .
    if ! bash scripts/package.sh "$inner/package" 2>&1 | tee "$inner/logs/package.log"; then
        fail "scripts/package.sh failed (its log: $inner/logs/package.log)"
    fi
    end_phase
}

# inside_download: the build packages downloaded into the kept downloads.
inside_download() {
    cd "$inner/src"
    source scripts/setup.sh
    begin_phase "build packages downloaded (apt-get)"
    run_logged "$inner/logs/download.log" apt_get update
    run_logged "$inner/logs/download.log" apt_get install --download-only -y git \
        "${TOVALUMEN_BUILD_PACKAGES[@]}" "${TOVALUMEN_PACKAGE_PACKAGES[@]}"
    end_phase
}

# inside_wizard: the page wizard's tests in the package's build tree.
inside_wizard() {
    begin_phase "page wizard tests (the package's build tree, tests on)"
    wizard_tests_in "$inner/package"
    end_phase
}

# wizard_tests_in FOLDER: builds the wizard's tests in the build tree of the
# package made in FOLDER and runs them.
wizard_tests_in() {
    local source_dir build_dir target log=$inner/logs/wizard-build.log
    source_dir=$(find "$1" -mindepth 1 -maxdepth 1 -type d -name 'tovalumen-*')
    build_dir=$source_dir/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
    [ -f "$build_dir/CMakeCache.txt" ] || fail "no package build tree in $build_dir"
    run_logged "$log" cmake -S "$source_dir" -B "$build_dir" -DTOVALUMEN_BUILD_TESTS=ON
    run_logged "$inner/logs/wizard-make.log" cmake --build "$build_dir" --parallel "$(nproc)" \
        --target "${wizard_tests[@]}"
    echo "Compiled for the tests: $(grep -c 'Building CXX object' "$inner/logs/wizard-make.log" || true)" \
        "files (the package build's objects reused)"
    for target in "${wizard_tests[@]}"; do
        run_qt_test "$build_dir" "$target"
    done
}

# run_qt_test BUILD_DIR NAME: runs one test program through ctest (with the
# environment the test suite gives it) and insists on passes only.
run_qt_test() {
    local build_dir=$1 name=$2 log=$inner/logs/$2.log totals
    if ! (cd "$build_dir" && ctest -V -R "^$name\$") >"$log" 2>&1; then
        grep -E 'FAIL!|Loc:|QWARN|QDEBUG|Totals' "$log" | tail -n 60 >&2 || tail -n 60 "$log" >&2
        fail "$name failed (the whole log: $log)"
    fi
    totals=$(grep -o 'Totals: .*' "$log" | tail -n 1 || true)
    if ! [[ $totals =~ Totals:\ ([0-9]+)\ passed,\ 0\ failed,\ 0\ skipped ]] || [ "${BASH_REMATCH[1]}" -eq 0 ]; then
        grep -E 'SKIP|Totals' "$log" >&2 || true
        fail "$name did not pass every test function: ${totals:-no totals (log: $log)}"
    fi
    echo "$name: $totals"
}

# inside_user: the user's system: the package alone, then what a user does.
inside_user() {
    cd "$inner"
    echo "Debian $(cat /etc/debian_version)"
    local deb
    deb=$(find "$inner" -maxdepth 1 -name '*.deb')
    if [ -z "$deb" ] || [ "$(wc -l <<<"$deb")" -ne 1 ]; then
        fail "not one package in $inner: ${deb:-none}"
    fi

    begin_phase "package install (apt-get, the package alone)"
    run_logged "$inner/logs/install.log" apt_get update
    run_logged "$inner/logs/install.log" apt_get install -y "$deb"
    [ "$(dpkg-query -W -f='${Status}' tovalumen)" = "install ok installed" ] || fail "tovalumen is not installed"
    echo "Installed $(dpkg-query -W -f='${Package} ${Version}' tovalumen) with $(dpkg-query -W | wc -l) packages in all"
    end_phase

    local work=$inner/work
    mkdir -p "$work"
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
    mkdir -p "$HOME"
    begin_phase "tovalumen-cli: probe, convert, publish"
    check_cli "$work"
    end_phase

    begin_phase "tovalumen window (Xvfb, session bus)"
    run_logged "$inner/logs/window-tools.log" apt_get install -y xvfb xauth dbus xdotool
    check_window "$work/clip.mp4" "$work/other.mp4"
    end_phase

    begin_phase "package purge"
    check_purge
    end_phase
    # The kept downloads: only what the mirror still offers.
    apt-get autoclean >/dev/null
}

# check_cli FOLDER: the command-line tool on a generated clip.
check_cli() {
    local work=$1 clip=$1/clip.mp4 log=$inner/logs/cli.log output named count=0
    ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=duration=2 \
        -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$clip"
    cp "$clip" "$work/other.mp4"

    /usr/bin/tovalumen-cli probe --json "$clip" >"$work/probe.json" || fail "probe exited with $?"
    if ! grep -q '"width": 320' "$work/probe.json" || ! grep -q '"height": 240' "$work/probe.json"; then
        fail "probe: $(cat "$work/probe.json")"
    fi

    run_logged "$log" /usr/bin/tovalumen-cli convert "$clip" --out "$work/out" --formats webm,mp4 --height 120
    for output in "$work/out/clip.webm" "$work/out/clip.m4v"; do
        [ -s "$output" ] || fail "convert did not write $output"
        [ "$(ffprobe -v error -select_streams v -show_entries stream=height -of csv=p=0 "$output")" = 120 ] ||
            fail "convert wrote $output in the wrong size"
    done

    run_logged "$log" /usr/bin/tovalumen-cli publish --out "$work/site" --page index.html --title 'Debian 13' \
        --size 160x120 --webm "$work/out/clip.webm" --mp4 "$work/out/clip.m4v"
    [ -s "$work/site/index.html" ] || fail "publish wrote no index.html"
    grep -q '<video' "$work/site/index.html" || fail "the published page has no video element"
    # Every source the page names is there, and is one of the converted files.
    while read -r named; do
        [ -f "$work/site/$named" ] || fail "the page names $named, which publish did not write"
        cmp -s "$work/site/$named" "$work/out/${named##*/}" || fail "$named is not the converted file"
        count=$((count + 1))
    done < <(grep -o '<source [^>]*src="[^"]*"' "$work/site/index.html" | sed 's/.*src="\([^"]*\)"/\1/')
    [ "$count" -eq 2 ] || fail "the published page names $count sources instead of 2"
    echo "Published $work/site: index.html with its $count sources"
}

# check_window VIDEO OTHER: tovalumen opens VIDEO in a window named after it,
# a second start hands OTHER to that window, and a kill ends it cleanly.
check_window() {
    local version
    version=$(/usr/bin/tovalumen --version | awk '{ print $2 }')
    [ -n "$version" ] || fail "tovalumen --version printed no version"
    xvfb-run -a dbus-run-session -- bash -c '
        set -euo pipefail
        version=$3
        /usr/bin/tovalumen "$1" &
        app=$!
        window() { timeout 60 xdotool search --sync --onlyvisible --name "^TovaLumen $version - $1\$" >/dev/null; }
        window "$1" || { echo "no window named after $1" >&2; exit 1; }
        echo "A window named after $1"
        timeout 60 /usr/bin/tovalumen "$2"
        window "$2" || { echo "the window did not take $2" >&2; exit 1; }
        echo "The window took $2 from a second start"
        # A kill closes the window as a logout would; the program ends with 0.
        kill "$app"
        # bash collects an ended child at once and keeps its status for
        # the wait below; until then it may show as a zombie (state Z).
        running() { [ -e "/proc/$app" ] && [ "$(cut -d " " -f 3 "/proc/$app/stat" 2>/dev/null)" != Z ]; }
        for _ in $(seq 60); do
            running || break
            sleep 0.5
        done
        if running; then
            kill -KILL "$app"
            echo "tovalumen did not end within 30 s of a kill" >&2
            exit 1
        fi
        status=0
        wait "$app" || status=$?
        [ $status -eq 0 ] || { echo "tovalumen ended with $status after a kill" >&2; exit 1; }
        echo "A kill ended it with 0"
    ' check "$1" "$2" "${version//./\\.}" || fail "the window check failed"
}

# check_purge: purging the package leaves none of its files.
check_purge() {
    local files left=()
    mapfile -t files < <(dpkg -L tovalumen | grep -v '^/\.$')
    run_logged "$inner/logs/purge.log" apt_get purge -y tovalumen
    if dpkg-query -W -f='${Status}' tovalumen 2>/dev/null | grep -q installed; then
        fail "dpkg still has the package after purging it"
    fi
    for file in "${files[@]}"; do
        if [ -f "$file" ] || [ -L "$file" ]; then
            left+=("$file")
        elif [ -d "$file" ] && ! dpkg-query -S "$file" >/dev/null 2>&1; then
            left+=("$file/")
        fi
    done
    [ ${#left[@]} -eq 0 ] || fail "left after purging: ${left[*]}"
    echo "Purged: none of its ${#files[@]} paths is left"
}

######## On this machine ########

# host_mirror SUFFIX: the address of the Debian archive this machine's apt
# sources use for its own release (SUFFIX -security: its security updates).
host_mirror() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(RELEASE) $(REPO_URI)' | awk -v release="$codename$1" \
        '$1 == release { print $2; exit }'
}

# mounts_under DIR: the mount points at DIR and below, the deepest first.
mounts_under() {
    awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# stop_processes_in DIR: ends the processes whose root is DIR or below, the
# checks' own programs should any outlive them.
stop_processes_in() {
    local process root pids=()
    for process in /proc/[0-9]*; do
        root=$(readlink "$process/root" 2>/dev/null) || continue
        [[ $root == "$1" || $root == "$1"/* ]] && pids+=("${process#/proc/}")
    done
    [ ${#pids[@]} -eq 0 ] && return 0
    local names
    names=$(for process in "${pids[@]}"; do printf '%s (%s) ' "$process" "$(cat "/proc/$process/comm" 2>/dev/null)"; done)
    echo "Ending processes left in $1: $names" >&2
    kill "${pids[@]}" 2>/dev/null || true
    sleep 2
    kill -KILL "${pids[@]}" 2>/dev/null || true
}

# unmount_under DIR
unmount_under() {
    local point
    stop_processes_in "$1"
    while read -r point; do
        umount "$point" 2>/dev/null || umount --lazy "$point" || echo "Could not unmount $point" >&2
    done < <(mounts_under "$1")
}

# remove_tree DIR: removes DIR once nothing is mounted in it (never the
# machine's own /dev through a bind mount).
remove_tree() {
    [ -e "$1" ] || return 0
    unmount_under "$1"
    if [ -n "$(mounts_under "$1")" ]; then
        echo "Left $1 in place: something is still mounted in it" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

base_stamp() {
    printf '%s\n' "suite=$suite" variant=minbase "architecture=$(dpkg --print-architecture)" "mirror=$mirror"
}

# base_problem: why the cached base cannot be used, or nothing.
base_problem() {
    if [ ! -f "$cache/base.stamp" ] || [ ! -d "$base" ]; then
        echo "there is none"
    elif [ "$(cat "$cache/base.stamp")" != "$(base_stamp)" ]; then
        echo "it was made from another mirror or for another architecture"
    elif [ -n "$(find "$cache/base.stamp" -mtime +"$max_base_age_days")" ]; then
        echo "it is older than $max_base_age_days days"
    elif ! chroot "$base" apt-get --version >/dev/null 2>&1 || [ -n "$(chroot "$base" dpkg --audit 2>&1)" ]; then
        echo "its apt or package database is broken"
    fi
}

# ensure_base: a usable minimal Debian 13 at $base. The stamp is written
# last, so a base made halfway is never taken.
ensure_base() {
    local problem="--fresh-base asks for a new one" new=$cache/base.new log=$results/debootstrap.log
    [ "$fresh_base" -eq 1 ] || problem=$(base_problem)
    if [ -z "$problem" ]; then
        echo "Reusing the Debian 13 base in $base (made $(date -r "$cache/base.stamp" '+%F %R'))"
        return 0
    fi
    echo "Making a Debian 13 base with debootstrap from $mirror: $problem"
    rm -f "$cache/base.stamp"
    remove_tree "$base"
    remove_tree "$new"
    if ! debootstrap --variant=minbase --arch="$(dpkg --print-architecture)" "$suite" "$new" "$mirror" \
        >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        remove_tree "$new" || true
        fail "debootstrap failed (the whole log: $log)"
    fi
    unmount_under "$new"
    mv "$new" "$base"
    base_stamp >"$cache/base.stamp"
    echo "Made it: $(du -sh "$base" | cut -f1)"
}

# mount_system NAME: a Debian 13 of its own at $run/NAME/root, an overlay on
# the base, with the kernel's file systems, the kept downloads, this
# machine's name server, no services started by packages, and the mirror.
mount_system() {
    local dir=$run/$1 root=$run/$1/root
    mkdir -p "$dir/upper" "$dir/work" "$root" "$cache/archives/partial"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$dir/upper,workdir=$dir/work" "$root"
    # Private, so that nothing mounted below reaches the machine's own mounts.
    mount --make-private "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --make-private "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    # Qt WebEngine's processes share memory through /dev/shm.
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
    mount --bind "$cache/archives" "$root/var/cache/apt/archives"

    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # The installer writes it, no package does.
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # A system thrown away after the run needs no sync after every file.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/tovalumen-check"
    echo 'Acquire::Retries "3";' >"$root/etc/apt/apt.conf.d/80tovalumen-check"
    rm -f "$root/etc/apt/sources.list"
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$suite" "$suite"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        if [ -n "$security_mirror" ]; then
            printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security_mirror" "$suite"
            printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        fi
    } >"$root/etc/apt/sources.list.d/debian.sources"
    mkdir -p "$root$inner/logs"
    cp scripts/test-package-debian13.sh "$root$inner/"
}

# run_inside NAME ROLE: runs this script's ROLE part in the system NAME with a
# clean environment, below the priority of other work on the machine.
run_inside() {
    local root=$run/$1/root status=0
    nice -n 10 chroot "$root" /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        TERM="${TERM:-dumb}" SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" \
        /bin/bash "$inner/test-package-debian13.sh" --inside "$2" 9>&- || status=$?
    collect_inside_timings "$1"
    return $status
}

collect_inside_timings() {
    local file=$run/$1/root$inner/timings
    [ -f "$file" ] || return 0
    awk -F '\t' -v OFS='\t' -v prefix="$1 system: " '{ $3 = prefix $3; print }' "$file" >>"$timings"
    rm -f "$file"
}

# save_results NAME: the logs and packages of the system NAME, for a look
# after the run.
save_results() {
    local root=$run/$1/root
    [ -d "$root$inner/logs" ] || return 0
    mkdir -p "$results/$1"
    cp -r "$root$inner/logs/." "$results/$1/"
    if [ -d "$root$inner/package" ]; then
        find "$root$inner/package" -maxdepth 1 \( -name '*.deb' -o -name build.log \) -exec cp {} "$results/$1/" \;
    fi
}

remove_system() {
    save_results "$1"
    [ "$keep" -eq 1 ] || remove_tree "$run/$1"
}

print_timings() {
    [ -s "$timings" ] || return 0
    echo "== Timings of the Debian 13 check"
    echo "  time  processor  phase"
    awk -F '\t' '{ printf "%6d s %8d s  %s%s\n", $1, $2, $3, ($4 ? "  (" $4 ")" : "") }' "$timings"
    printf '%6d s %8d s  in all\n' "$SECONDS" "$(cpu_seconds)"
}

# cleanup: on every exit, the logs saved, everything unmounted and removed,
# and the timings.
cleanup() {
    local status=$?
    trap - ERR
    note_failed_phase
    local system
    for system in build user; do
        [ -d "$run/$system" ] && { save_results "$system" || true; }
    done
    if [ "$keep" -eq 1 ]; then
        for system in build user; do
            [ -d "$run/$system/root" ] && echo "Kept: chroot $run/$system/root /bin/bash"
        done
        echo "scripts/test-package-debian13.sh --clean (or the next run) removes them"
    else
        remove_tree "$run" || true
    fi
    print_timings
    if [ "$status" -eq 0 ] && [ "${prepare:-0}" -eq 1 ]; then
        echo "The Debian 13 check is prepared (logs: $results)"
    elif [ "$status" -eq 0 ]; then
        echo "The Debian 13 package check passed (logs and package: $results)"
    else
        echo "FAIL: the Debian 13 package check failed (logs: $results)" >&2
    fi
    exit "$status"
}

# keep_run_in_memory: the systems' changes (a few gigabytes: the build
# packages and the build) go to a tmpfs when the memory allows, as writing
# and then deleting them on disk takes minutes.
keep_run_in_memory() {
    local available
    available=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
    if [ "$available" -ge 12 ]; then
        mount -t tmpfs -o size=10G,mode=755 tovalumen-debian13 "$run"
        echo "The systems' changes are kept in memory (at most 10 GB; $available GB available)"
    else
        echo "The systems' changes are kept on disk in $run (only $available GB of memory available)"
    fi
}

# remove_old_runs: what runs killed before their cleanup left. Called with
# the cache locked alone: every run still going holds it shared.
remove_old_runs() {
    local dir
    for dir in "$cache"/runs/*; do
        [ -d "$dir" ] || continue
        echo "Removing the leftovers of an earlier run: $dir"
        remove_tree "$dir"
    done
}

# parse_arguments ARGUMENT...: sets clean, fresh_base, keep and given.
parse_arguments() {
    clean=0
    fresh_base=0
    keep=0
    prepare=0
    given=
    while [ $# -gt 0 ]; do
        case "$1" in
            --fresh-base) fresh_base=1 ;;
            --keep) keep=1 ;;
            --clean) clean=1 ;;
            --prepare) prepare=1 ;;
            --package)
                if [ $# -lt 2 ] || [ ! -f "$2" ]; then
                    echo "--package needs a .deb file" >&2
                    exit 2
                fi
                given=$(realpath "$2")
                shift
                ;;
            *)
                echo "usage: scripts/test-package-debian13.sh [--fresh-base] [--keep] [--package DEB] | --prepare | --clean" >&2
                exit 2
                ;;
        esac
        shift
    done
}

# build_package: builds the package in a build system and runs the wizard's
# tests there; sets deb to the package, adds to failed.
build_package() {
    begin_phase "build system: overlay, mounts, sources"
    mount_system build
    mkdir -p "$run/build/root$inner/src"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xmf - -C "$run/build/root$inner/src"
    end_phase
    run_inside build build || fail "the package build failed"
    deb=$(find "$run/build/root$inner/package" -maxdepth 1 -name 'tovalumen_*.deb')
    [ -n "$deb" ] || fail "the build made no package"
    # The package's checks do not depend on the wizard's tests: a failure
    # of these is reported at the end, after those.
    run_inside build wizard || failed+=("the page wizard's tests")
}

# download_packages: the build packages into the kept downloads.
download_packages() {
    begin_phase "build system: overlay, mounts, sources"
    mount_system build
    mkdir -p "$run/build/root$inner/src"
    cp -r scripts "$run/build/root$inner/src/"
    end_phase
    run_inside build download || fail "downloading the build packages failed"
}

# check_package: the package deb in a user's system; adds to failed.
check_package() {
    begin_phase "user system: overlay, mounts, package"
    mount_system user
    cp "$deb" "$run/user/root$inner/"
    [ -d "$run/build" ] && remove_system build
    end_phase
    run_inside user user || failed+=("the package in a user's system")
    remove_system user
}

main_host() {
    parse_arguments "$@"
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo: debootstrap, mount and chroot" >&2; exit 1; }
        exec sudo --preserve-env=SOURCE_DATE_EPOCH,TOVALUMEN_DEBIAN13_CACHE \
            bash scripts/test-package-debian13.sh "$@"
    fi
    cache=${TOVALUMEN_DEBIAN13_CACHE:-/var/cache/tovalumen-debian13}
    base=$cache/base
    mkdir -p "$cache/runs"
    # A run that makes the base holds the cache alone; runs that only use it
    # share it.
    exec 9>"$cache/lock"
    flock -w 3600 -x 9 || fail "the cache $cache stayed locked for an hour"
    remove_old_runs
    [ $clean -eq 0 ] || exit 0

    source scripts/setup.sh
    export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    mirror=$(host_mirror "")
    security_mirror=$(host_mirror -security)
    [ -n "$mirror" ] || fail "this machine's apt sources name no Debian mirror for its own release"
    run=$cache/runs/$$
    results=$PWD/build-package-debian13
    [ $prepare -eq 0 ] || results=$PWD/build-package-debian13-prepare
    timings=$results/timings
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    mkdir -p "$run"
    keep_run_in_memory
    # The given package is copied first: it may lie in the results folder.
    if [ -n "$given" ]; then
        cp "$given" "$run/"
        given=$run/${given##*/}
    fi
    rm -rf "$results"
    mkdir -p "$results"
    [ -n "$security_mirror" ] || echo "No security mirror in this machine's apt sources: Debian 13 without its updates"

    begin_phase "debootstrap on this machine (installed when missing)"
    install_missing_packages debootstrap
    end_phase
    begin_phase "Debian 13 base (cached, or debootstrap)"
    ensure_base
    end_phase
    flock -s 9
    if [ $prepare -eq 1 ]; then
        download_packages
        exit 0
    fi

    failed=()
    if [ -n "$given" ]; then
        deb=$given
        echo "Checking the given package $deb: no build, no wizard tests"
    else
        build_package
    fi
    check_package
    [ ${#failed[@]} -eq 0 ] || fail "failed: $(printf '%s; ' "${failed[@]}" | sed 's/; $//')"
}

main_inside() {
    timings=$inner/timings
    trap note_failed_phase EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    case "$1" in
        build) inside_build ;;
        wizard) inside_wizard ;;
        download) inside_download ;;
        user) inside_user ;;
        *) fail "unknown part: $1" ;;
    esac
}

main() {
    if [ "${1:-}" = --inside ]; then
        main_inside "${2:-}"
    else
        main_host "$@"
    fi
}

# One line, so that bash reads no further in this file, should it change
# while the check runs.
main "$@"; exit
