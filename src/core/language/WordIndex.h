#pragma once

#include "language/WordLists.h"

#include <array>
#include <filesystem>
#include <string>

namespace quirel {

// The word index, kWordIndexFileName in the program's folder: the five lists' entries and lookup
// tables, and the known-word table of IsKnownWord, as they stand in memory, built at set-up from
// the list files. The program maps it read-only instead of building the tables at start-up, so the
// lists are there at once and only the pages looked at are read in. Each list's part names the
// size and time of the list file it was built from; a list whose file has changed since (or is
// missing) is read from its file as before, and the known-word table is used only when its four
// lists all come from the index.
//
// Layout (little-endian): a header of 64-bit fields (WordIndex.cpp), then each table at a
// 64-byte boundary.

// Maps the word index of folder and gives each list whose file still matches its part the index's
// tables; true at each list taken. A missing, foreign or damaged index takes none.
std::array<bool, kWordListCount> MapWordIndex(const std::filesystem::path& folder, WordLists& lists);

// Builds the word index of the list files present in folder and puts it in place (written beside
// it first, then renamed, so a running program keeps the index it mapped). False with error set
// when it cannot be written. A list file that cannot be read whole, or is not made of 100-byte
// records, is left out, and the program reads it from its file.
bool WriteWordIndex(const std::filesystem::path& folder, std::string& error);

// True when folder's word index exists and matches every list file present there.
bool WordIndexCurrent(const std::filesystem::path& folder);

} // namespace quirel
