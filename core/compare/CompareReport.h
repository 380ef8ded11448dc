#pragma once
// What the comparison of two files found: the fields compared, the records of each file
// taken part, matched and in one file only, the keys found twice or blank, and every value
// that differs, in A's record order.

#include "FieldPairing.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::compare {

struct Difference {
    std::string key;                 // the key's values joined by "/", or the record number
    long long recordA = 0, recordB = 0;
    int field = 0;                   // index into FieldPairing::fields
    std::string valueA, valueB;      // trimmed (Windows-1252)
};

// The differences in A's record order, held in the pieces the run found them in (one a
// stretch of the file) so that a large report is never copied into one block.
class DifferenceList {
public:
    DifferenceList() = default;
    DifferenceList(std::initializer_list<Difference> differences) { append(std::vector<Difference>(differences)); }

    // Adds the differences that follow, in A's order.
    void append(std::vector<Difference> piece)
    {
        m_size += piece.size();
        if (!piece.empty())
            m_pieces.push_back(std::move(piece));
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Difference& operator[](std::size_t i) const;  // i < size(); found piece by piece
    const std::vector<std::vector<Difference>>& pieces() const { return m_pieces; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Difference;
        using difference_type = std::ptrdiff_t;
        using pointer = const Difference*;
        using reference = const Difference&;

        const_iterator() = default;
        const_iterator(const std::vector<std::vector<Difference>>& pieces, std::size_t piece)
            : m_pieces(&pieces), m_piece(piece)
        {
        }
        const Difference& operator*() const { return (*m_pieces)[m_piece][m_at]; }
        const Difference* operator->() const { return &**this; }
        const_iterator& operator++()
        {
            if (++m_at == (*m_pieces)[m_piece].size()) {
                ++m_piece;
                m_at = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_piece == other.m_piece && m_at == other.m_at; }

    private:
        const std::vector<std::vector<Difference>>* m_pieces = nullptr;
        std::size_t m_piece = 0, m_at = 0;
    };
    const_iterator begin() const { return {m_pieces, 0}; }
    const_iterator end() const { return {m_pieces, m_pieces.size()}; }

private:
    std::vector<std::vector<Difference>> m_pieces;  // none empty
    std::size_t m_size = 0;
};

struct KeyedRecord {
    std::string key;
    long long record = 0;
};

struct DuplicateKey {
    std::string key;
    std::vector<long long> records;  // in file order
};

// One file's side of the report.
struct SideReport {
    long long records = 0;                // records taken part (deleted ones only when asked for)
    std::vector<KeyedRecord> only;        // keys of this file only, in file order
    std::vector<DuplicateKey> duplicates; // keys found twice or more, by their first record
    std::vector<long long> blankKeys;     // records whose key has a blank field
};

struct CompareReport {
    FieldPairing pairing;
    bool byKey = false;
    bool sameFile = false;  // A and B are one file
    SideReport a, b;
    long long matched = 0;
    long long recordsDiffering = 0;
    DifferenceList differences;

    long long duplicateKeys() const { return static_cast<long long>(a.duplicates.size() + b.duplicates.size()); }
    // Whether anything differs or is reported: the exit code 1 of the command line.
    bool anythingReported() const;
};

// A total of the report, named as the command line names it and as the window does.
struct ReportTotal {
    std::string_view name, italianName;
    long long value;
};
// The totals in their order: records in A, in B, matched, only in A, only in B, duplicate
// keys, records differing, values differing.
std::vector<ReportTotal> reportTotals(const CompareReport& report);

// Record numbers as "3,9".
std::string recordList(const std::vector<long long>& records);

}  // namespace selvio::compare
