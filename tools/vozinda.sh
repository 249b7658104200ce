#!/usr/bin/env bash
# Sets up Vozinda on a fresh Debian or Ubuntu machine.
#   tools/vozinda.sh run    install what is missing, build, make the prompts, start the program
#   tools/vozinda.sh test   install the same plus the test tools, build, run every test
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

run_packages=(cmake g++ ninja-build pkg-config qt6-base-dev libsdl2-dev libsdl2-mixer-dev
              libboost-dev espeak-ng lame sox fonts-liberation fonts-lato
              libsoundtouch-dev libmpg123-dev libespeak-ng-dev qt6-translations-l10n xdg-utils
              libxkbcommon-dev libxkbcommon-x11-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
               dbus x11-utils x11-xkb-utils xclip clang libclang-rt-14-dev libfuzzer-14-dev dpkg-dev
               mingw-w64 g++-mingw-w64-x86-64-posix googletest wine wine64 qt6-base-private-dev openbox pulseaudio)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

case "$mode" in
  run)
    install_missing "${run_packages[@]}"
    build="$root/build/release"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$build" -j "$jobs"
    if cmake --build "$build" --target help | grep -q 'prompt-library'; then
      cmake --build "$build" --target prompt-library -j "$jobs"
    fi
    if [ ! -d "$build/Audio/Comandos" ]; then
      echo "The prompt library is missing: $build/Audio/Comandos was not made; the program will start without its recordings." >&2
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found. Start Vozinda on a desktop, or without one under a virtual display:" >&2
      echo "  xvfb-run -a $0 run" >&2
      exit 1
    fi
    cd "$build"
    exec ./vozinda
    ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    build="$root/build/test"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOZINDA_SANITIZE=ON
    cmake --build "$build" -j "$jobs"
    # Headless: Qt's offscreen platform and SDL's silent driver. Qt keeps a few
    # allocations until exit, so leak reports are off; every other error stops the test.
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600)
    # The fuzz targets need clang's libFuzzer: a build of their own, without the program.
    fuzz="$root/build/fuzz"
    cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DVOZINDA_GUI=OFF -DVOZINDA_FUZZ=ON
    cmake --build "$fuzz" -j "$jobs"
    (cd "$fuzz" && ctest --output-on-failure -j "$jobs" --timeout 600 -L fuzz)
    # The Qt-free parts cross-compiled for Windows with MinGW-w64, their tests run
    # under Wine, headless, in a prefix of the build's own (made once, ~20 s).
    mingw="$root/build/mingw"
    cmake -S "$root" -B "$mingw" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DVOZINDA_GUI=OFF
    cmake --build "$mingw" -j "$jobs"
    (
      unset DISPLAY WAYLAND_DISPLAY
      export WINEDEBUG=-all WINEPREFIX="$mingw/wineprefix" WINEDLLOVERRIDES=mscoree,mshtml=
      # One server and Wine's own services for the whole run, started here with
      # their output elsewhere: a test program then starts within the seconds
      # test discovery allows, and no service holds the test's output open.
      mkdir -p "$WINEPREFIX"
      wineserver --persistent
      trap 'wineserver --kill' EXIT
      timeout 300 wineboot --init >"$mingw/wineboot.log" 2>&1
      # Under load Wine now and then fails to start a program at all (no output, exit
      # within milliseconds); a test counts as failed only when it fails three times.
      cd "$mingw" && ctest --output-on-failure -j 4 --timeout 600 --repeat until-pass:3
    )
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
