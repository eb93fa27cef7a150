#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it (see CONTRIBUTING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
  [core]=""
  [cards]="core"
  [link]="core platform"
  [reservation]="core link platform"
  [touch]="core link reservation cards"
  [admin]="core link reservation touch cards platform"
  [board]="core link reservation touch admin cards platform"
  [terminal]="core link reservation touch admin board cards platform lights"
  [tools]="core cards"
  [report_charts]="core tools"
  [platform]="core cards lights"
  [lights]="core"
  [web]="core link reservation"
)
status=0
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
