/*
 * Tests of the typing fixture's keys and commands: editing anywhere in the text, moving the caret,
 * giving format records to tokens, refusing insertions past the last page, mapping arrows and
 * clicks onto page lines, drawing the cursor glyph and completion, and undo and redo. Each test
 * drives the editor through Type, Press or editor.Run and then checks Doc().Text(), Caret(), the
 * per-token sizes from Sizes() or the view state. The last test edits at random with a fixed seed
 * and requires undo to empty the text and redo to restore both the text and the records.
 */
#include "TypingEditor.h"
#include "editor/EditorMessages.h"

#include <gtest/gtest.h>
#include <random>

using namespace quirel;

namespace {

class InsertionCommandsTest : public TypingEditor {
protected:
    // Each token with the size of its record, as "text/size".
    std::string Sizes()
    {
        std::string out;
        // Tokens are numbered from 1 to TokenCount inclusive, and each record is fetched by the
        // same index as its token.
        for (int i = 1; i <= Doc().TokenCount(); ++i)
            out += std::string(Doc().TokenText(i)) + "/" + std::to_string(RecordSize(Doc().Records().Get(i))) + " ";
        return out;
    }
};

} // namespace

TEST_F(InsertionCommandsTest, WritesAnywhereWithTheKeysOfAnyEditor)
{
    Type("la casa blanca");
    // "la casa blanca" has 14 bytes, so six steps left put the caret at 8, just before "blanca".
    Press(command::CharLeft, 6);
    EXPECT_FALSE(editor.Insertion().AtEnd());
    Type("muy ");
    Press(command::EndOfText);
    EXPECT_TRUE(editor.Insertion().AtEnd());
    Type(".");
    Press(command::StartOfText);
    Press(command::DeleteByte);
    Type("L");
    Press(command::EndOfText);
    // From the end (19) one step left puts the caret at 18, before the dot, so the two backspaces
    // remove the "ca" of "blanca" and leave it to be typed again.
    Press(command::CharLeft);
    Type("\b\b");
    Type("ca");
    EXPECT_EQ(Doc().Text(), "La casa muy blanca.");
    EXPECT_EQ(Caret(), 18u);
    // From 18, the first PreviousWord lands on 12 (start of "blanca") and the second on 8 (start
    // of "muy").
    Press(command::PreviousWord, 2);
    EXPECT_EQ(Caret(), 8u);
    Press(command::NextWord);
    EXPECT_EQ(Caret(), 12u);
    // Seven presses from 12 reach 19, the length of the text, so the insertion is at the end.
    Press(command::Completion, 7);
    EXPECT_TRUE(editor.Insertion().AtEnd());
    Press(command::DeleteByte);
    EXPECT_EQ(Doc().Text(), "La casa muy blanca.") << "Delete at the end removes nothing";
}

TEST_F(InsertionCommandsTest, TypedTokensTakeTheCurrentFormatAndTheOthersKeepTheirs)
{
    Type("uno dos");
    Doc().Current().size = 20;
    Press(command::PreviousWord);
    Type("x ");
    // The sizes show that "x" took size 20 while the other tokens kept size 10, and that the blank
    // typed before "dos" split it off.
    EXPECT_EQ(Sizes(), "uno/10 /10 x/10 /20 dos/10 ") << "x grew the word dos before the blank split them";
    Press(command::CharLeft);
    Type("\b");
    EXPECT_EQ(Sizes(), "uno/10 /10 /20 dos/10 ");
    EXPECT_EQ(Caret(), 4u);
    Type(" y");
    EXPECT_EQ(Sizes(), "uno/10 /10 /20 y/20 /20 dos/10 ") << "a word typed apart is new";
}

TEST_F(InsertionCommandsTest, EmoticonsGoWholeAndMarkersWithTheirPair)
{
    Type("ab");
    Press(command::CharLeft);
    // The emoticon takes nine bytes (\x06, seven blanks, \x07), so inserting it at 1 leaves the
    // caret at 1 + 9 = 10.
    editor.Run({ command::ChooseEmoticon, 3 });
    Press(command::InsertEmoticon);
    EXPECT_EQ(Doc().Text(),
        "a\x06       \x07"
        "b");
    EXPECT_EQ(Caret(), 10u);
    Press(command::CharLeft);
    EXPECT_EQ(Caret(), 1u) << "an emoticon is one step";
    Press(command::DeleteByte);
    EXPECT_EQ(Doc().Text(), "ab");

    Press(command::Superscript);
    Type("2");
    Press(command::Superscript);
    EXPECT_EQ(Doc().Text(),
        "a\x04"
        "2\x05"
        "b");
    // The caret stands after "a", the start marker, "2" and the end marker: 4.
    EXPECT_EQ(Caret(), 4u);
    Type("\b");
    EXPECT_EQ(Doc().Text(), "a2b") << "the end marker goes with its start, the text between stays";
    EXPECT_EQ(Caret(), 2u);
}

TEST_F(InsertionCommandsTest, AnInsertionThatWouldPassTheLastPageIsRefusedAndTheEndKept)
{
    Doc().Current().size = 90; // nine 95-pixel lines a page
    std::string text;
    // 150 pages of nine lines give 1350 lines; pop_back drops the final line end, so no empty line
    // follows.
    for (int i = 0; i < 150 * 9; ++i)
        text += "a\r";
    text.pop_back();
    Doc().SetText(text);
    Doc().Records().Reset(Doc().CurrentRecord());
    editor.Run(command::Rebuild);
    ASSERT_EQ(Doc().Pages().pageCount, 150);
    Press(command::StartOfText);
    // A new line end would make 1351 lines and need a 151st page, so the text must stay unchanged.
    Type("\r");
    EXPECT_EQ(Doc().Text(), text);
    EXPECT_EQ(Doc().Pages().pageCount, 150);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], kPageLimitMessage);
    EXPECT_EQ(Caret(), 0u);
    Type("b");
    EXPECT_EQ(Doc().Text(), "b" + text) << "a letter still fits on the line";
}

