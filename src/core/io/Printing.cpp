/*
 * Turns print settings into the set-up dialog's list selections and back, and sends a print
 * command's pages one job at a time. PrintRun counts failures; after the first one, Send marks
 * every later page Skipped without asking the printer, so Tell reports at most one failure per
 * run.
 */
#include "io/Printing.h"

#include "io/IoMessages.h"
#include "io/Ports.h"

namespace quirel {
namespace {
int Digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The number the leading characters of text form (at most count of them); 0 when they are not digits.
int LeadingNumber(std::string_view text, std::size_t count)
{
    if (text.size() < count) count = text.size();
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = Digit(text[i]);
        // A non-digit first character gives 0, and a later one ends the number: "05 copias" read
        // with count 2 gives 5, and "1 - Monocromo" read with count 1 gives 1.
        if (digit < 0) return i == 0 ? 0 : value;
        value = value * 10 + digit;
    }
    return value;
}
} // namespace

PrintSetupSelection SelectionForSettings(const PrintSettings& settings)
{
    PrintSetupSelection selection;
    // Copies 1 to 5 select items 0 to 4, 10 selects item 5 ("10 copias"), and any other value
    // leaves -1.
    if (settings.copies >= 1 && settings.copies <= 5)
        selection.copies = settings.copies - 1;
    else if (settings.copies == 10)
        selection.copies = 5;
    if (settings.colourMode >= 1 && settings.colourMode <= 2) selection.colourMode = settings.colourMode - 1;
    if (settings.quality >= 1 && settings.quality <= 4) selection.quality = settings.quality - 1;
    return selection;
}

PrintSettings SettingsFromItems(std::string_view copiesText, std::string_view colourText, std::string_view qualityText)
{
    return { LeadingNumber(copiesText, 2), LeadingNumber(colourText, 1), LeadingNumber(qualityText, 1) };
}

PrintRun::Sent PrintRun::Send(int pageNumber, const std::function<PixelView()>& picture)
{
    Sent sent;
    sent.pageNumber = pageNumber;
    // Pages after a failure are counted but stay Skipped, so Report gives empty text for them and
    // picture is never called.
    if (m_failures != 0) {
        ++m_failures;
        return sent;
    }
    const PrinterAttach printer = m_printer.AttachDefault();
    if (printer.name.empty()) {
        ++m_failures;
        sent.kind = Sent::Kind::NoPrinter;
        return sent;
    }
    const std::string title = std::string(kPrintJobTitleHead) + std::to_string(pageNumber);
    // picture is called only here, once a printer was found.
    sent.kind
        = m_printer.PrintJob(printer.name, picture(), m_settings, title) ? Sent::Kind::Printed : Sent::Kind::JobFailed;
    if (sent.kind == Sent::Kind::JobFailed) {
        ++m_failures;
        // The printer's name is kept only for the job-failed report.
        sent.printerName = printer.name;
    }
    return sent;
}

void PrintRun::Tell(const Sent& sent)
{
    const std::string text = Report(sent);
    // With no prompts port, or nothing to report, nothing is shown.
    if (m_prompts && !text.empty()) m_prompts->ShowMessage(text, Messages::Urgency::Normal);
}

std::string PrintRun::Report(const Sent& sent)
{
    switch (sent.kind) {
    case Sent::Kind::NoPrinter:
        return std::string(kNoDefaultPrinterMessage);
    case Sent::Kind::JobFailed:
        return PrintJobFailedMessage(sent.pageNumber, sent.printerName);
    default:
        return {};
    }
}

std::string PrintJobFailedMessage(int pageNumber, std::string_view printerName)
{
    return std::string(kPrintJobFailedHead) + std::to_string(pageNumber) + std::string(kPrintJobFailedMiddle)
        + std::string(printerName) + std::string(kPrintJobFailedTail);
}

} // namespace quirel
