# Sourced by the tests that run the real program under Xvfb. The caller
# defines fail() (what to show when something goes wrong) first, then calls:
#   need_tools TOOL...   exit 77 (skipped) when one is not installed
#   start_xvfb           a private display; $work is the scratch folder,
#                        $game_pid the program to end with the display
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
            exit 77
        fi
    done
}

start_xvfb() {
    # A display number nobody uses, chosen by Xvfb itself.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    # The real window system under test, whatever the caller set for the other tests.
    export QT_QPA_PLATFORM=xcb
}
