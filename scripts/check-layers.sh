#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it (see CONTRIBUTING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
  [core]=""
  [cards]="core"
  [lights]="core"
  [platform]="core cards lights"
  [wire]="core"
  [serving]="core wire"
  [link]="core wire serving platform"
  [reservation]="core wire serving link platform"
  [touch]="core wire serving link reservation cards"
  [admin]="core wire serving link reservation touch cards platform"
  [board]="core wire serving link reservation touch admin cards platform"
  [terminal]="core wire serving link reservation touch admin board cards platform lights"
  [tools]="core cards"
  [report_charts]="core tools"
  [web]="core serving reservation"
  [app]="core cards lights platform wire serving link reservation touch admin board terminal tools report_charts web"
)
status=0
# Every folder of src/ must have its row, so that none goes unchecked.
for dir in src/*/; do
  folder=$(basename "$dir")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "src/$folder/ has no row in the table of layers"
    status=1
  fi
done
for folder in "${!allowed[@]}"; do
  [ -d "src/$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
    [ "$target" = "$folder" ] && continue
    if ! grep -qw "$target" <<<"${allowed[$folder]}"; then
      echo "$file includes $target/, above $folder/"
      status=1
    fi
  done < <(grep -rnE '#include "[a-z_]+/' "src/$folder" || true)
done
exit $status
