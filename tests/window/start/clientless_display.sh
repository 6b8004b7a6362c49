#!/bin/sh
# Starts the program many times on an X server that has no other client, while both cores are
# busy: such a server resets whenever its last client leaves, and a program that let go of the
# display between its own check and Qt's connection aborted in about half of the starts. Every
# start must reach the program's own check of its arguments, which Qt's start precedes: an
# argument longer than any the program takes ends it there with status 2.
# Then a display that Qt cannot reach after the check passed (Qt is pointed at another one with
# -display) must end with status 1 and the message, never an abort.
# Usage: clientless_display.sh PROGRAM
set -u
program=$1
starts=12

fifo_dir=$(mktemp -d)
busy_pids=""
xvfb_pid=""
cleanup() {
  for pid in $busy_pids $xvfb_pid; do kill "$pid" 2>/dev/null; done
  rm -rf "$fifo_dir"
}
trap cleanup EXIT

# Xvfb chooses a free display itself and writes its number once it accepts connections.
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
read -r number <"$fifo_dir/display" || { echo "Xvfb did not start:"; cat "$fifo_dir/xvfb.log"; exit 1; }

for _ in 1 2; do
  (while :; do :; done) &
  busy_pids="$busy_pids $!"
done

too_long="--$(printf '%05000d' 0)"
failures=0
i=0
while [ "$i" -lt "$starts" ]; do
  i=$((i + 1))
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" "$program" "$too_long" \
    >/dev/null 2>"$fifo_dir/err"
  status=$?
  if [ "$status" -ne 2 ]; then
    echo "start $i: exit status $status, expected 2; standard error:"
    cat "$fifo_dir/err"
    failures=$((failures + 1))
  fi
done

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" "$program" -display :9731 \
  >/dev/null 2>"$fifo_dir/err"
status=$?
if [ "$status" -ne 1 ] || ! grep -q "无法打开窗口" "$fifo_dir/err" ||
  ! grep -q "Cannot open the window" "$fifo_dir/err"; then
  echo "a display lost after the check: exit status $status, expected 1 and the message; standard error:"
  cat "$fifo_dir/err"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "$starts starts on a clientless display, and a lost display: all as expected"
[ "$failures" -eq 0 ]
