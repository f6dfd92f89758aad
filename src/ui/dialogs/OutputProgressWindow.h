#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quirel {

// How far pages going out beside the main window have come (printing, export): "Imprimiendo
// página N de M", a bar and "Cancelar". It blocks nothing and never takes the keyboard by itself,
// so the writer goes on typing on the page; once clicked into, Escape presses "Cancelar", and so
// does its close button.
class OutputProgressWindow final : public QWidget {
    Q_OBJECT

public:
    explicit OutputProgressWindow(QWidget* owner);

    // The window's title, the text over the bar, and page (1 to count) on its way.
    void SetProgress(const QString& title, const QString& text, int page, int count);
    // Shows the window in the lower right corner of its owner, where it hides the least of the
    // text being written.
    void ShowBeside();

signals:
    void Cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quirel
