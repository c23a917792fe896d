#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers on) in
# build-fuzz/ and runs each for the given number of seconds (default 300), starting from the seed
# corpus in fuzz/corpus. New inputs go to build-fuzz/corpus; crashes to build-fuzz/crashes.
# Usage: scripts/fuzz.sh [seconds] [target...]; LINNARO_FUZZ_SEED fixes libFuzzer's seed (0: random).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(HistoryDecodeFuzz ShortcutDecodeFuzz HistoryLoadSaveFuzz)
build_dir=${LINNARO_FUZZ_BUILD_DIR:-build-fuzz}

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLINNARO_FUZZ=ON -DLINNARO_BUILD_TESTS=OFF \
        -DLINNARO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"

corpus_name() {
    case "$1" in
    HistoryDecodeFuzz) echo history_decode ;;
    ShortcutDecodeFuzz) echo shortcut_decode ;;
    HistoryLoadSaveFuzz) echo history_load_save ;;
    esac
}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build_dir/crashes"
for target in "${targets[@]}"; do
    corpus="$build_dir/corpus/$(corpus_name "$target")"
    mkdir -p "$corpus"
    echo "Fuzzing $target for ${seconds}s"
    "$build_dir/bin/$target" -max_total_time="$seconds" -seed="${LINNARO_FUZZ_SEED:-0}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build_dir/crashes/$target-" -print_final_stats=0 \
        "$corpus" "fuzz/corpus/$(corpus_name "$target")" 2>&1 | grep -E "^(#[0-9]+ +DONE|==|SUMMARY|Done)" || true
    # libFuzzer exits non-zero on a finding; the pipeline hides it, so check for artifacts.
    if compgen -G "$build_dir/crashes/$target-*" >/dev/null; then
        echo "$target found a failing input:" "$build_dir"/crashes/"$target"-* >&2
        exit 1
    fi
done
