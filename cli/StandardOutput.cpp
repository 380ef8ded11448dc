/*
 * Hands the buffered characters to write when the buffer fills or the stream is flushed, and
 * attempts no further write after the first error.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <unistd.h>

namespace selvio::cli {

bool StandardOutput::flushBuffer()
{
    const char* at = pbase();
    while (m_failure == 0 && at < pptr()) {
        // A write may take fewer bytes than asked, so the loop resumes behind them; an interrupted
        // call is repeated.
        const ssize_t written = ::write(STDOUT_FILENO, at, static_cast<std::size_t>(pptr() - at));
        if (written > 0)
            at += written;
        else if (written < 0 && errno != EINTR)
            m_failure = errno;
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_failure == 0;
}

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (!flushBuffer())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync()
{
    return flushBuffer() ? 0 : -1;
}

}  // namespace selvio::cli
