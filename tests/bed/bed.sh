#!/usr/bin/env bash
# The test bed for running the clock under Wine: a private X display, Wine prefix, HOME and sound sink.
#   bed.sh up DIR     start it (the Wine prefix in DIR is made once and kept between runs)
#   bed.sh down DIR   stop its Wine server and X display
#   bed.sh run DIR CMD...   run a command inside it
set -euo pipefail

action=${1:?usage: bed.sh up|down|run DIR [CMD...]}
dir=${2:?usage: bed.sh up|down|run DIR [CMD...]}
shift 2
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

env_file="$dir/env"

up() {
    # Xvfb picks a free display itself and writes its number to the descriptor given; no lock-file guessing.
    # It does not reset when its last client leaves, so the mouse stays where a test put it between programs.
    local display_file="$dir/display"
    rm -f "$display_file"
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" >"$dir/xvfb.log" 2>&1 </dev/null &
    echo $! >"$dir/xvfb.pid"
    local display=""
    for _ in $(seq 1 600); do
        display=$(head -n 1 "$display_file" 2>/dev/null || true)
        [ -n "$display" ] && break
        kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi

    mkdir -p "$dir/home"
    # Wine's sound goes to ALSA's file plugin: whatever the clock plays is appended to audio.raw.
    cat >"$dir/home/.asoundrc" <<ASOUND
pcm.!default { type file slave.pcm "null" file "$dir/audio.raw" format "raw" }
ASOUND
    cat >"$env_file" <<ENV
export BED_DIR="$dir"
export DISPLAY=":$display"
export HOME="$dir/home"
export WINEPREFIX="$dir/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export NO_FAKE_STAT=1
export LANG=C.UTF-8
ENV
    # shellcheck source=/dev/null
    . "$env_file"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >"$dir/wineboot.log" 2>&1
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
    fi
    echo disable >"$WINEPREFIX/.update-timestamp"
    # No window manager runs on the bed's display: Wine is told so, rather than waiting two seconds for one whenever
    # it hides or destroys a window it would leave to a window manager.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # Dressed as a new Windows 10 profile's desktop, also a prefix made before it was: its colour scheme and fonts,
    # and the Windows version it reports.
    wine reg import "Z:$(cd "$(dirname "$0")" && pwd | tr / '\\')\\windows-desktop.reg" >/dev/null 2>&1
    wine winecfg /v win10 >/dev/null 2>&1
    # The autostart value of a clock the bed's user already runs from elsewhere: tests that must leave the user's
    # settings alone find it unchanged (the end-to-end tests remove it for themselves).
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Zeltavik /t REG_SZ \
        /d '"C:\Program Files\Clock\Project1.exe"' /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Media"
    make_chime "$WINEPREFIX/drive_c/windows/Media/tada.wav"
}

make_chime() {
    sox -n -r 22050 -c 1 -b 16 "$1" synth 0.5 sine 440 2>/dev/null
}

down() {
    if [ -f "$env_file" ]; then
        # shellcheck source=/dev/null
        . "$env_file"
        wineserver -k 2>/dev/null || true
    fi
    if [ -f "$dir/xvfb.pid" ]; then
        kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
        rm -f "$dir/xvfb.pid"
    fi
}

case "$action" in
up) down; up ;;
down) down ;;
run)
    # shellcheck source=/dev/null
    . "$env_file"
    exec "$@"
    ;;
*) echo "unknown action $action" >&2; exit 2 ;;
esac
