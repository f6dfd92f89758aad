/*
 * Answers the editor's requests by forwarding each one to a dialog function. The main window,
 * Owner(), is the owner, and strings the editor hands as std::string are converted from CP1252.
 * The progress window is created by the first ShowOutputProgress call, appears only after
 * kProgressDelayMs, and is removed by EndOutputProgress.
 */
#include "dialogs/DialogPrompts.h"

#include "dialogs/AboutBox.h"
#include "dialogs/FavouriteColoursDialog.h"
#include "dialogs/OutputProgressWindow.h"
#include "dialogs/PageRangeDialog.h"
#include "dialogs/PrintSetupDialog.h"
#include "dialogs/ReEditDialog.h"
#include "dialogs/SearchDialogs.h"
#include "dialogs/WordSearchDialog.h"
#include "platform/QtText.h"

#include <QTimer>

namespace quirel {

SearchWords DialogPrompts::AskSearchWord()
{
    return quirel::AskSearchWord(Owner());
}

SearchWords DialogPrompts::AskReplaceWords()
{
    return quirel::AskReplaceWords(Owner());
}

// ShowWordSearch takes no owner, so this dialog opens over no window.
DictionarySearchValues DialogPrompts::AskWordSearch(const SearchLists& lists, const DictionarySearchValues& values)
{
    return ShowWordSearch(lists, values);
}

std::uint32_t DialogPrompts::AskFavouriteColour(const std::filesystem::path& folder, std::uint32_t selected)
{
    return ShowFavouriteColours(Owner(), folder, selected);
}

bool DialogPrompts::ReEdit(Document& document)
{
    return ShowReEdit(document);
}

// The box has no owner: the main window stays usable while it is open.
void DialogPrompts::ShowAbout()
{
    quirel::ShowAbout(nullptr);
}

PageRange DialogPrompts::AskPageRange(const PageRangeRequest& request)
{
    return quirel::AskPageRange(request, Owner());
}

void DialogPrompts::AskPrintSetup(PrintSettings& settings, const std::string& printerName)
{
    quirel::AskPrintSetup(settings, FromCp1252(printerName), Owner());
}

void DialogPrompts::ShowOutputProgress(const OutputProgress& progress)
{
    // The first call creates the window; later calls only update it.
    if (!m_progress) {
        m_progress = new OutputProgressWindow(Owner());
        // Cancelled runs the cancel set by SetOutputCancel, if any. The connection's context is
        // the window, so the connection goes with it.
        QObject::connect(m_progress, &OutputProgressWindow::Cancelled, m_progress, [this] {
            if (m_cancelOutput) m_cancelOutput();
        });
        // A short printing or export ends before its window would show.
        QTimer::singleShot(kProgressDelayMs, m_progress, [progress = m_progress] { progress->ShowBeside(); });
    }
    // The progress is set even before the window shows, so it appears with the latest page.
    m_progress->SetProgress(FromCp1252(progress.title), FromCp1252(progress.text), progress.page, progress.count);
}

void DialogPrompts::EndOutputProgress()
{
    // deleteLater destroys the window on the next event loop pass, while hide removes it from the
    // screen at once. Resetting m_progress makes the next output create a new window.
    if (m_progress) m_progress->deleteLater();
    if (m_progress) m_progress->hide();
    m_progress = nullptr;
}

} // namespace quirel
