#!/usr/bin/env bash
# Runs a command under its own virtual X server and returns the command's exit code.
#
#   with-xvfb.sh COMMAND [ARGS...]
#
# The server takes the first free display number (Xvfb -displayfd), so several runs can go in
# parallel. The command sees DISPLAY and QT_QPA_PLATFORM=xcb.
#   WITH_WM=1            also start openbox and wait until it manages the screen
#   XVFB_SCREEN=WxHxD    screen size and depth (default 1280x800x24)
#   XVFB_ARGS="..."      more server arguments, such as "-extension MIT-SHM"
#   XVFB_TIMEOUT=SECONDS how long to wait for the server and the window manager (default 30)
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $(basename "$0") COMMAND [ARGS...]" >&2
    exit 2
fi

screen_size=${XVFB_SCREEN:-1280x800x24}
timeout=${XVFB_TIMEOUT:-30}
workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX") || exit 1
xvfb_pid=
wm_pid=
command_pid=

cleanup() {
    for pid in "$command_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    for pid in "$command_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null
    done
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Xvfb writes its display number to the pipe once it accepts connections.
mkfifo "$workdir/displayfd" || exit 1
read -r -a extra_args <<<"${XVFB_ARGS:-}"
Xvfb -displayfd 3 -screen 0 "$screen_size" -nolisten tcp -noreset "${extra_args[@]}" \
    3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
read -r -t "$timeout" display <"$workdir/displayfd"
if [ -z "$display" ]; then
    echo "with-xvfb: Xvfb did not start" >&2
    tail -n 5 "$workdir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

if [ "${WITH_WM:-0}" = 1 ]; then
    openbox --sm-disable >"$workdir/wm.log" 2>&1 &
    wm_pid=$!
    # The manager is up once it announces itself on the root window.
    deadline=$((SECONDS + timeout))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if [ $SECONDS -ge "$deadline" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
            echo "with-xvfb: window manager did not start" >&2
            tail -n 5 "$workdir/wm.log" >&2
            exit 1
        fi
        sleep 0.05
    done
fi

"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
