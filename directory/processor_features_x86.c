#include "directory/processor_features.h"

// glibc keeps what the processor has from the program's start (glibc 2.33
// and later). Elsewhere the compiler's own check asks the processor, once.
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define AREACODE_PROCESSOR_HAS(glibc_name, gcc_name) CPU_FEATURE_ACTIVE(glibc_name)
#else
#define AREACODE_PROCESSOR_HAS(glibc_name, gcc_name) \
  (__builtin_cpu_init(), __builtin_cpu_supports(gcc_name))
#endif

bool ProcessorHasAvx2(void) { return AREACODE_PROCESSOR_HAS(AVX2, "avx2"); }

bool ProcessorHasAvx512Bw(void) {
  return AREACODE_PROCESSOR_HAS(AVX512F, "avx512f") && AREACODE_PROCESSOR_HAS(AVX512BW, "avx512bw");
}
