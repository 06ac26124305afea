// Code built to report its branches (cmake/fuzz_coverage.cmake) calls this at each one. A program that follows them,
// as the fuzz program does, defines its own.

extern "C" __attribute__((weak)) void __sanitizer_cov_trace_pc() {}
