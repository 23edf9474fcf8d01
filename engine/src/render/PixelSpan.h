// The software renderer's inner loop: one row of texels, changed by a colour and
// blended into the frame. Eight pixels at a time with AVX2 where the processor has
// it (chosen at run time), four with SSE2 otherwise; the one-pixel loop computes
// exactly the same values, so a picture depends neither on where a row starts nor
// on the path that drew it.
//
// Weights are bytes scaled to 0..256 (x + x / 128), so 0 keeps the destination and
// 255 replaces it exactly, and every product fits 16 bits. The frame is opaque.
#pragma once

#include <algorithm>
#include <cstdint>

#include "reef/base/Color.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define REEF_PIXEL_SPAN_AVX2 1
#define REEF_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace reef::pixel_span {

constexpr uint32_t kOpaque = 0xff000000u;

/// Which loop blends a row: all give the same pixels.
enum class Path : uint8_t {
    Scalar,  ///< one pixel at a time
    Sse2,    ///< four at a time
    Avx2,    ///< eight at a time
};

/// How the vertex colour changes a texel.
enum class Shade : uint8_t {
    Plain,   ///< white and opaque: the texel as it is
    Tinted,  ///< multiplied by one colour (its alpha included)
};

/// A byte as a weight of 0..256.
inline uint32_t weight(uint32_t byte) {
    return byte + (byte >> 7);
}

/// One pixel, as the four-pixel loop computes it.
template <Shade kShade, BlendMode kBlend>
inline uint32_t blendOne(uint32_t texel, uint32_t dst, Color4B colour) {
    uint32_t channels[4] = {texel & 0xffu, (texel >> 8) & 0xffu, (texel >> 16) & 0xffu,
                            texel >> 24};
    if constexpr (kShade == Shade::Tinted) {
        const uint8_t tint[4] = {colour.r, colour.g, colour.b, colour.a};
        for (int i = 0; i < 4; ++i)
            channels[i] = (channels[i] * weight(tint[i])) >> 8;
    }
    const uint32_t alpha = weight(channels[3]);
    uint32_t result = kOpaque;
    for (int i = 0; i < 3; ++i) {
        const uint32_t below = (dst >> (8 * i)) & 0xffu;
        const uint32_t value = kBlend == BlendMode::Alpha
                                   ? (channels[i] * alpha + below * (256 - alpha)) >> 8
                                   : std::min(below + ((channels[i] * alpha) >> 8), 255u);
        result |= value << (8 * i);
    }
    return result;
}

#if defined(__SSE2__)
/// Four pixels; `tint` holds the colour's weights as 16-bit lanes, twice.
template <Shade kShade, BlendMode kBlend>
inline __m128i blendFour(__m128i texels, __m128i dst, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = _mm_unpacklo_epi8(texels, zero);
    __m128i high = _mm_unpackhi_epi8(texels, zero);
    if constexpr (kShade == Shade::Tinted) {
        low = _mm_srli_epi16(_mm_mullo_epi16(low, tint), 8);
        high = _mm_srli_epi16(_mm_mullo_epi16(high, tint), 8);
    }
    // Each pixel's alpha in all four of its lanes, as a weight.
    auto alphaOf = [](__m128i pixels) {
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xff), 0xff);
        return _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
    };
    const __m128i alphaLow = alphaOf(low);
    const __m128i alphaHigh = alphaOf(high);
    const __m128i dstLow = _mm_unpacklo_epi8(dst, zero);
    const __m128i dstHigh = _mm_unpackhi_epi8(dst, zero);
    __m128i result;
    if constexpr (kBlend == BlendMode::Alpha) {
        const __m128i full = _mm_set1_epi16(256);
        auto mix = [&](__m128i src, __m128i below, __m128i alpha) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alpha),
                                                _mm_mullo_epi16(below, _mm_sub_epi16(full, alpha))),
                                  8);
        };
        result = _mm_packus_epi16(mix(low, dstLow, alphaLow), mix(high, dstHigh, alphaHigh));
    } else {
        const __m128i added = _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(low, alphaLow), 8),
                                               _mm_srli_epi16(_mm_mullo_epi16(high, alphaHigh), 8));
        result = _mm_adds_epu8(dst, added);
    }
    return _mm_or_si128(result, _mm_set1_epi32(static_cast<int>(kOpaque)));
}
#endif

