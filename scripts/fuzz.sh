#!/usr/bin/env bash
# Fuzzes the share code reader with libFuzzer (clang, AddressSanitizer and UBSan) from the codes of the
# game's 40 levels:   scripts/fuzz.sh [SECONDS]   (default 60; `make fuzz`)
# The build is build-fuzz/; the corpus grows in build-fuzz/corpus, a crash lands in build-fuzz/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
cd "$ROOT"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSTUNTLINE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j 8 --target stuntline_fuzz_share_code stuntline
mkdir -p build-fuzz/corpus
for level in assets/levels/*/level*.json; do
  name="$(basename "$(dirname "$level")")-$(basename "$level" .json)"
  code="$(build-fuzz/stuntline --share-track "$level")"
  # As text (a leading 0) and as the bytes inside the code, its checksum left off.
  { printf '\0'; printf '%s' "$code"; } > "build-fuzz/corpus/$name-text"
  python3 - "$code" "build-fuzz/corpus/$name-bytes" <<'PY'
import base64, sys
code, out = sys.argv[1], sys.argv[2]
raw = base64.urlsafe_b64decode(code + '=' * (-len(code) % 4))[:-4]
open(out, 'wb').write(b'\x01' + raw)
PY
done
cd build-fuzz
./stuntline_fuzz_share_code -max_total_time="$seconds" -max_len=8200 corpus
