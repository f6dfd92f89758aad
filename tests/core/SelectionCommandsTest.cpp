#include "TypingEditor.h"
#include "editor/EditorMessages.h"
#include "io/TextFragment.h"

#include <gtest/gtest.h>

using namespace quirel;

namespace {

class SelectionCommandsTest : public TypingEditor {
protected:
    void Shift(command::Id id, int times = 1) { Press(id, times, command::kExtend); }
    Document& Doc() { return editor.GetDocument(); }
    std::string SelectedText()
    {
        const TextSpan span = editor.Selected();
        return Doc().Text().substr(span.from, span.Length());
    }
    // Each token with its style bits, as "text/style".
    std::string Styles()
    {
        std::string out;
        for (int i = 1; i <= Doc().TokenCount(); ++i)
            out += std::string(Doc().TokenText(i)) + "/" + std::to_string(RecordStyle(Doc().Records().Get(i))) + " ";
        return out;
    }
    MemoryClipboard& Clip() { return ports.clipboard; }
    // "uno dos tres" typed, and "dos" selected from its start.
    void SelectDosInUnoDosTres()
    {
        Type("uno dos tres");
        Press(command::StartOfText);
        Press(command::NextWord);
        Shift(command::NextWord);
        Shift(command::CharLeft);
        ASSERT_EQ(SelectedText(), "dos");
    }
};

} // namespace

TEST_F(SelectionCommandsTest, ShiftWithEachMovementExtendsAndAPlainMovementEndsIt)
{
    Type("uno dos tres");
    Shift(command::CharLeft, 4);
    EXPECT_EQ(SelectedText(), "tres");
    Shift(command::PreviousWord);
    EXPECT_EQ(SelectedText(), "dos tres");
    Shift(command::Completion); // Shift+Right moves the point back: the anchor stays at the end
    EXPECT_EQ(SelectedText(), "os tres");
    Shift(command::StartOfText);
    EXPECT_EQ(SelectedText(), "uno dos tres");
    // Left without Shift goes to the selection's start and ends it; Right to its end.
    Press(command::CharLeft);
    EXPECT_TRUE(editor.Selected().Empty());
    EXPECT_EQ(editor.Insertion().Position(12), 0u);
    Shift(command::NextWord);
    EXPECT_EQ(SelectedText(), "uno ");
    Press(command::Completion);
    EXPECT_TRUE(editor.Selected().Empty());
    EXPECT_EQ(editor.Insertion().Position(12), 4u);
    Shift(command::EndOfText);
    EXPECT_EQ(SelectedText(), "dos tres");
    Press(command::SelectAll);
    EXPECT_EQ(SelectedText(), "uno dos tres");
    // Any change of the text ends the selection.
    Press(command::EndOfText);
    Shift(command::CharLeft);
    Press(command::Undo);
    EXPECT_TRUE(editor.Selected().Empty());
}

TEST_F(SelectionCommandsTest, TypingReplacesTheSelectionInOneStepAndBackspaceOrDeleteRemoveIt)
{
    SelectDosInUnoDosTres();
    Type("DOS");
    EXPECT_EQ(Doc().Text(), "uno DOS tres");
    EXPECT_TRUE(editor.Selected().Empty());
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "uno dos tres") << "the replacement and the letters after it are one step";

    Press(command::EndOfText);
    Shift(command::PreviousWord);
    Type("\b");
    EXPECT_EQ(Doc().Text(), "uno dos ");
    EXPECT_TRUE(editor.Insertion().AtEnd());
    Type("x"); // typing at the end goes on as always
    EXPECT_EQ(Doc().Text(), "uno dos x");
    Press(command::StartOfText);
    Shift(command::NextWord);
    Press(command::DeleteByte);
    EXPECT_EQ(Doc().Text(), "dos x");
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "uno dos x");
}

TEST_F(SelectionCommandsTest, RemovingASelectionTakesThePartnersOfItsMarkersAlong)
{
    // "a", superscript on, "2", superscript off, " b": a selection of "a" and "2" holds the on
    // marker and not the off marker, which goes with it; the text keeps no half of a pair.
    Type("a");
    Press(command::Superscript);
    Type("2");
    Press(command::Superscript);
    Type(" b");
    const std::string text = Doc().Text();
    ASSERT_EQ(text,
        std::string("a\x04"
                    "2\x05 b"));
    Press(command::StartOfText);
    Shift(command::Completion, 2);
    ASSERT_EQ(SelectedText(),
        "a\x04"
        "2");
    Press(command::DeleteByte);
    EXPECT_EQ(Doc().Text(), " b");
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), text);
    // Copied, the unpaired marker is left out of the fragment.
    Press(command::StartOfText);
    Shift(command::Completion, 2);
    Press(command::Copy);
    EXPECT_EQ(Clip().clipboard.text, "a2");
    Document fragment;
    ASSERT_TRUE(ReadFragment(Clip().clipboard.own, fragment));
    EXPECT_EQ(fragment.Text(), "a2");
}

