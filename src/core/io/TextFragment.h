#pragma once

#include "document/Document.h"
#include "document/InsertionPoint.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quirel {

// A piece of a document on its way through the clipboard: its bytes, the record of each of its
// tokens and the document's font table, kept as a small document of its own.
//
// The superscript and subscript markers of the span whose other marker lies outside it are left
// out, so that the piece is well formed wherever it goes.
Document FragmentOf(const Document& document, TextSpan span);

// The program's own clipboard data of a fragment: the bytes of its document file. Empty when the
// fragment cannot be written so (its text holds the file's signature).
std::string FragmentBytes(const Document& fragment);
// A fragment back from those bytes; false (fragment unchanged) when they hold more tokens than a
// document may.
bool ReadFragment(std::string_view bytes, Document& fragment);

// The fragment's text for every other program: UTF-8 with LF line ends, markers left out (an
// emoticon's seven blanks become one blank).
std::string FragmentPlainText(std::string_view text);

// Text another program put on the clipboard (UTF-8), as the document holds text: converted as a
// text file is read (see DecodeTextFile), and NUL and the marker codes 1 to 7 left out. replaced
// receives how many characters became "?".
std::string ClipboardTextToDocument(std::string_view utf8, std::size_t& replaced);
// How many tokens such a text makes at least once converted, read without converting it: its
// ASCII blanks, signs and line ends, each a token of its own (0 for a text with NUL bytes, which
// may be read otherwise). A clipboard far too large is refused on this count alone.
std::size_t ClipboardTokensAtLeast(std::string_view utf8);

} // namespace quirel
