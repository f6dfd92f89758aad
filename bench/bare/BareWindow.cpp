// The floor of start-up: a bare Qt window of the editor's size (a menu bar over a label of the
// editor's client area), nothing else. With QUIREL_QUIT_WHEN_SHOWN set it leaves once its first
// paint is done, as the editor does, so bench/startup.sh can time both the same way.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("Archivo"));
    auto* label = new QLabel(QStringLiteral("Bare"), &window);
    label->setFixedSize(831, 857);
    window.setCentralWidget(label);
    window.show();
    if (qEnvironmentVariableIsSet("QUIREL_QUIT_WHEN_SHOWN")) {
        QTimer::singleShot(0, &window, [label] {
            label->repaint();
            std::fflush(nullptr);
            std::_Exit(0);
        });
    }
    return QApplication::exec();
}
