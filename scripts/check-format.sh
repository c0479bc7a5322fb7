#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted by the root .clang-format.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/tomokaze-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/tomokaze-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/tomokaze-format.$$
  echo "run ./scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/tomokaze-format.$$
