/*
 * Enlarges pictures by bilinear mixing and reduces them by averaging blocks, both with integer
 * arithmetic on the low three bytes of each 32-bit pixel. The top byte of every result is zero.
 * StandsFor chains ReduceByBoxes and MeanDifference to decide whether a picture drawn for scale k
 * matches its scale-1 picture. ScaledFileName and ScaledFileCandidates build the names under which
 * such larger pictures are looked for.
 */
#include "render/picture_scaling.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kobanu {

namespace {

// Where the centre of new pixel i falls between two source pixels: the
// source position is (2i + 1 - k) / 2k, so the weight of the right-hand
// pixel is a whole number of 2k-ths.
struct Tap {
    int first, second; // source indices, clamped to the picture
    int weight;        // of second, out of 2k
};

// Gives one tap per output index, with weights in 0..2k-1. For n = 2, k = 2 (den 4): i = 0 gives
// num -1, whole -1 and tap {0, 0, 3}; i = 1 gives {0, 1, 1}; i = 2 gives {0, 1, 3}; i = 3 gives
// num 5, whole 1 and tap {1, 1, 1}. The clamps repeat the edge pixel.
std::vector<Tap> Taps(int n, int k) {
    std::vector<Tap> taps(std::size_t(n) * k);
    const int den = 2 * k;
    for (int i = 0; i < n * k; ++i) {
        const int num = 2 * i + 1 - k;
        // Floor division: num is negative only near the first pixel.
        const int whole = num >= 0 ? num / den : -((-num + den - 1) / den);
        // The weight is the non-negative remainder of the floor division, so it is always below
        // den.
        taps[std::size_t(i)] = {std::clamp(whole, 0, n - 1), std::clamp(whole + 1, 0, n - 1), num - whole * den};
    }
    return taps;
}

constexpr std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 0xFF; }

} // namespace

void EnlargeSmoothly(const std::uint32_t* src, int w, int h, int srcStride, int k, std::uint32_t* dst,
                     int dstStride) {
    // A non-positive size or factor writes nothing to dst.
    if (w <= 0 || h <= 0 || k <= 0) return;
    const std::vector<Tap> across = Taps(w, k), down = Taps(h, k);
    const int den = 2 * k;
    // Each direction's two weights sum to den, so the four products total den squared. v is
    // therefore at most 255 times total: 255 * 64 at k = 4.
    const std::uint32_t total = std::uint32_t(den * den);
    for (int y = 0; y < h * k; ++y) {
        const Tap& ty = down[std::size_t(y)];
        const std::uint32_t* upper = src + std::size_t(ty.first) * srcStride;
        const std::uint32_t* lower = src + std::size_t(ty.second) * srcStride;
        const std::uint32_t wy1 = std::uint32_t(ty.weight), wy0 = std::uint32_t(den - ty.weight);
        std::uint32_t* out = dst + std::size_t(y) * dstStride;
        for (int x = 0; x < w * k; ++x) {
            const Tap& tx = across[std::size_t(x)];
            const std::uint32_t wx1 = std::uint32_t(tx.weight), wx0 = std::uint32_t(den - tx.weight);
            const std::uint32_t a = upper[tx.first], b = upper[tx.second], c = lower[tx.first], d = lower[tx.second];
            std::uint32_t p = 0;
            // Only shifts 0, 8 and 16 are mixed, so the top byte of each output pixel stays zero.
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t v = (Channel(a, shift) * wx0 + Channel(b, shift) * wx1) * wy0 +
                                        (Channel(c, shift) * wx0 + Channel(d, shift) * wx1) * wy1;
                // Adding half of total rounds to the nearest value instead of truncating.
                p |= ((v + total / 2) / total) << shift;
            }
            out[x] = p;
        }
    }
}

void EnlargeSmoothly(const Picture& src, int k, Picture& out) {
    // An empty source or a non-positive factor leaves out empty.
    if (src.Empty() || k <= 0) {
        out = Picture();
        return;
    }
    out.width = src.width * k;
    out.height = src.height * k;
    // The pixels are sized before data() is taken, so dst has room for every row at stride
    // out.width.
    out.pixels.resize(std::size_t(out.width) * out.height);
    EnlargeSmoothly(src.pixels.data(), src.width, src.height, src.width, k, out.pixels.data(), out.width);
}

void ReduceByBoxes(const Picture& src, int k, Picture& out) {
    // A picture smaller than one block in either direction gives an empty result.
    if (k <= 0 || src.width < k || src.height < k) {
        out = Picture();
        return;
    }
    // Integer division drops partial blocks: a width of 7 at k = 2 gives 3 pixels and leaves
    // column 6 unused.
    out.width = src.width / k;
    out.height = src.height / k;
    out.pixels.assign(std::size_t(out.width) * out.height, 0);
    // This is the pixel count of one block. Each channel's sum is at most 255 * k * k, and adding
    // n / 2 rounds the average.
    const std::uint32_t n = std::uint32_t(k * k);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t sum[3] = {};
            for (int j = 0; j < k; ++j) {
                const std::uint32_t* row = src.Row(y * k + j) + std::size_t(x) * k;
                for (int i = 0; i < k; ++i)
                    for (int c = 0; c < 3; ++c) sum[c] += Channel(row[i], 8 * c);
            }
            std::uint32_t p = 0;
            for (int c = 0; c < 3; ++c) p |= ((sum[c] + n / 2) / n) << (8 * c);
            out.At(x, y) = p;
        }
}

double MeanDifference(const Picture& a, const Picture& b) {
    // Pictures of different sizes report the largest difference, so they always exceed
    // LargerPictureTolerance.
    if (a.width != b.width || a.height != b.height) return 255.0;
    // Two empty pictures of equal size count as identical.
    if (a.pixels.empty()) return 0.0;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift <= 16; shift += 8)
            sum += std::uint64_t(std::abs(int(Channel(a.pixels[i], shift)) - int(Channel(b.pixels[i], shift))));
    // The sum is divided by three channels per pixel. One pixel that differs by 30 in one channel
    // only gives 10.0.
    return double(sum) / (3.0 * double(a.pixels.size()));
}

bool StandsFor(const Picture& big, const Picture& small, int k) {
    // Sizes are checked first, so the reduction never drops a partial block and compares like with
    // like.
    if (small.Empty() || big.width != small.width * k || big.height != small.height * k) return false;
    Picture reduced;
    ReduceByBoxes(big, k, reduced);
    return MeanDifference(reduced, small) <= LargerPictureTolerance;
}

std::string ScaledFileName(const std::string& path, int k) {
    if (k == 1) return path;
    const std::string mark = "@" + std::to_string(k) + "x";
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot that starts the file's own name ("dir/.hidden") is no extension.
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // For "dir/.hidden", nameStart and dot are both 4, giving "dir/.hidden@2x". A dot in a
    // directory name, as in "a.b/c", also falls before nameStart.
    if (dot == std::string::npos || dot <= nameStart) return path + mark;
    return path.substr(0, dot) + mark + path.substr(dot);
}

std::vector<std::string> ScaledFileCandidates(const std::string& path, int k) {
    // The list always starts with ScaledFileName. A PNG name is added only when it differs from
    // that one.
    std::vector<std::string> names{ScaledFileName(path, k)};
    const std::string& first = names.front();
    const std::size_t slash = first.find_last_of('/');
    const std::size_t dot = first.find_last_of('.');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem = dot == std::string::npos || dot <= nameStart ? first : first.substr(0, dot);
    if (stem + ".png" != first) names.push_back(stem + ".png");
    return names;
}

} // namespace kobanu
