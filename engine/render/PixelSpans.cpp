/*
 * Blends rows of premultiplied pixels, in an SSE2 build that takes four pixels a step and a scalar
 * build for other targets. The SSE2 loops widen bytes to 16-bit lanes, multiply, divide by 255
 * with rounding and pack back, then leave the last pixels to the scalar over() and tinted(). Both
 * builds must round alike, so a change to the arithmetic in one has to be made in the other and in
 * the header's helpers.
 */
#include "engine/render/PixelSpans.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SLOTS_PIXELS_SSE2 1
#include <emmintrin.h>
#endif

namespace engine::pixels {

// For example {255, 128, 0, 128} gives r 128, g 64, b 0 and a 128, packed as 0x80804000.
std::uint32_t premultiplied(RgbaColor c) {
    return mulDiv255(c.b, c.a) | mulDiv255(c.g, c.a) << 8 | mulDiv255(c.r, c.a) << 16 |
           static_cast<std::uint32_t>(c.a) << 24;
}

// The colour factors take in the alpha because a premultiplied pixel's colour must shrink with its
// opacity. White at alpha 128 gives 128 in all four factors.
Tint Tint::of(RgbaColor c) {
    Tint t;
    t.r = static_cast<std::uint16_t>(mulDiv255(c.r, c.a));
    t.g = static_cast<std::uint16_t>(mulDiv255(c.g, c.a));
    t.b = static_cast<std::uint16_t>(mulDiv255(c.b, c.a));
    t.a = c.a;
    return t;
}

#if SLOTS_PIXELS_SSE2

namespace {

// x / 255 rounded, for 16-bit lanes holding a product of two bytes; the
// same rounding as mulDiv255.
inline __m128i div255(__m128i x) {
    // The largest product fits unsigned 16 bits throughout: 65025 + 128 = 65153, plus its high
    // byte 254 makes 65407, which shifts down to 255.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha copied into its four 16-bit lanes.
inline __m128i alphas(__m128i px16) {
    // Widened pixels lie in lanes as b, g, r, a, so alpha is lane 3 of each half.
    px16 = _mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels widened to 16 bits: s over d.
inline __m128i over16(__m128i s, __m128i d) {
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s));
    return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, inv)));
}

// Interleaving with zero widens the bytes to 16 bits, two pixels per half; the pack narrows them
// again and saturates at 255.
inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = over16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = over16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}

// The factors must be in lane order b, g, r, a, given twice, to line up with the two widened
// pixels.
inline __m128i tint4(__m128i s, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors));
    const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors));
    return _mm_packus_epi16(lo, hi);
}

// 0xffff when all four pixels have alpha 255, 0 when none is covered at all.
inline int opaqueMask(__m128i s) {
    const __m128i a = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    // The mask has one bit per byte, four per pixel: if only the first pixel is opaque it is
    // 0x000f. Partly covered pixels leave their bits at 0 just as clear ones do, so compare with
    // 0xffff.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(static_cast<int>(0xff000000u))));
}
inline bool allClear(__m128i s) {
    const __m128i a = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xffff;
}

}  // namespace

void blend(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Pictures are mostly solid or mostly empty: skip the arithmetic there.
        if (opaqueMask(s) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        // A premultiplied pixel with alpha 0 has no colour either, so skipping it matches over(),
        // where d * 255 / 255 is d.
        if (allClear(s)) continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
    }
    // Handles the last zero to three pixels, or the whole row when n is below 4.
    for (; i < n; ++i) dst[i] = over(src[i], dst[i]);
}

void blendTinted(std::uint32_t* dst, const std::uint32_t* src, int n, Tint t) {
    if (t.identity()) {
        blend(dst, src, n);
        return;
    }
    // A tint from Tint::of() with alpha 0 has all its factors 0, so nothing would be added.
    if (t.a == 0) return;
    const __m128i factors = _mm_setr_epi16(static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r),
                                           static_cast<short>(t.a), static_cast<short>(t.b), static_cast<short>(t.g),
                                           static_cast<short>(t.r), static_cast<short>(t.a));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (allClear(raw)) continue;
        const __m128i s = tint4(raw, factors);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        // Tested after tinting, since a translucent tint makes solid pixels translucent, while an
        // opaque colour such as factors (128, 128, 128, 255) keeps them solid.
        if (opaqueMask(s) == 0xffff) {
            _mm_storeu_si128(d, s);
            continue;
        }
        _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
    }
    for (; i < n; ++i) dst[i] = over(tinted(src[i], t), dst[i]);
}

void blendSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    if ((color >> 24) == 255) {
        fill(dst, n, color);
        return;
    }
    if ((color >> 24) == 0) return;
    const __m128i zero = _mm_setzero_si128();
    // All pixels of the source are the same, so one widened pair and one inverse alpha serve both
    // halves of every step.
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s16));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        const __m128i dv = _mm_loadu_si128(d);
        // For example 0x80808080 over 0xff000000: the inverse alpha is 127, the old alpha becomes
        // 127, and the sum is 0xff808080.
        const __m128i lo = _mm_add_epi16(s16, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), inv)));
        const __m128i hi = _mm_add_epi16(s16, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), inv)));
        _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) dst[i] = over(color, dst[i]);
}

void fill(std::uint32_t* dst, int n, std::uint32_t color) {
    const __m128i c = _mm_set1_epi32(static_cast<int>(color));
    int i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
    for (; i < n; ++i) dst[i] = color;
}

#else  // no SSE2: the same arithmetic a pixel at a time

void blend(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = src[i] >> 24;
        if (a == 255) dst[i] = src[i];
        else if (a != 0) dst[i] = over(src[i], dst[i]);
    }
}

void blendTinted(std::uint32_t* dst, const std::uint32_t* src, int n, Tint t) {
    if (t.identity()) {
        blend(dst, src, n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        // No early return is needed for a tint of all zeros: tinted() gives 0 and over() then
        // returns dst unchanged.
        if ((src[i] >> 24) != 0) dst[i] = over(tinted(src[i], t), dst[i]);
    }
}

void blendSolid(std::uint32_t* dst, int n, std::uint32_t color) {
    if ((color >> 24) == 255) {
        fill(dst, n, color);
        return;
    }
    if ((color >> 24) == 0) return;
    for (int i = 0; i < n; ++i) dst[i] = over(color, dst[i]);
}

void fill(std::uint32_t* dst, int n, std::uint32_t color) {
    for (int i = 0; i < n; ++i) dst[i] = color;
}

#endif

}  // namespace engine::pixels
