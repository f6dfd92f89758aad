/*
 * Makes icons whose picture is produced only when first needed. LazyPictureEngine keeps a maker
 * function, calls it on the first pixmap or paint request, and caches the result. ResourcePicture
 * wraps reading a resource file, optionally turning magenta see-through. DrawnPicture wraps any
 * drawing function.
 */
#include "app/ResourcePicture.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>
#include <utility>

namespace quirel {
namespace {

// An icon whose picture is made (read or drawn) the first time it is drawn.
class LazyPictureEngine final : public QIconEngine {
public:
    explicit LazyPictureEngine(std::function<QPixmap()> make)
        : m_make(std::move(make))
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The maker runs once. If it returns a null pixmap, m_picture stays null and the maker is
        // tried again on the next draw.
        if (m_picture.isNull() && m_make) m_picture = m_make();
        // The cached original stays unscaled. Other sizes are scaled from it, keeping the aspect
        // ratio.
        QPixmap picture = m_picture.isNull() || m_picture.size() == size
            ? m_picture
            : m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The disabled look is the style's greyed version of the picture.
        if (mode == QIcon::Disabled && !picture.isNull()) {
            const QStyleOption option;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }
    // A clone shares the maker and any picture already made.
    QIconEngine* clone() const override { return new LazyPictureEngine(*this); }

private:
    std::function<QPixmap()> m_make;
    QPixmap m_picture;
};

QPixmap ReadPicture(const QString& path, bool magentaClear)
{
    // Without magentaClear, the file is loaded as it is.
    if (!magentaClear) return QPixmap(path);
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xFF000000u) == 0xFFFF00FFu) row[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace

QIcon ResourcePicture(const QString& path, bool magentaClear)
{
    return QIcon(new LazyPictureEngine([path, magentaClear] { return ReadPicture(path, magentaClear); }));
}

QIcon DrawnPicture(std::function<QPixmap()> draw)
{
    return QIcon(new LazyPictureEngine(std::move(draw)));
}

} // namespace quirel
