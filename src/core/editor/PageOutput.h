#pragma once

#include "io/BitmapFile.h"
#include "io/PageRange.h"
#include "io/Ports.h"
#include "io/Printing.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quirel {

class Editor;
class PageView;
class Prompts;

// The commands "Exportar Bitmap" and "Imprimir" (run through Editor::Run, which guards them and keeps
// the cursor still). They share the range choice, kept for the whole run of the program together
// with the print settings.
class PageOutput {
public:
    // prompts asks for the pages and the print settings and tells the outcome; view gives the
    // pictures of the pages.
    PageOutput(Editor& editor, Prompts& prompts, PageView& view, Printer& printer, BackgroundWork& background);
    ~PageOutput();
    PageOutput(const PageOutput&) = delete;
    PageOutput& operator=(const PageOutput&) = delete;

    // Asks for the pages and a folder name, lays the document out without decoration (as printed)
    // and keeps the chosen pages' pictures; then the view is rebuilt and shows its last page, the
    // folder is made under the program's folder, and the command ends. Each page is then written
    // beside the window as "N.bmp" (a 24-bit bitmap) into that folder, painted on the window's
    // thread and encoded and written on the other, with the progress shown. At the end a
    // system-modal message tells "Imagen exportada ...", "Imagenes exportadas ..." or "Documento
    // exportado ..."; a folder that cannot be made or a file that cannot be written is reported
    // instead, with the reason (and ends the export).
    void ExportCommand();
    // Asks for the pages and the print settings, lays the document out without decoration and
    // keeps the chosen pages' pictures; then the view is rebuilt and the page shown before is shown
    // again, and the command ends. The pages kept are printed beside the window, each as its own
    // job on the default printer, while the writer goes on: a page is painted on the window's
    // thread and its job made on the other, the progress shown. Nothing reports success; a
    // failure ends the printing as told in PrintRun, in a notice.
    void PrintCommand();
    // Whether pages are being printed, or exported, beside the window.
    bool Printing() const;
    bool Exporting() const;
    // No page after the ones on their way goes out; when those are out, the user is told how many
    // pages went, unless quietly (the program ends).
    void Cancel(bool quietly = false);

private:
    // Opens the page-range dialog in form; false when it was left without a choice.
    bool AskRange(PageRangeForm form, PageRange& range);
    // The pages a range covers, in order, within the pages laid out.
    std::vector<int> PagesOf(const PageRange& range, int shownPage) const;
    // The export folder of range, made; empty when it could not be, with the message to show.
    std::filesystem::path MakeFolder(const PageRange& range, std::string& message);
    // The chosen pages' pictures as the layout without decoration paints them, taken out of the
    // page table, and their numbers; then the view is laid out again.
    struct Beside;
    std::unique_ptr<Beside> TakePages(const PageRange& range, int shownPage);
    // Starts the pages of out going out beside the window.
    void Begin(std::unique_ptr<Beside> out);
    // Paints page index of the output under way and hands its work over.
    void HandOver(std::size_t index);
    // The work of page index has ended.
    void PageEnded(std::size_t index);
    void End();
    void ShowProgress(std::size_t page);

    Editor& m_editor;
    Prompts& m_prompts;
    PageView& m_view;
    Printer& m_printer;
    BackgroundWork& m_background;
    std::unique_ptr<Beside> m_out; // the printing or export under way
    std::uint64_t m_serial = 0; // outputs begun
    RangeChoice m_choice = RangeChoice::None;
    PrintSettings m_settings;
};

} // namespace quirel
