# Sourced by build.sh: the ccache folder of this checkout ($root), and the compiler launcher
# that uses it. The caches live outside the tree, under ~/.cache/selvio-ccache (or
# SELVIO_CCACHE_ROOT), each in a folder named by a random key that the checkout keeps in its
# ignored .cache/ folder. A fresh clone has no key yet: it gets a new, empty cache, so its
# first build compiles everything, and its later builds reuse what that build compiled. The
# caches of checkouts that are gone, or were cleaned and got a new key, are removed when a new
# key is made.

compiler_cache_root=${SELVIO_CCACHE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/selvio-ccache}

# Removes the caches whose checkout no longer holds their key.
prune_compiler_caches() {
  local dir key checkout
  for dir in "$compiler_cache_root"/*/; do
    dir=${dir%/}
    key=${dir##*/}
    [[ $key =~ ^[0-9a-f]{16}$ ]] || continue
    checkout=$(cat "$dir/checkout" 2>/dev/null) || checkout=""
    [ -n "$checkout" ] && [ "$(cat "$checkout/.cache/selvio-ccache-key" 2>/dev/null)" = "$key" ] ||
      rm -rf "$dir"
  done
}

# Prints the launcher list for CMAKE_CXX_COMPILER_LAUNCHER, or nothing without ccache. The
# sloppiness lets ccache store the compiles that use a precompiled header (CMake's).
compiler_launcher() {
  command -v ccache >/dev/null 2>&1 || return 0
  local key_file="$root/.cache/selvio-ccache-key" key dir
  if [ ! -s "$key_file" ]; then
    mkdir -p "$root/.cache" "$compiler_cache_root"
    prune_compiler_caches
    od -An -N8 -tx8 /dev/urandom | tr -d ' \n' >"$key_file.new"
    mv "$key_file.new" "$key_file"
  fi
  key=$(cat "$key_file")
  dir="$compiler_cache_root/$key"
  if [ ! -f "$dir/checkout" ]; then
    mkdir -p "$dir"
    # Room for the builds of several branches: one full test run stores under 200 MB.
    CCACHE_DIR=$dir ccache --set-config=max_size=1G
    echo "$root" >"$dir/checkout"
  fi
  printf '%s' "$(command -v env);CCACHE_DIR=$dir;CCACHE_SLOPPINESS=pch_defines,time_macros;$(command -v ccache)"
}
