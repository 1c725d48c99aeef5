#!/usr/bin/env bash
# The trial sheet through the built program on a real X server, driven by
# the keyboard as a technician may drive it: "计算配合比" clicked, Ctrl+Shift+C
# (the result table read back from the clipboard, as text and as HTML),
# Ctrl+P (the sheet's window), Ctrl+S (存为 PDF: the save dialog answered with
# a file name), the PDF read back by pdftotext (one page, the figures of the
# worked example, nothing of the window), Esc closing the sheet, and "退出".
#   sheet_end_to_end.sh FOLDER PDF_NAME PROGRAM [ARGUMENT...]
# FOLDER takes the PDF and the screenshots; PDF_NAME is the PDF's name in
# FOLDER as the program's save dialog takes it (Z:\... under Wine).
set -euo pipefail
folder=$1
pdf_name=$2
shift 2
pdf=$folder/sheet.pdf

fail() { echo "sheet_end_to_end: $*" >&2; exit 1; }
for tool in pdftotext pdfinfo xclip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (poppler-utils, xclip)"
done
source "$(dirname "$0")/window_driver.sh"
cleanup() {
    kill "${app:-}" "${clip:-}" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
mkdir -p "$folder"
rm -f "$pdf"
start_xvfb 1280x1024x24

"$@" &
app=$!
window=$(program_window) || fail "no window named Vendrasil appeared"
wait_for 30 cement_after_click "$window" || fail "水泥用量C shows '$(cement_text "$window")', expected 241.69"

# The result table as cells: headings and both rows, tab-separated and as a table.
expected_table=$'\t水泥\t石灰膏\t干砂\t水\n配合比\t1\t0.24\t6\t1.16\n材料用量Kg\t241.69\t58.31\t1450\t280'
table_copied() {
    xdotool key --window "$window" ctrl+shift+c 2>/dev/null
    [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$expected_table" ]
}
wait_for 20 table_copied || fail "Ctrl+Shift+C gave '$(timeout 2 xclip -o -selection clipboard 2>/dev/null)'"
html=$(timeout 2 xclip -o -selection clipboard -t text/html 2>/dev/null) || fail "the copy has no HTML"
grep -q '<td align="center">241.69</td>' <<<"$html" || fail "the HTML of the copy holds no cell 241.69: $html"
echo "Ctrl+Shift+C: the result table as text and as HTML"

xdotool key --window "$window" ctrl+p 2>/dev/null
sheet=$(shown_window '^试配与计算书$' 30) || fail "Ctrl+P showed no window 试配与计算书"
import -window "$sheet" "$folder/sheet_window.png"
xdotool key --window "$sheet" ctrl+s 2>/dev/null
dialog=$(shown_window '^存为 PDF$' 30) || fail "Ctrl+S showed no save dialog"
sleep 0.5 # the dialog's name box takes the focus once shown
import -window "$dialog" "$folder/save_dialog.png"
# The name pasted over the one suggested: typed, a path's keys race the
# dialog's completer for the characters after each slash.
printf %s "$pdf_name" >"$folder/name.txt"
xclip -quiet -selection clipboard "$folder/name.txt" 2>/dev/null &
clip=$!
xdotool key --window "$dialog" Home shift+End ctrl+v 2>/dev/null
sleep 0.3
xdotool key --window "$dialog" Return 2>/dev/null || true # the dialog goes with the key
wait_for 30 test -s "$pdf" || { import -window root "$folder/no_pdf.png"; fail "no PDF at $pdf (the screen: $folder/no_pdf.png)"; }
sleep 1 # written whole
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the PDF has $pages pages"
text=$(pdftotext -layout "$pdf" -)
for figure in 水泥混合砂浆配合比计算书 "23800 / 98.475" 265.86 217.52 2.417 审核; do
    grep -qF "$figure" <<<"$text" || fail "the PDF lacks $figure"
done
! grep -qE '退出|砂浆配置强度MPa|非数字|∞' <<<"$text" || fail "the PDF holds what is not the sheet's"
echo "存为 PDF: one page, the worked example's figures ($pdf)"

xdotool key --window "$sheet" Escape 2>/dev/null || true # (the window goes with the key; judged below)
sheet_gone() { ! xdotool search --onlyvisible --name '^试配与计算书$' >/dev/null 2>&1; }
wait_for 10 sheet_gone || fail "Esc left the sheet open"
exit_by_button "$window" "$app" || fail "the program did not end with code 0 after 退出"
unset app
echo "Esc closed the sheet; 退出: exit code 0"
