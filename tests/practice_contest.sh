#!/bin/sh
# Usage: practice_contest.sh SOURCE_DIR BIN_DIR FOLDER
# Runs the practice contest through the built programs in FOLDER with
# scripted replies: the scoring, the item analysis, the team graph, then
# the results page and workbook. No menu is found: each program ends alone.
set -eu
source_dir=$1
bin_dir=$2
folder=$3
mkdir -p "$folder"
cp "$source_dir"/data/*.DOC "$folder"/
cd "$folder"
run() {
  program=$1
  replies=$2
  printf "$replies" | PATH=/nonexistent "$bin_dir/$program" > "$program.out" 2>&1 || true
}
run talveron '\n2\nTLSAMPLE.DOC\n\n'
run talitems '2\n\nY\n\n'
run talgraph 'PRINT.FIL\n\n'
run talreport '\nPractice contest\n\n'
for made in SCORES.CSV SCHOOLS.CSV ITEMS.CSV TEST.CSV SCORES.SVG TEAMS.SVG CONTEST.HTML CONTEST.XLSX; do
  [ -s "$made" ] || { echo "the practice contest left no $made" >&2; exit 1; }
done
