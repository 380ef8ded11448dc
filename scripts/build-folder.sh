# Sourced by the scripts that build: the options of the test command's normal build, and
# whether a build folder was configured with given options, so that a folder is built on only
# when it is what a new one with those options would be.

# gcc, warnings as errors, the window and every suite. start.sh configures a new build/ with
# these too, so that the test command can build on in it (and start.sh in the test's).
normal_build_options=(-DCMAKE_CXX_COMPILER="$(command -v g++)" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DSELVIO_WERROR=ON -DSELVIO_BUILD_APP=ON -DSELVIO_BUILD_TESTS=ON -DSELVIO_FUZZ=OFF
  -DSELVIO_SANITIZE=OFF -DSELVIO_SANITIZE_THREADS=OFF -DSELVIO_BENCH_WINDOW=OFF)

# The value of NAME in the CMake cache file CACHE, empty when it is not there.
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1" | head -n 1
}

# ON or OFF for a CMake truth value; other values as they are.
cmake_truth() {
  case ${1^^} in
    ON | TRUE | YES | Y | 1) echo ON ;;
    OFF | FALSE | NO | N | 0 | "") echo OFF ;;
    *) echo "$1" ;;
  esac
}

# Succeeds when DIR holds a CMake cache of this source folder, made in DIR itself, with each
# -DNAME=VALUE (or -DNAME:TYPE=VALUE) of the rest of the arguments, compilers compared by the
# file they resolve to, and no flags beyond those of the environment (CXXFLAGS, LDFLAGS) and
# CMake's own for the build type.
configured_with() {
  local dir=$1 cache=$1/CMakeCache.txt option name want have
  shift
  [ -f "$cache" ] || return 1
  [ "$(readlink -f "$(cache_value "$cache" CMAKE_HOME_DIRECTORY)")" = "$(readlink -f "$root")" ] || return 1
  [ "$(readlink -f "$(cache_value "$cache" CMAKE_CACHEFILE_DIR)")" = "$(readlink -f "$dir")" ] || return 1
  [ "$(cache_value "$cache" CMAKE_CXX_FLAGS)" = "${CXXFLAGS:-}" ] || return 1
  [ "$(cache_value "$cache" CMAKE_CXX_FLAGS_RELWITHDEBINFO)" = "-O2 -g -DNDEBUG" ] || return 1
  for name in CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS; do
    [ "$(cache_value "$cache" "$name")" = "${LDFLAGS:-}" ] || return 1
  done
  for option in "$@"; do
    [[ $option == -D* ]] || return 1
    name=${option#-D}
    name=${name%%=*}
    name=${name%%:*}
    want=${option#*=}
    have=$(cache_value "$cache" "$name")
    if [[ $name == *_COMPILER ]]; then
      [ -n "$have" ] && [ "$(readlink -f "$(command -v "$have")")" = "$(readlink -f "$(command -v "$want")")" ] ||
        return 1
    else
      [ "$(cmake_truth "$have")" = "$(cmake_truth "$want")" ] || return 1
    fi
  done
}

# The arguments for build.sh that configure DIR with OPTIONS: OPTIONS alone, or after
# --fresh when DIR was configured otherwise, so that none of its old settings stays.
configure_arguments() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ] && ! configured_with "$dir" "$@"; then
    echo "$dir was configured otherwise: configuring it afresh" >&2
    printf '%s\n' --fresh
  fi
  printf '%s\n' "$@"
}
