#include "language/WordLists.h"

#include "document/Cp1252.h"
#include "io/Ports.h"
#include "io/ProgramFiles.h"
#include "language/LanguageMessages.h"
#include "language/Mix64.h"
#include "language/WordIndex.h"
#include "language/WordRecord.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <unordered_set>

namespace quirel {
namespace {

constexpr std::uint64_t kOccupied = std::uint64_t { 1 } << 63;
constexpr std::uint64_t kTagMask = (std::uint64_t { 1 } << 23) - 1;
constexpr std::uint64_t kKeyMask = ~std::uint64_t { 0xFFFFFFFF }; // occupied bit, tag and length
constexpr std::size_t kMinIndexCapacity = 16;
constexpr std::size_t kMinFilterWords = 8;
// Entries taken into account when tables are sized before loading; a longer list grows them.
constexpr std::size_t kPresizeLimit = 16'000'000;

// A fast hash for short byte strings: eight bytes at a time. The index takes its low bits,
// the filter bits 24 and up, the slot tag bits 40 to 62.
std::uint64_t HashBytes(std::string_view text)
{
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (n * 0xFF51AFD7ED558CCDULL);
    while (n >= 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        h = (h ^ chunk) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, n);
        h = (h ^ chunk) * 0xBF58476D1CE4E5B9ULL;
    }
    return Mix64(h);
}

std::uint64_t TagOf(std::uint64_t hash)
{
    return (hash >> 40) & kTagMask;
}

std::uint64_t MakeSlot(std::uint32_t offset, std::uint32_t length, std::uint64_t hash)
{
    return kOccupied | (TagOf(hash) << 40) | (std::uint64_t { length } << 32) | offset;
}

std::string_view SlotWord(const char* bytes, std::uint64_t slot)
{
    return { bytes + static_cast<std::uint32_t>(slot), static_cast<std::size_t>((slot >> 32) & 0xFF) };
}

std::size_t FilterWordOf(std::uint64_t hash, std::size_t words)
{
    return (hash >> 24) & (words - 1);
}

std::uint64_t FilterBitsOf(std::uint64_t hash)
{
    return (std::uint64_t { 1 } << ((hash >> 42) & 63)) | (std::uint64_t { 1 } << ((hash >> 48) & 63))
        | (std::uint64_t { 1 } << ((hash >> 54) & 63));
}

// The smallest power of two that keeps count entries at most 3/4 full. Lookups of words that are
// not in the list rarely reach the index (the filter turns them away), so the index can be fuller
// than linear probing alone would like.
std::size_t IndexCapacityFor(std::size_t count)
{
    return std::bit_ceil(std::max(kMinIndexCapacity, count + count / 3 + 1));
}

// Filter words for count entries: 8 to 16 bits per entry.
std::size_t FilterWordsFor(std::size_t count)
{
    return std::bit_ceil(std::max(kMinFilterWords, count / 8));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Records read from the file at a time.
constexpr std::size_t kRecordsPerRead = 1024;

// The entry of one record as the list stores it: the fields' characters, lower-cased, without
// the blanks around them. word must hold kMaxRecordWordLength bytes; returns the entry's view.
std::string_view DecodeEntry(const unsigned char* record, char* word)
{
    std::size_t length = 0;
    for (int field = 1; field <= kCodeFieldCount; ++field) {
        std::uint64_t value = 0;
        const unsigned char* bytes = record + CodeFieldOffset(field);
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | bytes[i];
        const auto signedValue = static_cast<std::int64_t>(value);
        if (signedValue <= 0 || signedValue > kMaxCodeFieldValue) continue;
        // The base-1000 digits, least significant first; a group above 255 voids the field.
        char groups[kCharsPerCodeField];
        std::size_t count = 0;
        bool valid = true;
        for (std::uint64_t rest = value; rest != 0; rest /= 1000) {
            const auto group = static_cast<unsigned>(rest % 1000);
            valid = valid && group <= 255;
            groups[count++] = static_cast<char>(ToLowerByte(static_cast<unsigned char>(group & 0xFF)));
        }
        if (!valid) continue;
        while (count > 0)
            word[length++] = groups[--count];
    }
    return TrimBlanks({ word, length });
}

} // namespace

std::string_view WordList::Entry(std::size_t index) const
{
    if (index == 0 || index >= m_view.offsetCount) return {};
    const std::uint32_t begin = m_view.offsets[index - 1];
    const std::uint32_t end = m_view.offsets[index];
    // A mapped index is checked as it is read: offsets out of order or past the bytes give nothing.
    if (begin > end || end > m_view.byteCount) return {};
    return { m_view.bytes + begin, end - begin };
}

bool WordList::Contains(std::string_view word) const
{
    // While loading, the entries not read yet count as empty.
    if (word.empty()) return m_hasEmptyEntry || (m_size > 0 && m_view.offsetCount < m_size + 1);
    if (word.size() > kMaxRecordWordLength) return false;
    return ContainsHashed(word, HashBytes(word));
}

bool WordList::ContainsHashed(std::string_view word, std::uint64_t hash) const
{
    return MayContain(hash) && FindInIndex(word, hash);
}

bool WordList::MayContain(std::uint64_t hash) const
{
    if (m_view.filterWords == 0) return false;
    const std::uint64_t bits = FilterBitsOf(hash);
    return (m_view.filter[FilterWordOf(hash, m_view.filterWords)] & bits) == bits;
}

std::uint64_t WordList::HashOf(std::string_view word)
{
    return HashBytes(word);
}

void WordList::PrefetchFor(std::uint64_t hash) const
{
    if (m_view.filterWords != 0) __builtin_prefetch(m_view.filter + FilterWordOf(hash, m_view.filterWords));
    if (m_view.hashSlotCount != 0) __builtin_prefetch(m_view.hashSlots + (hash & (m_view.hashSlotCount - 1)));
}

bool WordList::FindInIndex(std::string_view word, std::uint64_t hash) const
{
    const std::size_t mask = m_view.hashSlotCount - 1;
    const std::uint64_t expected = kOccupied | (TagOf(hash) << 40) | (std::uint64_t { word.size() } << 32);
    // At most one round of the table: a mapped table need not have a free slot.
    std::size_t i = hash & mask;
    for (std::size_t probes = 0; probes < m_view.hashSlotCount; ++probes, i = (i + 1) & mask) {
        const std::uint64_t slot = m_view.hashSlots[i];
        if (slot == 0) return false;
        if ((slot & kKeyMask) != expected) continue;
        const std::uint32_t offset = static_cast<std::uint32_t>(slot);
        if (offset <= m_view.byteCount && word.size() <= m_view.byteCount - offset
            && std::memcmp(m_view.bytes + offset, word.data(), word.size()) == 0)
            return true;
    }
    return false;
}

void WordList::AddToIndex(std::uint32_t offset, std::uint32_t length, std::uint64_t hash)
{
    Heap& heap = *m_heap;
    if (m_indexed + 1 > heap.hashSlots.size() / 4 * 3)
        RebuildIndex(std::max(kMinIndexCapacity, heap.hashSlots.size() * 2));
    const std::size_t mask = heap.hashSlots.size() - 1;
    std::size_t i = hash & mask;
    while (heap.hashSlots[i] != 0)
        i = (i + 1) & mask;
    heap.hashSlots[i] = MakeSlot(offset, length, hash);
    heap.filter[FilterWordOf(hash, heap.filter.size())] |= FilterBitsOf(hash);
    ++m_indexed;
}

void WordList::RebuildIndex(std::size_t capacity)
{
    Heap& heap = *m_heap;
    decltype(heap.hashSlots) old;
    old.swap(heap.hashSlots);
    heap.hashSlots.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (const std::uint64_t slot : old) {
        if (slot == 0) continue;
        std::size_t i = HashBytes(SlotWord(heap.bytes.data(), slot)) & mask;
        while (heap.hashSlots[i] != 0)
            i = (i + 1) & mask;
        heap.hashSlots[i] = slot;
    }
    SyncView();
}

void WordList::RebuildFilter(std::size_t words)
{
    Heap& heap = *m_heap;
    heap.filter.assign(words, 0);
    for (const std::uint64_t slot : heap.hashSlots) {
        if (slot == 0) continue;
        const std::uint64_t hash = HashBytes(SlotWord(heap.bytes.data(), slot));
        heap.filter[FilterWordOf(hash, words)] |= FilterBitsOf(hash);
    }
    SyncView();
}

void WordList::SyncView()
{
    const Heap& heap = *m_heap;
    m_view = { heap.bytes.data(), heap.bytes.size(), heap.offsets.data(), heap.offsets.size(), heap.hashSlots.data(),
        heap.hashSlots.size(), heap.filter.data(), heap.filter.size() };
}

void WordList::Clear()
{
    m_size = 0;
    m_keeper.reset();
    m_heap = nullptr;
    m_view = {};
    m_indexed = 0;
    m_hasEmptyEntry = false;
}

void WordList::Adopt(std::shared_ptr<const void> keeper, const Tables& tables, std::size_t size, std::size_t distinct,
    bool hasEmptyEntry)
{
    Clear();
    m_keeper = std::move(keeper);
    m_view = tables;
    m_size = size;
    m_indexed = distinct;
    m_hasEmptyEntry = hasEmptyEntry;
}

void WordList::BeginLoad(std::size_t size)
{
    Clear();
    auto heap = std::make_shared<Heap>();
    m_heap = heap.get();
    m_keeper = std::move(heap);
    m_size = size;
    m_heap->offsets.reserve(size + 1);
    const std::size_t expected = std::min(size, kPresizeLimit);
    // Typical entries are short words; the arena grows past this when they are not.
    m_heap->bytes.reserve(expected * 12);
    m_heap->hashSlots.assign(IndexCapacityFor(expected), 0);
    m_heap->filter.assign(FilterWordsFor(expected), 0);
    SyncView();
}

void WordList::AppendEntry(std::string_view entry, std::uint64_t hash)
{
    Heap& heap = *m_heap;
    if (heap.offsets.size() > m_size) return;
    const auto offset = static_cast<std::uint32_t>(heap.bytes.size());
    if (entry.empty()) {
        m_hasEmptyEntry = true;
        heap.offsets.push_back(offset);
        SyncView();
        return;
    }
    // Duplicates keep their place in the entries but need no second slot.
    const bool known = ContainsHashed(entry, hash);
    heap.bytes.insert(heap.bytes.end(), entry.begin(), entry.end());
    heap.offsets.push_back(static_cast<std::uint32_t>(heap.bytes.size()));
    SyncView();
    if (!known) AddToIndex(offset, static_cast<std::uint32_t>(entry.size()), hash);
}

void WordList::EndLoad()
{
    Heap& heap = *m_heap;
    heap.bytes.shrink_to_fit();
    heap.offsets.shrink_to_fit();
    SyncView();
    // A file of many empty or repeated records leaves tables larger than its entries need.
    if (const std::size_t fitting = IndexCapacityFor(m_indexed); fitting < heap.hashSlots.size()) RebuildIndex(fitting);
    if (const std::size_t fitting = FilterWordsFor(m_indexed); fitting < heap.filter.size()) RebuildFilter(fitting);
}

std::size_t KnownWordTable::HomeLine(std::uint64_t hash, std::size_t lineCount)
{
    // The upper half of the hash scaled to the line count (no power of two needed).
    return static_cast<std::size_t>(((hash >> 32) * static_cast<std::uint64_t>(lineCount)) >> 32);
}

bool KnownWordTable::Contains(std::string_view word, std::uint64_t hash) const
{
    const std::size_t home = HomeLine(hash, lineCount);
    const unsigned char* line = lines + home * kLineBytes;
    __builtin_prefetch(line);
    const std::uint64_t bits = FilterBitsOf(hash);
    if ((filter[FilterWordOf(hash, filterWords)] & bits) != bits) return false;
    const auto length = static_cast<unsigned char>(word.size());
    std::size_t index = home;
    for (std::size_t read = 0; read < lineCount; ++read) {
        std::size_t at = 1;
        while (at < kLineBytes) {
            const unsigned char stored = line[at];
            if (stored == 0 || stored > kLineBytes - 1 - at) break;
            if (stored == length && std::memcmp(line + at + 1, word.data(), length) == 0) return true;
            at += 1 + stored;
        }
        if ((line[0] & kContinues) == 0) return false;
        index = index + 1 == lineCount ? 0 : index + 1;
        line = lines + index * kLineBytes;
    }
    return false;
}

KnownWordTableData BuildKnownWordTable(const WordLists& lists)
{
    // The lines are about this full, which keeps most words in their home line.
    constexpr double kFill = 0.75;
    constexpr std::size_t kLine = KnownWordTable::kLineBytes;
    std::vector<std::string_view> words;
    std::unordered_set<std::string_view> seen;
    std::size_t bytes = 0;
    for (const WordListId id :
        { WordListId::Diccionario, WordListId::Verbos, WordListId::NPropios, WordListId::Apellidos }) {
        const WordList::Tables& tables = lists.List(id).View();
        for (std::size_t i = 0; i < tables.hashSlotCount; ++i) {
            if (tables.hashSlots[i] == 0) continue;
            const std::string_view word = SlotWord(tables.bytes, tables.hashSlots[i]);
            if (!seen.insert(word).second) continue;
            words.push_back(word);
            bytes += 1 + word.size();
        }
    }
    KnownWordTableData table;
    const auto lineCount = static_cast<std::size_t>(static_cast<double>(bytes) / ((kLine - 1) * kFill)) + 1;
    table.lines.assign(lineCount * kLine, 0);
    std::vector<unsigned char> used(lineCount, 1); // the flag byte
    table.filter.assign(FilterWordsFor(words.size()), 0);
    for (const std::string_view word : words) {
        const std::uint64_t hash = HashBytes(word);
        std::size_t line = KnownWordTable::HomeLine(hash, lineCount);
        // A line passed full says so, so a lookup goes on past it.
        while (used[line] + 1 + word.size() > kLine) {
            table.lines[line * kLine] |= KnownWordTable::kContinues;
            line = line + 1 == lineCount ? 0 : line + 1;
        }
        unsigned char* at = table.lines.data() + line * kLine + used[line];
        at[0] = static_cast<unsigned char>(word.size());
        std::memcpy(at + 1, word.data(), word.size());
        used[line] = static_cast<unsigned char>(used[line] + 1 + word.size());
        table.filter[FilterWordOf(hash, table.filter.size())] |= FilterBitsOf(hash);
    }
    return table;
}

void WordLists::AdoptKnownWords(std::shared_ptr<const void> keeper, const KnownWordTable& table)
{
    m_knownKeeper = std::move(keeper);
    m_known = table;
}

bool WordLists::KnownTableCurrent() const
{
    const void* index = m_knownKeeper.get();
    return index != nullptr && m_lists[1].m_keeper.get() == index && m_lists[2].m_keeper.get() == index
        && m_lists[3].m_keeper.get() == index && m_lists[4].m_keeper.get() == index;
}

bool WordLists::IsKnownWord(std::string_view word) const
{
    const WordList& diccionario = List(WordListId::Diccionario);
    const WordList& verbos = List(WordListId::Verbos);
    const WordList& npropios = List(WordListId::NPropios);
    const WordList& apellidos = List(WordListId::Apellidos);
    if (word.empty() || word.size() > kMaxRecordWordLength) {
        return diccionario.Contains(word) || verbos.Contains(word) || npropios.Contains(word)
            || apellidos.Contains(word);
    }
    const std::uint64_t hash = HashBytes(word);
    // The index built at set-up holds the four lists in one table: one filter word and one line.
    if (KnownTableCurrent()) return m_known.Contains(word, hash);
    // One hash serves the four lists. Most known words stand in diccionario, so its filter word
    // and first slot are fetched at once; the filters turn most unknown words away without
    // reading any index.
    diccionario.PrefetchFor(hash);
    return diccionario.ContainsHashed(word, hash) || verbos.ContainsHashed(word, hash)
        || npropios.ContainsHashed(word, hash) || apellidos.ContainsHashed(word, hash);
}

bool WordLists::IsKnownWordAnyList(std::string_view word) const
{
    const std::string_view trimmed = TrimBlanks(word);
    // No entry is longer than a record can hold, so a longer word is in no list.
    if (trimmed.size() > kMaxRecordWordLength) return false;
    char lowered[kMaxRecordWordLength];
    for (std::size_t i = 0; i < trimmed.size(); ++i)
        lowered[i] = static_cast<char>(ToLowerByte(static_cast<unsigned char>(trimmed[i])));
    const std::string_view lower(lowered, trimmed.size());
    return List(WordListId::Diccionario).Contains(lower) || List(WordListId::Verbos).Contains(lower)
        || List(WordListId::NPropios).Contains(trimmed) || List(WordListId::Apellidos).Contains(trimmed)
        || List(WordListId::Dictionary).Contains(trimmed);
}

static_assert(kWordListFileNames.size() == kWordListCount, "one file name per word list");

const char* WordListFileName(WordListId id)
{
    const auto index = static_cast<std::size_t>(id);
    // The names are literals, so each view ends in the literal's terminating zero.
    return index < kWordListFileNames.size() ? kWordListFileNames[index].data() : "";
}

int WordListYieldInterval(WordListId id)
{
    return id == WordListId::NPropios || id == WordListId::Apellidos ? 1024 : 256;
}

void LoadWordList(
    const std::filesystem::path& file, WordList& list, int yieldInterval, EventPump* pump, Messages* prompts)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    const std::uintmax_t length = std::filesystem::file_size(file, error);
    if (error) return;
    if (length % kWordRecordSize != 0) {
        if (prompts) {
            const std::string text = std::string(kWordListFormatErrorHead) + Utf8ToCp1252(file.filename().string());
            prompts->ShowMessage(text, Messages::Urgency::Topmost);
        }
        return;
    }
    const std::uintmax_t recordCount = length / kWordRecordSize;
    if (recordCount > kMaxWordListEntries) return;
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) return;

    try {
        list.BeginLoad(static_cast<std::size_t>(recordCount));
        std::vector<unsigned char> buffer(kRecordsPerRead * kWordRecordSize);
        // Decoded entries of one read, with their hashes: knowing the next entries ahead lets the
        // loop fetch their filter words and index hashSlots while it stores the current one.
        std::vector<char> words(kRecordsPerRead * kMaxRecordWordLength);
        std::vector<std::string_view> entries(kRecordsPerRead);
        std::vector<std::uint64_t> hashes(kRecordsPerRead);
        constexpr std::size_t kLookAhead = 8;
        std::size_t record = 0;
        while (record < recordCount) {
            const std::size_t wanted
                = static_cast<std::size_t>(std::min<std::uintmax_t>(kRecordsPerRead, recordCount - record));
            const std::size_t got = std::fread(buffer.data(), kWordRecordSize, wanted, stream.get());
            if (got == 0) break; // the file shrank or cannot be read: the rest stays empty
            for (std::size_t k = 0; k < got; ++k) {
                entries[k] = DecodeEntry(buffer.data() + k * kWordRecordSize, words.data() + k * kMaxRecordWordLength);
                hashes[k] = WordList::HashOf(entries[k]);
            }
            for (std::size_t k = 0; k < got; ++k) {
                if (k + kLookAhead < got) list.PrefetchFor(hashes[k + kLookAhead]);
                list.AppendEntry(entries[k], hashes[k]);
                ++record;
                if (pump && yieldInterval > 0 && record % static_cast<std::size_t>(yieldInterval) == 0)
                    pump->ProcessPendingEvents();
            }
        }
        list.EndLoad();
    } catch (const std::bad_alloc&) {
        // Not enough memory for this list: better an empty list than a half-built index.
        list.Clear();
    }
}

void LoadAllWordLists(const std::filesystem::path& folder, WordLists& lists, EventPump* pump, Messages* prompts)
{
    const std::array<bool, kWordListCount> mapped = MapWordIndex(folder, lists);
    for (const WordListId id : { WordListId::Dictionary, WordListId::Diccionario, WordListId::Verbos,
             WordListId::NPropios, WordListId::Apellidos }) {
        if (mapped[static_cast<std::size_t>(id)]) continue;
        LoadWordList(folder / WordListFileName(id), lists.List(id), WordListYieldInterval(id), pump, prompts);
    }
}

} // namespace quirel
