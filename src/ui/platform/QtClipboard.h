#pragma once

#include "editor/Clipboard.h"

#include <QPointer>

class QMimeData;

namespace quirel {

// The desktop's clipboard through Qt: the text as UTF-8 text for every program, and the program's
// own data under kOwnMimeType. The selection (X11's primary selection) is offered lazily: its data
// is made only when a program asks for it.
class QtClipboard final : public Clipboard {
public:
    static constexpr const char* kOwnMimeType = "application/x-quirel-fragment";

    QtClipboard() = default;
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void Put(ClipData data) override;
    void OfferSelection(std::function<ClipData()> make) override;
    ClipData Get(Kind kind) override;

private:
    QPointer<QMimeData> m_offered; // the selection's data while the desktop holds it
};

} // namespace quirel
