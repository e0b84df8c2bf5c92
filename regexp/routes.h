// SPDX-License-Identifier: MIT
// The constants that choose which matcher runs a search and size its memory.
#ifndef TESSEL_REGEXP_ROUTES_H
#define TESSEL_REGEXP_ROUTES_H

#include <cstddef>

namespace tessel {

namespace detail {

// Bits of visited map one memoising search may use: 4 Mi bits (512 KiB).
// A search whose closures x (subject length + 1) exceed it runs the lockstep
// matcher instead, whose memory does not grow with the subject: 420
// closures on 10 000 bytes (4 200 420 bits) are beyond it, 419 (4 190 419
// bits) within; so are 42 closures on 100 000 bytes.
const double visitedBitsBudget = 1 << 22;

// The plain matcher runs when its own worst case, the product of what each
// closure can back off over (times the start positions when unanchored),
// stays within this many tries per subject byte: it is then as bounded as
// the memoising one and needs no set-up.
const double plainTriesPerByte = 256;

// Steps a byte the plain matcher may spend on a program whose worst case is
// beyond that, before a bounded matcher takes over.
const double plainStepsPerByte = 8;

// Closures and 64-bit words of visited map a memoising search keeps on the
// stack (4096 bits); more are allocated.
const int localClosures = 16;
const size_t localWords = 64;

}  // namespace detail

}  // namespace tessel

#endif  // TESSEL_REGEXP_ROUTES_H
