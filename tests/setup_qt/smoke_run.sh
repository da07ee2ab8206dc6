#!/usr/bin/env bash
# Starts the built installer from a diskette folder without a screen (in test mode, as the folder
# lies on no diskette) and checks that it comes up and waits in its directory dialog instead of
# failing; then ends it.
set -euo pipefail
setup_program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/DISK1" "$work/home"
cp "$setup_program" "$work/DISK1/SETUP"
HOME="$work/home" XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
    "$work/DISK1/SETUP" t >"$work/out.log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    echo "setup ended by itself (status $status):" >&2
    cat "$work/out.log" >&2
    exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "setup came up and waited for the user"
