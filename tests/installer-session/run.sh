#!/usr/bin/env bash
# The installer as a user meets it: the built disks (dist/ of the build folder) installed into a
# fresh home on a virtual screen with real key presses, then qmap started through the command of
# its desktop menu entry, finding its help file (the symbol files lie beside it). Usage: run.sh <build folder>
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" "$build/installer-session-failure.png"; exit 1; }

# A screen of its own: Xvfb picks a free display number and tells it.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM QMAP_DRIVE_A QMAP_DRIVE_C QMAP_WINDOWS_DIR QMAP_SYSTEM_DIR
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$build/dist" "$work/dist"

# Waits for a window whose name matches (other than the window $skip), gives it the keyboard and
# types the keys.
skip=none
keys_to() {
  local name="$1"; shift
  local window="" focused=""
  # A window may be found a moment before it can take the focus: try again until it does.
  for _ in $(seq 150); do
    window="$(xdotool search --onlyvisible --name "$name" 2>/dev/null | grep -vx "$skip" | tail -1)" || true
    if [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null; then
      focused=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$focused" ] || fail "no window named '$name' took the focus"
  sleep 0.3
  xdotool "$@"
}

cd "$work/dist/disk1"
./setup &
setup_pid=$!
pids+=($setup_pid)
# The start dialog proposes drive A: (this disk) and c:\qmap (in the home folder): accept both.
keys_to '^Setup$' key Return
# The main window bears the caption of the message boxes that follow: they are the others.
# It may show a moment after the start dialog has gone: wait for it.
skip=""
for _ in $(seq 150); do
  skip="$(xdotool search --onlyvisible --name '^Quillmap Setup$' 2>/dev/null | head -1)" || true
  [ -n "$skip" ] && break
  sleep 0.1
done
[ -n "$skip" ] || fail "the main window did not show"
# Disk 2 is another folder: type it over the proposed A:\.
keys_to '^Insert Disk$' key ctrl+a type "$work/dist/disk2"
xdotool key Return
keys_to '^Quillmap Setup$' key Return        # Add programs to Program Manager? Yes
keys_to '^Quillmap Setup$' key Return        # Installation Complete!
for _ in $(seq 100); do kill -0 $setup_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $setup_pid 2>/dev/null && fail "setup did not end"
wait $setup_pid || fail "setup ended with a failure code"

installed="$HOME/QMAP"
[ -x "$installed/qmap" ] || fail "the program was not unpacked into $installed"
cmp -s "$installed/qmap.hlp" "$work/dist/disk1/qmap.hlp" || fail "the help file was not copied"
for symbol in "$work"/dist/disk1/*.SYM; do
  [ -e "$symbol" ] || continue
  cmp -s "$symbol" "$installed/$(basename "$symbol")" || fail "symbol file $(basename "$symbol") missing"
done
[ ! -e "$installed/QMAP.TAR" ] || fail "the archive's copy was left behind"
grep -qx 'Installed=yes' "$XDG_CONFIG_HOME/quillmap/windows/QMAP.INI" || fail "profile entry missing"
entry="$XDG_DATA_HOME/applications/progman-quillmap_quillmap_qmap.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Name=Quillmap' "$entry" || fail "entry without its name"
[ -f "$XDG_CONFIG_HOME/menus/applications-merged/progman-quillmap.menu" ] || fail "no menu file"

# Start qmap as the desktop would: the entry's Exec in its Path.
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
folder="$(sed -n 's/^Path=//p' "$entry")"
[ "$exec_line" = "$installed/qmap" ] || fail "Exec is '$exec_line'"
skip=none
(cd "$folder" && exec $exec_line) &
pids+=($!)
keys_to 'Quillmap' key F1
for _ in $(seq 100); do
  xdotool search --onlyvisible --name ' Help$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name ' Help$' >/dev/null 2>&1 || fail "qmap did not open its help file"
echo "installed, registered, started from the menu entry, help found"
