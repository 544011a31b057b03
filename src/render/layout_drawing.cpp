#include "render/layout_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <tuple>

#include "render/cursor_outline.h"
#include "render/render_geometry.h"

namespace kobanu {

namespace {

constexpr std::uint32_t HighlightBits = 0xC0; // the top two bits of red, as on the classic board
// A tile's extent around its face origin: the edge one unit out at the left
// and top, the five-unit side band at the right and bottom.
constexpr int TileLeft = -1, TileTop = -1, TileRight = 41, TileBottom = 56;
// The margins of the classic frame around its board, and the status line's
// place below the board.
constexpr int MarginLeft = 14, MarginTop = 34, MarginRight = 34;
constexpr int StatusGap = 10, StatusBottomMargin = 16, StatusLineHigh = 16;
constexpr int MinimumWidth = 200; // the longest status text fits

int RelativeFaceX(const TilePlace& p) { return 19 * p.x - 5 * (p.z + 1); }
int RelativeFaceY(const TilePlace& p) { return 53 * p.y / 2 - 5 * (p.z + 1); }

bool ScreensMeet(const TilePlace& a, const TilePlace& b) {
    const int ax = RelativeFaceX(a), ay = RelativeFaceY(a), bx = RelativeFaceX(b), by = RelativeFaceY(b);
    return ax + TileLeft < bx + TileRight && bx + TileLeft < ax + TileRight && ay + TileTop < by + TileBottom &&
           by + TileTop < ay + TileBottom;
}

// Whether a must be drawn after b (they meet on the screen).
bool DrawnAfter(const TilePlace& a, const TilePlace& b) {
    const int dx = a.x - b.x, dy = a.y - b.y;
    if (std::abs(dx) < 2 && std::abs(dy) < 2) return a.z > b.z;
    if (std::abs(dy) >= 2) return dy > 0;
    return dx > 0;
}

// Writes one colour (0x00RRGGBB) over a rectangle given in board units.
struct Canvas {
    Picture& frame;
    std::vector<std::int16_t>& owner;
    int k;
    void Rect(int x0, int y0, int x1, int y1, std::uint32_t rgb, std::int16_t who) {
        x0 = std::max(0, x0 * k);
        y0 = std::max(0, y0 * k);
        x1 = std::min(frame.width, x1 * k);
        y1 = std::min(frame.height, y1 * k);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* __restrict p = frame.Row(y);
            std::int16_t* __restrict o = owner.data() + std::size_t(y) * frame.width;
            for (int x = x0; x < x1; ++x) {
                p[x] = rgb;
                o[x] = who;
            }
        }
    }
};

} // namespace

LayoutFrame LayoutFrameOf(const Layout& layout) {
    LayoutFrame f;
    if (layout.places.empty()) {
        f.width = MinimumWidth;
        f.height = MarginTop + StatusLineHigh + StatusBottomMargin;
        return f;
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const TilePlace& p : layout.places) {
        left = std::min(left, RelativeFaceX(p) + TileLeft);
        top = std::min(top, RelativeFaceY(p) + TileTop);
        right = std::max(right, RelativeFaceX(p) + TileRight);
        bottom = std::max(bottom, RelativeFaceY(p) + TileBottom);
    }
    f.originX = MarginLeft - left;
    f.originY = MarginTop - top;
    f.width = std::max(MinimumWidth, f.originX + right + MarginRight);
    f.statusX = 20;
    f.statusY = f.originY + bottom + StatusGap;
    f.height = f.statusY + StatusLineHigh + StatusBottomMargin;
    return f;
}

FaceOrigin FaceOriginOf(const LayoutFrame& frame, const TilePlace& place) {
    return {frame.originX + RelativeFaceX(place), frame.originY + RelativeFaceY(place)};
}

std::vector<int> LayoutPaintOrder(const Layout& layout) {
    const auto& ps = layout.places;
    const int n = int(ps.size());
    // Which places must come before each, then the ready place that lies
    // lowest, backmost and leftmost first, so that the order is the same
    // every time.
    std::vector<std::vector<int>> after(std::size_t(n), std::vector<int>{});
    std::vector<int> waiting(std::size_t(n), 0);
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            if (!ScreensMeet(ps[std::size_t(a)], ps[std::size_t(b)])) continue;
            const bool aLater = DrawnAfter(ps[std::size_t(a)], ps[std::size_t(b)]);
            const int first = aLater ? b : a, second = aLater ? a : b;
            after[std::size_t(first)].push_back(second);
            ++waiting[std::size_t(second)];
        }
    const auto key = [&ps](int p) {
        const TilePlace& t = ps[std::size_t(p)];
        return std::tie(t.z, t.y, t.x);
    };
    std::vector<int> order;
    std::vector<bool> done(std::size_t(n), false);
    order.reserve(std::size_t(n));
    while (int(order.size()) < n) {
        int pick = -1;
        for (int p = 0; p < n; ++p)
            if (!done[std::size_t(p)] && waiting[std::size_t(p)] == 0 && (pick < 0 || key(p) < key(pick))) pick = p;
        if (pick < 0) {
            // A ring of tiles each partly over the next (no board we know
            // has one): the lowest goes first and the ring is cut there.
            for (int p = 0; p < n; ++p)
                if (!done[std::size_t(p)] && (pick < 0 || key(p) < key(pick))) pick = p;
        }
        done[std::size_t(pick)] = true;
        order.push_back(pick);
        for (int q : after[std::size_t(pick)]) --waiting[std::size_t(q)];
    }
    return order;
}

