#!/usr/bin/env bash
# Every file of the site lies beside itself precompressed: FILE.gz always, FILE.br when
# brotli is installed, each unpacking to FILE's very bytes.
#   precompressed.sh SITE_DIR
set -euo pipefail
site=$1
count=0
for f in "$site"/*; do
  case $f in *.gz|*.br) continue ;; esac
  gzip -dc "$f.gz" | cmp -s - "$f" || { echo "FAIL: $f.gz is missing or is not $f"; exit 1; }
  if command -v brotli > /dev/null; then
    brotli -dc "$f.br" | cmp -s - "$f" || { echo "FAIL: $f.br is missing or is not $f"; exit 1; }
  fi
  count=$((count + 1))
done
[ "$count" -ge 5 ] || { echo "FAIL: only $count files in $site"; exit 1; }
echo "all $count files of the site precompressed"
