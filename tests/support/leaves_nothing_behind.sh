#!/bin/sh
# Runs a test binary with a home folder and a /tmp of its own, both empty, and checks
# that both are empty again when it ends: tests leave nothing in the user's folders or
# in /tmp. /tmp is replaced in a mount namespace of the run's own; where the system
# gives none, the check is skipped (status 77).
set -u
root=$(mktemp -d) || exit 1
mkdir "$root/home" "$root/tmp"
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    rm -rf "$root"
    echo "no mount namespace for a /tmp of the run's own"
    exit 77
fi
unshare --user --map-root-user --mount sh -c 'mount --bind "$1/tmp" /tmp && shift && exec "$@"' \
    sh "$root" env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR \
    -u TMPDIR HOME="$root/home" QT_QPA_PLATFORM=offscreen "$@" >"$root/output" 2>&1
status=$?
left=$(cd "$root" && find home tmp -mindepth 1)
if [ $status -ne 0 ]; then
    tail -n 40 "$root/output"
    echo "the tests failed (status $status)"
fi
if [ -n "$left" ]; then
    echo "left behind:"
    echo "$left"
fi
rm -rf "$root"
[ $status -eq 0 ] && [ -z "$left" ]
