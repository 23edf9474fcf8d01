#!/bin/sh
# The JNI library exports only JNI_OnLoad and the Java_ entries, needs no SDL library (a phone
# has none: the Java host decodes the pictures and draws the text), and has no text relocations
# (a library with them cannot load where the system forbids writable code, as Android does).
# Its size once stripped is reported.
#   jni_exports.sh READELF STRIP LIBRARY
set -u
readelf=$1
strip=$2
library=$3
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
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' "$log")
[ -n "$needed" ] || fail "$library lists no needed libraries"
if printf '%s\n' "$needed" | grep -qi 'sdl'; then
    fail "$library needs SDL: $(printf '%s\n' "$needed" | grep -i sdl | tr '\n' ' ')"
fi
stripped=$(mktemp)
"$strip" -o "$stripped" "$library" >>"$log" 2>&1 || { rm -f "$stripped"; fail "cannot strip $library"; }
size=$(wc -c <"$stripped")
rm -f "$stripped"
echo "jni: $(printf '%s\n' "$exports" | wc -l) exports, all JNI_OnLoad or Java_; no text relocations"
echo "jni: needs $(printf '%s\n' "$needed" | tr '\n' ' ')(no SDL); $size bytes stripped"
