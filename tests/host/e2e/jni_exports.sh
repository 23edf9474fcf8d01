#!/bin/sh
# The JNI library exports only JNI_OnLoad and the Java_ entries, and has no text relocations
# (a library with them cannot load where the system forbids writable code, as Android does).
#   jni_exports.sh READELF LIBRARY
set -u
readelf=$1
library=$2
program="readelf"
. "$(dirname "$0")/../script-support.sh"
"$readelf" --dyn-syms -W "$library" >"$log" 2>&1 || fail "cannot read $library"
exports=$(awk '($5 == "GLOBAL" || $5 == "WEAK") && $7 != "UND" { print $8 }' "$log")
[ -n "$exports" ] || fail "$library exports nothing"
others=$(printf '%s\n' "$exports" | grep -v -e '^JNI_OnLoad$' -e '^Java_' || true)
[ -z "$others" ] || fail "$library exports more than the JNI entries: $(echo $others | head -c 400)"
"$readelf" -d "$library" >"$log" 2>&1 || fail "cannot read the dynamic section of $library"
if grep -q 'TEXTREL' "$log"; then
    fail "$library has text relocations"
fi
echo "jni: $(printf '%s\n' "$exports" | wc -l) exports, all JNI_OnLoad or Java_; no text relocations"
