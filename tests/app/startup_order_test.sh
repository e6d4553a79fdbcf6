#!/bin/sh
# The program's start-up functions lie together in its code: of the functions
# named in the order file, those the program has (most of them: an optimised
# build may inline a few) span hardly more than their own sizes. Without the
# ordered link they are spread over the whole of the program's code. And its
# segments are aligned to 64 KiB, so that it is loaded at a 64 KiB boundary
# and the kernel's 64 KiB read-around falls the same way at every start.
#
#   startup_order_test.sh <program> <order-file>
set -eu
program=$1
order=$2
aligns=$(objdump -p "$program" | awk '$1 == "LOAD" { print $NF }' | sort -u)
if [ "$aligns" != "2**16" ]; then
  echo "FAIL: the program's segments are aligned to" $aligns "(not 2**16 alone)"
  exit 1
fi
nm --radix=d --defined-only -S "$program" | awk '
  NR == FNR { listed[$1] = 1; n_listed++; next }
  ($4 in listed) && $3 ~ /^[tTwW]$/ && !($4 in seen) {
    seen[$4] = 1
    a = $1 + 0; s = $2 + 0
    if (found == 0 || a < lo) lo = a
    if (a + s > hi) hi = a + s
    total += s; found++
  }
  END {
    span = hi - lo
    # Each function is aligned to 16 bytes; a page of slack for the rest.
    allowed = total + 16 * found + 4096
    printf "listed %d, in the program %d, their code %d bytes, spread over %d bytes (allowed %d)\n",
           n_listed, found, total, span, allowed
    if (found * 4 < n_listed * 3) { print "FAIL: most listed functions are not in the program (the list is stale)"; exit 1 }
    if (span > allowed) { print "FAIL: the start-up functions are not placed together"; exit 1 }
    print "PASS"
  }' "$order" -
