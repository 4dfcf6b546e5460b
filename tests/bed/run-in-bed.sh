#!/usr/bin/env bash
# Runs a command in the test bed CTest gave the test (tests/bed/beds.json: CTEST_RESOURCE_GROUP_0_BEDS is
# "id:bed2,slots:1", say), or in the first bed when CTest gives none.
#   run-in-bed.sh BUILD_DIR CMD...
set -euo pipefail
root=${1:?usage: run-in-bed.sh BUILD_DIR CMD...}
shift
bed=bed
if [ -n "${CTEST_RESOURCE_GROUP_0_BEDS:-}" ]; then
    bed=${CTEST_RESOURCE_GROUP_0_BEDS#id:}
    bed=${bed%%,*}
fi
exec "$(dirname "$0")/bed.sh" run "$root/$bed" "$@"
