# Sourced by the host test scripts (sh): $log collects what the program under test says and
# is removed at exit; fail MESSAGE prints the message and that output, and exits 1.
# Set $program to name the program in the output.
log=$(mktemp)
trap 'rm -f "$log"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- ${program:-the program} said ---"
    cat "$log"
    exit 1
}

# wait_for_line PATTERN FILE PID: waits until a line of FILE matches the grep pattern PATTERN
# while the process PID lives, two minutes at most (a slow machine's start-up included); fails
# when the process ended first or the time ran out. Tests wait for what a program says, never
# for a fixed time.
wait_for_line() {
    tenths=0
    until grep -q "$1" "$2" 2>/dev/null; do
        kill -0 "$3" 2>/dev/null || { grep -q "$1" "$2" 2>/dev/null; return; }
        [ "$tenths" -ge 1200 ] && return 1
        sleep 0.1
        tenths=$((tenths + 1))
    done
}
