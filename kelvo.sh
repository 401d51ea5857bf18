#!/usr/bin/env bash
# Set-up, build and run of Kelvo. Usage:
#   ./kelvo.sh run [args...]   build and start the panel, which starts the console
#   ./kelvo.sh test            build with sanitizers and run every test, then the
#                              threaded tests under ThreadSanitizer
#   ./kelvo.sh fuzz TARGET [libFuzzer options]   fuzz one target (installs clang)
#   ./kelvo.sh bench [args...] build the benchmarks optimised and run them
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config zlib1g-dev libminizip-dev qt6-base-dev
          libgtest-dev libgmock-dev libbenchmark-dev)

# Installs what is missing of the packages above and of those given.
install_missing() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # Another apt-get (an unattended upgrade, say) may hold the package lock: wait for it.
  local wait_lock=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${wait_lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait_lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1; shift
  # A compiler cache, where the machine has one, spares rebuilds of unchanged files; paths
  # are taken relative to the checkout so copies of it in other folders share the cache.
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
  fi
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  # KELVO_BUILD_TARGETS narrows the build to these targets.
  cmake --build "$dir" ${KELVO_BUILD_TARGETS:+--target $KELVO_BUILD_TARGETS}
}

# The platform, engine, console and feature tests once more under
# ThreadSanitizer, in a build of their own: the engine thread and its queue, the
# timer's refresh and the output tick beside commands, the warm image and show
# loads during output.
tsan_tests() {
  local targets="test_platform test_engine test_console" f
  for f in features/*/tests; do targets="$targets test_features_$(basename "$(dirname "$f")")"; done
  KELVO_BUILD_TARGETS="$targets" build build/tsan \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DKELVO_TSAN=ON -DKELVO_BENCH=OFF
  # Only those programs are built there; the label picks their tests.
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build/tsan --output-on-failure -j "$(nproc)" -L '^(platform|engine|console|features/.*)$'
}

# The fuzz targets named, built as libFuzzer programs with clang in build/fuzz.
fuzz_build() {
  # Clang's runtimes (libFuzzer, the sanitizers) come apart from the compiler.
  install_missing clang libclang-rt-dev
  KELVO_BUILD_TARGETS="$*" build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKELVO_FUZZ=ON -DKELVO_TESTS=OFF -DKELVO_BENCH=OFF
}

fuzz() {
  local target=${1:-}
  if [ -z "$target" ] || [ ! -f "fuzz/$target.cpp" ]; then
    echo "usage: $0 fuzz TARGET [libFuzzer options]; targets:" \
      $(cd fuzz && ls fuzz_*.cpp | grep -v fuzz_support | sed 's/\.cpp$//') >&2
    exit 2
  fi
  shift
  fuzz_build "$target" kelvo_fuzz_seeds
  # The corpus grows in build/fuzz/corpus; seeds and the kept regression
  # inputs are read alongside it, crashes land in build/fuzz/crashes.
  build/fuzz/bin/kelvo_fuzz_seeds build/fuzz/seeds
  mkdir -p "build/fuzz/corpus/$target" build/fuzz/crashes
  local dirs=("build/fuzz/corpus/$target" "build/fuzz/seeds/$target")
  [ -d "fuzz/regressions/$target" ] && dirs+=("fuzz/regressions/$target")
  [ $# -eq 0 ] && set -- -max_total_time=300
  exec "build/fuzz/fuzz/$target" -artifact_prefix=build/fuzz/crashes/ "$@" "${dirs[@]}"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    # The programs only: the fuzz targets and tests are the test command's.
    KELVO_BUILD_TARGETS="KelvoVGA KelvoPanel" \
      build build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_TESTS=OFF -DKELVO_BENCH=OFF
    # The panel starts the console; without a display only the console can run.
    if [ "${1:-}" != "--headless" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running KelvoVGA headless." >&2
      exec build/run/bin/KelvoVGA --headless "$@"
    fi
    [ "${1:-}" = "--headless" ] && exec build/run/bin/KelvoVGA "$@"
    exec build/run/bin/KelvoPanel "$@"
    ;;
  test)
    # The dialogs' pixel tests grab them from an X server of their own.
    install_missing xvfb
    # The benchmark program is compiled here so it cannot rot, never run: figures
    # mean nothing under the sanitizers (./kelvo.sh bench runs it, optimised).
    build build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DKELVO_SANITIZE=ON \
      -DKELVO_BENCH=ON
    # Where clang is installed, one fuzz target is built as ./kelvo.sh fuzz builds it (never
    # run here), so the clang build cannot rot unseen; the fuzz command reuses its objects.
    if command -v clang++ >/dev/null 2>&1; then fuzz_build fuzz_csv_records; fi
    export QT_QPA_PLATFORM=offscreen
    # No test opens a serial device of the machine; the serial tests use
    # pseudo-terminals of their own.
    export KELVO_SERIAL_PANEL=none KELVO_SERIAL_UNIT=none
    ctest --test-dir build/test --output-on-failure -j "$(nproc)"
    tsan_tests
    ;;
  fuzz)
    fuzz "$@"
    ;;
  bench)
    install_missing
    build build/bench -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF -DKELVO_BENCH=ON
    exec build/bench/bin/kelvo_bench "$@"
    ;;
  *)
    echo "usage: $0 run [args...] | test | fuzz TARGET [libFuzzer options] | bench [args...]" >&2
    exit 2
    ;;
esac
