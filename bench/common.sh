# Sourced by the bench scripts, with $root and $build set: checks for hyperfine and builds a
# Release selvio-cli and selvio-gen in $build when missing.
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install -y hyperfine" >&2; exit 1; }

if [ ! -x "$build/cli/selvio-cli" ] || [ ! -x "$build/data/selvio-gen" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSELVIO_BUILD_APP=OFF \
        -DSELVIO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target selvio-cli selvio-gen >/dev/null

# Sets $file to the file to time: $1 when it names a file, otherwise the generated file of $1
# records in $data (made once, then reused); reads it once so that the cache is warm.
bench_file() {
    mkdir -p "$data"
    if [ -f "$1" ]; then
        file=$1
    else
        file="$data/survey-$1.rec"
        [ -f "$file" ] || "$build/data/selvio-gen" --records "$1" --seed 1 --output "$file"
    fi
    cat "$file" >/dev/null
}

# Sets $scratch to a new folder in $data named after $1, removed when the script ends.
bench_scratch() {
    scratch=$(mktemp -d "$data/$1-XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
}
