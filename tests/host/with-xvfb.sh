#!/bin/sh
# Runs a command under a virtual X server: with-xvfb.sh COMMAND [ARGS...]
# Exits with 77 (the tests' "skipped" code) where xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "Skipped: xvfb-run is not installed (Debian package xvfb)"
    exit 77
fi
# Several builds share the machine: start the search for a free display at a number of
# our own, so that parallel runs do not race for the same one. Without -noreset the server
# resets whenever its last client leaves, and a test's next window could not connect. The
# screen is large enough for a 2340x1080 phone-shaped window, which a smaller one would shrink.
first=$((100 + $$ % 800))
exec xvfb-run --auto-servernum --server-num="$first" \
    --server-args="-screen 0 2560x1440x24 -noreset" "$@"
