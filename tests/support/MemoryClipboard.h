#pragma once

#include "editor/Clipboard.h"

namespace quirel {

// A clipboard in memory: what was put there and offered, as another program would read it.
class MemoryClipboard : public Clipboard {
public:
    void Put(ClipData data) override { clipboard = std::move(data); }
    void OfferSelection(std::function<ClipData()> make) override { offered = std::move(make); }
    ClipData Get(Kind kind) override
    {
        if (kind == Kind::Clipboard) return clipboard;
        return offered ? offered() : ClipData {};
    }

    ClipData clipboard;
    std::function<ClipData()> offered;
};

} // namespace quirel
