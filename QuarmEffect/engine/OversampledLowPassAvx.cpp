// Every header comes before the target switch, so nothing shared with the
// rest of the program is compiled for AVX; only this file's own kernel is,
// and it runs only where the processor has AVX.
#include <immintrin.h>

#include "OversampledLowPass.h"
#include "Truncation.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif

#include "ChebyshevCascade.h"

namespace
{
// One register: dry left, dry right, wet left, wet right.
struct AvxLanes
{
  using V = __m256d;
  using F = __m128;
  static constexpr bool kOwnSteadyLoop = true;

  static V set1(double c) { return _mm256_set1_pd(c); }
  static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
  static V add(V a, V b) { return _mm256_add_pd(a, b); }
  static V sub(V a, V b) { return _mm256_sub_pd(a, b); }
  static F toFloat(V v) { return _mm256_cvtpd_ps(v); }
  static V widen(F f) { return _mm256_cvtps_pd(f); }

  static V load(const double* slots, int section) { return _mm256_loadu_pd(slots + section * IIRFilter::kStreams); }
  static void save(double* slots, int section, V v) { _mm256_storeu_pd(slots + section * IIRFilter::kStreams, v); }

  static __m128 pair(const float* at)
  {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)));
  }

  // The samples a position between chip samples m and m + 1 lies between,
  // per stream, as doubles. For positions q >= 1, q - 1 is exact, so the dry
  // position a chip sample earlier lies between m - 1 and m, at the same
  // fraction.
  struct Neighbours
  {
    V here, next;
  };
  static Neighbours neighbours(const OversampledSignal& s, int64_t m)
  {
    // Each stream's two neighbours are adjacent floats: one 64-bit load each.
    const __m128 dry = _mm_loadh_pi(pair(s.dryLeft + m - 1), reinterpret_cast<const __m64*>(s.dryRight + m - 1));
    const __m128 wet = _mm_loadh_pi(pair(s.wetLeft + m), reinterpret_cast<const __m64*>(s.wetRight + m));
    return {_mm256_cvtps_pd(_mm_shuffle_ps(dry, wet, _MM_SHUFFLE(2, 0, 2, 0))),
            _mm256_cvtps_pd(_mm_shuffle_ps(dry, wet, _MM_SHUFFLE(3, 1, 3, 1)))};
  }
  // float(here * (1 - g) + next * g) in double, per stream.
  static F interpolate(const Neighbours& at, double g)
  {
    return toFloat(add(mul(at.here, set1(1.0 - g)), mul(at.next, set1(g))));
  }

  // The iterations with all four sections busy, in assembly: compiled, the
  // loop spills part of the state, and a spill on a recurrence adds a
  // store-to-load round trip to every sample. Here the recurrences' values
  // stay in registers (x1 ymm0, x2 of section 1 ymm1, the outputs y[s][0]
  // ymm2-5, y[s][1] ymm6-9, y[s][2] ymm10-12); the other x2 values, read a
  // whole iteration after they are written, and the coefficients are memory
  // operands. The arithmetic and its order are those of
  // ChebyshevCascade::stage.
  template <typename State, typename Coefficients>
  static void runSteady(State& state, const Coefficients* c, const OversampledSignal& s, const V* inputs, int from,
                        int to)
  {
    static_assert(sizeof(Coefficients) == 5 * sizeof(V) && sizeof(State) == 17 * sizeof(V), "offsets below");
    int64_t i = from;
    const int64_t end = to;
    // The parts of a section's arithmetic (160 bytes of coefficients each:
    // b0, b1, b2, a1, a2): input x and previous input p first, then the x2
    // term from ymm14 and the feedback; the sum builds up in ymm13.
    // clang-format off
#define QUARM_HEAD(sec, x, p)                                                                                          \
  "vmulpd " #sec "*160+0(%[c]), %%ymm" #x ", %%ymm13\n\t"                                                              \
  "vmulpd " #sec "*160+32(%[c]), %%ymm" #p ", %%ymm14\n\t"                                                             \
  "vaddpd %%ymm14, %%ymm13, %%ymm13\n\t"
#define QUARM_TAIL(sec, y1, y2)                                                                                        \
  "vmulpd " #sec "*160+64(%[c]), %%ymm14, %%ymm14\n\t"                                                                 \
  "vaddpd %%ymm14, %%ymm13, %%ymm13\n\t"                                                                               \
  "vmulpd " #sec "*160+96(%[c]), %%ymm" #y1 ", %%ymm14\n\t"                                                            \
  "vsubpd %%ymm14, %%ymm13, %%ymm13\n\t"                                                                               \
  "vmulpd " #sec "*160+128(%[c]), %%ymm" #y2 ", %%ymm14\n\t"                                                           \
  "vsubpd %%ymm14, %%ymm13, %%ymm13\n\t"
#define QUARM_ROUND(y1)                                                                                                \
  "vcvtpd2ps %%ymm13, %%xmm13\n\t"                                                                                     \
  "vcvtps2pd %%xmm13, %%ymm" #y1 "\n\t"
    // Section sec > 0: x2 at byte x2 of the state, its input and previous
    // input the outputs of section sec - 1 from two and three samples back.
#define QUARM_SECTION(sec, x, p, x2, y1, y2)                                                                           \
  QUARM_HEAD(sec, x, p)                                                                                                \
  "vmovupd " #x2 "(%[st]), %%ymm14\n\t"                                                                                \
  QUARM_TAIL(sec, y1, y2)                                                                                              \
  "vmovupd %%ymm" #p ", " #x2 "(%[st])\n\t"
    asm volatile(
      "vmovupd 0(%[st]), %%ymm0\n\t"
      "vmovupd 32(%[st]), %%ymm1\n\t"
      "vmovupd 160(%[st]), %%ymm2\n\t"
      "vmovupd 256(%[st]), %%ymm3\n\t"
      "vmovupd 352(%[st]), %%ymm4\n\t"
      "vmovupd 448(%[st]), %%ymm5\n\t"
      "vmovupd 192(%[st]), %%ymm6\n\t"
      "vmovupd 288(%[st]), %%ymm7\n\t"
      "vmovupd 384(%[st]), %%ymm8\n\t"
      "vmovupd 480(%[st]), %%ymm9\n\t"
      "vmovupd 224(%[st]), %%ymm10\n\t"
      "vmovupd 320(%[st]), %%ymm11\n\t"
      "vmovupd 416(%[st]), %%ymm12\n\t"
      "cmp %[end], %[i]\n\t"
      "jge 2f\n\t"
      "1:\n\t"
      // Section 4 on sample i - 6; its result goes out.
      QUARM_SECTION(3, 8, 12, 128, 5, 9)
      "vmovapd %%ymm5, %%ymm9\n\t"
      QUARM_ROUND(5)
      "vmovss %%xmm13, -24(%[dl],%[i],4)\n\t"
      "vextractps $1, %%xmm13, -24(%[dr],%[i],4)\n\t"
      "vextractps $2, %%xmm13, -24(%[wl],%[i],4)\n\t"
      "vextractps $3, %%xmm13, -24(%[wr],%[i],4)\n\t"
      QUARM_SECTION(2, 7, 11, 96, 4, 8)
      "vmovapd %%ymm8, %%ymm12\n\t"
      "vmovapd %%ymm4, %%ymm8\n\t"
      QUARM_ROUND(4)
      QUARM_SECTION(1, 6, 10, 64, 3, 7)
      "vmovapd %%ymm7, %%ymm11\n\t"
      "vmovapd %%ymm3, %%ymm7\n\t"
      QUARM_ROUND(3)
      // Section 1 takes sample i.
      "vmovapd (%[in]), %%ymm15\n\t"
      "add $32, %[in]\n\t"
      QUARM_HEAD(0, 15, 0)
      "vmovapd %%ymm1, %%ymm14\n\t"
      QUARM_TAIL(0, 2, 6)
      "vmovapd %%ymm0, %%ymm1\n\t"
      "vmovapd %%ymm15, %%ymm0\n\t"
      "vmovapd %%ymm6, %%ymm10\n\t"
      "vmovapd %%ymm2, %%ymm6\n\t"
      QUARM_ROUND(2)
      "inc %[i]\n\t"
      "cmp %[end], %[i]\n\t"
      "jl 1b\n\t"
      "2:\n\t"
      "vmovupd %%ymm0, 0(%[st])\n\t"
      "vmovupd %%ymm1, 32(%[st])\n\t"
      "vmovupd %%ymm2, 160(%[st])\n\t"
      "vmovupd %%ymm3, 256(%[st])\n\t"
      "vmovupd %%ymm4, 352(%[st])\n\t"
      "vmovupd %%ymm5, 448(%[st])\n\t"
      "vmovupd %%ymm6, 192(%[st])\n\t"
      "vmovupd %%ymm7, 288(%[st])\n\t"
      "vmovupd %%ymm8, 384(%[st])\n\t"
      "vmovupd %%ymm9, 480(%[st])\n\t"
      "vmovupd %%ymm10, 224(%[st])\n\t"
      "vmovupd %%ymm11, 320(%[st])\n\t"
      "vmovupd %%ymm12, 416(%[st])\n\t"
      : [i] "+r"(i), [in] "+r"(inputs)
      : [end] "r"(end), [st] "r"(&state), [c] "r"(c), [dl] "r"(s.outDryLeft), [dr] "r"(s.outDryRight),
        [wl] "r"(s.outWetLeft), [wr] "r"(s.outWetRight)
      : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
        "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#undef QUARM_SECTION
#undef QUARM_ROUND
#undef QUARM_TAIL
#undef QUARM_HEAD
    // clang-format on
  }

  static void store(const OversampledSignal& s, int i, F f)
  {
    _mm_store_ss(&s.outDryLeft[i], f);
    _mm_store_ss(&s.outDryRight[i], _mm_shuffle_ps(f, f, 1));
    _mm_store_ss(&s.outWetLeft[i], _mm_shuffle_ps(f, f, 2));
    _mm_store_ss(&s.outWetRight[i], _mm_shuffle_ps(f, f, 3));
  }
};
} // namespace

double interpolateAndLowPassAvx(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  return runInterpolateAndLowPass<AvxLanes>(filters, signal, q, step, n);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
