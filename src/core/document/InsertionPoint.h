#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quirel {

// A run of bytes of the text, from to to - 1.
struct TextSpan {
    std::size_t from = 0;
    std::size_t to = 0;
    bool Empty() const { return from == to; }
    std::size_t Length() const { return to - from; }
};

// Where typing goes: a place between two bytes of the text. It starts at the end of the text and,
// while it stands there, follows the end (typing at the end appends, as it always did).
//
// The selection runs from an anchor to the point. It belongs to the text it was made on: any change
// of the text (another revision of the document) ends it.
class InsertionPoint {
public:
    bool AtEnd() const { return m_atEnd; }
    // Its byte offset in a text of textSize bytes.
    std::size_t Position(std::size_t textSize) const { return m_atEnd ? textSize : std::min(m_pos, textSize); }
    // To pos; at or past the end of a text of textSize bytes, to the end.
    void MoveTo(std::size_t pos, std::size_t textSize)
    {
        m_atEnd = pos >= textSize;
        m_pos = m_atEnd ? 0 : pos;
        goalX = -1;
    }
    // To the end, without a selection (a new text).
    void ToEnd()
    {
        MoveTo(0, 0);
        m_anchored = false;
    }

    // The selection starts (or keeps its anchor) at pos, on the text of revision.
    void Anchor(std::size_t pos, std::uint64_t revision)
    {
        m_anchor = pos;
        m_anchorRevision = revision;
        m_anchored = true;
    }
    void DropSelection() { m_anchored = false; }
    // The anchor stands, on the text of revision (the selection may still be empty).
    bool Anchored(std::uint64_t revision) const { return m_anchored && m_anchorRevision == revision; }
    // The bytes selected in a text of textSize bytes of revision; empty without a selection.
    TextSpan Selection(std::size_t textSize, std::uint64_t revision) const
    {
        const std::size_t pos = Position(textSize);
        if (!Anchored(revision)) return { pos, pos };
        const std::size_t anchor = std::min(m_anchor, textSize);
        return { std::min(anchor, pos), std::max(anchor, pos) };
    }

    // The x that a run of Up and Down keys aims at (-1 when no run is going on).
    int goalX = -1;

private:
    std::size_t m_pos = 0;
    bool m_atEnd = true;
    std::size_t m_anchor = 0;
    std::uint64_t m_anchorRevision = 0;
    bool m_anchored = false;
};

// The places the insertion point can take, in text. An emoticon (marker 6, seven blanks, marker 7)
// is one unit with no place inside it; the superscript and subscript markers take no room on the
// page, so a step passes over them together with the byte it crosses.
std::size_t StepLeft(std::string_view text, std::size_t pos);
std::size_t StepRight(std::string_view text, std::size_t pos);
// The start of the word before pos, and of the next word after it (the end of the text when there
// is none): a word is a run of word bytes.
std::size_t WordLeft(std::string_view text, std::size_t pos);
std::size_t WordRight(std::string_view text, std::size_t pos);
// pos, or the end of the emoticon it falls inside of.
std::size_t OutsideEmoticon(std::string_view text, std::size_t pos);

// The bytes Backspace (before pos) or Delete (after it) removes: one byte, a whole emoticon, or a
// superscript or subscript marker together with the other marker of its pair (the text between them
// stays), so that the text stays well formed. An unpaired marker goes alone.
struct Removal {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t from = 0; // bytes from to to - 1
    std::size_t to = 0;
    std::size_t pair = kNone; // the other marker of a pair, a byte before from or after to
    bool Empty() const { return from == to; }
};
Removal RemovalBefore(std::string_view text, std::size_t pos);
Removal RemovalAfter(std::string_view text, std::size_t pos);

// The superscript and subscript markers of span whose other marker lies outside it (or nowhere):
// their places inside span, and the places of their partners outside it, each in text order. A
// selection removed takes the partners with it, and a selection copied leaves its unpaired markers
// out, so that every text stays well formed.
struct UnpairedMarkers {
    std::vector<std::size_t> inside;
    std::vector<std::size_t> partners;
};
UnpairedMarkers UnpairedMarkersIn(std::string_view text, TextSpan span);
// The word (a run of word bytes) or the run of other bytes that holds the byte at pos (the one
// before it at the end of the text); an emoticon is whole.
TextSpan WordAt(std::string_view text, std::size_t pos);

} // namespace quirel
