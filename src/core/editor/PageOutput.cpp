#include "editor/PageOutput.h"

#include "document/PageTable.h"
#include "editor/Editor.h"
#include "editor/EditorMessages.h"
#include "editor/Prompts.h"
#include "layout/Canvas.h"
#include "layout/PageView.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace quirel {

// The pages of a printing or an export, kept as they were when it began, and the work on their
// way: two pages at a time, so one is painted while the other is printed or written.
struct PageOutput::Beside {
    enum class Kind { Print, Export };
    // What came of one page's work (written beside the window).
    struct Piece {
        enum class Outcome { Went, Skipped, Failed };
        Outcome outcome = Outcome::Skipped;
        PrintRun::Sent sent;
        FileError written;
        std::vector<std::uint32_t> pixels; // its picture, copied: the window paints on meanwhile
        PixelView Picture() const
        {
            return { pixels.empty() ? nullptr : pixels.data(), kPageWidth, kPageHeight, kPageWidth };
        }
    };

    explicit Beside(Kind outputKind)
        : kind(outputKind)
    {
    }

    Kind kind;
    std::vector<PageSlot> pages; // their pictures only
    std::vector<int> numbers; // their page numbers
    std::uint64_t serial = 0; // which output of the program's run this is
    std::size_t handed = 0; // pages handed over
    std::size_t ended = 0; // pages whose work has ended
    std::size_t went = 0; // pages printed or written
    std::array<Piece, 2> pieces; // page i's is pieces[i % 2]
    std::atomic<bool> cancelled { false };
    bool quietly = false;
    std::atomic<bool> failed { false }; // a page failed: the ones after it are skipped
    std::string failure; // what the failure is told with
    // Printing.
    std::optional<PrintRun> run;
    // Export.
    std::filesystem::path folder;
    std::string folderName;
    RangeChoice choice = RangeChoice::None;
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

std::filesystem::path PageOutput::MakeFolder(const PageRange& range, std::string& message)
{
    const auto folder = ExportFolder(m_editor.ProgramFolder(), range.folderName);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
    message = std::string(kFolderNotMadeHead) + range.folderName + std::string(kExportFailedTail) + "\r\n"
        + FolderNotMadeReason(m_editor.ProgramFolder(), folder, made);
    return {};
}

std::unique_ptr<PageOutput::Beside> PageOutput::TakePages(const PageRange& range, int shownPage)
{
    // Pages go out as printed: no frame, completion or cursor; one layout serves every page.
    m_editor.LayOutAllPages(Decorate::No);
    auto out = std::make_unique<Beside>(Beside::Kind::Print);
    auto& slots = m_editor.GetDocument().Pages();
    for (int page : PagesOf(range, shownPage)) {
        out->pages.emplace_back().picture = std::move(slots.Slot(page).picture);
        out->numbers.push_back(page);
    }
    m_editor.LayOutAllPages(Decorate::Yes);
    return out;
}

void PageOutput::ExportCommand()
{
    if (m_out) return; // the command table keeps it waiting for the end
    PageRange range;
    if (!AskRange(PageRangeForm::Export, range)) return;
    auto out = TakePages(range, m_editor.GetDocument().Pages().shownPage);
    m_editor.ShowPage(m_editor.GetDocument().Pages().pageCount);
    std::string message;
    out->folder = MakeFolder(range, message);
    if (out->folder.empty()) {
        m_prompts.ShowMessage(message, Prompts::Urgency::Topmost);
        return;
    }
    out->kind = Beside::Kind::Export;
    out->folderName = range.folderName;
    out->choice = range.choice;
    Begin(std::move(out));
}

void PageOutput::PrintCommand()
{
    if (m_out) return; // the command table keeps it waiting for the end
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
    auto out = TakePages(range, shownPage);
    m_editor.ShowPage(shownPage);
    out->run.emplace(m_printer, &m_prompts, m_settings);
    Begin(std::move(out));
}

bool PageOutput::Printing() const
{
    return m_out && m_out->kind == Beside::Kind::Print;
}

bool PageOutput::Exporting() const
{
    return m_out && m_out->kind == Beside::Kind::Export;
}

void PageOutput::Begin(std::unique_ptr<Beside> out)
{
    m_out = std::move(out);
    if (m_out->pages.empty()) {
        End();
        return;
    }
    m_editor.Gate().BeginOutput();
    const std::uint64_t serial = m_out->serial = ++m_serial;
    ShowProgress(1);
    // Work done in place (no other thread) may have run this output to its end, and another may
    // have begun since.
    HandOver(0);
    if (m_out && m_out->serial == serial && m_out->handed == 1 && m_out->pages.size() > 1) HandOver(1);
}

void PageOutput::ShowProgress(std::size_t page)
{
    const bool printing = m_out->kind == Beside::Kind::Print;
    OutputProgress progress;
    progress.title = printing ? kPrintingTitle : kExportingTitle;
    progress.page = static_cast<int>(page);
    progress.count = static_cast<int>(m_out->pages.size());
    progress.text = std::string(printing ? kPrintingPageHead : kExportingPageHead) + std::to_string(progress.page)
        + std::string(kProgressPageMiddle) + std::to_string(progress.count);
    m_prompts.ShowOutputProgress(progress);
}

void PageOutput::HandOver(std::size_t index)
{
    Beside& out = *m_out;
    out.handed = index + 1;
    Beside::Piece& piece = out.pieces[index % 2];
    const PixelView page = m_view.PagePicture(out.pages[index]);
    piece.pixels.resize(page.pixels ? static_cast<std::size_t>(kPageWidth) * kPageHeight : 0);
    for (int row = 0; page.pixels && row < kPageHeight; ++row)
        std::memcpy(piece.pixels.data() + static_cast<std::size_t>(row) * kPageWidth,
            page.pixels + static_cast<std::size_t>(row) * page.stride, sizeof(std::uint32_t) * kPageWidth);
    const int number = out.numbers[index];
    m_background.Run(
        [&out, &piece, number] {
            using Outcome = Beside::Piece::Outcome;
            piece.outcome = Outcome::Skipped;
            if (out.cancelled || out.failed) return;
            if (out.kind == Beside::Kind::Print) {
                piece.sent = out.run->Send(number, [&piece] { return piece.Picture(); });
                if (piece.sent.kind == PrintRun::Sent::Kind::Printed) piece.outcome = Outcome::Went;
            } else if (WriteBitmapFile(
                           out.folder / (std::to_string(number) + ".bmp"), piece.Picture(), &piece.written)) {
                piece.outcome = Outcome::Went;
            }
            if (piece.outcome != Outcome::Went) {
                piece.outcome = Outcome::Failed;
                out.failed = true;
            }
        },
        [this, index] { PageEnded(index); });
}

void PageOutput::PageEnded(std::size_t index)
{
    Beside& out = *m_out;
    Beside::Piece& piece = out.pieces[index % 2];
    ++out.ended;
    if (piece.outcome == Beside::Piece::Outcome::Went) ++out.went;
    if (piece.outcome == Beside::Piece::Outcome::Failed) {
        const int number = out.numbers[index];
        const std::string name = std::to_string(number) + ".bmp";
        out.failure = out.kind == Beside::Kind::Print
            ? PrintRun::Report(piece.sent)
            : std::string(kFileNotWrittenHead) + name + std::string(kFileNotWrittenMiddle) + out.folderName
                + std::string(kExportFailedTail) + "\r\n" + FileProblemText(piece.written);
        // The writer may be typing by now: a printing's failure is told in a notice that leaves
        // the keyboard alone.
        if (out.kind == Beside::Kind::Print && !out.quietly) m_prompts.ShowNotice(out.failure);
    }
    if (out.cancelled || out.failed || out.handed == out.pages.size()) {
        if (out.ended == out.handed) End();
        return;
    }
    ShowProgress(out.ended + 1);
    HandOver(out.handed); // (work done in place may end the output here)
}

void PageOutput::Cancel(bool quietly)
{
    if (!m_out) return;
    m_out->cancelled = true;
    m_out->quietly = m_out->quietly || quietly;
    m_prompts.EndOutputProgress();
}

void PageOutput::End()
{
    const auto out = std::move(m_out);
    m_prompts.EndOutputProgress();
    const std::string count
        = std::to_string(out->went) + std::string(kProgressPageMiddle) + std::to_string(out->pages.size());
    const bool cut = out->cancelled && !out->failed && out->went < out->pages.size();
    if (out->kind == Beside::Kind::Print) {
        if (cut && !out->quietly)
            m_prompts.ShowMessage(std::string(kPrintingCancelledHead) + count + std::string(kCancelledTail));
    } else if (!out->quietly) {
        std::string message = out->failure;
        if (cut)
            message = std::string(kExportCancelledHead) + count + std::string(kCancelledTail);
        else if (message.empty())
            message = out->choice == RangeChoice::Interval ? std::string(kPagesExported)
                : out->choice == RangeChoice::AllPages     ? std::string(kDocumentExported)
                                                           : std::string(kPageExported);
        m_prompts.ShowMessage(message, Prompts::Urgency::Topmost);
    }
    m_editor.Gate().EndOutput();
}

} // namespace quirel
