#include "Result.h"

namespace selvio {

Error Error::fromErrno(int errnum)
{
    // The generic category reads the number as a POSIX errno value.
    const std::error_code code(errnum, std::generic_category());
    return Error{code, code.message()};
}

}  // namespace selvio
