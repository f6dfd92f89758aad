#include "app/ResourcePicture.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <utility>

namespace quirel {
namespace {

class ResourcePictureEngine final : public QIconEngine {
public:
    ResourcePictureEngine(QString path, bool magentaClear)
        : m_path(std::move(path))
        , m_magentaClear(magentaClear)
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (m_picture.isNull()) m_picture = Read();
        QPixmap picture = m_picture.isNull() || m_picture.size() == size
            ? m_picture
            : m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled && !picture.isNull()) {
            const QStyleOption option;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }
    QIconEngine* clone() const override { return new ResourcePictureEngine(*this); }

private:
    QPixmap Read() const
    {
        if (!m_magentaClear) return QPixmap(m_path);
        QImage image = QImage(m_path).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] | 0xFF000000u) == 0xFFFF00FFu) row[x] = 0;
        }
        return QPixmap::fromImage(image);
    }

    QString m_path;
    bool m_magentaClear;
    QPixmap m_picture;
};

} // namespace

QIcon ResourcePicture(const QString& path, bool magentaClear)
{
    return QIcon(new ResourcePictureEngine(path, magentaClear));
}

} // namespace quirel
