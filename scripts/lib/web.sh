# The web build's toolchain and libraries, all from Debian's packages. Sourced by scripts/test and
# scripts/run after packages.sh.
# (tcl makes SQLite's amalgamation; chromium runs the browser tests.)
CHUTE_WEB_PACKAGES=(emscripten chromium python3 tcl)

# Emscripten's tools run on node and look for their modules (acorn) where Debian's node keeps
# them; another node first on the PATH does not, unless told.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Downloads and unpacks Debian's source package <package> into <folder>, through a private deb-src
# list made from the machine's deb entries (same URIs and suites), so the machine's own apt
# configuration stays as it is. Prints the unpacked tree's path.
chute_web_source() {
  local package=$1
  local work=$2
  rm -rf "$work"
  mkdir -p "$work/lists/partial" "$work/sources.list.d" "$work/cache/archives/partial"
  : >"$work/sources.list"
  local sources
  for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >>"$work/sources.list.d/chute-src.sources"
    printf '\n' >>"$work/sources.list.d/chute-src.sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$work/sources.list" || true
  fi
  local apt=(apt-get -q -o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/sources.list.d"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Debug::NoLocking=1)
  "${apt[@]}" update >/dev/null
  (cd "$work" && "${apt[@]}" source --download-only "$package" >/dev/null 2>&1)
  local tarball
  tarball=$(ls "$work/${package}_"*.orig.tar.* | grep -v -- '-www' | head -n 1)
  tar -xf "$tarball" -C "$work"
  find "$work" -mindepth 1 -maxdepth 1 -type d ! -name lists ! -name cache ! -name sources.list.d | head -n 1
}

# The parts of SDL2 the web build compiles (with SDL's own configuration for Emscripten,
# include/SDL_config_emscripten.h): the core, and of each subsystem its Emscripten, dummy or
# generic implementation.
CHUTE_WEB_SDL2_SOURCES=(
  src atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen locale
  locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2
  render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix video
  video/emscripten video/yuv2rgb
)

# SDL2 for the web, built once into <build>/sdl2 and reused: Debian's emscripten cannot fetch its
# own SDL2 port offline. Its sources are compiled straight from Debian's source package, in
# parallel, which takes a fraction of the time of SDL's CMake probing the compiler.
chute_web_sdl2() {
  local build
  build=$(realpath -m "$1")
  local prefix="$build/sdl2"
  if [ -f "$prefix/lib/libSDL2.a" ]; then
    return 0
  fi
  echo "Building SDL2 for the web from Debian's source package (once, into $prefix)"
  local source
  source=$(chute_web_source libsdl2 "$build/sdl2-source")
  local objects="$build/sdl2-source/objects"
  mkdir -p "$objects" "$prefix/lib" "$prefix/include/SDL2"
  local folder
  local files=()
  for folder in "${CHUTE_WEB_SDL2_SOURCES[@]}"; do
    if [ "$folder" = src ]; then
      files+=("$source"/src/*.c)
    else
      files+=("$source/src/$folder"/*.c)
    fi
  done
  printf '%s\n' "${files[@]}" | xargs -P "${CHUTE_JOBS:-$(nproc)}" -I{} sh -c \
    'emcc -O2 -I"$1/include" -c "$2" -o "$3/$(echo "$2" | sed "s|^$1/src/||; s|/|_|g").o"' _ "$source" {} "$objects"
  emar rcs "$prefix/lib/libSDL2.a" "$objects"/*.o
  cp "$source"/include/*.h "$prefix/include/SDL2/"
  rm -rf "$build/sdl2-source"
}

# SQLite for the web (the local leaderboard), built once into <build>/sqlite from Debian's source
# package: its amalgamation made with the source's own tools, compiled without threads.
chute_web_sqlite() {
  local build
  build=$(realpath -m "$1")
  local prefix="$build/sqlite"
  if [ -f "$prefix/lib/libsqlite3.a" ]; then
    return 0
  fi
  echo "Building SQLite for the web from Debian's source package (once, into $prefix)"
  local source
  source=$(chute_web_source sqlite3 "$build/sqlite-source")
  local work="$build/sqlite-source/build"
  mkdir -p "$work" "$prefix/include" "$prefix/lib"
  (cd "$work" && "$source/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$prefix/include/"
  rm -rf "$build/sqlite-source"
}

# Builds the web page into <build>/site (a folder of static files), with everything it needs:
# the packages, SDL2 and SQLite (once), the CMake configuration and the module.
chute_web_build() {
  local build=${1:-build-web}
  chute_install_packages "${CHUTE_WEB_PACKAGES[@]}"
  chute_web_sdl2 "$build"
  chute_web_sqlite "$build"
  # Warnings fail the desktop's test build, never the page.
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHUTE_WERROR=OFF >/dev/null
  cmake --build "$build" --parallel "${CHUTE_JOBS:-$(nproc)}" --target chute_web
}

# The browser tests' one dependency (puppeteer-core, which drives Chromium over its DevTools
# protocol and downloads no browser), installed from its lock file into <build>/node.
chute_web_test_tools() {
  local build=${1:-build-web}
  local tools="$build/node"
  # Machines whose Node.js brings its own npm have no use for Debian's (which would conflict).
  if ! command -v npm >/dev/null; then
    chute_install_packages npm
  fi
  if [ -f "$tools/node_modules/puppeteer-core/package.json" ] && cmp -s tests/web/package-lock.json "$tools/package-lock.json"; then
    return 0
  fi
  mkdir -p "$tools"
  cp tests/web/package.json tests/web/package-lock.json "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

# Runs the browser tests (tests/web) against <build>/site, with the desktop program <chute> to
# compare with.
chute_web_tests() {
  local build=${1:-build-web}
  local chute=$2
  chute_web_test_tools "$build"
  CHUTE_WEB_SITE="$(realpath "$build/site")" CHUTE_NATIVE="$(realpath "$chute")" \
    NODE_PATH="$(realpath "$build/node/node_modules")" node --test --test-concurrency=1 tests/web/
}
