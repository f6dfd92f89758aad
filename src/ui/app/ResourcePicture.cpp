#include "app/ResourcePicture.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <utility>

namespace quirel {
namespace {

class ResourcePictureEngine final : public QIconEngine {
public:
    explicit ResourcePictureEngine(QString path)
        : m_path(std::move(path))
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (m_picture.isNull()) m_picture = QPixmap(m_path);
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
    QString m_path;
    QPixmap m_picture;
};

} // namespace

QIcon ResourcePicture(const QString& path)
{
    return QIcon(new ResourcePictureEngine(path));
}

} // namespace quirel