/// Texels side by side in memory: a row drawn upright at its own size.
struct ContiguousTexels {
    const uint32_t* next;
    uint32_t operator()() { return *next++; }
#if defined(__SSE2__)
    __m128i four() {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next));
        next += 4;
        return texels;
    }
#endif
};

/// Texels along a turned or scaled row: 16.16 coordinates stepping by (du, dv), every one
/// of the row inside the texture.
struct SteppingTexels {
    const uint32_t* texels;
    int64_t width;
    int64_t u, v;
    int32_t du, dv;
    bool fitsInt32;  // coordinates and indices fit 32 bits (textures under 32,768 texels a side)
    uint32_t operator()() {
        const uint32_t texel = texels[(v >> 16) * width + (u >> 16)];
        u += du;
        v += dv;
        return texel;
    }
};

#if defined(__SSE2__)
/// The colour's weights as 16-bit lanes, for two pixels.
inline __m128i tintLanes(Color4B colour) {
    return _mm_setr_epi16(
        static_cast<short>(weight(colour.r)), static_cast<short>(weight(colour.g)),
        static_cast<short>(weight(colour.b)), static_cast<short>(weight(colour.a)),
        static_cast<short>(weight(colour.r)), static_cast<short>(weight(colour.g)),
        static_cast<short>(weight(colour.b)), static_cast<short>(weight(colour.a)));
}
#endif

/// Blends `count` texels, taken in order from `fetch()`, into `out`: four at a time with
/// SSE2 (unless `kScalar`), then one at a time.
template <Shade kShade, BlendMode kBlend, bool kScalar = false, typename Fetch>
inline void blendSpan(uint32_t* out, int count, Fetch&& fetch, Color4B colour) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tint = tintLanes(colour);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; !kScalar && i + 4 <= count; i += 4) {
        __m128i texels;
        if constexpr (requires { fetch.four(); }) {
            texels = fetch.four();
        } else {
            const uint32_t t0 = fetch(), t1 = fetch(), t2 = fetch(), t3 = fetch();
            texels = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1),
                                    static_cast<int>(t2), static_cast<int>(t3));
        }
        const __m128i alpha = _mm_and_si128(texels, alphaMask);
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
        if (transparent == 0xffff)
            continue;
        auto* target = reinterpret_cast<__m128i*>(out + i);
        if constexpr (kShade == Shade::Plain && kBlend == BlendMode::Alpha) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
                _mm_storeu_si128(target, texels);
                continue;
            }
        }
        _mm_storeu_si128(target, blendFour<kShade, kBlend>(texels, _mm_loadu_si128(target), tint));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t texel = fetch();
        if (texel >> 24)
            out[i] = blendOne<kShade, kBlend>(texel, out[i], colour);
    }
}

#if defined(REEF_PIXEL_SPAN_AVX2)
/// Whether the processor running this has AVX2.
inline bool hasAvx2() {
    return __builtin_cpu_supports("avx2");
}

/// Each pixel's alpha in all four of its lanes, as a weight (two pixels a half).
REEF_TARGET_AVX2 inline __m256i alphaWeightsEight(__m256i pixels) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xff), 0xff);
    return _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7));
}

/// (src * alpha + below * (256 - alpha)) >> 8 in every lane.
REEF_TARGET_AVX2 inline __m256i mixEight(__m256i src, __m256i below, __m256i alpha) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), alpha);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(src, alpha), _mm256_mullo_epi16(below, rest)), 8);
}

