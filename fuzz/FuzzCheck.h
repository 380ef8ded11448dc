#pragma once
// The fuzz targets' assertion: a broken invariant traps, which libFuzzer reports as a crash
// and keeps the input that caused it.

inline void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
