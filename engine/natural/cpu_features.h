#pragma once
// Kernels built twice, for AVX2 and for any x86-64, and the processor's choice between them made
// once at run time. Unlike compiler-made clones this needs no load-time resolver, so it works in
// every executable format and under every sanitizer.
//
// A kernel is an inline function marked QUILLARO_KERNEL; RunKernel<Kernel>(args...) calls the copy
// of it that the processor runs best. Each copy inlines the kernel's loops and compiles them for
// its own instruction set. A kernel written with AVX2 intrinsics (montgomery_avx2.h) pairs with a
// plain one: RunKernels<Avx2Kernel, PlainKernel>(args...), where QUILLARO_AVX2_KERNELS is 1.

namespace engine::natural {

// Whether the processor runs AVX2 code; asked once. The environment variable QUILLARO_CPU=plain
// answers no.
bool CpuHasAvx2();

#if defined(__x86_64__) && defined(__GNUC__)

#define QUILLARO_AVX2_KERNELS 1
#define QUILLARO_KERNEL [[gnu::always_inline]] inline

template <auto kKernel, typename... Args>
[[gnu::target("avx2")]] void RunKernelAvx2(Args... args) {
    kKernel(args...);
}

template <auto kKernel, typename... Args>
void RunKernelPlain(Args... args) {
    kKernel(args...);
}

template <auto kKernel, typename... Args>
void RunKernel(Args... args) {
    if (CpuHasAvx2()) {
        RunKernelAvx2<kKernel>(args...);
    } else {
        RunKernelPlain<kKernel>(args...);
    }
}

template <auto kAvx2Kernel, auto kPlainKernel, typename... Args>
void RunKernels(Args... args) {
    if (CpuHasAvx2()) {
        RunKernelAvx2<kAvx2Kernel>(args...);
    } else {
        RunKernelPlain<kPlainKernel>(args...);
    }
}

#else

#define QUILLARO_AVX2_KERNELS 0
#define QUILLARO_KERNEL inline

template <auto kKernel, typename... Args>
void RunKernel(Args... args) {
    kKernel(args...);
}

template <auto kAvx2Kernel, auto kPlainKernel, typename... Args>
void RunKernels(Args... args) {
    kPlainKernel(args...);
}

#endif

}  // namespace engine::natural
