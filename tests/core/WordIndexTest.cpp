#include "language/WordIndex.h"

#include "TempFolder.h"
#include "document/Cp1252.h"
#include "io/ProgramFiles.h"
#include "io/ProgramFolder.h"
#include "language/WordLists.h"
#include "language/WordRecord.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace quirel {
namespace {

namespace fs = std::filesystem;

// Records of words as the list files hold them; an empty word gives a blank record.
void WriteList(const fs::path& file, const std::vector<std::string>& words)
{
    std::string bytes;
    for (const std::string& word : words) {
        WordRecordBytes record {};
        EXPECT_TRUE(EncodeWordRecord(word, record)) << word;
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    fs::remove(file);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> RandomWords(std::size_t count, std::uint64_t seed)
{
    static const std::string kLetters = Utf8ToCp1252("eaosrnildtcumpbgvyqhfzjáéíóúñ");
    std::mt19937_64 random(seed);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) {
        std::string word(1 + random() % 40, ' ');
        if (random() % 4 != 0) word.resize(2 + random() % 12); // mostly short, some up to 40 bytes
        for (char& c : word)
            c = kLetters[random() % kLetters.size()];
        words.push_back(word);
    }
    return words;
}

class WordIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        words[1] = RandomWords(3000, 1);
        words[2] = RandomWords(2000, 2);
        words[3] = { "Madrid", "Sevilla", "Madrid", "Nueva York" }; // a repeat, an inner blank
        words[4] = { Utf8ToCp1252("García"), "", "  Pérez " }; // a blank record, blanks around
        words[0] = { "house", "Garden" };
        words[2].push_back(words[1][5]); // a word in two lists
        for (int list = 0; list < kWordListCount; ++list)
            WriteList(folder / WordListFileName(static_cast<WordListId>(list)), words[list]);
    }

    // The lists read from their files, one by one, as without an index.
    WordLists FromFiles() const
    {
        WordLists lists;
        for (int list = 0; list < kWordListCount; ++list) {
            const auto id = static_cast<WordListId>(list);
            LoadWordList(folder / WordListFileName(id), lists.List(id), 0, nullptr, nullptr);
        }
        return lists;
    }

    // Every question a tool asks, of both, for the entries and for words near them.
    void ExpectSameAnswers(const WordLists& index, const WordLists& files) const
    {
        std::vector<std::string> probes { "", "x", std::string(40, 'a'), std::string(41, 'a'), "madrid", "nueva york",
            Utf8ToCp1252("garcía"), Utf8ToCp1252("pérez"), "house" };
        for (int list = 0; list < kWordListCount; ++list) {
            const auto id = static_cast<WordListId>(list);
            ASSERT_EQ(index.List(id).Size(), files.List(id).Size()) << list;
            for (std::size_t i = 0; i <= files.List(id).Size() + 1; ++i)
                ASSERT_EQ(index.List(id).Entry(i), files.List(id).Entry(i)) << list << " " << i;
            for (const std::string& word : words[list]) {
                probes.push_back(ToLower(TrimBlanks(word)));
                probes.push_back(ToLower(TrimBlanks(word)) + "s");
                probes.push_back(word.substr(0, word.size() / 2));
            }
        }
        for (const std::string& word : probes) {
            for (int list = 0; list < kWordListCount; ++list) {
                const auto id = static_cast<WordListId>(list);
                ASSERT_EQ(index.List(id).Contains(word), files.List(id).Contains(word)) << list << " " << word;
            }
            ASSERT_EQ(index.IsKnownWord(word), files.IsKnownWord(word)) << word;
            ASSERT_EQ(index.IsKnownWordAnyList(word), files.IsKnownWordAnyList(word)) << word;
        }
    }

    TempFolder temporary;
    const fs::path folder = temporary.Path();
    std::vector<std::string> words[kWordListCount];
};