LayoutDrawing::LayoutDrawing(const Layout& layout)
    : places_(layout.places), frame_(LayoutFrameOf(layout)), order_(LayoutPaintOrder(layout)),
      above_(layout.places.size(), -1) {
    std::map<std::tuple<int, int, int>, int> at;
    for (std::size_t p = 0; p < places_.size(); ++p) at[{places_[p].x, places_[p].y, places_[p].z}] = int(p);
    for (std::size_t p = 0; p < places_.size(); ++p) {
        const auto it = at.find({places_[p].x, places_[p].y, places_[p].z + 1});
        if (it != at.end()) above_[p] = it->second;
    }
}

void LayoutDrawing::Draw(Picture& frame, const Picture& floor, const TileSheet& sheet, const ShadeMask& mask,
                         const LayoutPosition& position) {
    const int k = sheet.Scale();
    scale_ = k;
    width_ = frame_.width * k;
    height_ = frame_.height * k;
    if (frame.width != width_ || frame.height != height_) frame = Picture(width_, height_);
    owner_.assign(std::size_t(width_) * height_, -1);
    const auto present = [&](int p) {
        return p >= 0 && std::size_t(p) < position.tiles.size() && position.tiles[std::size_t(p)] != NoTile;
    };

    // The height of the pile over each half-tile square, for the shade bands.
    int gw = 0, gh = 0;
    for (const TilePlace& p : places_) {
        gw = std::max(gw, p.x + 2);
        gh = std::max(gh, p.y + 2);
    }
    std::vector<std::uint8_t> height(std::size_t(gw) * gh, 0);
    for (std::size_t p = 0; p < places_.size(); ++p) {
        if (!present(int(p))) continue;
        const TilePlace& t = places_[p];
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                std::uint8_t& h = height[std::size_t(t.y + dy) * gw + t.x + dx];
                h = std::max<std::uint8_t>(h, std::uint8_t(t.z + 1));
            }
    }
    const auto heightAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= gw || y >= gh ? 0 : int(height[std::size_t(y) * gw + x]);
    };

    // The floor, darkened once wherever a tile on the table casts its
    // shadow: the top strip of the square below it, the left strip of the
    // one to its right and the corner between, in the classic bands.
    shadow_.assign(std::size_t(width_) * height_, 0);
    for (std::size_t p = 0; p < places_.size(); ++p) {
        if (!present(int(p)) || places_[p].z != 0) continue;
        const FaceOrigin base = FaceOriginOf(frame_, {places_[p].x, places_[p].y, -1});
        for (const ShadowRegion& reg : ShadowRegions) {
            const int ox = (base.x + 38 * reg.dcol) * k, oy = (base.y + 53 * reg.drow) * k;
            for (int dy = -6 * k; dy < reg.h * k; ++dy) {
                const int y = oy + dy;
                if (y < 0 || y >= height_) continue;
                const std::uint8_t* __restrict bands = mask.Row(dy);
                std::uint8_t* __restrict s = shadow_.data() + std::size_t(y) * width_;
                const int from = std::max(-6 * k, -ox), to = std::min(reg.w * k, width_ - ox);
                const std::uint8_t bit = reg.bit;
                for (int dx = from; dx < to; ++dx) s[ox + dx] |= std::uint8_t((bands[dx] & bit) != 0);
            }
        }
    }
    const std::uint32_t fill = SwapRB(FillColour);
    const int w = width_;
    const bool fits = floor.width == w && floor.height >= height_;
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* __restrict out = frame.Row(y);
        const std::uint8_t* __restrict s = shadow_.data() + std::size_t(y) * w;
        if (fits) {
            const std::uint32_t* __restrict src = floor.Row(y);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = src[x];
                out[x] = s[x] ? (c >> 1) & 0x7F7F7F : c;
            }
        } else if (floor.Empty()) {
            for (int x = 0; x < width_; ++x) out[x] = s[x] ? Dimmed(fill) : fill;
        } else {
            const std::uint32_t* src = floor.Row(y % floor.height);
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t c = src[x % floor.width];
                out[x] = s[x] ? Dimmed(c) : c;
            }
        }
    }

    Canvas canvas{frame, owner_, k};
    const std::uint32_t edge = SwapRB(EdgeColour);
    for (int p : order_) {
        if (!present(p)) continue;
        const TilePlace& t = places_[std::size_t(p)];
        const TileId tile = position.tiles[std::size_t(p)];
        const TileLook look =
            std::size_t(p) < position.looks.size() ? position.looks[std::size_t(p)] : TileLook::Normal;
        // Clicks on any part of a stack go to its top tile.
        int who = p;
        while (present(above_[std::size_t(who)])) who = above_[std::size_t(who)];
        const std::int16_t owner = std::int16_t(who);
        const FaceOrigin o = FaceOriginOf(frame_, t);
        const int X = o.x, Y = o.y;
        // The edge round the face, its corners as on the classic tile.
        canvas.Rect(X + 1, Y - 1, X + 34, Y, edge, owner);
        canvas.Rect(X + 1, Y + 50, X + 36, Y + 51, edge, owner);
        canvas.Rect(X - 1, Y + 1, X, Y + 49, edge, owner);
        canvas.Rect(X + 35, Y + 1, X + 36, Y + 50, edge, owner);
        // The face, under the bands of higher tiles behind and to the left.
        const int level = t.z + 1;
        int shade = 0;
        if (heightAt(t.x, t.y - 1) > level || heightAt(t.x + 1, t.y - 1) > level) shade |= ShadeAbove;
        if (heightAt(t.x - 1, t.y) > level || heightAt(t.x - 1, t.y + 1) > level) shade |= ShadeLeft;
        if (heightAt(t.x - 1, t.y - 1) > level) shade |= ShadeCorner;
        const FaceIndex face = FaceOfTile(tile);
        const int fx = X * k, fy = Y * k, fw = FaceWidth * k;
        for (int i = 0; i < FaceHeight * k; ++i) {
            const int y = fy + i;
            if (y < 0 || y >= height_) continue;
            const bool marked = look == TileLook::Highlighted || (look == TileLook::Striped && (i / k) % 2 == 0);
            const std::uint32_t* __restrict src = sheet.Row(face, i);
            const std::uint8_t* __restrict bands = mask.Row(i);
            std::uint32_t* __restrict out = frame.Row(y) + fx;
            std::int16_t* __restrict own = owner_.data() + std::size_t(y) * width_ + fx;
            const int first = std::max(0, -fx), end = std::min(fw, width_ - fx);
            if (marked) {
                for (int j = first; j < end; ++j) out[j] = SwapRB(src[j] ^ HighlightBits);
            } else if (shade) {
                for (int j = first; j < end; ++j) {
                    const std::uint32_t c = src[j];
                    out[j] = SwapRB((bands[j] & shade) ? (c >> 1) & 0x7F7F7F : c);
                }
            } else {
                for (int j = first; j < end; ++j) out[j] = SwapRB(src[j]);
            }
            for (int j = first; j < end; ++j) own[j] = owner;
        }
        // The side band: this tile's five units, the lower tiles of a stack
        // showing theirs beneath, so that a stack looks as a classic one.
        for (int l = 0; l < 5; ++l) {
            const int bottom = Y + 51 + l, right = X + 36 + l;
            const std::uint32_t c = SwapRB(SideColours[l]);
            canvas.Rect(X + 1 + l, bottom, X + 2 + l, bottom + 1, edge, owner);
            canvas.Rect(right, Y + l, right + 1, Y + 1 + l, edge, owner);
            canvas.Rect(X + 2 + l, bottom, X + 37 + l, bottom + 1, c, owner);
            canvas.Rect(right, Y + 1 + l, right + 1, Y + 51 + l, c, owner);
        }
    }
}

int LayoutDrawing::PlaceAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return owner_[std::size_t(y) * width_ + x];
}

void DrawLayoutCursor(Picture& target, const LayoutDrawing& drawing, int place) {
    const int k = drawing.Scale();
    const int W = target.width, H = target.height, band = CursorBand * k;
    if (place < 0 || std::size_t(W) * H != drawing.Owners().size()) return;
    const auto owned = [&](int x, int y) { return drawing.PlaceAt(x, y) == place; };
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (owned(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    PaintCursorBand(target, x0, y0, x1, y1, band, owned);
}

} // namespace kobanu
