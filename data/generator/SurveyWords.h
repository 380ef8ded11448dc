#pragma once
// The word lists the sample survey draws from: Italian surnames and first names, towns with
// their province, postal code and cadastral code, streets, family doctors' titles and the
// phrases of the free-text notes. UTF-8 here (the generator converts them to Windows-1252
// once); accented letters are there on purpose, as real registers are full of them.

#include <span>
#include <string_view>

namespace selvio::data {

struct Town {
    std::string_view name;
    std::string_view province;  // two-letter code
    std::string_view cap;       // postal code
    std::string_view code;      // cadastral code, part of the tax code
    int weight;                 // how often people of the sample live there
};

std::span<const std::string_view> surnames();
std::span<const std::string_view> maleNames();
std::span<const std::string_view> femaleNames();
std::span<const std::string_view> streets();
std::span<const std::string_view> notePhrases();
std::span<const Town> towns();

}  // namespace selvio::data
