// Whether opening may take its AVX2 paths: where the C library records the processor's
// features (glibc on x86-64), QUILMAR_WIDE_PATHS is defined and has_avx2() reads that
// record. Asking the processor itself (CPUID) would cost a trap to the hypervisor per
// question in a virtual machine, and the C library has asked already at start-up.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && __has_include(<sys/platform/x86.h>)
#include <immintrin.h>
// The header's inline functions are written in C and return _Bool, which g++ takes in
// C++ and clang does not: clang is given the C++ spelling for the header alone.
#if defined(__clang__) && !defined(_Bool)
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#define QUILMAR_WIDE_PATHS 1

namespace quilmar::dictionary {

inline bool has_avx2() { return CPU_FEATURE_ACTIVE(AVX2); }

}  // namespace quilmar::dictionary
#endif
