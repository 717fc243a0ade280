#ifndef AREACODE_DIRECTORY_PROCESSOR_FEATURES_H_
#define AREACODE_DIRECTORY_PROCESSOR_FEATURES_H_

// Whether the processor that runs the program has the instructions of the
// wider byte blocks (byte_block.h), and the system lets programs use them: on
// x86-64, outside Windows. Each answer is what the C library found when the
// program started, and costs a call: asking the processor again (cpuid) is
// slow in a virtual machine, whose host answers, and would be a good part of
// a short run's start.
//
// Written in C (processor_features_x86.c), the language of glibc's
// <sys/platform/x86.h>, which C++ cannot read: its _Bool is no C++ type.

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

// AVX2.
bool ProcessorHasAvx2(void);

// AVX-512F and AVX-512BW, its byte instructions.
bool ProcessorHasAvx512Bw(void);

#ifdef __cplusplus
}
#endif

#endif  // AREACODE_DIRECTORY_PROCESSOR_FEATURES_H_
