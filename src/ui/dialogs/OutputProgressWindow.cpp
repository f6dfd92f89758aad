/*
 * Shows how far printing or export has come in a tool window with a label, a bar and "Cancelar".
 * The button, Escape and the close button all go through clicking m_cancel, so Cancelled is
 * emitted in one way only. SetProgress turns the page into the bar's value, and ShowBeside places
 * the window at the owner's lower right corner.
 */
#include "dialogs/OutputProgressWindow.h"

#include "dialogs/DialogFont.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quirel {

OutputProgressWindow::OutputProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("outputProgress"));
    // Shown beside the page while the writer types there: the keyboard stays where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("progressText"));
    m_text->setFont(DialogFont(QStringLiteral("MS Sans Serif"), 10, true));
    m_text->setMinimumWidth(280);
    layout->addWidget(m_text);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setFont(DialogFont(QStringLiteral("MS Sans Serif"), 10, true));
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &OutputProgressWindow::Cancelled);
}

void OutputProgressWindow::SetProgress(const QString& title, const QString& text, int page, int count)
{
    setWindowTitle(title);
    m_text->setText(text);
    // The bar shows the pages already done: page 3 of 10 gives a value of 2 of 10. A count of 0
    // gives the range 0 to 0, which QProgressBar shows as busy.
    m_bar->setRange(0, count);
    m_bar->setValue(page - 1);
}

void OutputProgressWindow::ShowBeside()
{
    // adjustSize comes first so frameGeometry has the final size before the window is placed.
    adjustSize();
    if (const QWidget* owner = parentWidget()) {
        constexpr int kInset = 32;
        QRect frame = owner->frameGeometry();
        // The owner's frame is clipped to the screen's free area, so an owner reaching past the
        // screen does not push the window off it.
        if (const QScreen* screen = owner->screen()) frame &= screen->availableGeometry();
        // For example, a clipped frame with right 1919 and bottom 1079 and a 300 × 120 window give
        // the position (1587, 927).
        move(frame.right() - frameGeometry().width() - kInset, frame.bottom() - frameGeometry().height() - kInset);
    }
    show();
}

void OutputProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Only Escape with no modifier cancels; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OutputProgressWindow::closeEvent(QCloseEvent* event)
{
    // The window goes when the pages are out; its close button asks for that.
    event->ignore();
    m_cancel->click();
}

} // namespace quirel
