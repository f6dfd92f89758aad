/*
 * Holds the rules of every input as one constexpr array sorted by id, checked for order at compile
 * time, and finds an id's rules by binary search. CommandTable hands out the whole array as a
 * span, and FindCommandRules returns a pointer into it that Editor::Run and the CommandGate keep
 * while a command waits; the array has static storage, so those pointers stay valid for the
 * program's life. Each entry gives the guard, hold, word-list, text-pass and controls rules, and
 * the output rule defaults to RunsBeside for every entry except Print and ExportBitmap.
 */
#include "editor/CommandTable.h"

#include <algorithm>
#include <array>

namespace quirel {
namespace {

using Guard = CommandRules::Guard;
using Hold = CommandRules::Hold;
using Lists = CommandRules::WordLists;
using Pass = CommandRules::TextPass;
// Short names so each entry fits on one line: kFollow and kSame fill the controls field,
// kAfterOutput the optional seventh field.
constexpr auto kFollow = CommandRules::Controls::Follow;
constexpr auto kSame = CommandRules::Controls::Unchanged;
constexpr auto kAfterOutput = CommandRules::Output::WaitsForEnd;
using namespace command;

// The element type and count are deduced from the entries, so adding one needs no size change, but
// it must go where its id keeps the order: WordListsComing (2018) sits after BlinkTick (2017),
// since Rebuild is 2016. FontList, SizeList and EmoticonList have no entry, so FindCommandRules
// gives nullptr for them and Run drops them. RunsWithin entries (page keys, wheel, blink tick,
// About, WordSearch) run even during a text pass.
constexpr std::array kCommands {
    CommandRules { About, Guard::Yes, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { Quit, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { ImportText, Guard::Yes, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { SpellingSensor, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Bold, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Italic, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Underline, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { StrikeOut, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { FavouriteColours, Guard::Yes, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { TextColour, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { BackgroundColour, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { CursorColour, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { New, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Print, Guard::Yes, Hold::Yes, Lists::Any, Pass::WaitsForEnd, kFollow, kAfterOutput },
    CommandRules { DocumentColours, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { Find, Guard::Yes, Hold::Yes, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Recover, Guard::Yes, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Replace, Guard::Yes, Hold::Yes, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { ExportBitmap, Guard::Yes, Hold::Yes, Lists::Any, Pass::WaitsForEnd, kFollow, kAfterOutput },
    CommandRules { Superscript, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Subscript, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { ReEdit, Guard::Yes, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { SelectFont, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { InsertEmoticon, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { WordSearch, Guard::Yes, Hold::Yes, Lists::Complete, Pass::RunsWithin, kFollow },
    CommandRules { OpenDocument, Guard::Yes, Hold::Yes, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { SaveDocument, Guard::Yes, Hold::Yes, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Accents, Guard::No, Hold::No, Lists::Complete, Pass::WaitsForEnd, kFollow },
    CommandRules { ShadowColour, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { RepeatedWords, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Undo, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Redo, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { SelectAll, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { Copy, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { Cut, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { Paste, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { TypeByte, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { Completion, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { TabButton, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { PageDown, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { PageUp, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { PageEnd, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { PageHome, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { Wheel, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { MarginCell, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { TabCell, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { ChooseFace, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { ConfirmFace, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { ChooseSize, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { ChooseEmoticon, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kFollow },
    CommandRules { LoadWordLists, Guard::No, Hold::No, Lists::Loads, Pass::WaitsForEnd, kFollow },
    CommandRules { Rebuild, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { BlinkTick, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
    CommandRules { WordListsComing, Guard::No, Hold::No, Lists::Loads, Pass::RunsWithin, kSame },
    CommandRules { CharLeft, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { PreviousWord, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { NextWord, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { LineUp, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { LineDown, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { StartOfText, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { EndOfText, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { DeleteByte, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { PlaceAt, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { SelectTo, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { SelectWord, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kSame },
    CommandRules { PasteSelection, Guard::No, Hold::No, Lists::Any, Pass::WaitsForEnd, kFollow },
    CommandRules { CancelOutput, Guard::No, Hold::No, Lists::Any, Pass::RunsWithin, kSame },
};

// Stops the build when an entry is out of id order, which the binary search below depends on;
// is_sorted lets equal neighbours through, so each id must still be written only once.
static_assert(std::is_sorted(
    kCommands.begin(), kCommands.end(), [](const CommandRules& a, const CommandRules& b) { return a.id < b.id; }));

} // namespace

// A view of the static array, never copied.
std::span<const CommandRules> CommandTable()
{
    return kCommands;
}

// Takes a plain int so ids carried as menu data can be looked up without a cast.
const CommandRules* FindCommandRules(int id)
{
    // lower_bound finds the first entry whose id is not below id: for 1016, which lies between
    // CursorColour (1015) and New (1018), it stops at New.
    const auto found = std::lower_bound(
        kCommands.begin(), kCommands.end(), id, [](const CommandRules& rules, int key) { return rules.id < key; });
    // The id must match exactly, so the 1016 of that example gives nullptr, as does any id above
    // 2031, which reaches the end.
    return found != kCommands.end() && found->id == id ? &*found : nullptr;
}

} // namespace quirel
