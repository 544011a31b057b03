#!/bin/bash
# The real program under Xvfb with a window manager (openbox), which frames
# the window only after it is shown: a window stored at a place reaching
# past the screen's bottom right corner must end wholly on the screen, its
# frame (title bar and borders) included.
# Usage: place_framed_xvfb.sh path/to/kobanu      (exit 77 = skipped)
set -u
KOBANU=${1:?usage: place_framed_xvfb.sh path/to/kobanu}

. "$(dirname "$0")/xvfb_session.sh"
wm_pid=""
fail() {
    echo "FAIL: $*"
    echo "--- program output"; tail -20 "$work/err" 2>/dev/null
    exit 1
}
need_tools Xvfb xdotool xwininfo xprop openbox
start_xvfb
openbox >"$work/wm.log" 2>&1 &
wm_pid=$!
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; cleanup' EXIT
sleep 0.5

screen_w=1024 screen_h=768
for place in "900 700 570 426" "1000 760 700 600" "-40 -40 622 575"; do
    read -r left top width height <<<"$place"
    rm -rf "$work/home"
    mkdir -p "$work/home/config"
    printf '[Desktop]\nLeft=%s\nTop=%s\nWidth=%s\nHeight=%s\n' "$left" "$top" "$width" "$height" \
        >"$work/home/config/vt95.ini"
    "$KOBANU" --home "$work/home" 2>"$work/err" &
    game_pid=$!
    wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kobanu #' | tail -n1)
    [ -n "$wid" ] || fail "no window for the stored place $place"
    # The window manager has framed it when it says how wide the frame is.
    for _ in $(seq 50); do xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q '=' && break; sleep 0.1; done
    sleep 1
    read -r fl fr ft fb < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ -n "${fb:-}" ] || fail "no frame around the window"
    x=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ { print $4 }')
    w=$(xwininfo -id "$wid" | awk '/Width:/ { print $2 }')
    h=$(xwininfo -id "$wid" | awk '/Height:/ { print $2 }')
    echo "stored $place: window ${w}x$h at $x,$y, frame $fl $fr $ft $fb"
    [ $((x - fl)) -ge 0 ] && [ $((y - ft)) -ge 0 ] || fail "the frame starts off the screen ($place)"
    [ $((x + w + fr)) -le $screen_w ] || fail "the frame reaches past the right edge by $((x + w + fr - screen_w)) ($place)"
    [ $((y + h + fb)) -le $screen_h ] || fail "the frame reaches past the bottom by $((y + h + fb - screen_h)) ($place)"
    kill "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
done
echo "PASS"
