#pragma once
// The bytes of an EpiData 4 project's XML, from a plain .epx or from the compressed form
// (.epz): a zip archive holding one .epx (minizip), or a gzip stream of it (zlib). The kind is
// told by the file's first bytes, not by its name. Read in pieces, so that the XML reader
// streams and memory stays flat whatever the project's size.
//
// A compressed project is refused when it expands more than kMaxExpansion times its
// compressed bytes (past the first MiB): a zip bomb stops early instead of feeding the
// reader gigabytes.

#include "core/Result.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace selvio::epx {

inline constexpr long long kMaxExpansion = 400;

class ProjectSource {
public:
    static Result<ProjectSource> open(const std::string& path);
    // The same over bytes in memory (the fuzz target, the tests).
    static Result<ProjectSource> ofBytes(std::string bytes);

    ProjectSource(ProjectSource&&) noexcept;
    ProjectSource& operator=(ProjectSource&&) noexcept;
    ~ProjectSource();

    // The same project read anew from its first byte: the same open file (not its name
    // again), or the same bytes.
    Result<ProjectSource> again() const;

    // Up to `size` bytes of the XML; 0 at its end.
    Result<std::size_t> read(char* into, std::size_t size);
    // The bytes of the project file read so far, for a progress.
    long long consumed() const;
    long long fileSize() const;

    // One kind of source; made by open() and ofBytes().
    class Reader;
    explicit ProjectSource(std::unique_ptr<Reader> reader);

private:
    std::unique_ptr<Reader> m_reader;
    // The source `open` makes, which again() makes anew the same way.
    static Result<ProjectSource> reopenable(std::function<Result<ProjectSource>()> open);
    // How again() opens the project anew; empty for a source made otherwise.
    std::function<Result<ProjectSource>()> m_again;
};

}  // namespace selvio::epx
