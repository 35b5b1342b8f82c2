#!/bin/bash
# Runs a test command with a home folder and a /tmp of its own, both empty, and checks that
# both are empty again when it ends: tests leave nothing in the user's folders or in /tmp.
# /tmp is replaced in a mount namespace of the run's own; the folders named before "--"
# (the checkout and the build) stay reachable when they lie under /tmp. Where the system
# gives no namespace, the run gets a TMPDIR of its own instead and says that /tmp itself was
# not checked.
# usage: leaves_nothing_behind.sh FOLDER... -- COMMAND [ARGUMENT...]
set -u

# The run's own folders lie in the working folder (the build), never in /tmp.
root=$(mktemp -d "$PWD/run.XXXXXX") || exit 1
mkdir "$root/home" "$root/tmp"

# Each folder under /tmp to keep is bound back by its first component below /tmp.
kept=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    folder=$(realpath -m "$1")
    shift
    if [[ $folder == /tmp/* ]]; then
        below=${folder#/tmp/}
        name=${below%%/*}
        [ -d "$root/tmp/$name" ] && continue
        mkdir "$root/tmp/$name"
        kept+=("$name")
    fi
done
[ $# -gt 0 ] && shift

# In the namespace: bind the kept folders into the new /tmp, then lay it over /tmp.
# Without root's rights the namespace maps the user to root for the mounts and back to the
# user's own ids for the tests, so that tests which give up root's rights behave as outside.
inside='root=$1 back=$2 group=$3; shift 3
while [ "$1" != "--" ]; do mount --bind "/tmp/$1" "$root/tmp/$1" || exit 125; shift; done
shift
mount --rbind "$root/tmp" /tmp || exit 125
[ -n "$back" ] && exec unshare --map-user="$back" --map-group="$group" "$@"
exec "$@"'
environment=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR -u TMPDIR
             HOME="$root/home")
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
    unshare --mount --propagation private bash -c "$inside" inside "$root" "" "" "${kept[@]}" -- \
        "${environment[@]}" "$@"
    status=$?
elif unshare --user --map-root-user --mount true 2>/dev/null; then
    unshare --user --map-root-user --mount --propagation private bash -c "$inside" inside "$root" \
        "$(id -u)" "$(id -g)" "${kept[@]}" -- "${environment[@]}" "$@"
    status=$?
else
    echo "no mount namespace here: the run gets a TMPDIR of its own and /tmp is not checked"
    "${environment[@]}" TMPDIR="$root/tmp" "$@"
    status=$?
fi

for name in "${kept[@]}"; do rmdir "$root/tmp/$name" 2>/dev/null; done
left=$(cd "$root" && find home tmp -mindepth 1)
if [ $status -ne 0 ]; then
    echo "the tests failed (status $status)"
fi
if [ -n "$left" ]; then
    echo "left behind in the run's home or /tmp:"
    echo "$left"
fi
rm -rf "$root"
[ $status -eq 0 ] && [ -z "$left" ]
