# Sourced by the bench scripts, with $root and $build set: checks for hyperfine and builds a
# Release selvio-cli and selvio-gen in $build when missing.
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install -y hyperfine" >&2; exit 1; }

if [ ! -x "$build/cli/selvio-cli" ] || [ ! -x "$build/data/selvio-gen" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSELVIO_BUILD_APP=OFF \
        -DSELVIO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target selvio-cli selvio-gen >/dev/null
