// The inputs: their rules from the command table, then their bodies.
#include "editor/CommandTable.h"
#include "editor/Editor.h"
#include "editor/EditorMessages.h"
#include "editor/PageOutput.h"
#include "io/Ports.h"
#include "language/LanguageMessages.h"
#include "language/ReEdit.h"
#include "language/SearchReplace.h"
#include "language/WordListViews.h"

#include <utility>

namespace quirel {

void Editor::Run(const Input& input)
{
    // An id with no rules (the font, size and emoticon list ids, or an unknown number) is dropped
    // here without running.
    const CommandRules* rules = FindCommandRules(input.id);
    if (!rules) return;
    // The load is marked as expected before the gate can hold LoadWordLists back behind a text
    // pass, so Complete commands that arrive in the meantime already wait for it.
    if (rules->wordLists == CommandRules::WordLists::Loads) m_lists.Expect();
    if (rules->wordLists == CommandRules::WordLists::Complete && !m_lists.Ready()) {
        // The input is copied into the callback and the whole of Run is repeated after the load,
        // so the rules are looked up again and the gate still applies.
        m_lists.AfterLoad([this, input] { Run(input); });
        return;
    }
    // rules points into the static table, so the copy captured here, and the reference the gate
    // keeps while the action waits, stay valid however long it is queued.
    m_gate.Admit(*rules, [this, rules, input] {
        // Holding commands (Print, ExportBitmap, Find, Replace, WordSearch, OpenDocument,
        // SaveDocument) keep the cursor still for the whole of Execute.
        const bool hold = rules->hold == CommandRules::Hold::Yes;
        if (hold) m_blinkHold = true;
        Execute(input);
        if (hold) m_blinkHold = false;
        // Typing and the page keys are marked Unchanged, so the menus, lists and ruler are
        // refreshed only after commands that can change them.
        if (rules->controls == CommandRules::Controls::Follow) ControlsChanged();
    });
}

void Editor::ControlsChanged()
{
    // Without a page view there are no controls to bring up to date.
    if (m_pageView) m_pageView->ControlsChanged();
}

void Editor::Execute(const Input& input)
{
    // Each group returns true once it has handled the id, so at most one runs; the dialog group
    // comes last and quietly ignores any id none of the groups know.
    if (ExecuteTyping(input) || ExecuteListsAndRuler(input) || ExecuteFormatCommand(input.id)
        || ExecuteDocumentCommand(input.id))
        return;
    ExecuteDialogCommand(input.id);
}

bool Editor::ExecuteTyping(const Input& input)
{
    switch (input.id) {
    case command::TypeByte:
        // The cast keeps the low byte of the value: 233 goes in as byte 233.
        TypeByte(static_cast<unsigned char>(input.value));
        return true;
    case command::Completion:
        // With Shift held the Right arrow only extends the selection; without it the completion is
        // accepted or the insertion point moves.
        if (input.value == command::kExtend)
            MoveInsertion(input.id, true);
        else
            AcceptCompletion();
        return true;
    case command::TabButton:
        PressTab();
        return true;
    case command::PageDown:
        PageDown();
        return true;
    case command::PageUp:
        PageUp();
        return true;
    case command::PageEnd:
        PageEnd();
        return true;
    case command::PageHome:
        PageHome();
        return true;
    case command::Wheel:
        Wheel(input.value);
        return true;
    case command::BlinkTick:
        BlinkTick();
        return true;
    case command::CharLeft:
    case command::PreviousWord:
    case command::NextWord:
    case command::StartOfText:
    case command::EndOfText:
        // Only a value of exactly kExtend (1) extends the selection; any other value ends it.
        MoveInsertion(input.id, input.value == command::kExtend);
        return true;
    case command::LineUp:
    case command::LineDown:
        MoveLine(input.id == command::LineUp ? -1 : 1, input.value == command::kExtend);
        return true;
    case command::DeleteByte:
        DeleteForward();
        return true;
    case command::PlaceAt:
        // The value unpacks as y * 4096 + x: 12388 gives x 100 and y 3.
        PlaceInsertion(command::PointX(input.value), command::PointY(input.value));
        return true;
    case command::SelectTo:
        SelectTo(command::PointX(input.value), command::PointY(input.value));
        return true;
    case command::SelectWord:
        SelectWordAt(command::PointX(input.value), command::PointY(input.value));
        return true;
    case command::PasteSelection:
        PasteSelectionAt(command::PointX(input.value), command::PointY(input.value));
        return true;
    default:
        return false;
    }
}

bool Editor::ExecuteListsAndRuler(const Input& input)
{
    switch (input.id) {
    case command::MarginCell:
        SetMarginCell(input.value);
        return true;
    case command::TabCell:
        SetTabCell(input.value);
        return true;
    case command::ChooseFace:
        ChooseFace(input.text);
        return true;
    case command::ConfirmFace:
        ConfirmFace(input.text);
        return true;
    case command::ChooseSize:
        ChooseSize(input.value);
        return true;
    case command::ChooseEmoticon:
        // The choice is kept in the format controls; InsertEmoticon reads it back later.
        m_format.ChooseEmoticon(input.value);
        return true;
    case command::LoadWordLists:
        LoadWordLists();
        return true;
    case command::WordListsComing:
        // Its Loads rule has already marked the load as expected in Run; nothing else is to be
        // done.
        return true; // announced by its rules
    case command::Rebuild:
        RebuildNow();
        return true;
    default:
        return false;
    }
}

bool Editor::ExecuteFormatCommand(command::Id id)
{
    switch (id) {
    case command::SelectFont:
        m_format.EnableFontList();
        return true;
    case command::DocumentColours:
        ResetDocumentColours();
        return true;
    case command::BackgroundColour:
        ApplySelectedColour(ColourTarget::Background);
        return true;
    case command::CursorColour:
        ApplySelectedColour(ColourTarget::Cursor);
        return true;
    case command::TextColour:
        ApplySelectedColour(ColourTarget::Text);
        return true;
    case command::ShadowColour:
        ApplySelectedColour(ColourTarget::Shadow);
        return true;
    case command::Bold:
        ToggleStyle(kStyleBold);
        return true;
    case command::Italic:
        ToggleStyle(kStyleItalic);
        return true;
    case command::Underline:
        ToggleStyle(kStyleUnderline);
        return true;
    case command::StrikeOut:
        ToggleStyle(kStyleStrikeOut);
        return true;
    case command::Superscript:
        ToggleSuperscript();
        return true;
    case command::Subscript:
        ToggleSubscript();
        return true;
    case command::SpellingSensor:
        ToggleSpellingSensor();
        return true;
    default:
        return false;
    }
}

bool Editor::ExecuteDocumentCommand(command::Id id)
{
    // The pump goes to the long passes so that the window's events run while they read the text.
    EventPump* pump = m_pump;
    switch (id) {
    case command::RepeatedWords:
        // The count runs even without prompts; only its message needs them.
        if (m_prompts) m_prompts->ShowMessage(RepeatedWordsCommand(pump));
        return true;
    case command::Accents: {
        const std::string message = AccentCommand(pump);
        if (m_prompts) m_prompts->ShowMessage(message, Prompts::Urgency::Topmost);
        return true;
    }
    case command::OpenDocument:
        // SaveChangesFirst is false when the user stops or the save fails; the document is then
        // left as it is.
        if (SaveChangesFirst()) OpenDocumentCommand();
        return true;
    case command::ImportText:
        if (SaveChangesFirst()) ImportTextCommand();
        return true;
    case command::New:
        if (SaveChangesFirst()) NewDocument();
        return true;
    case command::SaveDocument:
        SaveDocumentCommand();
        return true;
    case command::ExportBitmap:
    case command::Print:
        // Both go through RunOutputCommand, which marks the layout for output as running so that
        // Quit can wait for it.
        RunOutputCommand(id);
        return true;
    case command::InsertEmoticon:
        InsertEmoticonCommand(m_format.EmoticonChoice());
        return true;
    case command::Recover:
        RebuildNow();
        return true;
    case command::Undo:
        // Rewrite outcomes rebuild every page, typing outcomes lay out only the changed part, and
        // any other kind does nothing.
        ApplyHistory(m_unsaved.TakeBackStep());
        return true;
    case command::Redo:
        ApplyHistory(m_unsaved.BringBackStep());
        return true;
    case command::SelectAll:
        SelectAll();
        return true;
    case command::Copy:
        CopySelection();
        return true;
    case command::Cut:
        CutSelection();
        return true;
    case command::Paste:
        PasteFrom(Clipboard::Kind::Clipboard);
        return true;
    case command::CancelOutput:
        // Its rules let it run within a text pass and beside the output, so it reaches the output
        // under way.
        if (m_pageOutput) m_pageOutput->Cancel();
        return true;
    case command::Quit:
        // The checks go in order: a layout for output, then an export, then unsaved changes, then
        // printing.
        if (m_outputCommandRunning) {
            // The pages are being laid out for printing or export (the window's events run
            // meanwhile): leaving waits until they have begun to go out, and is then asked about.
            m_quitAfterOutputCommand = true;
            return true;
        }
        if (m_pageOutput && m_pageOutput->Exporting()) {
            // An export takes moments: the program is left once its files are all written.
            if (!m_quitAfterExport) {
                m_quitAfterExport = true;
                m_gate.AfterOutput([this] {
                    m_quitAfterExport = false;
                    Run(command::Quit);
                });
            }
            return true;
        }
        // Stopping at the save question, or a failed save, leaves the program running.
        if (!SaveChangesFirst()) return true;
        if (m_pageOutput && m_pageOutput->Printing()) {
            // The pages already sent stay with the printer; the one on its way is finished as the
            // program ends.
            if (!m_prompts || !m_prompts->AskYesNo(kQuitWhilePrintingQuestion)) return true;
            m_pageOutput->Cancel(true);
        }
        Quit();
        // The window is closed only after Quit has written the settings and given up the unsaved
        // work.
        if (m_pageView) m_pageView->Close();
        return true;
    default:
        return false;
    }
}

void Editor::RunOutputCommand(command::Id id)
{
    // Without page output nothing is printed or exported.
    if (!m_pageOutput) return;
    // The flag is set for the scope and cleared however the command ends.
    struct Running {
        bool& flag;
        explicit Running(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~Running() { flag = false; }
    };
    {
        const Running running(m_outputCommandRunning);
        if (id == command::Print)
            m_pageOutput->PrintCommand();
        else
            m_pageOutput->ExportCommand();
    }
    // exchange reads the quit request and clears it at once; the Quit is run only after the flag
    // has dropped, so it reaches the export and printing checks instead of waiting again.
    if (std::exchange(m_quitAfterOutputCommand, false)) Run(command::Quit);
}

void Editor::ExecuteDialogCommand(command::Id id)
{
    // Without prompts every dialog command is ignored.
    if (!m_prompts) return;
    switch (id) {
    case command::Find: {
        const SearchWords words = m_prompts->AskSearchWord();
        // An empty word (the dialog was left without one) searches for nothing and shows no
        // message.
        if (words.search.empty()) break;
        const int matches = SearchCommand(words.search);
        m_prompts->ShowMessage(FoundWordsMessage(matches));
        break;
    }
    case command::Replace: {
        const SearchWords words = m_prompts->AskReplaceWords();
        // Both words are needed, and nothing is reported when either is missing.
        if (!words.search.empty() && !words.replacement.empty()) ReplaceCommand(words.search, words.replacement);
        break;
    }
    case command::WordSearch:
        // The last search goes back in as the dialog's starting value, and its answer is kept for
        // the next time.
        m_wordSearch = m_prompts->AskWordSearch(SearchListsOf(m_lists.Words()), m_wordSearch);
        break;
    case command::FavouriteColours:
        m_format.SelectColour(m_prompts->AskFavouriteColour(m_folder, m_format.SelectedColour()));
        break;
    case command::ReEdit:
        if (m_document.TokenCount() == 0) {
            m_prompts->ShowMessage(kReEditEmptyDocumentMessage);
            break;
        }
        // The dialog's edits become one undo step, and the rebuild lays the changed document out
        // afresh.
        m_unsaved.AsUndoStep([&] { m_prompts->ReEdit(m_document); });
        RebuildNow();
        break;
    case command::About:
        m_prompts->ShowAbout();
        break;
    default:
        break;
    }
}

} // namespace quirel
