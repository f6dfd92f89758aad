/*
 * Carries out the editor's own commands: start-up reading of the settings and the start document,
 * typing at the end of the text, paging, scrolling, ruler clicks, face and size choices, and the
 * cursor blink. Most changes end in RunLayout, which lays the document out on the canvas, places
 * the caret, writes the caption and reports a pending word-memory write error. RunLayout asks for
 * spelling checks only while the sensor is on. Before Connect there is no canvas, so RunLayout
 * returns an empty result and nothing is drawn. Appending edits share AppendEdit, which either
 * takes the bytes back at the page limit or records them as a "Deshacer" step.
 */
#include "editor/Editor.h"

#include "editor/EditorMessages.h"
#include "editor/PageOutput.h"
#include "editor/Ruler.h"
#include "io/DocumentFile.h"
#include "io/Ports.h"
#include "layout/Canvas.h"

#include <chrono>
#include <utility>

namespace quirel {

bool ClosesWord(unsigned char byte)
{
    return byte == ' ' || byte == '\r' || byte == '\n' || byte == '\t';
}

// Members are built in their declaration order, not in this list's order. m_format and m_unsaved
// take references to m_document and m_gate, which are declared before them in the class.
Editor::Editor(std::filesystem::path programFolder)
    : m_folder(std::move(programFolder))
    , m_lists(m_folder)
    , m_memory(m_folder)
    , m_format(m_document)
    , m_unsaved(m_folder, m_document, m_gate)
{
    // The error is only kept here, because there are no prompts yet; Connect shows it.
    m_settingsReadError = ReadSettingsFile(m_settings, m_folder);
    auto& current = m_document.Current();
    current.background = static_cast<std::uint32_t>(m_settings.backgroundColor);
    current.textColor = static_cast<std::uint32_t>(m_settings.textColor);
    current.size = m_settings.fontSize;
    // normalSize starts equal to the configured size as well.
    current.normalSize = m_settings.fontSize;
    current.faceName = m_settings.fontName;
    m_document.Fonts().Reset(m_settings.fontName);
    // The record table is reset after the current format is filled in above, so its first record
    // carries the configured format.
    m_document.Records().Reset(m_document.CurrentRecord());
    // The lambdas capture this. Editor cannot be copied or moved, so the pointer stays valid as
    // long as the Editor does.
    m_services.completeWord = [this](std::string_view word) { return m_memory.CompleteWord(word); };
    m_services.rememberWord = [this](std::string_view word) {
        const auto isKnown = [this](std::string_view w) { return m_lists.Words().IsKnownWordAnyList(w); };
        FileError error;
        // Before Connect, m_files is the system's files. A failed write is only stored here;
        // RunLayout reports it once after the next pass.
        if (m_memory.RememberWord(word, isKnown, *m_files, &error) == RememberStatus::WriteFailed)
            m_memoryWriteError = error;
    };
}

void Editor::LoadWordLists()
{
    // A call made while a load is under way returns at once; Load lets events run through the
    // pump.
    if (m_lists.Loading()) return;
    m_lists.Load(m_pump, m_prompts);
    // Marks that were asked for before the lists were in are drawn now.
    if (m_lists.Ready() && m_lists.Words().spellingSensor) RebuildNow();
}

bool Editor::OpenStartDocument(std::string_view argument)
{
    std::string name;
    // Every double quote is dropped, wherever it stands: "notes.4tf" in quotes becomes notes.4tf.
    for (char c : argument)
        if (c != '"') name += c;
    if (name.empty()) return false;
    // The whole name counts, however long: a file manager passes full paths, and a deep folder
    // makes them long. A file that is not there is passed over in silence; a name the system
    // cannot look up (longer than it allows, behind a folder without permission) is read all the
    // same, so that the user is told why it did not open.
    std::error_code error;
    // A missing file gives false with no error and is skipped silently. If the lookup itself
    // fails, the file is still read, so that ReadDocument can report the reason.
    if (!std::filesystem::exists(name, error) && !error) return false;
    // The document keeps its name: the save dialog offers it and its folder, as after "Leer Documento".
    m_documentFile = std::filesystem::absolute(name, error);
    m_documentFolder = m_documentFile.parent_path();
    // BlinkTick does nothing while this is set, so no cursor glyph is drawn while the document is
    // read and laid out.
    m_blinkHold = true;
    const bool read = OpenDocument(name);
    m_blinkHold = false;
    return read;
}

bool Editor::OpenDocument(const std::filesystem::path& file)
{
    const auto result = ReadDocument(m_document, file);
    if (result.status != DocumentFileStatus::Done) {
        // The document was not touched: it stays on screen as it was.
        if (m_prompts) m_prompts->ShowMessage(DocumentFileMessage(result, file));
        return false;
    }
    // The unsaved-work record takes the new file before the caret moves to the end, and RebuildNow
    // then lays the text out from page 1.
    m_unsaved.DocumentReplaced(file);
    m_insertion.ToEnd();
    RebuildNow();
    return true;
}

Editor::~Editor() = default;

void Editor::Connect(const EditorPorts& ports)
{
    // Only the addresses of the ports are kept; they are used for the Editor's whole life.
    m_canvas = &ports.canvas;
    m_prompts = &ports.prompts;
    m_pump = &ports.pump;
    m_pageView = &ports.view;
    m_files = &ports.files;
    m_clipboard = &ports.clipboard;
    // PageOutput is built here because it needs the prompts, view, printer and background ports.
    m_pageOutput = std::make_unique<PageOutput>(*this, ports.prompts, ports.view, ports.printer, ports.background);
    m_unsaved.SetPrompts(&ports.prompts);
    m_unsaved.SetFilePort(ports.files);
    RebuildNow();
    // A settings read error is shown only after the first layout, once prompts exist.
    if (!m_settingsReadError.Ok() && m_prompts)
        m_prompts->ShowMessage(SettingsReadMessage(m_settingsReadError, m_folder));
}

bool Editor::SaveSettings()
{
    return WriteSettings(Report::Notice);
}

bool Editor::WriteSettings(Report report)
{
    // The settings take the current format first, so config.ini stores the face, size and colours
    // in use.
    const auto& current = m_document.Current();
    m_settings.backgroundColor = static_cast<std::int32_t>(current.background);
    m_settings.textColor = static_cast<std::int32_t>(current.textColor);
    m_settings.fontSize = static_cast<std::int16_t>(current.size);
    m_settings.fontName = current.faceName;
    const FileError error = WriteSettingsFile(m_settings, m_folder, *m_files);
    if (error.Ok()) return true;
    const std::string message = SettingsWriteMessage(error, m_folder);
    // Both ways share m_settingsWriteReported, so once a failure has been told, the next one is
    // told in neither form. In Box mode the flag is set even when there are no prompts.
    if (report == Report::Notice)
        ReportOnce(m_settingsWriteReported, message);
    else if (!std::exchange(m_settingsWriteReported, true) && m_prompts)
        m_prompts->ShowMessage(message);
    return false;
}

void Editor::ReportOnce(bool& reported, const std::string& message)
{
    // Without prompts the flag stays false, so a later call made after Connect still reports the
    // problem.
    if (reported || !m_prompts) return;
    reported = true;
    m_prompts->ShowNotice(message);
}

LayoutResult Editor::RunLayout(const LayoutOptions& options, PageLimitNotice notice)
{
    if (!m_canvas) return {};
    // Input that arrives while the layout lets events run is carried out when the pass ends, in order.
    CommandGate::TextPass pass(m_gate);
    // The serial changes with every pass, so a measured page recorded with an older serial no
    // longer counts as current.
    ++m_layoutSerial;
    // The services are copied, so each pass sets isKnownWord for itself; it is null while the
    // spelling sensor is off, and m_services is never changed.
    auto services = m_services;
    LayoutOptions passOptions = options;
    passOptions.pump = m_pump;
    passOptions.view = m_pageView;
    const bool sensor = m_lists.Words().spellingSensor;
    services.isKnownWord = sensor ? std::function<bool(std::string_view)>(
                               [this](std::string_view word) { return m_lists.Words().IsKnownWord(word); })
                                  : nullptr;
    passOptions.insertionInside = !m_insertion.AtEnd();
    const auto result = LayoutDocument(m_document, m_settings, *m_canvas, m_view, services, passOptions);
    // TypeByte reads this flag: with it set, a Backspace at the end is refused, because the end of
    // the text lies past the last page.
    m_cutAtPageLimit = result.pageLimit;
    PlaceCaret();
    UpdateCaption();
    // In Caller mode the layout stays silent; AppendEdit tells the user itself after taking the
    // edit back.
    if (result.pageLimit && notice == PageLimitNotice::Layout && m_prompts) m_prompts->ShowMessage(kPageLimitMessage);
    // std::exchange clears the stored error, so each failure is handled once; ReportOnce shows
    // only the first one in a run.
    if (!m_memoryWriteError.Ok())
        ReportOnce(
            m_memoryWriteReported, WordMemoryWriteMessage(std::exchange(m_memoryWriteError, {}), m_memory.File()));
    return result;
}

void Editor::ShowCurrentPage()
{
    UpdateSelectionBands();
    if (m_pageView) m_pageView->ShowPage();
}

std::string Editor::Caption() const
{
    std::string caption = TitleStatusLine(m_document, m_settings);
    // The last word of the caption is replaced by the stale count: "... 120" becomes "... 57". If
    // the caption has no blank, rfind gives npos, npos + 1 wraps to 0, and the caption becomes
    // just the count.
    if (m_staleTokenCount >= 0) caption = caption.substr(0, caption.rfind(' ') + 1) + std::to_string(m_staleTokenCount);
    return caption;
}

void Editor::UpdateCaption()
{
    if (m_pageView) m_pageView->SetCaption(Caption());
}

void Editor::ReportRefused()
{
    if (m_prompts) m_prompts->ShowMessage(kTokenLimitMessage);
}

void Editor::AppendEdit(std::size_t bytesAdded, TextChange change, UndoSteps::Run run)
{
    // This is where the caret stood before the edit: the change's start plus the bytes it removed
    // there.
    const std::size_t caretBefore = change.pos + change.removed.size();
    // Any change of the text ends the old token count shown after "Nuevo".
    m_staleTokenCount = -1;
    m_document.StoreCurrentRecord();
    auto& pages = m_document.Pages();
    // Appending happens on the last page, so that page is shown.
    pages.shownPage = pages.pageCount;
    const auto result = RunLayout({}, PageLimitNotice::Caller);
    if (result.pageLimit) {
        // Nothing is lost and nothing goes past the last page: the edit that needed page 151 is
        // taken back, and the user is told once.
        for (std::size_t i = 0; i < bytesAdded; ++i)
            m_document.RemoveLastByte();
        pages.shownPage = pages.pageCount;
        RunLayout({}, PageLimitNotice::Caller);
        if (m_prompts) m_prompts->ShowMessage(kPageLimitMessage);
    } else {
        // Only an edit that stays becomes a "Deshacer" step.
        m_document.EndChangeMade(change);
        m_unsaved.RecordTyping({ std::move(change) }, caretBefore, m_document.Text().size(), run);
    }
    ScrollCursorLineIntoView(m_view); // the line being typed stays in sight
    ShowCurrentPage();
}

void Editor::TypeByte(unsigned char byte)
{
    if (!Selected().Empty()) {
        // Typing replaces the selection; Backspace removes it.
        if (byte == 8) {
            InsertOverSelection({}, nullptr, UndoSteps::Run::Closed);
        } else if (byte >= 9) {
            m_document.Current().emoticon = 0;
            const char c = static_cast<char>(byte);
            InsertOverSelection(
                std::string_view(&c, 1), nullptr, ClosesWord(byte) ? UndoSteps::Run::Closed : UndoSteps::Run::GoesOn);
        }
        return;
    }
    if (!m_insertion.AtEnd()) {
        TypeInside(byte);
        return;
    }
    if (byte == 8) {
        m_blinkHold = false;
        // The end of the text lies beyond the last page: a byte there would go unseen.
        if (m_cutAtPageLimit) {
            if (m_prompts) m_prompts->ShowMessage(kPageLimitMessage);
            return;
        }
        // A Backspace in an empty text changes nothing.
        if (m_document.TokenCount() > 0) {
            // The change is begun before the byte goes, so it records the removed byte.
            TextChange change = m_document.BeginEndChange(1);
            m_document.RemoveLastByte();
            AppendEdit(0, std::move(change), UndoSteps::Run::GoesOn);
        }
        return;
    }
    // Bytes 0 to 7 are ignored.
    if (byte < 9) return;
    m_blinkHold = false;
    m_document.Current().emoticon = 0;
    const char c = static_cast<char>(byte);
    TextChange change = m_document.BeginEndChange(0);
    // A refused append is not laid out; the user is told instead.
    if (m_document.Append(std::string_view(&c, 1)) == EditStatus::Refused) {
        ReportRefused();
        return;
    }
    // A blank, tab or line end closes the step, so a word typed letter by letter is undone as one
    // step.
    AppendEdit(1, std::move(change), ClosesWord(byte) ? UndoSteps::Run::Closed : UndoSteps::Run::GoesOn);
}

void Editor::AcceptCompletion()
{
    // Inside the text, or with a selection, the right arrow acts as a movement.
    if (!m_insertion.AtEnd() || !Selected().Empty()) {
        MoveInsertion(command::Completion, false);
        return;
    }
    const int n = m_document.TokenCount();
    // n is the index of the last token. A completion needs that token to be a word and a completer
    // to be set.
    if (n == 0 || !m_document.IsWordToken(n) || !m_services.completeWord) return;
    const std::string completion = m_services.completeWord(m_document.TokenText(n));
    if (completion.empty()) return;
    TextChange change = m_document.BeginEndChange(0);
    if (m_document.Append(completion) == EditStatus::Refused) {
        ReportRefused();
        return;
    }
    AppendEdit(completion.size(), std::move(change), UndoSteps::Run::GoesOn);
}

void Editor::PressTab()
{
    // A negative tab width counts as 0; a width of 4 gives four blanks.
    const std::string blanks(static_cast<std::size_t>(std::max<int>(0, m_settings.tabWidth)), ' ');
    if (!Selected().Empty()) {
        if (!blanks.empty()) InsertOverSelection(blanks, nullptr, UndoSteps::Run::Closed);
        return;
    }
    if (!m_insertion.AtEnd()) {
        const std::size_t pos = m_insertion.Position(m_document.Text().size());
        TextChange change;
        if (blanks.empty()) return;
        if (m_document.Replace(pos, 0, blanks, m_document.CurrentRecord(), &change) == EditStatus::Refused)
            ReportRefused();
        else
            LayOutInsideEdit({ std::move(change) }, pos + blanks.size(), TypingStep { pos, UndoSteps::Run::Closed });
        return;
    }
    TextChange change = m_document.BeginEndChange(0);
    if (m_document.Append(blanks) == EditStatus::Refused) {
        ReportRefused();
        return;
    }
    AppendEdit(blanks.size(), std::move(change), UndoSteps::Run::Closed);
}

void Editor::PageDown()
{
    auto& pages = m_document.Pages();
    // Pages are counted from 1 to pageCount.
    if (pages.shownPage >= pages.pageCount) return;
    m_blinkHold = true;
    ++pages.shownPage;
    UpdateCaption();
    ShowCurrentPage();
}

void Editor::PageUp()
{
    auto& pages = m_document.Pages();
    if (pages.shownPage <= 1) return;
    m_blinkHold = true;
    --pages.shownPage;
    UpdateCaption();
    ShowCurrentPage();
}

void Editor::PageEnd()
{
    m_blinkHold = true;
    m_document.Pages().shownPage = m_document.Pages().pageCount;
    UpdateCaption();
    ShowCurrentPage();
}

void Editor::PageHome()
{
    m_blinkHold = true;
    m_document.Pages().shownPage = 1;
    UpdateCaption();
    ShowCurrentPage();
}

void Editor::Wheel(int delta)
{
    // Only the sign of delta matters; each notch moves by kScrollStep. Scrolling down stops at
    // kLowestScrollOffset, and scrolling up stops once the offset reaches 0.
    const int step = delta < 0 ? -ViewState::kScrollStep : ViewState::kScrollStep;
    if (step < 0 && m_view.scrollOffset + step >= ViewState::kLowestScrollOffset)
        m_view.scrollOffset += step;
    else if (step > 0 && m_view.scrollOffset < 0)
        m_view.scrollOffset += step;
    else
        return;
    ShowCurrentPage();
}

void Editor::SetMarginCell(int cell)
{
    if (cell < 1 || cell > ruler::kMaxMarginCell) return;
    // For example, cell 3 gives a margin of 30.
    m_settings.margin = static_cast<std::int16_t>(10 * cell);
    RebuildNow();
}

void Editor::SetTabCell(int cell)
{
    if (cell < 1 || cell > ruler::kMaxTabCell) return;
    // A new tab width changes the caption and the message only; the text is not laid out again.
    m_settings.tabWidth = static_cast<std::int16_t>(cell);
    UpdateCaption();
    if (m_prompts)
        m_prompts->ShowMessage(std::string(kTabChangedHead) + std::to_string(cell) + std::string(kTabChangedTail));
}

void Editor::ChooseFace(const std::string& face)
{
    m_format.FaceChosen();
    m_document.Current().faceName = face;
    m_settings.fontName = face;
    // Append is true only when a new slot was added; only then are the settings saved.
    if (m_document.Fonts().Append(face)) SaveSettings();
    // When the table is full, this is the last existing slot.
    const int font = m_document.Fonts().LastIndex();
    FormatSelection([font](FormatFields& fields) { fields.fontIndex = font; });
}

void Editor::ConfirmFace(const std::string& face)
{
    m_settings.fontName = face;
    m_document.Current().faceName = face;
}

void Editor::ChooseSize(int size)
{
    m_document.Current().size = size;
    // Without a selection, FormatSelection returns false and only the last page is laid out again;
    // the settings are saved in both cases.
    if (!FormatSelection([size](FormatFields& fields) { fields.size = size; })) {
        m_document.Pages().shownPage = m_document.Pages().pageCount;
        RunLayout({});
        ShowCurrentPage();
    }
    SaveSettings();
}

void Editor::RebuildNow()
{
    m_staleTokenCount = -1;
    // After a change of the whole text the insertion point stays where it was, if that place is still there.
    if (!m_insertion.AtEnd())
        m_insertion.MoveTo(m_insertion.Position(m_document.Text().size()), m_document.Text().size());
    // All pages are forgotten, so the layout starts again at page 1.
    m_document.Pages().Clear();
    RunLayout({});
    ShowCurrentPage();
}

void Editor::BlinkTick()
{
    // There is no blinking while the blink is held, before Connect, or during a text pass.
    if (m_blinkHold || !m_canvas || m_gate.InTextPass()) return;
    auto& pages = m_document.Pages();
    if (!m_insertion.AtEnd()) {
        // Inside the text the caret is drawn over the page by the view.
        if (pages.shownPage != m_view.insertionPage) return;
        m_view.caretOn = !m_view.caretOn;
        ShowCurrentPage();
        return;
    }
    // The work surface holds the last page; the cursor lives there and nowhere else.
    if (pages.shownPage != pages.pageCount || pages.surfacePage != pages.pageCount) return;
    // The phase alternates between 1 and 0. Phase 1 draws the cursor glyph in bold in the cursor
    // colour; phase 0 draws a blank over it.
    m_blinkPhase = 1 - m_blinkPhase;
    m_canvas->SelectFont("Consolas", m_document.Current().size, m_blinkPhase == 1 ? kStyleBold : 0, CharSet::Oem);
    m_canvas->SetColors(static_cast<std::uint32_t>(m_settings.cursorColor), 0xFFFFFF);
    const char glyph = m_blinkPhase == 1 ? static_cast<char>(m_settings.cursorChar) : ' ';
    m_canvas->DrawText(m_view.cursorX, m_view.cursorY, std::string_view(&glyph, 1));
    // The glyph is stored into the page's slot, so the picture that is shown includes it.
    m_canvas->StorePage(pages.Slot(pages.shownPage));
    ShowCurrentPage();
}

} // namespace quirel
