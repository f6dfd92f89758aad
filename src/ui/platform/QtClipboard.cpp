#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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

    QStringList formats() const override { return { QStringLiteral("text/plain"), OwnType() }; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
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
    if (!clipboard->supportsSelection()) return;
    if (auto* offered = dynamic_cast<OfferedMime*>(m_offered.data())) offered->Forget();
    auto* mime = new OfferedMime(std::move(make));
    m_offered = mime;
    clipboard->setMimeData(mime, QClipboard::Selection);
}

ClipData QtClipboard::Get(Kind kind)
{
    const auto mode = kind == Kind::Clipboard ? QClipboard::Clipboard : QClipboard::Selection;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
    if (!mime) return {};
    ClipData data;
    if (mime->hasFormat(OwnType())) {
        const QByteArray own = mime->data(OwnType());
        data.own.assign(own.constData(), static_cast<std::size_t>(own.size()));
    }
    if (data.own.empty()) {
        // Another program's text as the UTF-8 bytes it sent, when it sends them so (a large text
        // then takes no round through UTF-16).
        const QString utf8Type = QStringLiteral("text/plain;charset=utf-8");
        QByteArray text = mime->hasFormat(utf8Type) ? mime->data(utf8Type) : QByteArray();
        if (text.isEmpty() && mime->hasText()) text = mime->text().toUtf8();
        data.text.assign(text.constData(), static_cast<std::size_t>(text.size()));
    }
    return data;
}

} // namespace quirel
