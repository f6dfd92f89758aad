#pragma once

#include "dialogs/OutputProgressWindow.h"
#include "platform/QtPrompts.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace quirel {

// Everything the editor asks, over the main window: the message boxes and file dialogs of
// QtPrompts, the commands' modal dialogs, and the page-range and print set-up dialogs of export
// and printing, and the progress of printing and export beside the window.
class DialogPrompts final : public QtPrompts {
public:
    explicit DialogPrompts(QWidget* owner)
        : QtPrompts(owner)
    {
    }

    SearchWords AskSearchWord() override;
    SearchWords AskReplaceWords() override;
    DictionarySearchValues AskWordSearch(const SearchLists& lists, const DictionarySearchValues& values) override;
    std::uint32_t AskFavouriteColour(const std::filesystem::path& folder, std::uint32_t selected) override;
    bool ReEdit(Document& document) override;
    void ShowAbout() override;
    PageRange AskPageRange(const PageRangeRequest& request) override;
    void AskPrintSetup(PrintSettings& settings, const std::string& printerName) override;
    // The progress window shows once the pages have been going out this long.
    static constexpr int kProgressDelayMs = 500;
    void ShowOutputProgress(const OutputProgress& progress) override;
    void EndOutputProgress() override;
    // What "Cancelar" of the progress window does.
    void SetOutputCancel(std::function<void()> cancel) { m_cancelOutput = std::move(cancel); }
    // The progress window while pages go out (shown or not yet), or nullptr.
    OutputProgressWindow* ProgressWindow() const { return m_progress; }

private:
    QPointer<OutputProgressWindow> m_progress;
    std::function<void()> m_cancelOutput;
};

} // namespace quirel
