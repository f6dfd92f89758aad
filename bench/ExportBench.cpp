// Export of every page of a 150-page document as bitmap files (the layout, painting each page,
// encoding and writing 150 × 2,674,902 bytes), all on one thread, and as the window runs it (the
// painting on the window's thread, the encoding and writing beside it), against a plain buffered
// write of the same number of bytes into the same number of files: the export as the window runs
// it should stay within 1.5 times the plain write.
// Files go to a folder under the system's temporary folder (QUIREL_BENCH_DIR overrides it).
// Printing and export of the 150 pages beside the window (print jobs drawn as the window draws
// them, into PDF files): how long the command holds the window, the longest the event loop waits
// while the pages go out, and the time until the last page is out.
#include "BenchText.h"
#include "QtBenchMain.h"
#include "StandInPorts.h"
#include "editor/Editor.h"
#include "platform/PagePixels.h"
#include "platform/QtBackgroundWork.h"
#include "platform/QtCanvas.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace quirel;

namespace {

// Enough Spanish prose at 10 points for 150 pages.
constexpr std::size_t kFullDocumentTokens = 265000;

std::filesystem::path BenchFolder()
{
    const char* chosen = std::getenv("QUIREL_BENCH_DIR");
    auto folder = (chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path())
        / "quirel-export-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// The dialog answered with "all pages" into the folder "paginas"; pictures painted as the window does.
class AllPages : public RecordingPrompts {
public:
    PageRange AskPageRange(const PageRangeRequest&) override
    {
        PageRange range;
        range.choice = RangeChoice::AllPages;
        range.folderName = "paginas";
        return range;
    }
};

class PaintedPages : public FakePageView {
public:
    PixelView PagePicture(const PageSlot& slot) override { return m_pixels.Paint(slot); }

private:
    PagePixels m_pixels;
};

// The window's own print jobs, drawn into PDF files instead of handed to a spooler.
class PdfFilePrinter final : public Printer {
public:
    explicit PdfFilePrinter(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
        std::filesystem::create_directories(m_folder);
    }
    PrinterAttach AttachDefault() override { return { "pdf" }; }
    bool PrintJob(std::string_view, const PixelView& page, const PrintSettings& settings, std::string_view) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            QString::fromStdString((m_folder / (std::to_string(++m_jobs % 4) + ".pdf")).string()));
        printer.setFullPage(true);
        ApplyPrintSettings(printer, settings);
        return PrintPageOn(printer, page);
    }

private:
    std::filesystem::path m_folder;
    int m_jobs = 0;
};

struct Fixture {
    // The window's event pump, work beside it and a printer, or stand-ins for them.
    explicit Fixture(EventPump* windowPump = nullptr, BackgroundWork* beside = nullptr, Printer* jobs = nullptr)
        : folder(BenchFolder())
    {
        std::filesystem::remove_all(folder / "paginas");
        std::filesystem::remove(folder / "rey.log");
        editor = std::make_unique<Editor>(folder);
        editor->Services().completeWord = nullptr;
        editor->Services().rememberWord = nullptr;
        editor->Connect({ canvas, prompts, windowPump ? *windowPump : pump, view, SystemFiles(), jobs ? *jobs : printer,
            clipboard, beside ? *beside : background });
        auto& doc = editor->GetDocument();
        doc.SetText(bench::SpanishText(kFullDocumentTokens));
        doc.Records().Reset(doc.CurrentRecord());
        editor->Run(command::Rebuild);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    QtCanvas canvas;
    AllPages prompts;
    CountingPump pump;
    PaintedPages view;
    QtPrinter printer;
    MemoryClipboard clipboard;
    QueuedWork background;
    std::unique_ptr<Editor> editor;
};

} // namespace

static void BM_ExportAllPages(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        fixture.editor->Run(command::ExportBitmap);
    const int pages = fixture.editor->GetDocument().Pages().pageCount;
    state.counters["pages"] = pages;
    state.SetBytesProcessed(state.iterations() * pages * static_cast<std::int64_t>(BitmapFileSize(794, 1122)));
}
BENCHMARK(BM_ExportAllPages)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The same bytes written with a buffered stream, one file per page: the floor of the export.
static void BM_PlainWrite150Bitmaps(benchmark::State& state)
{
    const auto folder = BenchFolder() / "plain";
    std::filesystem::create_directories(folder);
    const std::string bytes(BitmapFileSize(794, 1122), '\xFF');
    for (auto _ : state)
        for (int page = 1; page <= PageTable::kMaxPages; ++page) {
            std::ofstream out(folder / (std::to_string(page) + ".bmp"), std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    state.SetBytesProcessed(state.iterations() * PageTable::kMaxPages * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove_all(folder.parent_path());
}
BENCHMARK(BM_PlainWrite150Bitmaps)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

namespace {
double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ThreadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
} // namespace

// A command of all 150 pages run with the window's pump and work beside the window: command_ms
// is the command itself (the dialogs answered at once, the layouts without and with decoration),
// during which typed keys wait; longest_hold_ms the longest the event loop went without turning,
// from the command to the last page out (total_ms); main_cpu_ms the window thread's CPU over all
// of it (a probe that turns every millisecond included).
static void RunBesideTheWindow(benchmark::State& state, command::Id id)
{
    QtEventPump windowPump;
    PdfFilePrinter pdfs(BenchFolder() / "pdf");
    QtBackgroundWork beside;
    Fixture fixture(&windowPump, &beside, &pdfs);
    double command = 0, hold = 0, total = 0, cpu = 0;
    for (auto _ : state) {
        auto last = std::chrono::steady_clock::now();
        double longest = 0;
        QTimer probe; // turns with the event loop, every millisecond it can
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, MsSince(last));
            last = std::chrono::steady_clock::now();
        });
        probe.start();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        fixture.editor->Run(id);
        command += MsSince(start);
        while (fixture.editor->Gate().OutputRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        longest = std::max(longest, MsSince(last));
        hold += longest;
        total += MsSince(start);
        cpu += ThreadCpuMs() - cpuStart;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["command_ms"] = command / runs;
    state.counters["longest_hold_ms"] = hold / runs;
    state.counters["total_ms"] = total / runs;
    state.counters["main_cpu_ms"] = cpu / runs;
    if (id == command::ExportBitmap) {
        std::error_code error;
        const auto written = std::filesystem::directory_iterator(fixture.folder / "paginas", error);
        state.counters["files"] = static_cast<double>(std::distance(written, {}));
    }
}

// "Imprimir", each job drawn into a PDF file.
static void BM_PrintAllPagesBesideTheWindow(benchmark::State& state)
{
    RunBesideTheWindow(state, command::Print);
}
BENCHMARK(BM_PrintAllPagesBesideTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// "Exportar Bitmap" as the window runs it; total_ms is the export's time, set against the plain write.
static void BM_ExportAllPagesBesideTheWindow(benchmark::State& state)
{
    RunBesideTheWindow(state, command::ExportBitmap);
}
BENCHMARK(BM_ExportAllPagesBesideTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    return quirel::bench::RunWithQt(argc, argv);
}
