#include "editor/PageOutput.h"

#include "document/PageTable.h"
#include "editor/Editor.h"
#include "editor/EditorMessages.h"
#include "editor/Prompts.h"
#include "layout/Canvas.h"
#include "layout/PageView.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace quirel {

// The pages of a printing, kept as they were when it began, and the page on its way.
struct PageOutput::PrintJobs {
    PrintJobs(Printer& printer, Prompts& prompts, const PrintSettings& settings)
        : run(printer, &prompts, settings)
    {
    }
    // The page's pixels as the job reads them: a copy, so the window may paint meanwhile.
    PixelView Picture() const
    {
        return { pixels.empty() ? nullptr : pixels.data(), kPageWidth, kPageHeight, kPageWidth };
    }

    PrintRun run;
    std::vector<PageSlot> pages; // their pictures only
    std::vector<int> numbers; // their page numbers
    std::size_t next = 0; // the page on its way
    PrintRun::Sent sent; // what came of it, written beside the window
    std::vector<std::uint32_t> pixels;
    bool cancelled = false;
    bool quietly = false;
};

PageOutput::PageOutput(Editor& editor, Prompts& prompts, PageView& view, Printer& printer, BackgroundWork& background)
    : m_editor(editor)
    , m_prompts(prompts)
    , m_view(view)
    , m_printer(printer)
    , m_background(background)
{
}

PageOutput::~PageOutput() = default;

void Editor::LayOutAllPages(Decorate decorate)
{
    m_staleTokenCount = -1;
    m_document.Pages().Clear();
    LayoutOptions options;
    options.decorate = decorate;
    RunLayout(options);
}

void Editor::ShowPage(int page)
{
    auto& pages = m_document.Pages();
    pages.shownPage = std::clamp(page, 1, pages.pageCount);
    UpdateCaption();
    ShowCurrentPage();
}

bool PageOutput::AskRange(PageRangeForm form, PageRange& range)
{
    const auto& pages = m_editor.GetDocument().Pages();
    PageRangeRequest request;
    request.form = form;
    request.choice = m_choice == RangeChoice::None ? RangeChoice::SinglePage : m_choice;
    request.shownPage = pages.shownPage;
    request.pageCount = pages.pageCount;
    range = m_prompts.AskPageRange(request);
    m_choice = range.cancelled ? RangeChoice::None : range.choice;
    return !range.cancelled && range.choice != RangeChoice::None;
}

std::vector<int> PageOutput::PagesOf(const PageRange& range, int shownPage) const
{
    const int count = m_editor.GetDocument().Pages().pageCount;
    int first = shownPage;
    int last = shownPage;
    if (range.choice == RangeChoice::Interval) {
        first = range.firstPage;
        last = range.lastPage;
    } else if (range.choice == RangeChoice::AllPages) {
        first = 1;
        last = count;
    }
    std::vector<int> pages;
    for (int page = std::max(first, 1); page <= std::min(last, count); ++page)
        pages.push_back(page);
    return pages;
}

namespace {

// Why folder, the export folder under programFolder, could not be made (Windows-1252): a file
// that stands where it or one of its parts should be, or the system's reason.
std::string FolderNotMadeReason(
    const std::filesystem::path& programFolder, const std::filesystem::path& folder, const std::error_code& made)
{
    std::error_code error;
    for (auto part = folder; part != programFolder && part.has_relative_path(); part = part.parent_path())
        if (std::filesystem::exists(part, error) && !std::filesystem::is_directory(part, error))
            return std::string(kFileInTheWayReason);
    return FileProblemText(WriteErrorOf(made ? made.value() : ENOTDIR));
}

} // namespace

std::string PageOutput::WritePages(const PageRange& range, const std::vector<int>& pages)
{
    const auto folder = ExportFolder(m_editor.ProgramFolder(), range.folderName);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::string(kFolderNotMadeHead) + range.folderName + std::string(kExportFailedTail) + "\r\n"
            + FolderNotMadeReason(m_editor.ProgramFolder(), folder, made);
    const auto& slots = m_editor.GetDocument().Pages();
    for (int page : pages) {
        const std::string name = std::to_string(page) + ".bmp";
        FileError written;
        if (!WriteBitmapFile(folder / name, m_view.PagePicture(slots.Slot(page)), &written))
            return std::string(kFileNotWrittenHead) + name + std::string(kFileNotWrittenMiddle) + range.folderName
                + std::string(kExportFailedTail) + "\r\n" + FileProblemText(written);
    }
    switch (range.choice) {
    case RangeChoice::Interval:
        return std::string(kPagesExported);
    case RangeChoice::AllPages:
        return std::string(kDocumentExported);
    default:
        return std::string(kPageExported);
    }
}

