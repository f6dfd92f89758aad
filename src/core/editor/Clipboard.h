#pragma once

#include <functional>
#include <string>

namespace quirel {

// What goes through the clipboard: the text for every program (UTF-8, LF line ends) and the
// program's own data, which keeps every format (empty when there is none).
struct ClipData {
    std::string text;
    std::string own;
};

// The desktop's clipboard (Ctrl+C, Ctrl+X, Ctrl+V) and, where the desktop has one, the selection
// that a middle click pastes.
class Clipboard {
public:
    enum class Kind { Clipboard, Selection };
    virtual ~Clipboard() = default;
    // Puts data on the clipboard.
    virtual void Put(ClipData data) = 0;
    // Offers the selection to a middle click anywhere: make gives its data when it is asked for.
    virtual void OfferSelection(std::function<ClipData()> make) = 0;
    // What kind holds now (empty when nothing, or nothing that is text).
    virtual ClipData Get(Kind kind) = 0;
};

} // namespace quirel
