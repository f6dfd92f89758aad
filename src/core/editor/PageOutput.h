#pragma once

#include "io/BitmapFile.h"
#include "io/PageRange.h"
#include "io/Ports.h"
#include "io/Printing.h"

#include <cstdint>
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
    // and writes each chosen page as "N.bmp" (a 24-bit bitmap) into that folder under the program's
    // folder, creating it. Then the
    // view is rebuilt and a system-modal message tells "Imagen exportada ...", "Imagenes exportadas
    // ..." or "Documento exportado ..."; a folder that cannot be made or a file that cannot be
    // written is reported instead, with the reason (and ends the export).
    void ExportCommand();
    // Asks for the pages and the print settings, lays the document out without decoration and
    // keeps the chosen pages' pictures; then the view is rebuilt and the page shown before is shown
    // again, and the command ends. The pages kept are printed beside the window, each as its own
    // job on the default printer, while the writer goes on: a page is painted on the window's
    // thread and its job made on the other, the progress shown (Prompts::ShowPrintProgress).
    // Nothing reports success; a failure ends the printing as told in PrintRun.
    void PrintCommand();
    // Whether pages are being printed.
    bool Printing() const { return m_printing != nullptr; }
    // No page after the one being sent is printed; when that one is out, the user is told how many
    // pages went to the printer, unless quietly (the program ends).
    void CancelPrinting(bool quietly = false);

private:
    // Opens the page-range dialog in form; false when it was left without a choice.
    bool AskRange(PageRangeForm form, PageRange& range);
    // The pages a range covers, in order, within the pages laid out.
    std::vector<int> PagesOf(const PageRange& range, int shownPage) const;
    // Writes the pages as bitmaps into folder; returns the message to show.
    std::string WritePages(const PageRange& range, const std::vector<int>& pages);
    // Paints the next page of the printing under way and hands its job over.
    void SendNextPage();
    // The job of the page handed over has been made.
    void PageSent();
    void EndPrinting();

    Editor& m_editor;
    Prompts& m_prompts;
    PageView& m_view;
    Printer& m_printer;
    BackgroundWork& m_background;
    struct PrintJobs;
    std::unique_ptr<PrintJobs> m_printing; // the printing under way
    RangeChoice m_choice = RangeChoice::None;
    PrintSettings m_settings;
};

} // namespace quirel
