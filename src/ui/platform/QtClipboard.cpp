/*
 * Moves editor data between the program and the desktop's clipboard and selection through Qt. Put
 * hands Qt a finished QMimeData; OfferSelection hands it an OfferedMime that builds its data at
 * the first request, kept in m_offered so it can be told to forget its maker when replaced or when
 * this object goes. Get takes the program's own format before text, reading straight from the X11
 * owner when another program holds the data under xcb, and through Qt otherwise.
 */
#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace quirel {
namespace {

QString OwnType()
{
    return QString::fromLatin1(QtClipboard::kOwnMimeType);
}

QMimeData* MimeOf(const ClipData& data)
{
    auto* mime = new QMimeData;
    mime->setText(QString::fromUtf8(data.text.data(), static_cast<qsizetype>(data.text.size())));
    // Own data goes in only when there is some, so a plain-text copy offers text alone.
    if (!data.own.empty())
        mime->setData(OwnType(), QByteArray(data.own.data(), static_cast<qsizetype>(data.own.size())));
    return mime;
}

// The selection's data, made the first time a program asks for it.
class OfferedMime final : public QMimeData {
public:
    explicit OfferedMime(std::function<ClipData()> make)
        : m_make(std::move(make))
    {
    }
    void Forget() { m_make = nullptr; }

    // Both formats are listed even when the own data turns out empty; asking for it then gives an
    // empty byte array.
    QStringList formats() const override { return { QStringLiteral("text/plain"), OwnType() }; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        // The maker runs once, at the first request for either format, and both answers come from
        // that result; after Forget it gives empty data.
        if (!m_made) {
            m_data = m_make ? m_make() : ClipData {};
            m_made = true;
        }
        if (type == OwnType()) return QByteArray(m_data.own.data(), static_cast<qsizetype>(m_data.own.size()));
        if (type == QStringLiteral("text/plain"))
            return QString::fromUtf8(m_data.text.data(), static_cast<qsizetype>(m_data.text.size()));
        return {};
    }

private:
    std::function<ClipData()> m_make;
    mutable ClipData m_data;
    mutable bool m_made = false;
};

} // namespace

QtClipboard::~QtClipboard()
{
    // The desktop may still ask for the selection once the editor behind it is gone.
    if (auto* offered = dynamic_cast<OfferedMime*>(m_offered.data())) offered->Forget();
}

void QtClipboard::Put(ClipData data)
{
    QGuiApplication::clipboard()->setMimeData(MimeOf(data), QClipboard::Clipboard);
}

void QtClipboard::OfferSelection(std::function<ClipData()> make)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a selection nothing is offered and make is never called.
    if (!clipboard->supportsSelection()) return;
    if (auto* offered = dynamic_cast<OfferedMime*>(m_offered.data())) offered->Forget();
    auto* mime = new OfferedMime(std::move(make));
    // A QPointer, because the clipboard owns the object and may delete it, which leaves m_offered
    // null.
    m_offered = mime;
    clipboard->setMimeData(mime, QClipboard::Selection);
}

ClipData QtClipboard::Get(Kind kind)
{
    const auto mode = kind == Kind::Clipboard ? QClipboard::Clipboard : QClipboard::Selection;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Data this program owns comes back through Qt without asking another program.
    if (!(kind == Kind::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection())) {
        if (std::optional<ClipData> data = FromX11(kind)) return std::move(*data);
    }
    const QMimeData* mime = clipboard->mimeData(mode);
    if (!mime) return {};
    ClipData data;
    if (mime->hasFormat(OwnType())) {
        const QByteArray own = mime->data(OwnType());
        data.own.assign(own.constData(), static_cast<std::size_t>(own.size()));
    }
    // Own data, when present, stands instead of text: the result carries one or the other.
    if (data.own.empty() && mime->hasText()) {
        const QByteArray text = mime->text().toUtf8();
        data.text.assign(text.constData(), static_cast<std::size_t>(text.size()));
    }
    return data;
}

std::optional<ClipData> QtClipboard::FromX11(Kind kind)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return std::nullopt;
    // A connection that has failed is replaced by a new one.
    if (!m_x11 || !m_x11->Usable()) m_x11 = X11Selection::Connect();
    if (!m_x11) return std::nullopt;
    const auto which = kind == Kind::Clipboard ? X11Selection::Which::Clipboard : X11Selection::Which::Primary;
    const std::vector<std::string> targets = m_x11->Targets(which);
    const auto offered
        = [&](std::string_view target) { return std::find(targets.begin(), targets.end(), target) != targets.end(); };
    ClipData data;
    // No owner, or one that does not answer: nothing to paste (asking again through Qt would only
    // wait as long once more).
    if (targets.empty()) return data;
    // An empty own value falls through to the text targets.
    if (offered(kOwnMimeType)) {
        if (std::optional<std::string> own = m_x11->Read(which, kOwnMimeType)) data.own = std::move(*own);
        if (!data.own.empty()) return data;
    }
    for (const char* target : { "UTF8_STRING", "text/plain;charset=utf-8" }) {
        if (!offered(target)) continue;
        std::optional<std::string> text = m_x11->Read(which, target);
        // A failed read gives empty data rather than nullopt, so Get does not go on to Qt.
        if (!text) return data;
        // Some programs end their text with the terminating zero of a C string.
        if (!text->empty() && text->back() == '\0') text->pop_back();
        data.text = std::move(*text);
        return data;
    }
    return std::nullopt; // text in another encoding only: Qt converts it
}

} // namespace quirel
