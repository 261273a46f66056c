#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property of a fuzz target: named on stderr, then abort(), so that
// libFuzzer keeps the input as a finding (assert() is gone in release builds).
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}
