#pragma once
// Standard output through a buffer of its own that keeps the reason of the first failed write,
// so that a result that did not reach its reader is reported with the system's reason however
// long before the end the write failed (> /dev/full: "No space left on device").

#include <array>
#include <streambuf>

namespace selvio::cli {

class StandardOutput final : public std::streambuf {
public:
    StandardOutput() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }
    // The errno of the first failed write, 0 while none failed.
    int failure() const { return m_failure; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool flushBuffer();

    // Left uninitialised: zeroing it would touch 64 KB of fresh stack at every start, for
    // output that is mostly a few lines.
    std::array<char, 64 * 1024> m_buffer;
    int m_failure = 0;
};

}  // namespace selvio::cli
