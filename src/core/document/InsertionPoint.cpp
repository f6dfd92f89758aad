/*
 * Works out where the insertion point may stand and what an edit removes, in text whose bytes
 * include emoticons (marker 6, seven blanks, marker 7) and pairs of superscript and subscript on
 * and off markers. EmoticonHolding finds the emoticon holding a byte by trying the nine starts
 * that could cover it. StepLeft, StepRight, OutsideEmoticon, WordAt and the removals all use it,
 * so no place they return falls inside an emoticon. PairOf matches a size marker with its partner,
 * and RemovalOf and UnpairedMarkersIn use it to keep pairs together. Positions past the end are
 * clamped to the text size rather than rejected.
 */
#include "document/InsertionPoint.h"

#include "document/CharClass.h"
#include "document/Document.h"

#include <algorithm>

namespace quirel {
namespace {

constexpr std::size_t kEmoticonLength = 9; // marker 6, seven blanks, marker 7

unsigned char At(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

bool IsEmoticonAt(std::string_view text, std::size_t start)
{
    // All nine bytes must lie within the text, with the two markers at the ends and only blanks
    // between them.
    if (start + kEmoticonLength > text.size() || At(text, start) != kMarkerEmoticonStart
        || At(text, start + kEmoticonLength - 1) != kMarkerEmoticonEnd)
        return false;
    return text.substr(start + 1, kEmoticonLength - 2).find_first_not_of(' ') == std::string_view::npos;
}

// The start of the emoticon that holds byte i, or Removal::kNone.
std::size_t EmoticonHolding(std::string_view text, std::size_t i)
{
    // Starts are tried from i down to i - 8, highest first. For i = 20 that is 20 to 12; for i = 3
    // the low end clamps to 0.
    const std::size_t lowest = i >= kEmoticonLength - 1 ? i - (kEmoticonLength - 1) : 0;
    for (std::size_t start = i + 1; start-- > lowest;)
        if (IsEmoticonAt(text, start)) return start;
    return Removal::kNone;
}

bool IsSizeMarker(unsigned char c)
{
    return c >= kMarkerSubscriptOn && c <= kMarkerSuperscriptOff;
}

bool IsWordByte(std::string_view text, std::size_t i)
{
    return ClassifyByte(At(text, i)) == CharClass::Word;
}

// The other marker of the pair that the marker at i belongs to, or Removal::kNone.
std::size_t PairOf(std::string_view text, std::size_t i)
{
    const unsigned char marker = At(text, i);
    const bool on = marker == kMarkerSubscriptOn || marker == kMarkerSuperscriptOn;
    // The code takes the off marker of a kind to be its on marker plus one, so the partner is
    // found by adding or subtracting one.
    const auto partner = static_cast<unsigned char>(on ? marker + 1 : marker - 1);
    if (on) {
        for (std::size_t j = i + 1; j < text.size(); ++j) {
            if (At(text, j) == partner) return j;
            // Meeting a second on marker of the same kind first means the marker at i has no
            // partner, since pairs of one kind do not nest.
            if (At(text, j) == marker) break;
        }
    } else {
        for (std::size_t j = i; j-- > 0;) {
            if (At(text, j) == partner) return j;
            if (At(text, j) == marker) break;
        }
    }
    return Removal::kNone;
}

Removal RemovalOf(std::string_view text, std::size_t i)
{
    // A byte anywhere inside an emoticon removes all nine bytes.
    if (const std::size_t emoticon = EmoticonHolding(text, i); emoticon != Removal::kNone)
        return { emoticon, emoticon + kEmoticonLength };
    Removal removal { i, i + 1 };
    // For an unpaired marker, pair stays kNone and the marker goes alone.
    if (IsSizeMarker(At(text, i))) removal.pair = PairOf(text, i);
    return removal;
}

} // namespace

std::size_t OutsideEmoticon(std::string_view text, std::size_t pos)
{
    // Neither 0 nor the end can be inside an emoticon.
    if (pos == 0 || pos >= text.size()) return std::min(pos, text.size());
    const std::size_t emoticon = EmoticonHolding(text, pos);
    // A pos equal to the emoticon's start is already a place before it, so it stays. With an
    // emoticon at 10, pos 13 becomes 19.
    return emoticon != Removal::kNone && emoticon < pos ? emoticon + kEmoticonLength : pos;
}

std::size_t StepLeft(std::string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    if (pos == 0) return 0;
    const std::size_t emoticon = EmoticonHolding(text, pos - 1);
    pos = emoticon != Removal::kNone ? emoticon : pos - 1;
    // The size markers just before the crossed byte are skipped too. In "a", marker, "b", stepping
    // left from 3 gives 2 and then 1, before the marker.
    while (pos > 0 && IsSizeMarker(At(text, pos - 1)))
        --pos;
    return pos;
}

std::size_t StepRight(std::string_view text, std::size_t pos)
{
    // Markers at pos are passed first, so the step crosses them together with the next byte or
    // emoticon.
    while (pos < text.size() && IsSizeMarker(At(text, pos)))
        ++pos;
    if (pos >= text.size()) return text.size();
    const std::size_t emoticon = EmoticonHolding(text, pos);
    return emoticon != Removal::kNone ? emoticon + kEmoticonLength : pos + 1;
}

std::size_t WordLeft(std::string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    // First the non-word bytes before pos are skipped, then the word itself, which lands on its
    // start.
    while (pos > 0 && !IsWordByte(text, pos - 1))
        --pos;
    while (pos > 0 && IsWordByte(text, pos - 1))
        --pos;
    return pos;
}

std::size_t WordRight(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsWordByte(text, pos))
        ++pos;
    while (pos < text.size() && !IsWordByte(text, pos))
        ++pos;
    // The scan can stop on a byte inside an emoticon, so the result is moved to its end.
    return OutsideEmoticon(text, std::min(pos, text.size()));
}

UnpairedMarkers UnpairedMarkersIn(std::string_view text, TextSpan span)
{
    UnpairedMarkers result;
    span.to = std::min(span.to, text.size());
    // Pairs of one kind do not nest: an off marker before any on marker of its kind in the span
    // closes a pair opened before the span, and the last on marker left open is closed after it.
    std::size_t open[2] = { Removal::kNone, Removal::kNone }; // subscript, superscript
    for (std::size_t i = span.from; i < span.to; ++i) {
        const unsigned char c = At(text, i);
        if (!IsSizeMarker(c)) continue;
        // Index 0 is subscript and 1 is superscript; this relies on the superscript markers
        // sorting above the subscript ones.
        const std::size_t kind = c >= kMarkerSuperscriptOn ? 1 : 0;
        const bool on = c == kMarkerSubscriptOn || c == kMarkerSuperscriptOn;
        if (on) {
            if (open[kind] != Removal::kNone) result.inside.push_back(open[kind]); // opened twice
            open[kind] = i;
        } else if (open[kind] != Removal::kNone) {
            open[kind] = Removal::kNone;
        } else {
            // An off marker with none of its kind open closes a pair begun before the span.
            result.inside.push_back(i);
        }
    }
    // With only an on marker at 4 in the span, inside is {4}, and its off marker after the span
    // goes to partners.
    for (const std::size_t marker : open)
        if (marker != Removal::kNone) result.inside.push_back(marker);
    std::sort(result.inside.begin(), result.inside.end());
    for (const std::size_t marker : result.inside) {
        const std::size_t partner = PairOf(text, marker);
        if (partner != Removal::kNone && (partner < span.from || partner >= span.to))
            result.partners.push_back(partner);
    }
    std::sort(result.partners.begin(), result.partners.end());
    // Sorting and removing duplicates leaves each partner once, in text order.
    result.partners.erase(std::unique(result.partners.begin(), result.partners.end()), result.partners.end());
    return result;
}

TextSpan WordAt(std::string_view text, std::size_t pos)
{
    if (text.empty()) return {};
    // A pos at or past the end looks at the last byte.
    pos = std::min(pos, text.size() - 1);
    if (const std::size_t emoticon = EmoticonHolding(text, pos); emoticon != Removal::kNone)
        return { emoticon, emoticon + kEmoticonLength };
    // Markers and line ends stand alone.
    const auto apart = [&](std::size_t i) { return At(text, i) < 8 || At(text, i) == '\r' || At(text, i) == '\n'; };
    if (apart(pos)) return { pos, pos + 1 };
    const bool word = IsWordByte(text, pos);
    // A byte joins the run only if it is not a marker or line end and matches the word-ness of the
    // byte at pos.
    const auto alike = [&](std::size_t i) { return !apart(i) && IsWordByte(text, i) == word; };
    std::size_t from = pos;
    std::size_t to = pos + 1;
    while (from > 0 && alike(from - 1))
        --from;
    while (to < text.size() && alike(to))
        ++to;
    return { from, to };
}

Removal RemovalBefore(std::string_view text, std::size_t pos)
{
    pos = std::min(pos, text.size());
    // At 0 there is nothing before, so the removal is empty.
    return pos == 0 ? Removal {} : RemovalOf(text, pos - 1);
}

Removal RemovalAfter(std::string_view text, std::size_t pos)
{
    // At or past the end the removal is empty at pos itself, which is not clamped.
    return pos >= text.size() ? Removal { pos, pos } : RemovalOf(text, pos);
}

} // namespace quirel