TEST_F(WordIndexTest, MappedListsAnswerAsTheFilesRead)
{
    std::string error;
    ASSERT_TRUE(WriteWordIndex(folder, error)) << error;
    EXPECT_TRUE(WordIndexCurrent(folder));
    EXPECT_TRUE(IsProgramFileName(kWordIndexFileName));

    WordLists lists;
    LoadAllWordLists(folder, lists, nullptr, nullptr);
    for (int list = 0; list < kWordListCount; ++list)
        EXPECT_TRUE(lists.List(static_cast<WordListId>(list)).Mapped()) << list;
    EXPECT_TRUE(lists.HasKnownWordTable());
    // The table is full enough that some words stand past their home line.
    const KnownWordTableData table = BuildKnownWordTable(FromFiles());
    bool continues = false;
    for (std::size_t at = 0; at < table.lines.size(); at += KnownWordTable::kLineBytes)
        continues = continues || (table.lines[at] & KnownWordTable::kContinues) != 0;
    EXPECT_TRUE(continues);

    ExpectSameAnswers(lists, FromFiles());
    // A copy shares the mapping and answers alike.
    const WordLists copy = lists;
    EXPECT_TRUE(copy.HasKnownWordTable());
    ExpectSameAnswers(copy, FromFiles());
}

TEST_F(WordIndexTest, ListChangedSinceTheIndexIsReadFromItsFile)
{
    std::string error;
    ASSERT_TRUE(WriteWordIndex(folder, error)) << error;
    words[2] = { "cantar", "comer" };
    WriteList(folder / WordListFileName(WordListId::Verbos), words[2]);
    EXPECT_FALSE(WordIndexCurrent(folder));

    WordLists lists;
    LoadAllWordLists(folder, lists, nullptr, nullptr);
    EXPECT_TRUE(lists.List(WordListId::Diccionario).Mapped());
    EXPECT_FALSE(lists.List(WordListId::Verbos).Mapped());
    EXPECT_FALSE(lists.HasKnownWordTable()); // it holds the old verbs
    EXPECT_TRUE(lists.IsKnownWord("comer"));
    ExpectSameAnswers(lists, FromFiles());

    // A list gone since: the others still come from the index; a damaged list file is not indexed
    // (the program tells about it when it reads it).
    fs::remove(folder / WordListFileName(WordListId::Apellidos));
    std::ofstream(folder / WordListFileName(WordListId::NPropios), std::ios::app) << "xx";
    ASSERT_TRUE(WriteWordIndex(folder, error)) << error;
    EXPECT_TRUE(WordIndexCurrent(folder));
    WordLists again;
    LoadAllWordLists(folder, again, nullptr, nullptr);
    EXPECT_TRUE(again.List(WordListId::Verbos).Mapped());
    EXPECT_FALSE(again.List(WordListId::NPropios).Mapped());
    EXPECT_EQ(again.List(WordListId::Apellidos).Size(), 0u);
    EXPECT_FALSE(again.HasKnownWordTable());
    EXPECT_TRUE(again.IsKnownWord("comer"));
}

TEST_F(WordIndexTest, DamagedIndexIsNeverTrustedPastItsBounds)
{
    std::string error;
    ASSERT_TRUE(WriteWordIndex(folder, error)) << error;
    const fs::path index = folder / kWordIndexFileName;
    std::string bytes;
    {
        std::ifstream in(index, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto rewrite = [&](const std::string& content) {
        fs::remove(index);
        std::ofstream(index, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    };
    // Cut short: the parts past the end are not taken, and those lists come from their files.
    for (const std::size_t length : { std::size_t { 0 }, std::size_t { 100 }, bytes.size() / 2, bytes.size() - 1 }) {
        rewrite(bytes.substr(0, length));
        WordLists lists;
        LoadAllWordLists(folder, lists, nullptr, nullptr);
        EXPECT_FALSE(lists.HasKnownWordTable()) << length; // the last table written
        ExpectSameAnswers(lists, FromFiles());
    }
    // Tables overwritten with ones: every lookup ends, finds nothing it should not read, and the
    // entries read stay within the file.
    std::string garbled = bytes.substr(0, 1024) + std::string(bytes.size() - 1024, '\xFF');
    rewrite(garbled);
    WordLists lists;
    LoadAllWordLists(folder, lists, nullptr, nullptr);
    for (const std::string& word : words[1]) {
        (void)lists.IsKnownWord(word);
        (void)lists.IsKnownWordAnyList(word);
    }
    for (std::size_t i = 0; i <= lists.List(WordListId::Diccionario).Size(); ++i)
        EXPECT_LE(lists.List(WordListId::Diccionario).Entry(i).size(), kMaxRecordWordLength);
    // Another program's file of that name is not read at all.
    rewrite(std::string(4096, 'x'));
    WordLists foreign;
    LoadAllWordLists(folder, foreign, nullptr, nullptr);
    EXPECT_FALSE(foreign.List(WordListId::Diccionario).Mapped());
    ExpectSameAnswers(foreign, FromFiles());
}

} // namespace
} // namespace quirel