/// Eight pixels, the same steps as blendFour on twice the lanes (unpacking and packing
/// work within each half, so the pixels stay in order).
template <Shade kShade, BlendMode kBlend>
REEF_TARGET_AVX2 inline __m256i blendEight(__m256i texels, __m256i dst, __m256i tint) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i low = _mm256_unpacklo_epi8(texels, zero);
    __m256i high = _mm256_unpackhi_epi8(texels, zero);
    if constexpr (kShade == Shade::Tinted) {
        low = _mm256_srli_epi16(_mm256_mullo_epi16(low, tint), 8);
        high = _mm256_srli_epi16(_mm256_mullo_epi16(high, tint), 8);
    }
    const __m256i alphaLow = alphaWeightsEight(low);
    const __m256i alphaHigh = alphaWeightsEight(high);
    const __m256i dstLow = _mm256_unpacklo_epi8(dst, zero);
    const __m256i dstHigh = _mm256_unpackhi_epi8(dst, zero);
    __m256i result;
    if constexpr (kBlend == BlendMode::Alpha) {
        result = _mm256_packus_epi16(mixEight(low, dstLow, alphaLow),
                                     mixEight(high, dstHigh, alphaHigh));
    } else {
        const __m256i added =
            _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(low, alphaLow), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(high, alphaHigh), 8));
        result = _mm256_adds_epu8(dst, added);
    }
    return _mm256_or_si256(result, _mm256_set1_epi32(static_cast<int>(kOpaque)));
}

/// The next eight texels of a stepping row, their indices worked out side by side (the
/// same numbers as one at a time: every coordinate of the row fits 32 bits).
REEF_TARGET_AVX2 inline __m256i gatherEight(SteppingTexels& fetch) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(fetch.u)),
                                       _mm256_mullo_epi32(steps, _mm256_set1_epi32(fetch.du)));
    const __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(fetch.v)),
                                       _mm256_mullo_epi32(steps, _mm256_set1_epi32(fetch.dv)));
    const __m256i index =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16),
                                            _mm256_set1_epi32(static_cast<int>(fetch.width))),
                         _mm256_srai_epi32(u, 16));
    fetch.u += int64_t(fetch.du) * 8;
    fetch.v += int64_t(fetch.dv) * 8;
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(fetch.texels), index, 4);
}

/// blendSpan eight pixels at a time, for a processor with AVX2 (see hasAvx2); the rest of
/// the row goes through blendSpan.
template <Shade kShade, BlendMode kBlend, typename Fetch>
REEF_TARGET_AVX2 void blendSpanAvx2(uint32_t* out, int count, Fetch& fetch, Color4B colour) {
    const __m256i tint = _mm256_broadcastsi128_si256(tintLanes(colour));
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i texels;
        if constexpr (requires { fetch.next; }) {
            texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fetch.next));
            fetch.next += 8;
        } else if constexpr (requires { fetch.fitsInt32; }) {
            if (!fetch.fitsInt32)
                break;  // the rest one pixel at a time
            texels = gatherEight(fetch);
        } else {
            const uint32_t t0 = fetch(), t1 = fetch(), t2 = fetch(), t3 = fetch();
            const uint32_t t4 = fetch(), t5 = fetch(), t6 = fetch(), t7 = fetch();
            texels =
                _mm256_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                  static_cast<int>(t3), static_cast<int>(t4), static_cast<int>(t5),
                                  static_cast<int>(t6), static_cast<int>(t7));
        }
        const __m256i alpha = _mm256_and_si256(texels, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())) == -1)
            continue;
        auto* target = reinterpret_cast<__m256i*>(out + i);
        if constexpr (kShade == Shade::Plain && kBlend == BlendMode::Alpha) {
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
                _mm256_storeu_si256(target, texels);
                continue;
            }
        }
        _mm256_storeu_si256(target,
                            blendEight<kShade, kBlend>(texels, _mm256_loadu_si256(target), tint));
    }
    blendSpan<kShade, kBlend>(out + i, count - i, fetch, colour);
}
#endif

}  // namespace reef::pixel_span
