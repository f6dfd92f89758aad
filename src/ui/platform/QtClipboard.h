#pragma once

#include "editor/Clipboard.h"
#include "platform/X11Selection.h"

#include <QPointer>
#include <memory>
#include <optional>

class QMimeData;

namespace quirel {

// The desktop's clipboard through Qt: the text as UTF-8 text for every program, and the program's
// own data under kOwnMimeType. The selection (X11's primary selection) is offered lazily: its data
// is made only when a program asks for it. Under X11 what other programs hold is read through an
// X11Selection, as the bytes they send.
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
    // What another program holds, read under X11; nothing where it must go through Qt.
    std::optional<ClipData> FromX11(Kind kind);

    std::unique_ptr<X11Selection> m_x11; // connected at the first paste from another program
    QPointer<QMimeData> m_offered; // the selection's data while the desktop holds it
};

} // namespace quirel
