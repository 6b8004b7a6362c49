#!/bin/bash
# The command line's faults of reading and writing, run as a user would run it: each case's exit
# status, its message on standard error, and what is left on disk (the curve table untouched, a
# FIFO still a FIFO, /dev/null still the null device). Run as root, the cases of a user without
# permission run as nobody.
#   write_faults.sh PROGRAM EXAMPLE_CSV
set -u
program=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
export -n DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

# The program as a user who is not root.
as_user=("$program")
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "$program")
fi

# expect NAME STATUS MESSAGE: the last run's status and standard error (MESSAGE a part of it, or
# empty for none).
expect() {
  local name=$1 status=$2 message=$3
  if [ "$ran" != "$status" ]; then
    echo "$name: exit status $ran, expected $status; standard error: $(cat "$work/err")"
    failures=$((failures + 1))
  elif [ -z "$message" ] && grep -q "superelevation：" "$work/err"; then
    echo "$name: unexpected message: $(cat "$work/err")"
    failures=$((failures + 1))
  elif [ -n "$message" ] && ! grep -qF -- "$message" "$work/err"; then
    echo "$name: no \"$message\" in: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

# check NAME TEST...: a condition on what is left on disk.
check() {
  local name=$1
  shift
  if ! "$@"; then
    echo "$name: not so: $*"
    failures=$((failures + 1))
  fi
}

run() {
  timeout 60 "$@" 2>"$work/err"
  ran=$?
}

cp "$example" "$work/直曲表.csv"
chmod 644 "$work/直曲表.csv"
table="$work/直曲表.csv"
"$program" route "$table" >"$work/expected.txt" 2>/dev/null

# Standard output on a full disk.
run "$program" route "$table" >/dev/full
expect stdout_full 1 "superelevation：写入标准输出失败：磁盘空间不足"
# Standard output closed.
run "$program" route "$table" >&-
expect stdout_closed 1 "superelevation：写入标准输出失败：文件没有打开"

# --output naming the curve table, by name, through a link and a hard link: refused, kept.
ln -s "$table" "$work/link.csv"
ln "$table" "$work/hard.csv"
for output in "$table" "$work/link.csv" "$work/hard.csv"; do
  run "$program" route "$table" --output "$output"
  expect "output_is_table $output" 2 "就是曲线表“$table”本身，写入会覆盖曲线表"
done
run "$program" route "$work/link.csv" --output "${table%.csv}.csv"
expect table_through_link 2 "就是曲线表“$work/link.csv”本身"
check table_untouched cmp -s "$example" "$table"
check link_still_link test -L "$work/link.csv"

# The null device, for a user who may not write in /dev: written into, left a device.
run "${as_user[@]}" route "$table" --output /dev/null
expect output_null 0 ""
check null_still_device test -c /dev/null
run "${as_user[@]}" route "$table" --output /dev/null.csv
expect output_in_dev 1 "无法写入文件 /dev/null.csv（没有写入权限）"

# A FIFO with a reader: the table goes through it, and it stays a FIFO.
mkfifo "$work/pipe.txt"
cat "$work/pipe.txt" >"$work/through_pipe.txt" &
reader=$!
run "$program" route "$table" --output "$work/pipe.txt"
# A program that never opened the FIFO leaves its reader waiting for a writer: give it one.
if kill -0 "$reader" 2>/dev/null; then
  timeout 5 bash -c ': >"$1"' _ "$work/pipe.txt"
fi
wait "$reader"
expect output_fifo 0 ""
check fifo_still_fifo test -p "$work/pipe.txt"
check fifo_carried_the_table cmp -s "$work/expected.txt" "$work/through_pipe.txt"

# A full device: told, and left a device.
run "$program" route "$table" --output /dev/full
expect output_full 1 "无法写入文件 /dev/full（磁盘空间不足）"
check full_still_device test -c /dev/full

# Folders that are missing, or are the output.
run "$program" route "$table" --output "$work/missing/超高表.csv"
expect output_missing_folder 1 "无法写入文件 $work/missing/超高表.csv（文件夹不存在）"
check nothing_made test ! -e "$work/missing"
run "$program" route "$table" --output "$work"
expect output_folder 1 "无法写入文件 $work（这是一个文件夹，不是文件）"

# A file the user may not replace: told, and kept.
echo "old table" >"$work/locked.csv"
chmod 444 "$work/locked.csv"
run "${as_user[@]}" route "$table" --output "$work/locked.csv"
expect output_no_permission 1 "无法写入文件 $work/locked.csv（没有写入权限）"
check locked_kept grep -qx "old table" "$work/locked.csv"

# Curve tables that cannot be read.
run "$program" route "$work/missing.csv"
expect table_missing 1 "无法读取曲线表“$work/missing.csv”：文件不存在。"
run "$program" route "$work"
expect table_folder 1 "无法读取曲线表“$work”：这是一个文件夹，不是文件。"
cp "$table" "$work/secret.csv"
chmod 600 "$work/secret.csv"
run "${as_user[@]}" route "$work/secret.csv"
expect table_no_permission 1 "无法读取曲线表“$work/secret.csv”：没有读取权限。"

# One stray byte, and a UTF-8 mark before GB18030 text: the table's fault, its line and byte.
printf '交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右\377,100,160,200,260,-2,6\n' >"$work/stray.csv"
run "$program" route "$work/stray.csv" --output "$work/stray_out.csv"
expect stray_byte 2 "：第 2 行第 8 个字节：无法读取文件的文字"
check stray_nothing_written test ! -e "$work/stray_out.csv"
printf '\357\273\277JD,\327\363\n' >"$work/marked.csv"
run "$program" route "$work/marked.csv"
expect mark_then_gb18030 2 "：第 1 行第 4 个字节：无法读取文件的文字"

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
