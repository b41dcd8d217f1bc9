#!/usr/bin/env bash
# Fuzzes the progress reader and the headless script parser with libFuzzer for SECONDS
# each, both at once, under AddressSanitizer and UndefinedBehaviorSanitizer, built with
# Debian's clang in build-fuzz/. Starts from the seed corpora in fuzz/corpus/ (new
# inputs go to build-fuzz/corpus/, crash inputs to build-fuzz/crashes/).
#   bash tools/fuzz.sh SECONDS        FUZZ_JOBS=N: N processes per target (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS}
jobs=${FUZZ_JOBS:-1}

bash tools/setup.sh
if ! command -v clang++ > /dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends clang libclang-rt-dev
fi

# Without the check of calls through function pointers: clang 14 cannot build it into
# coroutines together with the fuzzer's coverage ("difference across sections").
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -fno-omit-frame-pointer" \
  -DKELVORO_FUZZ=ON -DKELVORO_TESTS=OFF -DKELVORO_BENCH=OFF "-DCMAKE_CXX_FLAGS=$flags" > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_progress_reader fuzz_script_parser

targets=(progress_reader script_parser)
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/crashes/$t"
  ( cd "build-fuzz/crashes/$t" &&
    "../../fuzz/fuzz_$t" -max_total_time="$seconds" -fork="$jobs" -ignore_crashes=1 -timeout=10 -rss_limit_mb=2048 \
      -max_len=70000 "../../corpus/$t" "../../../fuzz/corpus/$t" \
      > "../../fuzz-$t.log" 2>&1 ) &
done
wait

# The last status line of each run: "#INPUTS: cov: N ft: N corp: N exec/s N oom/timeout/crash: a/b/c ...".
for t in "${targets[@]}"; do
  status=$(grep -E '^#[0-9]+: cov:' "build-fuzz/fuzz-$t.log" | tail -1 || true)
  inputs=$(sed -E 's/^#([0-9]+):.*/\1/' <<< "$status")
  cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<< "$status")
  crashes=$(find "build-fuzz/crashes/$t" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  echo "$t: $seconds s, ${inputs:-0} inputs, coverage ${cov:-0}, crash inputs $crashes (build-fuzz/crashes/$t)"
done
