#!/usr/bin/env bash
# Converts each document of a list with wkhtmltopdf (given its local style sheets:
# --enable-local-file-access) and with one or more builds of Wendrel's command line, one
# program after the other for each document, best of REPEATS runs each, and prints one row a
# document: the seconds of each program, each Wendrel's time as a share of wkhtmltopdf's, and
# peak resident memory; then the median shares and the sums.
#
#   bench/export_setup.sh                             # the peers (once)
#   bench/export_docs_compare.sh LIST [REPEATS] WENDREL...
#
# LIST: a file naming one HTML document a line (bench/export_docs.txt: Debian's
# documentation packages); REPEATS: runs per program and document (default 3).
set -euo pipefail
list=$1
repeats=${2:-3}
shift 2
programs=()
for p in "$@"; do programs+=("$(realpath "$p")"); done
work=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$work" "$home"' EXIT

# Best wall time and its peak memory of REPEATS runs of a command writing $work/out.pdf:
# prints "seconds kilobytes", or "failed".
best_of() {
  local best="" kb=""
  for ((i = 0; i < repeats; i++)); do
    rm -f "$work/out.pdf"
    /usr/bin/time -o "$work/time.txt" -f "%e %M" "$@" > /dev/null 2>&1 || true
    [ -s "$work/out.pdf" ] || { echo failed; return; }
    read -r s k < <(tail -n 1 "$work/time.txt")
    if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; kb=$k; fi
  done
  echo "$best $kb"
}

header="| Document | wkhtmltopdf |"
rule="|---|---|"
for ((p = 0; p < ${#programs[@]}; p++)); do
  header+=" Wendrel $((p + 1)) | share | memory |"
  rule+="---|---|---|"
done
echo "$header"
echo "$rule"
declare -A shares
sums=(0)
while IFS= read -r doc; do
  [ -n "$doc" ] || continue
  read -r wk wkkb < <(QT_QPA_PLATFORM=offscreen best_of wkhtmltopdf -q --enable-local-file-access \
    --load-error-handling ignore --load-media-error-handling ignore "$doc" "$work/out.pdf")
  [ "$wk" != failed ] || { echo "| $doc | failed |"; continue; }
  row="| ${doc#/usr/share/doc/} | $wk s ($((wkkb / 1024)) MB) |"
  sums[0]=$(awk -v a="${sums[0]}" -v b="$wk" 'BEGIN { print a + b }')
  for ((p = 0; p < ${#programs[@]}; p++)); do
    read -r s kb < <(WENDREL_HOME=$home best_of "${programs[$p]}" "$doc" "$work/out.pdf")
    if [ "$s" = failed ]; then
      row+=" failed | | |"
      continue
    fi
    share=$(awk -v a="$s" -v b="$wk" 'BEGIN { printf "%.2f", a / b }')
    shares[$p]+="$share "
    sums[$((p + 1))]=$(awk -v a="${sums[$((p + 1))]:-0}" -v b="$s" 'BEGIN { print a + b }')
    row+=" $s s | $share | $((kb / 1024)) MB |"
  done
  echo "$row"
done < "$list"
for ((p = 0; p < ${#programs[@]}; p++)); do
  median=$(tr ' ' '\n' <<< "${shares[$p]}" | grep . | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }')
  echo "Wendrel $((p + 1)) (${programs[$p]}): median share $median; in all ${sums[$((p + 1))]} s against wkhtmltopdf's ${sums[0]} s"
done
