#!/usr/bin/env bash
# Converts documents with two builds of Wendrel's command line and tells whether each pair of
# PDFs is the same byte for byte (the creation and modification dates masked), so that a
# change meant to make the export faster can show it draws nothing differently.
#
#   bench/export_same_output.sh BEFORE AFTER LIST
#
# BEFORE, AFTER: the two programs; LIST: a file naming one HTML document a line.
# Exits with 1 when any pair differs or either program fails.
set -uo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
list=$3
work=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$work" "$home"' EXIT
# The dates are the only bytes that depend on the hour of the run.
masked() { sed -E 's/\(D:[0-9]{14}[^)]*\)/(D:masked)/g' "$1"; }
status=0
while IFS= read -r doc; do
  [ -n "$doc" ] || continue
  WENDREL_HOME=$home "$before" "$doc" "$work/before.pdf" > /dev/null 2>&1
  WENDREL_HOME=$home "$after" "$doc" "$work/after.pdf" > /dev/null 2>&1
  if [ ! -s "$work/before.pdf" ] || [ ! -s "$work/after.pdf" ]; then
    echo "FAILED  $doc"
    status=1
  elif cmp -s <(masked "$work/before.pdf") <(masked "$work/after.pdf"); then
    echo "same    $doc"
  else
    echo "DIFFERS $doc"
    status=1
  fi
  rm -f "$work/before.pdf" "$work/after.pdf"
done < "$list"
exit $status