void PageOutput::ExportCommand()
{
    PageRange range;
    if (!AskRange(PageRangeForm::Export, range)) return;
    const int shownPage = m_editor.GetDocument().Pages().shownPage;
    // Exported pages are drawn as printed ones: no frame, completion or cursor. Then the view is
    // laid out again with them and shows its last page.
    m_editor.LayOutAllPages(Decorate::No);
    const std::string message = WritePages(range, PagesOf(range, shownPage));
    m_editor.LayOutAllPages(Decorate::Yes);
    m_editor.ShowPage(m_editor.GetDocument().Pages().pageCount);
    m_prompts.ShowMessage(message, Prompts::Urgency::Topmost);
}

void PageOutput::PrintCommand()
{
    if (m_printing) return; // the command table keeps it waiting for the end
    PageRange range;
    if (!AskRange(PageRangeForm::Print, range)) return;
    const std::string printerName = m_printer.AttachDefault().name;
    m_prompts.AskPrintSetup(m_settings, printerName);
    if (printerName.empty()) {
        // Nothing can be printed: told at once, as the command ends.
        PrintRun::Sent none;
        none.kind = PrintRun::Sent::Kind::NoPrinter;
        m_prompts.ShowMessage(PrintRun::Report(none));
        return;
    }
    const int shownPage = m_editor.GetDocument().Pages().shownPage;
    // Printed pages carry no frame, completion or cursor; one layout serves every page. Their
    // pictures are taken out of the page table, which the view's layout fills again at once.
    m_editor.LayOutAllPages(Decorate::No);
    auto printing = std::make_unique<PrintJobs>(m_printer, m_prompts, m_settings);
    auto& slots = m_editor.GetDocument().Pages();
    for (int page : PagesOf(range, shownPage)) {
        printing->pages.emplace_back().picture = std::move(slots.Slot(page).picture);
        printing->numbers.push_back(page);
    }
    m_editor.LayOutAllPages(Decorate::Yes);
    m_editor.ShowPage(shownPage);
    if (printing->pages.empty()) return;
    m_printing = std::move(printing);
    m_editor.Gate().BeginOutput();
    SendNextPage();
}

void PageOutput::SendNextPage()
{
    PrintJobs& printing = *m_printing;
    const PixelView page = m_view.PagePicture(printing.pages[printing.next]);
    printing.pixels.resize(page.pixels ? static_cast<std::size_t>(kPageWidth) * kPageHeight : 0);
    for (int row = 0; page.pixels && row < kPageHeight; ++row)
        std::memcpy(printing.pixels.data() + static_cast<std::size_t>(row) * kPageWidth,
            page.pixels + static_cast<std::size_t>(row) * page.stride, sizeof(std::uint32_t) * kPageWidth);
    m_prompts.ShowPrintProgress(static_cast<int>(printing.next) + 1, static_cast<int>(printing.pages.size()));
    const int number = printing.numbers[printing.next];
    m_background.Run(
        [&printing, number] { printing.sent = printing.run.Send(number, [&printing] { return printing.Picture(); }); },
        [this] { PageSent(); });
}

void PageOutput::PageSent()
{
    PrintJobs& printing = *m_printing;
    ++printing.next;
    // The writer may be typing by now: a failure is told in a notice that leaves the keyboard alone.
    if (const std::string report = PrintRun::Report(printing.sent); !printing.quietly && !report.empty())
        m_prompts.ShowNotice(report);
    if (printing.run.Failures() != 0 || printing.cancelled || printing.next == printing.pages.size()) {
        EndPrinting();
        return;
    }
    SendNextPage();
}

void PageOutput::CancelPrinting(bool quietly)
{
    if (!m_printing) return;
    m_printing->cancelled = true;
    m_printing->quietly = m_printing->quietly || quietly;
    m_prompts.EndPrintProgress();
}

void PageOutput::EndPrinting()
{
    const auto printing = std::move(m_printing);
    m_prompts.EndPrintProgress();
    if (printing->cancelled && !printing->quietly && printing->run.Failures() == 0
        && printing->next < printing->pages.size())
        m_prompts.ShowMessage(std::string(kPrintingCancelledHead) + std::to_string(printing->next)
            + std::string(kPrintingCancelledMiddle) + std::to_string(printing->pages.size())
            + std::string(kPrintingCancelledTail));
    m_editor.Gate().EndOutput();
}

} // namespace quirel
