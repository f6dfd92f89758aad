/*
 * Moves pieces of documents through the clipboard. FragmentOf cuts a span into a small document,
 * FragmentBytes and ReadFragment write and read that document in the document file format, and
 * FragmentPlainText gives other programs UTF-8. Text from other programs comes back as
 * Windows-1252 document text without marker codes, and its token count can be estimated before
 * converting it.
 */
#include "io/TextFragment.h"

#include "document/CharClass.h"
#include "document/Cp1252.h"
#include "io/DocumentFile.h"
#include "io/TextImport.h"

#include <algorithm>

namespace quirel {

Document FragmentOf(const Document& document, TextSpan span)
{
    const std::string& text = document.Text();
    // The span is clamped into the text, and from never passes to, so a span out of range gives a
    // shorter or empty fragment.
    span.to = std::min(span.to, text.size());
    span.from = std::min(span.from, span.to);
    const std::vector<std::size_t> left = UnpairedMarkersIn(text, span).inside;
    std::string bytes;
    bytes.reserve(span.Length());
    std::size_t next = span.from;
    // The text between the unpaired markers is copied, and each marker byte itself is skipped.
    for (const std::size_t marker : left) {
        bytes.append(text, next, marker - next);
        next = marker + 1;
    }
    bytes.append(text, next, span.to - next);

    Document fragment;
    fragment.Fonts() = document.Fonts();
    if (fragment.SetText(std::move(bytes)) == EditStatus::Refused) return fragment;
    // Each token takes the record of the document's token that holds its first byte.
    const std::vector<Token>& tokens = document.Tokens();
    std::size_t holder = 0;
    std::size_t skipped = 0;
    int index = 0;
    for (const Token& token : fragment.Tokens()) {
        // Maps the token's start back into the document by adding span.from and the markers
        // dropped at or before it. With from 10 and a marker dropped at 12, a token at fragment
        // offset 2 gives origin 12, and the marker moves it to 13.
        std::size_t origin = span.from + token.start + skipped;
        while (skipped < left.size() && left[skipped] <= origin) {
            ++skipped;
            ++origin;
        }
        // holder only moves forward, as tokens come in order; it stops at the first document token
        // that ends past origin.
        while (holder + 1 < tokens.size() && tokens[holder].start + tokens[holder].length <= origin)
            ++holder;
        // Records are numbered from 1, so fragment token n takes the record of document token
        // holder + 1.
        fragment.Records().Set(++index, document.Records().Get(static_cast<int>(holder) + 1));
    }
    return fragment;
}

std::string FragmentBytes(const Document& fragment)
{
    std::string bytes;
    // A failed build yields empty bytes, which is how callers tell that the fragment cannot be
    // written.
    if (BuildDocumentFile(fragment, bytes) != DocumentFileStatus::Done) bytes.clear();
    return bytes;
}

bool ReadFragment(std::string_view bytes, Document& fragment)
{
    return ReadDocumentBytes(fragment, bytes) == DocumentFileStatus::Done;
}

std::string FragmentPlainText(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == kMarkerEmoticonStart) {
            // The picture's room is one blank in plain text; a marker out of place is left out.
            const std::size_t end = i + 8;
            if (end < text.size() && static_cast<unsigned char>(text[end]) == kMarkerEmoticonEnd
                && text.substr(i + 1, 7).find_first_not_of(' ') == std::string_view::npos) {
                plain.push_back(' ');
                i = end;
            }
        } else if (byte == '\r') {
            // CR LF and a lone CR each become one LF.
            plain.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (byte >= 8) {
            // Bytes below 8 are the marker codes and are left out.
            AppendUtf8(plain, Cp1252ToUnicode(byte));
        }
    }
    return plain;
}

std::string ClipboardTextToDocument(std::string_view utf8, std::size_t& replaced)
{
    TextFileContents contents = DecodeTextFile(utf8);
    replaced = contents.replaced;
    std::string& text = contents.text;
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 8; }), text.end());
    return std::move(text);
}

std::size_t ClipboardTokensAtLeast(std::string_view utf8)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // A NUL byte anywhere makes the whole count 0 at once.
        if (byte == 0) return 0;
        // Dropped bytes, the CR of a CR LF pair and the bytes of longer characters may be no token.
        if (byte >= 0x80 || byte < 8 || byte == 0x1A || (byte == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            continue;
        // Word bytes are not counted, since a run of them may form only one token.
        if (ClassifyByte(byte) != CharClass::Word) ++count;
    }
    return count;
}

} // namespace quirel
