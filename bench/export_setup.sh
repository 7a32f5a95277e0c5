#!/usr/bin/env bash
# Installs what the HTML-to-PDF comparisons (bench/export_compare.sh,
# bench/export_docs_compare.sh, bench/pictures_compare.sh) need besides Wendrel: the two
# peers, the HTML manual it converts, poppler's pdfinfo, GNU time and libjpeg-turbo's cjpeg
# (the JPEG photograph); the other documentation packages of bench/export_docs.txt come
# with tools/setup. Only the benchmarks use them; building and testing Wendrel never do.
set -euo pipefail
packages=(wkhtmltopdf weasyprint git-doc poppler-utils time libjpeg-turbo-progs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
