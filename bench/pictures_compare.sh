#!/usr/bin/env bash
# Large pictures to PDF with Wendrel's command line and with wkhtmltopdf, one after the
# other, under GNU time: wall time, CPU time (user + system), peak resident memory, pages
# (pdfinfo) and file size of each. The pictures are made by bench/photos.py (gradients, and
# grain for the JPEG): photographs of 2000, 4000 and 8000 pixels square as PNG, one of
# 4000 x 3000 as JPEG, each in `<p>before</p><img src=...><p>after</p>`, and 1 x 100,000
# PNG strips placed 10, 25 and 50 times side by side (a line taller than 95 pages). Pictures
# with more pixels than one may hold decoded (64 Mi): a 16000 x 16000 PNG of one colour
# (775 KB) and a 10000 x 10000 JPEG (7.4 MB, baseline; and progressive), each at its own
# size and shown 600 pixels wide.
#
#   bench/export_setup.sh                    # wkhtmltopdf, pdfinfo, GNU time (once)
#   bench/pictures_compare.sh [WENDREL] [case...]
#
# WENDREL: the program (default build/release/wendrel). Without case names every case runs.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
wendrel=$(realpath "${1:-build/release/wendrel}")
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home"

# name, picture (photos.py arguments and file name), the page's HTML around it.
cases=(
  photo_png_2000 "png 2000 2000 0 photo.png" "<p>before</p><img src=\"photo.png\"><p>after</p>"
  photo_png_4000 "png 4000 4000 0 photo.png" "<p>before</p><img src=\"photo.png\"><p>after</p>"
  photo_png_8000 "png 8000 8000 0 photo.png" "<p>before</p><img src=\"photo.png\"><p>after</p>"
  photo_jpeg_4000x3000 "jpeg 4000 3000 24 photo.jpg" "<p>before</p><img src=\"photo.jpg\"><p>after</p>"
  flat_png_16000 "flat 16000 16000 0 photo.png" "<p>before</p><img src=\"photo.png\"><p>after</p>"
  flat_png_16000_at_600 "flat 16000 16000 0 photo.png" "<p>before</p><img src=\"photo.png\" width=\"600\"><p>after</p>"
  photo_jpeg_10000 "jpeg 10000 10000 6 photo.jpg" "<p>before</p><img src=\"photo.jpg\"><p>after</p>"
  photo_jpeg_10000_at_600 "jpeg 10000 10000 6 photo.jpg" "<p>before</p><img src=\"photo.jpg\" width=\"600\"><p>after</p>"
  progressive_jpeg_10000 "progressive 10000 10000 6 photo.jpg" "<p>before</p><img src=\"photo.jpg\"><p>after</p>"
  progressive_jpeg_10000_at_600 "progressive 10000 10000 6 photo.jpg"
  "<p>before</p><img src=\"photo.jpg\" width=\"600\"><p>after</p>"
  strip_1x100000_used_1 "png 1 100000 0 strip.png" "$(printf '<img src="strip.png"> %.0s' $(seq 1))"
  strip_1x100000_used_10 "png 1 100000 0 strip.png" "$(printf '<img src="strip.png"> %.0s' $(seq 10))"
  strip_1x100000_used_25 "png 1 100000 0 strip.png" "$(printf '<img src="strip.png"> %.0s' $(seq 25))"
  strip_1x100000_used_50 "png 1 100000 0 strip.png" "$(printf '<img src="strip.png"> %.0s' $(seq 50))"
)

# program name, PDF, command...: one row of the table.
measure() {
  local name=$1 program=$2 pdf=$3
  shift 3
  rm -f "$pdf"
  /usr/bin/time -o "$work/time.txt" -f "%e %U %S %M" "$@" >"$work/out.txt" 2>&1 || true
  if [ ! -s "$pdf" ]; then
    echo "| $name | $program | failed: $(head -c 200 "$work/out.txt") |"
    return
  fi
  read -r wall user system kb < <(tail -n 1 "$work/time.txt")
  printf "| %s | %s | %s s | %s s | %d MB | %s | %.2f MB |\n" "$name" "$program" "$wall" \
    "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" $((kb / 1024)) \
    "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" "$(awk -v s="$(stat -c %s "$pdf")" 'BEGIN { print s / 1048576 }')"
}

selected=("$@")
echo "| Case | Program | Wall | CPU | Peak memory | Pages | File |"
echo "|---|---|---|---|---|---|---|"
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i]}
  if ((${#selected[@]} > 0)) && [[ ! " ${selected[*]} " =~ " $name " ]]; then continue; fi
  read -r -a picture <<<"${cases[i + 1]}"
  (cd "$work" && python3 "$here/photos.py" "${picture[0]}" "${picture[1]}" "${picture[2]}" "${picture[3]}" "${picture[4]}")
  printf '<html><body>%s</body></html>' "${cases[i + 2]}" >"$work/$name.html"
  WENDREL_HOME=$home measure "$name" wendrel "$work/wendrel.pdf" "$wendrel" "$work/$name.html" "$work/wendrel.pdf"
  QT_QPA_PLATFORM=offscreen measure "$name" wkhtmltopdf "$work/wk.pdf" wkhtmltopdf -q --enable-local-file-access \
    "$work/$name.html" "$work/wk.pdf"
  rm -f "$work/${picture[4]}" "$work/$name.html" "$work/wendrel.pdf" "$work/wk.pdf"
done
