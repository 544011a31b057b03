#pragma once
// The window on a small board other than the classic one: the board, and
// clicks on its places as the player gives them.
#include "app/game_window_fixture.h"
#include "render/layout_drawing.h"

namespace kobanu::test {

// Six tiles on the table and four on them, each resting on two.
inline BoardEntry SmallBoard() {
    BoardEntry b;
    b.name = "small";
    b.source = "test";
    b.layout.name = "small";
    for (int x = 0; x <= 10; x += 2) b.layout.places.push_back({x, 0, 0});
    for (int x = 1; x <= 7; x += 2) b.layout.places.push_back({x, 0, 1});
    return b;
}

struct SmallBoardFixture : GameWindowFixture {
    const LayoutPlay& Play() const { return *window->OtherBoard(); }
    // A press and release on the middle of place p's face, at scale 1.
    void ClickPlace(int p, MouseButton b = MouseButton::Left) {
        const Renderer& r = window->GetRenderer();
        const FaceOrigin o = FaceOriginOf(r.Drawing()->Geometry(), Play().GetLayout().places[std::size_t(p)]);
        const int W = r.PresentedPicture().width, H = r.PresentedPicture().height;
        window->BoardPress(b, o.x + 17, o.y + 25, W, H);
        window->BoardRelease(b, o.x + 17, o.y + 25, W, H);
    }
    // The pair selected and taken by a third click on its first tile.
    void TakePair(int a, int b) {
        ClickPlace(a);
        ClickPlace(b);
        ClickPlace(a);
    }
    void TakePair(const LayoutGame::Pair& pair) { TakePair(pair[0], pair[1]); }
};

} // namespace kobanu::test
