#pragma once
// Pictures made larger or smaller by a whole factor k. A player's own
// pictures exist only at scale 1 and are enlarged smoothly for a larger
// frame; a picture drawn for scale k is reduced to compare it with the scale-1
// picture it stands for.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace kobanu {

// The k-times picture of a w x h block of pixels (row stride srcStride): each
// new pixel is the bilinear mix, per channel, of the four source pixels
// around its centre, the outermost pixels repeated beyond the edges. Integer
// arithmetic throughout, so that the result is the same everywhere; k = 1
// copies. dst holds k*w x k*h pixels with row stride dstStride.
void EnlargeSmoothly(const std::uint32_t* src, int w, int h, int srcStride, int k, std::uint32_t* dst,
                     int dstStride);
// The same for a whole picture; out is resized to k times its size.
void EnlargeSmoothly(const Picture& src, int k, Picture& out);

// Each k x k block averaged per channel (rounded) into one pixel; the part
// of the picture beyond a whole number of blocks is left out.
void ReduceByBoxes(const Picture& src, int k, Picture& out);

// The mean absolute difference of two pictures of one size, per channel,
// 0..255; 255 when their sizes differ.
double MeanDifference(const Picture& a, const Picture& b);

// A picture made for scale k is accepted in place of the scale-1 picture
// only when, reduced by k, it differs from it on average by no more than
// this: a default file for a larger scale left beside a player's own 1x file
// must not show another picture than the one the player chose. Our own
// faces drawn at 2x and 3x differ from their 1x faces by up to 12.3 (the
// characters are hinted for each size); any two different faces of the
// sheet differ by 33 or more.
inline constexpr double LargerPictureTolerance = 20.0;

// True when big, reduced by k, stands for small (see LargerPictureTolerance).
bool StandsFor(const Picture& big, const Picture& small, int k);

// The name of a picture file drawn for scale k: "Pai@2x.bmp" beside
// "Pai.bmp", "dir/End@3x.bmp" beside "dir/End.bmp"; a name without an
// extension gets the mark at its end. Scale 1 gives the name itself.
std::string ScaledFileName(const std::string& path, int k);
// Where a picture for scale k is looked for, in order: ScaledFileName, then
// the same name ending in ".png" (the larger pictures we ship are PNG files,
// which take far less room than BMP at that size).
std::vector<std::string> ScaledFileCandidates(const std::string& path, int k);

} // namespace kobanu
