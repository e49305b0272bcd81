#!/bin/bash
# The version lives in CMakeLists.txt (project VERSION); everything that repeats it must agree:
# CHANGELOG.md's newest section, the metainfo's newest release (version and date), the
# package's changelog made from CHANGELOG.md, and the manual pages.
# Usage: release_test.sh SOURCE_DIR BUILD_DIR VERSION
set -u
src=$1
build=$2
version=$3
fail() {
  echo "FAIL: $*"
  exit 1
}
heading=$(grep -m 1 '^## ' "$src/CHANGELOG.md")
[[ "$heading" =~ ^##\ ([^ ]+)\ —\ ([0-9]{4}-[0-9]{2}-[0-9]{2})$ ]] ||
  fail "CHANGELOG.md's newest heading is not \"## VERSION — YYYY-MM-DD\": $heading"
[ "${BASH_REMATCH[1]}" = "$version" ] || fail "CHANGELOG.md's newest version is ${BASH_REMATCH[1]}, not $version"
date=${BASH_REMATCH[2]}
release=$(grep -m 1 '<release ' "$src/packaging/org.velkarune.Velkarune.metainfo.xml")
[[ "$release" == *"version=\"$version\""* ]] || fail "the metainfo's newest release is not $version: $release"
[[ "$release" == *"date=\"$date\""* ]] || fail "the metainfo's release date is not CHANGELOG.md's $date: $release"
changelog=$build/packaging/changelog.gz
[ -s "$changelog" ] || fail "no $changelog (the build makes it)"
[ "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  fail "the package's changelog does not begin with $version"
[ "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Date)" = "$(LC_ALL=C date -u -R -d "$date 00:00:00 UTC")" ] ||
  fail "the package's changelog is not dated $date"
for page in velkarune velkarune-editor velkarune-replay; do
  grep -q "^\.TH .* \"$date\" \"Velkarune $version\"" "$build/packaging/man/$page.6" ||
    fail "the manual page of $page does not name $version of $date"
done
echo "version $version of $date: CHANGELOG.md, metainfo, changelog.gz and manual pages agree"
