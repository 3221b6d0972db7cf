#!/bin/sh
# Usage: readme_examples.sh SOURCE_DIR BUILD_DIR
# Runs the README's examples as a reader would: every shell block marked
# "<!-- example -->" runs, in order, from the project's root after `make run`
# has built the programs and filled work/, and must end with status 0. A
# marker "<!-- example: creates PATH... -->" names the files (relative to the
# root) that the block must create. The root is a scratch stand-in whose
# build/ is the build under test, so the source tree stays untouched and
# nothing is built again. Also checks that the README names every package of
# .ci/packages.
set -eu
src=$1
build=$2

root=$(mktemp -d "${TMPDIR:-/tmp}/tal-readme-XXXXXX")
trap 'rm -rf "$root"' EXIT
ln -s "$src/data" "$root/data"
ln -s "$src/Makefile" "$root/Makefile"
ln -s "$build" "$root/build"
(cd "$root" && make -s work >/dev/null)

failed=0
fail() {
  echo "$*" >&2
  failed=1
}

# Each marked block into blocks/N.sh, the files it must create into
# blocks/N.creates.
mkdir "$root/blocks"
awk -v dir="$root/blocks" '
  /^<!-- example(: creates [^>]*)? -->$/ {
    marked = 1
    creates = $0
    sub(/^<!-- example(: creates)? */, "", creates)
    sub(/ *-->$/, "", creates)
    next
  }
  marked && /^```/ && !inside {
    inside = 1
    n++
    printf "%s", "" > (dir "/" n ".sh")
    printf "%s\n", creates > (dir "/" n ".creates")
    next
  }
  inside && /^```$/ { inside = 0; marked = 0; next }
  inside { print > (dir "/" n ".sh") }
  !inside && !/^[[:space:]]*$/ { marked = 0 }
' "$src/README.md"
blocks=$(cd "$root/blocks" && ls -- *.sh 2>/dev/null | sort -n)
[ -n "$blocks" ] || fail "The README marks no example to run."

for block in $blocks; do
  script="$root/blocks/$block"
  # The examples run against the build under test; one that builds or runs
  # the tests would start this test again.
  if sed -E 's/make[[:space:]]+work([^[:alnum:]_.-]|$)/\1/g' "$script" |
     grep -Eq '(^|[;&|(`][[:space:]]*)make([[:space:]]|$)'; then
    fail "README example ${block%.sh} calls make other than 'make work':"
    cat "$script" >&2
    continue
  fi
  if ! (cd "$root" && sh -eu "$script" </dev/null >"$script.out" 2>&1); then
    fail "README example ${block%.sh} failed:"
    sed 's/^/  | /' "$script" >&2
    echo "  its last output:" >&2
    tail -n 5 "$script.out" | sed 's/^/  > /' >&2
    continue
  fi
  for file in $(cat "$root/blocks/${block%.sh}.creates"); do
    [ -e "$root/$file" ] || fail "README example ${block%.sh} did not create $file."
  done
done

for pkg in $(awk '!/^#/ && NF == 2 { print $2 }' "$src/.ci/packages"); do
  grep -q "\`$pkg\`" "$src/README.md" || fail "The README's build needs leave out the package $pkg."
done

exit "$failed"
