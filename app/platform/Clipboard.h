#pragma once
// The system clipboard, as far as the program uses it: it receives the record number.

#include <string>
#include <string_view>

namespace selvio::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(std::string_view utf8) = 0;
    virtual std::string text() const = 0;
};

}  // namespace selvio::platform