TEST_F(InsertionCommandsTest, ArrowsUpAndDownAndAClickFindTheLinesOfThePage)
{
    // Size 10 on the fake canvas: bytes 10 pixels wide, lines 15 high, the text from (40, 40).
    Type("primera\rsegunda linea\rtres");
    Press(command::LineUp);
    // The text is "primera\r" (8) + "segunda linea\r" (14) + "tres" (4), so the caret starts at
    // 26; Up keeps its column of 4 and lands at 8 + 4 = 12.
    EXPECT_EQ(Caret(), 12u) << "segunda|, under the end of tres";
    Press(command::LineUp);
    EXPECT_EQ(Caret(), 4u);
    Press(command::LineDown, 2);
    EXPECT_EQ(Caret(), 26u) << "the x of the first Up comes back";
    // Lines start at y 40 and are 15 high, so y 57 falls on the second line; x 0 is left of the
    // text, which begins at x 40.
    editor.Run({ command::PlaceAt, command::PagePoint(0, 57) });
    EXPECT_EQ(Caret(), 8u) << "left of the second line: its start";
    Type("X");
    EXPECT_EQ(Doc().Text(), "primera\rXsegunda linea\rtres");
    editor.Run({ command::PlaceAt, command::PagePoint(700, 44) });
    EXPECT_EQ(Caret(), 7u) << "right of the first line: before its end";
    editor.Run({ command::PlaceAt, command::PagePoint(60, 400) });
    EXPECT_TRUE(editor.Insertion().AtEnd()) << "below the last line: the end";
}

TEST_F(InsertionCommandsTest, TheCursorGlyphAndTheCompletionShowOnlyAtTheEnd)
{
    editor.Services().completeWord = [](std::string_view) { return std::string("mbre"); };
    Type("ho");
    auto drawn = [&](const std::string& text) {
        for (const auto& op : canvas.ops)
            if (op.text == text) return true;
        return false;
    };
    EXPECT_TRUE(drawn("mbre"));
    EXPECT_TRUE(drawn("|"));
    Press(command::CharLeft);
    EXPECT_FALSE(drawn("mbre"));
    EXPECT_FALSE(drawn("|"));
    EXPECT_TRUE(editor.View().insertionInside);
    // The text starts at x 40 and the caret is after one 10-pixel byte: 40 + 10 = 50.
    EXPECT_EQ(editor.View().cursorX, 50);
    Press(command::EndOfText);
    EXPECT_TRUE(drawn("mbre"));
    EXPECT_FALSE(editor.View().insertionInside);
}

TEST_F(InsertionCommandsTest, DeshacerTakesTypingBackAWordAtATimeAndRehacerBringsItBack)
{
    Type("la casa blanca");
    Press(command::CharLeft, 6);
    Doc().Current().size = 20;
    Type("muy ");
    Press(command::EndOfText);
    Type(".");
    const std::string sizes = Sizes();
    // Undo takes back the ".", then "muy ", then the word "blanca", which was typed apart.
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "la casa muy blanca");
    EXPECT_TRUE(editor.Insertion().AtEnd());
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "la casa blanca");
    EXPECT_EQ(Caret(), 8u) << "where the word was typed";
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "la casa ");
    Press(command::Redo, 3);
    EXPECT_EQ(Doc().Text(), "la casa muy blanca.");
    EXPECT_EQ(Sizes(), sizes);
    EXPECT_TRUE(editor.Insertion().AtEnd());

    // Deleting a word and taking it back restores its record too.
    Press(command::StartOfText);
    Press(command::DeleteByte, 3);
    EXPECT_EQ(Doc().Text(), "casa muy blanca.");
    Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "la casa muy blanca.");
    EXPECT_EQ(Sizes(), sizes);
    EXPECT_EQ(Caret(), 0u);
}

TEST_F(InsertionCommandsTest, RandomEditingTakenBackWholeAndBroughtBackWhole)
{
    std::mt19937 random(5);
    const command::Id moves[] = { command::CharLeft, command::Completion, command::PreviousWord, command::NextWord,
        command::StartOfText, command::EndOfText, command::DeleteByte, command::LineUp, command::LineDown };
    // The backspace appears twice, so it is picked with weight two out of six.
    const std::string bytes = "ab \r\b\b";
    for (int i = 0; i < 400; ++i) {
        if (random() % 3 == 0)
            Press(moves[random() % std::size(moves)]);
        else
            editor.Run({ command::TypeByte, static_cast<unsigned char>(bytes[random() % bytes.size()]) });
        // Every 50 steps the current size changes to 10 + i % 7, so redo must bring back records
        // of several sizes.
        if (i % 50 == 0) Doc().Current().size = 10 + i % 7;
    }
    const std::string text = Doc().Text();
    const std::string sizes = Sizes();
    ASSERT_GT(editor.Unsaved().UndoCount(), 0u);
    while (editor.Unsaved().UndoCount() > 0)
        Press(command::Undo);
    EXPECT_EQ(Doc().Text(), "");
    while (editor.Unsaved().RedoCount() > 0)
        Press(command::Redo);
    EXPECT_EQ(Doc().Text(), text);
    EXPECT_EQ(Sizes(), sizes);
}
