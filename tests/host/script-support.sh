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
