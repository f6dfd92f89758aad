// The selection (Shift with the movement keys, the mouse, "Seleccionar todo"), the clipboard, and
// the formats given to what is selected.
#include "document/CharClass.h"
#include "editor/Editor.h"
#include "io/TextFragment.h"
#include "io/TextImport.h"

#include <array>

namespace quirel {
namespace {

bool IsWordByteAt(std::string_view text, std::size_t i)
{
    return ClassifyByte(static_cast<unsigned char>(text[i])) == CharClass::Word;
}

} // namespace

void Editor::Select(std::size_t anchor, std::size_t caret)
{
    m_insertion.Anchor(anchor, m_document.Revision());
    SetInsertion(caret);
}

void Editor::SelectTo(int x, int y)
{
    if (!m_canvas) return;
    StartMovement(true);
    SetInsertion(BoundaryAt(x, y));
}

void Editor::SelectWordAt(int x, int y)
{
    const std::string& text = m_document.Text();
    if (!m_canvas || text.empty()) return;
    // The byte under the point: the one after the nearest boundary, or the one before it when the
    // point is on the right half of a word's last letter.
    std::size_t at = BoundaryAt(x, y);
    if (at >= text.size() || (at > 0 && IsWordByteAt(text, at - 1) && !IsWordByteAt(text, at)))
        at = at > 0 ? at - 1 : 0;
    const TextSpan word = WordAt(text, at);
    Select(word.from, word.to);
}

void Editor::SelectAll()
{
    Select(0, m_document.Text().size());
}

void Editor::UpdateSelectionBands()
{
    const TextSpan span = Selected();
    if (span.Empty() || !m_canvas) {
        m_view.selection.clear();
        return;
    }
    // A page shown while a pass lays the text out (the page keys are let in) keeps the bands it
    // had: measuring would select fonts on the canvas under the pass.
    if (m_gate.InTextPass()) return;
    m_view.selection = SpanBands(MeasureOnePage(m_document.Pages().shownPage), span.from, span.to);
}

ClipData Editor::SelectionData() const
{
    const Document fragment = FragmentOf(m_document, Selected());
    return { FragmentPlainText(fragment.Text()), FragmentBytes(fragment) };
}

void Editor::OfferSelection()
{
    if (!m_clipboard) return;
    // Made when a program asks for it, as long as the text is the one it was selected in.
    const std::uint64_t revision = m_document.Revision();
    m_clipboard->OfferSelection(
        [this, revision] { return m_document.Revision() == revision ? SelectionData() : ClipData {}; });
}

void Editor::CopySelection()
{
    if (m_clipboard && !Selected().Empty()) m_clipboard->Put(SelectionData());
}

void Editor::CutSelection()
{
    if (!m_clipboard || Selected().Empty()) return;
    m_clipboard->Put(SelectionData());
    InsertOverSelection({}, nullptr, UndoSteps::Run::Own);
}

void Editor::PasteFrom(Clipboard::Kind kind)
{
    if (m_clipboard) PasteData(m_clipboard->Get(kind));
}

void Editor::PasteSelectionAt(int x, int y)
{
    if (!m_clipboard || !m_canvas) return;
    // Read before the click ends this window's own selection, which may be what it holds.
    const ClipData data = m_clipboard->Get(Clipboard::Kind::Selection);
    m_insertion.DropSelection();
    SetInsertion(BoundaryAt(x, y));
    PasteData(data);
}

void Editor::PasteData(const ClipData& data)
{
    Document fragment;
    const bool own = !data.own.empty() && ReadFragment(data.own, fragment);
    // More tokens than a whole document holds: refused before the text is converted, so that a
    // huge clipboard costs no more than a look at it.
    if (!own && ClipboardTokensAtLeast(data.text) > static_cast<std::size_t>(kMaxTokens)) {
        ReportRefused();
        return;
    }
    std::size_t replaced = 0;
    const std::string text = own ? std::string() : ClipboardTextToDocument(data.text, replaced);
    const std::string_view bytes = own ? std::string_view(fragment.Text()) : std::string_view(text);
    if (bytes.empty()) return;
    if (InsertOverSelection(bytes, own ? &fragment : nullptr, UndoSteps::Run::Own) && replaced > 0 && m_prompts)
        m_prompts->ShowMessage(ReplacedCharactersMessage(replaced));
}

std::size_t Editor::TakeOutSelection(std::vector<TextChange>& changes)
{
    const TextSpan span = Selected();
    const std::vector<std::size_t> partners = UnpairedMarkersIn(m_document.Text(), span).partners;
    const auto remove = [&](std::size_t from, std::size_t count) {
        TextChange change;
        m_document.Replace(from, count, {}, m_document.CurrentRecord(), &change);
        changes.push_back(std::move(change));
    };
    // From the back, so that the places before each removal still hold.
    for (auto partner = partners.rbegin(); partner != partners.rend(); ++partner)
        if (*partner >= span.to) remove(*partner, 1);
    remove(span.from, span.Length());
    std::size_t caret = span.from;
    for (auto partner = partners.rbegin(); partner != partners.rend(); ++partner) {
        if (*partner < span.from) {
            remove(*partner, 1);
            --caret;
        }
    }
    return caret;
}

bool Editor::InsertOverSelection(std::string_view bytes, const Document* fragment, UndoSteps::Run run)
{
    m_blinkHold = false;
    const std::size_t caretBefore = m_insertion.Position(m_document.Text().size());
    std::vector<TextChange> changes;
    const std::size_t at = Selected().Empty() ? caretBefore : TakeOutSelection(changes);
    if (!bytes.empty()) {
        TextChange change;
        if (m_document.Replace(at, 0, bytes, m_document.CurrentRecord(), &change) == EditStatus::Refused) {
            for (std::size_t i = changes.size(); i-- > 0;)
                m_document.Revert(changes[i]);
            ReportRefused();
            return false;
        }
        if (fragment) TakeFragmentFormats(*fragment, at);
        changes.push_back(std::move(change));
    }
    if (changes.empty()) return false;
    return LayOutInsideEdit(std::move(changes), at + bytes.size(), TypingStep { caretBefore, run });
}

void Editor::TakeFragmentFormats(const Document& fragment, std::size_t pos)
{
    // Each face of the fragment: the document's slot of that name, or a new slot as a face chosen
    // in the font list gets one. The face new text is typed in stays the last slot.
    FontTable& fonts = m_document.Fonts();
    const std::string typedFace = fonts.Name(fonts.LastIndex());
    std::array<int, FontTable::kSlots> slots {};
    slots.fill(-1);
    bool added = false;
    const auto slotOf = [&](int index) {
        index = std::clamp(index, 0, FontTable::kSlots - 1);
        if (slots[static_cast<std::size_t>(index)] >= 0) return slots[static_cast<std::size_t>(index)];
        const std::string& name = fragment.Fonts().Name(index);
        int found = -1;
        for (int i = fonts.LastIndex(); i >= 0 && found < 0; --i)
            if (fonts.Name(i) == name) found = i;
        if (found < 0 && fonts.Append(name)) added = true;
        if (found < 0) found = fonts.LastIndex();
        return slots[static_cast<std::size_t>(index)] = found;
    };

    const std::size_t end = pos + fragment.Text().size();
    const std::vector<Token>& pieces = fragment.Tokens();
    std::size_t piece = 0;
    FormatRecord lastIn;
    FormatRecord lastOut;
    bool any = false;
    for (int t = m_document.TokenAt(pos); t <= m_document.TokenCount(); ++t) {
        const Token& token = m_document.TokenSpan(t);
        if (token.start >= end) break;
        // Tokens the paste joined to the text around it keep the record the edit gave them.
        if (token.start < pos || token.start + token.length > end) continue;
        const std::size_t offset = token.start - pos;
        while (piece + 1 < pieces.size() && pieces[piece].start + pieces[piece].length <= offset)
            ++piece;
        const FormatRecord& record = fragment.Records().Get(static_cast<int>(piece) + 1);
        if (!any || !(record == lastIn)) {
            FormatFields fields = ReadFormatFields(record);
            fields.fontIndex = slotOf(fields.fontIndex);
            lastIn = record;
            lastOut = MakeFormatRecord(fields);
            any = true;
        }
        m_document.Records().Set(t, lastOut);
    }
    if (added) {
        if (fonts.Name(fonts.LastIndex()) != typedFace) fonts.Append(typedFace);
        SaveSettings();
    }
}

bool Editor::FormatSelection(const std::function<void(FormatFields&)>& edit)
{
    const TextSpan span = Selected();
    if (span.Empty()) return false;
    const std::string& text = m_document.Text();
    const int first = m_document.TokenAt(span.from);
    const int last = m_document.TokenAt(span.to - 1);
    const Token& head = m_document.TokenSpan(first);
    const Token& tail = m_document.TokenSpan(last);
    // The same bytes in the same tokens with other records: taken back as any change of the text.
    TextChange change;
    change.pos = head.start;
    change.removed = text.substr(head.start, tail.start + tail.length - head.start);
    change.insertedLength = change.removed.size();
    change.tokens = { first, last - first + 1, last - first + 1 };
    change.revisionBefore = m_document.Revision();
    change.oldRecords.reserve(static_cast<std::size_t>(last - first + 1));
    FormatRecord lastIn;
    FormatRecord lastOut;
    for (int i = first; i <= last; ++i) {
        const FormatRecord record = m_document.Records().Get(i);
        change.oldRecords.push_back(record);
        if (i == first || !(record == lastIn)) {
            FormatFields fields = ReadFormatFields(record);
            edit(fields);
            lastIn = record;
            lastOut = MakeFormatRecord(fields);
        }
        m_document.Records().Set(i, lastOut);
    }
    m_document.NoteChange();
    const std::size_t caret = m_insertion.Position(text.size());
    const std::size_t anchor = caret == span.from ? span.to : span.from;
    LayOutInsideEdit({ std::move(change) }, caret, TypingStep { caret, UndoSteps::Run::Own });
    // What was selected stays selected.
    m_insertion.Anchor(anchor, m_document.Revision());
    ShowCurrentPage();
    return true;
}

void Editor::ToggleStyle(int styleBit)
{
    const TextSpan span = Selected();
    if (span.Empty()) {
        m_format.ToggleStyle(styleBit);
        return;
    }
    bool anyLacks = false;
    const int last = m_document.TokenAt(span.to - 1);
    for (int i = m_document.TokenAt(span.from); i <= last && !anyLacks; ++i)
        anyLacks = (RecordStyle(m_document.Records().Get(i)) & styleBit) == 0;
    const auto& switches = m_format.GetSwitches();
    const bool switchOn = styleBit == kStyleBold ? switches.bold
        : styleBit == kStyleItalic               ? switches.italic
        : styleBit == kStyleUnderline            ? switches.underline
                                                 : switches.strikeOut;
    if (switchOn != anyLacks) m_format.ToggleStyle(styleBit);
    FormatSelection([styleBit, anyLacks](FormatFields& fields) {
        fields.style = anyLacks ? (fields.style | styleBit) : (fields.style & ~styleBit);
    });
}

} // namespace quirel