TEST_F(SelectionCommandsTest, CopyCutAndPasteKeepTextRecordsAndFaces)
{
    Type("uno ");
    editor.Run({ command::SelectFont });
    editor.Run({ command::ChooseFace, 0, "Georgia" });
    Press(command::Bold);
    Type("dos");
    Press(command::Bold);
    Type(" tres");
    // Copy "uno dos": the clipboard has its text for other programs and its formats for this one.
    Press(command::StartOfText);
    Shift(command::NextWord, 2);
    Shift(command::CharLeft);
    ASSERT_EQ(SelectedText(), "uno dos");
    Press(command::Copy);
    EXPECT_EQ(Clip().clipboard.text, "uno dos");
    Document fragment;
    ASSERT_TRUE(ReadFragment(Clip().clipboard.own, fragment));
    EXPECT_EQ(fragment.Text(), "uno dos");

    // Pasted into another program's document: the bold Georgia word comes with its face.
    TempFolder otherFolder;
    FakeCanvas otherCanvas;
    StandInPorts otherPorts;
    Editor other(otherFolder.Path());
    other.Connect(otherPorts.For(otherCanvas));
    otherPorts.clipboard.clipboard = Clip().clipboard;
    for (char c : std::string_view("x "))
        other.Run({ command::TypeByte, static_cast<unsigned char>(c) });
    other.Run(command::Paste);
    const Document& pasted = other.GetDocument();
    EXPECT_EQ(pasted.Text(), "x uno dos");
    const FormatRecord dos = pasted.Records().Get(pasted.TokenCount());
    EXPECT_EQ(RecordStyle(dos) & kStyleBold, kStyleBold);
    EXPECT_EQ(pasted.Fonts().Name(RecordFontIndex(dos)), "Georgia");
    EXPECT_EQ(RecordStyle(pasted.Records().Get(3)) & kStyleBold, 0) << "\"uno\" stays plain";
    // New text is still typed in the face it was typed in before the paste.
    EXPECT_EQ(pasted.Fonts().Name(pasted.Fonts().LastIndex()), pasted.Fonts().Name(0));

    // Cut "tres" and paste it at the start, over "uno".
    Press(command::EndOfText);
    Shift(command::PreviousWord);
    Press(command::Cut);
    EXPECT_EQ(Doc().Text(), "uno dos ");
    EXPECT_EQ(Clip().clipboard.text, "tres");
    Press(command::StartOfText);
    Shift(command::NextWord);
    Shift(command::CharLeft);
    Press(command::Paste);
    EXPECT_EQ(Doc().Text(), "tres dos ");
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "uno dos ");
    Press(command::Redo);
    EXPECT_EQ(Doc().Text(), "tres dos ");
}

TEST_F(SelectionCommandsTest, TextFromOtherProgramsIsConvertedAsAnImportedFile)
{
    struct Case {
        const char* clipboard;
        std::string document;
        bool told;
    };
    const Case cases[] = {
        { "canci\xC3\xB3n \xE2\x82\xAC\nsegunda l\xC3\xADnea", "canci\xF3n \x80\rsegunda l\xEDnea", false },
        { "a\r\nb\rc", "a\rb\rc", false },
        { "x\x01\x06y\x07z", "xyz", false },
        { "\xE4\xB8\xAD \xCE\xB1", "? ?", true },
    };
    for (const Case& c : cases) {
        Press(command::New);
        prompts.messages.clear();
        Clip().clipboard = { c.clipboard, {} };
        Press(command::Paste);
        EXPECT_EQ(Doc().Text(), c.document) << c.clipboard;
        EXPECT_EQ(!prompts.messages.empty(), c.told) << c.clipboard;
    }
    // Out, the Return key's line end is LF and an emoticon one blank.
    Press(command::New);
    Type("a\rb");
    Press(command::InsertEmoticon);
    Press(command::SelectAll);
    Press(command::Copy);
    EXPECT_EQ(Clip().clipboard.text, "a\nb ");
}

TEST_F(SelectionCommandsTest, APastePastTheLimitsIsRefusedAndChangesNothing)
{
    Type("hola");
    // Lines enough for more than the last page.
    std::string lines;
    for (int i = 0; i < 10000; ++i)
        lines += "a\n";
    Clip().clipboard = { lines, {} };
    Press(command::Paste);
    EXPECT_TRUE(Doc().Text() == "hola");
    EXPECT_EQ(prompts.messages.back(), kPageLimitMessage);
    // Tokens enough for more than the token limit: words and blanks, and blanks alone (told
    // without converting the text).
    std::string words;
    for (int i = 0; i < 160000; ++i)
        words += "a ";
    for (const std::string& many : { words, std::string(310000, ' ') }) {
        prompts.messages.clear();
        Clip().clipboard = { many, {} };
        Press(command::Paste);
        EXPECT_TRUE(Doc().Text() == "hola");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages.back(), kTokenLimitMessage);
    }
}

TEST_F(SelectionCommandsTest, FormatsGoToTheSelectedTokensOnlyAndBecomeTheCurrentFormat)
{
    SelectDosInUnoDosTres();
    Press(command::Bold);
    EXPECT_EQ(Styles(), "uno/0 /0 dos/1 /0 tres/0 ");
    EXPECT_TRUE(editor.Format().GetSwitches().bold);
    EXPECT_EQ(SelectedText(), "dos") << "the selection stays";
    // Any token without the style gets it; when all have it, it goes.
    Shift(command::NextWord);
    Shift(command::EndOfText);
    Press(command::Bold);
    EXPECT_EQ(Styles(), "uno/0 /0 dos/1 /1 tres/1 ");
    Press(command::Bold);
    EXPECT_EQ(Styles(), "uno/0 /0 dos/0 /0 tres/0 ");
    EXPECT_FALSE(editor.Format().GetSwitches().bold);
    Press(command::Undo);
    EXPECT_EQ(Styles(), "uno/0 /0 dos/1 /1 tres/1 ") << "each format is one step";

    // The size list and the font list.
    Press(command::SelectAll);
    editor.Run({ command::ChooseSize, 20 });
    for (int i = 1; i <= Doc().TokenCount(); ++i)
        EXPECT_EQ(RecordSize(Doc().Records().Get(i)), 20);
    EXPECT_EQ(Doc().Current().size, 20);
    editor.Run({ command::SelectFont });
    editor.Run({ command::ChooseFace, 0, "Verdana" });
    EXPECT_EQ(Doc().Fonts().Name(RecordFontIndex(Doc().Records().Get(1))), "Verdana");
}
