#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>

namespace quirel {

// An icon of one picture of the program's resources, read the first time it is drawn: making one
// reads nothing, so menus and lists full of pictures cost nothing before the window is shown.
// With magentaClear, its magenta pixels are see-through, as where the page draws it.
QIcon ResourcePicture(const QString& path, bool magentaClear = false);

// An icon drawn by draw the first time it is shown.
QIcon DrawnPicture(std::function<QPixmap()> draw);

} // namespace quirel
