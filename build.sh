#!/usr/bin/env bash
# Sets up a Debian 12 machine for this program, builds it, and runs it or its tests.
#   ./build.sh run [ARGS...]   build and start the program, with ARGS as its arguments
#   ./build.sh test            build and run every test (the browser page's among them)
#   ./build.sh web             build the browser page superelevation.html alone, print its path
# PRINT_SERVICE_PORT=N chooses the port of the tests' own print service on 127.0.0.1; without it
# the first free port from 8631 up is taken.
set -euo pipefail
cd "$(dirname "$0")"

# qt6-svg-dev: the window's icon and the diagram as SVG; libcups2-dev: printing through the
# print service; the Song face with a real bold (Noto Serif CJK) for the window, the report's
# half-em Song face (UMing), the narrow sans face for the fields.
# libzip-dev and libexpat1-dev: .xlsx workbooks read (the zip container and its XML parts);
# libxlsxwriter-dev: tables written as .xlsx; libdxflib-dev: the 超高方式图 as a DXF drawing.
run_packages=(git cmake g++ make pkg-config libzip-dev libexpat1-dev libxlsxwriter-dev libdxflib-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libxcb1-dev libgl-dev
  libcups2 libcups2-dev fonts-arphic-uming fonts-noto-cjk fonts-liberation fonts-dejavu-core)
# cups-daemon and cups-client: the tests' own print service (tests/print_service/cupsd.sh).
# libreoffice-calc-nogui: the tables' CSV opened as a spreadsheet opens it, and the examples saved
# as .xlsx workbooks and the written ones read back (tests/app/route_runs/); libreoffice-draw-nogui
# and python3-pil: the DXF drawing opened by LibreOffice's DXF import as an image; python3-openpyxl:
# the written workbooks' cells, formats and frozen row read back; python3-ezdxf: the DXF
# drawing's layers, polylines and texts read back.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils xvfb xauth clang
  libclang-rt-14-dev locales cups-daemon cups-client libreoffice-calc-nogui libreoffice-draw-nogui python3-pil xxd
  python3-openpyxl python3-ezdxf)

# emscripten: the core compiled to WebAssembly for the browser page; chromium, its driver and
# Debian's Selenium: the page's tests in a real browser.
web_packages=(emscripten)
web_test_packages=(chromium chromium-driver python3-selenium poppler-utils)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

ensure_comma_locale() {
  # The number texts are tested under a locale whose decimal separator is a comma.
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  $sudo locale-gen
}

# The tests, the window's among them, run a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer; a report aborts the test that caused it. Optimised lightly and with
# line tables only (-O1 -g1): the reports keep their file and line, and the build takes half the
# time it takes at -O3 with full debugging information.
sanitizer_flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all \
-fno-omit-frame-pointer -g1"

# Every setting is given on every run: a build folder configured by the other command (or an
# older checkout) must not keep a setting of its own, such as tests switched off.
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$dir" -j "$(nproc)"
}

# Gives the tests' print service its port, chosen just before the tests start: another clone's
# tests may be running on this machine with their own print service on 8631.
set_print_service_port() {
  local dir=$1 port=${PRINT_SERVICE_PORT:-}
  [ -n "$port" ] || port=$(tests/print_service/cupsd.sh free-port 8631)
  cmake -S . -B "$dir" -DPRINT_SERVICE_PORT="$port" >/dev/null
}

# The browser page: its own Emscripten project (web/). The machine's node may not see Debian's
# node modules (acorn) unless NODE_PATH names them; Emscripten's HTML minifier fails under a
# newer Python, so the page is not minified (-sMINIFY_HTML=0 in web/CMakeLists.txt).
# The page's JavaScript libraries (web/package.json; fflate, write-excel-file, dxf-writer, bundled
# by esbuild) come from the npm registry with `npm ci`, at the versions web/package-lock.json
# fixes; Debian's npm where the machine has none.
build_web() {
  install_missing "${web_packages[@]}"
  command -v npm >/dev/null || install_missing npm
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release
  cmake --build build-web -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${run_packages[@]}"
    configure_and_build build -DBUILD_TESTING=OFF -DWITH_QT=ON
    shift
    exec ./build/app/window/superelevation "$@"
    ;;
  web)
    build_web >&2
    echo "$PWD/build-web/superelevation.html"
    ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${web_test_packages[@]}"
    ensure_comma_locale
    build_web
    # The fuzz targets need clang's libFuzzer, so they are a project of their own; the main
    # tests run each of them for a bounded number of inputs.
    cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-fuzz -j "$(nproc)"
    configure_and_build build -DBUILD_TESTING=ON -DWITH_QT=ON -DWITH_BENCHMARKS=ON \
      -DFUZZ_BUILD_DIR="$PWD/build-fuzz" \
      -DWEB_PAGE="$PWD/build-web/superelevation.html"
    # ctest stops the print service itself; this stops it too if ctest is interrupted.
    trap 'tests/print_service/cupsd.sh stop build/print-service; tests/print_service/cupsd.sh stop build-asan/print-service' EXIT
    # The sanitizer run goes ahead when a test of the first run failed; the command fails after it.
    status=0
    set_print_service_port build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)") || status=1
    # The window tests too (offscreen): a window closed while one of its dialogs runs must not
    # touch a widget that is gone.
    configure_and_build build-asan -DBUILD_TESTING=ON -DWITH_QT=ON -DWITH_BENCHMARKS=OFF \
      "-DCMAKE_CXX_FLAGS=$sanitizer_flags" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizer_flags" \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG"
    set_print_service_port build-asan
    leak_suppressions="$PWD/tests/window/leak_suppressions.txt"
    (cd build-asan && UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
      LSAN_OPTIONS="suppressions=$leak_suppressions" \
      ctest --output-on-failure -j "$(nproc)") || status=1
    exit "$status"
    ;;
  *)
    echo "usage: $0 run|test|web" >&2
    exit 2
    ;;
esac
