#!/bin/sh
# Usage: fuzz/run-targets.sh BUILD SECONDS
# Runs every fuzz target of BUILD/fuzz for SECONDS each, on a working corpus
# in BUILD/fuzz-corpus/<target> seeded from fuzz/corpus/<target>. A finding
# is kept in BUILD/fuzz-findings/<target>/ and makes the status 1, once all
# targets have run.
set -eu
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)

failed=""
for source in "$source_dir"/*_fuzz.cc; do
  name=$(basename "$source" _fuzz.cc)
  target="$build/fuzz/${name}_fuzz"
  corpus="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name"
  mkdir -p "$corpus" "$findings"
  dict=""
  [ -f "$source_dir/$name.dict" ] && dict="-dict=$source_dir/$name.dict"
  echo "== $name: $seconds seconds"
  # shellcheck disable=SC2086 # no dictionary is no argument
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/" $dict "$corpus" "$source_dir/corpus/$name"; then
    failed="$failed $name"
  fi
done

if [ -n "$failed" ]; then
  echo "Fuzz targets with findings:$failed (inputs in $build/fuzz-findings/)" >&2
  exit 1
fi
