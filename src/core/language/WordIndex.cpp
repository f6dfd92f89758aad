/*
 * Builds, maps and checks the word index file. WriteWordIndex loads each list file, copies its
 * in-memory tables into an IndexWriter at 64-byte boundaries, and records each list file's size
 * and write time. It adds the known-word table only when lists 1 to 4 are all included, then
 * writes to a hidden partial file and renames it into place. MapWordIndex copies the header from
 * the mapping and gives each present list whose signature still matches, and whose tables pass the
 * bounds checks, the mapped tables, with the mapping as their keeper. WordIndexCurrent makes the
 * same header and signature comparison without adopting anything.
 */
#include "language/WordIndex.h"

#include "io/MappedFile.h"
#include "io/ProgramFiles.h"
#include "language/WordRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

namespace quirel {

// The tables are written as raw memory bytes and read back through reinterpret_cast without
// conversion, so a big-endian build would misread every field; the assert refuses such builds.
static_assert(std::endian::native == std::endian::little, "the word index is stored little-endian as in memory");

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMagic = 0x3158444957'4C5251ULL; // "QRLWIDX1" read little-endian
constexpr std::uint64_t kVersion = 1;
// Every appended table starts at a multiple of 64 bytes, which is also a multiple of the 4- and
// 8-byte alignment FitsIn demands of the offsets, slots and filters.
constexpr std::size_t kAlign = 64;

// The header: 64-bit fields.
enum Field : std::size_t { kFieldMagic, kFieldVersion, kFieldFirstList };
// The fields of one list's part, from kFieldFirstList + list * kListFields.
enum ListField : std::size_t {
    // The thirteen fields of one list, in file order; kListFields is their count, so list n's
    // fields start at kFieldFirstList + n * 13.
    kLogSize,
    kLogTime,
    kEntries,
    // The distinct entries, which become the list's indexed count when it adopts the mapped
    // tables.
    kDistinct,
    kFlags,
    kOffsetsAt,
    kOffsetCount,
    kBytesAt,
    kByteCount,
    kSlotsAt,
    kSlotCount,
    kFilterAt,
    kFilterWords,
    kListFields
};
constexpr std::uint64_t kListPresent = 1;
constexpr std::uint64_t kListHasEmptyEntry = 2;
// The known-word table's fields, after the lists'.
constexpr std::size_t kKnownAt = kFieldFirstList + kWordListCount * kListFields;
enum KnownField : std::size_t { kKnownPresent, kLinesAt, kLineCount, kKnownFilterAt, kKnownFilterWords, kKnownFields };
constexpr std::size_t kHeaderFields = kKnownAt + kKnownFields;
constexpr std::size_t kHeaderBytes = kHeaderFields * 8;

// What a list file is now: its size and last write time. The index names both for each list.
struct Signature {
    std::uint64_t size = 0;
    std::uint64_t time = 0;
    // A file that is missing or whose size or time cannot be read has exists false, and such a
    // signature never matches a list part.
    bool exists = false;
};

Signature SignatureOf(const fs::path& file)
{
    std::error_code error;
    Signature signature;
    if (!fs::is_regular_file(file, error)) return signature;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return signature;
    const auto time = fs::last_write_time(file, error);
    if (error) return signature;
    signature.size = size;
    // The raw tick count of the file clock, stored and compared only for equality, never converted
    // to a date.
    signature.time = static_cast<std::uint64_t>(time.time_since_epoch().count());
    signature.exists = true;
    return signature;
}

bool IsPowerOfTwo(std::uint64_t value)
{
    return value != 0 && std::has_single_bit(value);
}

// True when count elements of elementSize bytes at at lie within a file of fileSize bytes, aligned
// for their type.
bool FitsIn(std::uint64_t at, std::uint64_t count, std::uint64_t elementSize, std::uint64_t fileSize)
{
    // The count is compared after a division so that at + count * elementSize cannot overflow; for
    // example at 64, count 3, elementSize 8 and fileSize 80 give (80 - 64) / 8 = 2 < 3, so it does
    // not fit.
    if (at % elementSize != 0 || at > fileSize) return false;
    return count <= (fileSize - at) / elementSize;
}

// A file header, read from the mapping.
class Header {
public:
    // Copies kHeaderBytes from data, so the caller must first check that the mapping holds at
    // least that many bytes.
    explicit Header(const unsigned char* data) { std::memcpy(m_fields.data(), data, kHeaderBytes); }
    std::uint64_t At(std::size_t field) const { return m_fields[field]; }
    // The list number is not checked; callers pass 0 to kWordListCount - 1.
    std::uint64_t List(int list, ListField field) const
    {
        return m_fields[kFieldFirstList + static_cast<std::size_t>(list) * kListFields + field];
    }
    std::uint64_t Known(KnownField field) const { return m_fields[kKnownAt + field]; }

private:
    std::array<std::uint64_t, kHeaderFields> m_fields {};
};

// The tables of list part `list` when they are whole and consistent; false otherwise.
bool ListTables(const Header& header, int list, const MappedFile& file, WordList::Tables& tables)
{
    const std::uint64_t size = file.Size();
    const std::uint64_t entries = header.List(list, kEntries);
    const std::uint64_t offsetCount = header.List(list, kOffsetCount);
    const std::uint64_t byteCount = header.List(list, kByteCount);
    const std::uint64_t hashSlotCount = header.List(list, kSlotCount);
    const std::uint64_t filterWords = header.List(list, kFilterWords);
    // The offsets hold one start before the first entry plus one end per entry, as WordList::Entry
    // reads offsets[index - 1] and offsets[index]; the offsets are 32-bit, so the bytes may not
    // pass 4 GB. Slots and filters are indexed by masking the hash, which needs powers of two.
    if (entries > kMaxWordListEntries || offsetCount != entries + 1 || byteCount > 0xFFFFFFFFULL) return false;
    if (!IsPowerOfTwo(hashSlotCount) || !IsPowerOfTwo(filterWords)) return false;
    // Only bounds and alignment are checked here; the offsets' order and the slots' offsets are
    // checked as lookups read them.
    if (!FitsIn(header.List(list, kOffsetsAt), offsetCount, 4, size)
        || !FitsIn(header.List(list, kBytesAt), byteCount, 1, size)
        || !FitsIn(header.List(list, kSlotsAt), hashSlotCount, 8, size)
        || !FitsIn(header.List(list, kFilterAt), filterWords, 8, size))
        return false;
    const unsigned char* base = file.Data();
    tables.offsets = reinterpret_cast<const std::uint32_t*>(base + header.List(list, kOffsetsAt));
    tables.offsetCount = offsetCount;
    tables.bytes = reinterpret_cast<const char*>(base + header.List(list, kBytesAt));
    tables.byteCount = byteCount;
    tables.hashSlots = reinterpret_cast<const std::uint64_t*>(base + header.List(list, kSlotsAt));
    tables.hashSlotCount = hashSlotCount;
    tables.filter = reinterpret_cast<const std::uint64_t*>(base + header.List(list, kFilterAt));
    tables.filterWords = filterWords;
    return true;
}

bool KnownTable(const Header& header, const MappedFile& file, KnownWordTable& table)
{
    const std::uint64_t size = file.Size();
    const std::uint64_t lineCount = header.Known(kLineCount);
    const std::uint64_t filterWords = header.Known(kKnownFilterWords);
    // A table with zero lines is refused, because a lookup always reads the home line.
    if (header.Known(kKnownPresent) == 0 || lineCount == 0 || !IsPowerOfTwo(filterWords)) return false;
    // With kLineBytes as element size, FitsIn also requires the lines to start at a multiple of
    // the line size.
    if (!FitsIn(header.Known(kLinesAt), lineCount, KnownWordTable::kLineBytes, size)
        || !FitsIn(header.Known(kKnownFilterAt), filterWords, 8, size))
        return false;
    table.lines = file.Data() + header.Known(kLinesAt);
    table.lineCount = lineCount;
    table.filter = reinterpret_cast<const std::uint64_t*>(file.Data() + header.Known(kKnownFilterAt));
    table.filterWords = filterWords;
    return true;
}

bool SignatureMatches(const Header& header, int list, const Signature& signature)
{
    return signature.exists && header.List(list, kLogSize) == signature.size
        && header.List(list, kLogTime) == signature.time;
}

// The file as it is written: the header's fields, then the tables appended at 64-byte boundaries.
class IndexWriter {
public:
    // The body starts with kHeaderBytes of zeros that hold the header's place until Write fills
    // them.
    IndexWriter()
        : m_fields(kHeaderFields, 0)
        , m_body(kHeaderBytes, 0)
    {
        m_fields[kFieldMagic] = kMagic;
        m_fields[kFieldVersion] = kVersion;
    }

    void SetList(int list, ListField field, std::uint64_t value)
    {
        m_fields[kFieldFirstList + static_cast<std::size_t>(list) * kListFields + field] = value;
    }
    void SetKnown(KnownField field, std::uint64_t value) { m_fields[kKnownAt + field] = value; }

    // Appends the bytes and returns where they start.
    std::uint64_t Append(const void* data, std::size_t size)
    {
        // Pads to the next multiple of 64 before the new table: a body of 100 bytes grows to 128
        // and the table starts at 128.
        m_body.resize((m_body.size() + kAlign - 1) / kAlign * kAlign, 0);
        const std::uint64_t at = m_body.size();
        const auto* bytes = static_cast<const char*>(data);
        m_body.insert(m_body.end(), bytes, bytes + size);
        return at;
    }

    bool Write(const fs::path& file, std::string& error)
    {
        // The fields are copied in only now, so fields set after the tables were appended still
        // reach the file.
        std::memcpy(m_body.data(), m_fields.data(), kHeaderBytes);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(m_body.data(), static_cast<std::streamsize>(m_body.size()));
        out.close();
        // Checking after close catches failures of the open, the write and the final flush.
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
        return true;
    }

private:
    std::vector<std::uint64_t> m_fields;
    std::vector<char> m_body;
};

} // namespace

// Forwards to WordList::Adopt, so that a list shares ownership of the mapping it reads from.
class WordIndexReader {
public:
    static void Adopt(WordList& list, std::shared_ptr<const void> keeper, const WordList::Tables& tables,
        std::size_t size, std::size_t distinct, bool hasEmptyEntry)
    {
        list.Adopt(std::move(keeper), tables, size, distinct, hasEmptyEntry);
    }
};

std::array<bool, kWordListCount> MapWordIndex(const fs::path& folder, WordLists& lists)
{
    std::array<bool, kWordListCount> taken {};
    MappedFile::Status status;
    // The index of the largest lists a record file can hold stays far below this.
    constexpr std::size_t kMaxIndexBytes = std::size_t { 1 } << 36;
    std::shared_ptr<const MappedFile> file
        = MappedFile::Open(folder / kWordIndexFileName, kMaxIndexBytes, MappedFile::Access::Random, status);
    // A missing index, or one too short for its header, takes no list.
    if (!file || file->Size() < kHeaderBytes) return taken;
    const Header header(file->Data());
    if (header.At(kFieldMagic) != kMagic || header.At(kFieldVersion) != kVersion) return taken;
    for (int list = 0; list < kWordListCount; ++list) {
        if ((header.List(list, kFlags) & kListPresent) == 0) continue;
        // A list whose file has changed or gone since the index was built is skipped here and is
        // read from its file by the caller.
        if (!SignatureMatches(header, list, SignatureOf(folder / WordListFileName(static_cast<WordListId>(list)))))
            continue;
        WordList::Tables tables;
        if (!ListTables(header, list, *file, tables)) continue;
        // Each adopted list holds the mapping, so it stays mapped as long as any of those lists
        // uses it.
        WordIndexReader::Adopt(lists.List(static_cast<WordListId>(list)), file, tables, header.List(list, kEntries),
            header.List(list, kDistinct), (header.List(list, kFlags) & kListHasEmptyEntry) != 0);
        taken[static_cast<std::size_t>(list)] = true;
    }
    KnownWordTable known;
    // These are the four lists KnownTableCurrent compares by keeper, so the shared table is
    // adopted only when all four read from this mapping.
    if (taken[1] && taken[2] && taken[3] && taken[4] && KnownTable(header, *file, known))
        lists.AdoptKnownWords(file, known);
    return taken;
}

bool WriteWordIndex(const fs::path& folder, std::string& error)
{
    WordLists lists;
    IndexWriter writer;
    std::array<bool, kWordListCount> included {};
    for (int list = 0; list < kWordListCount; ++list) {
        const fs::path file = folder / WordListFileName(static_cast<WordListId>(list));
        const Signature before = SignatureOf(file);
        // A missing file, or one not made of whole records, is left out of the index.
        if (!before.exists || before.size % kWordRecordSize != 0) continue;
        WordList& words = lists.List(static_cast<WordListId>(list));
        // With a yield interval of 0 and no pump or messages, the load never yields or prompts; a
        // list cleared after running out of memory fails the size check below.
        LoadWordList(file, words, 0, nullptr, nullptr);
        const Signature after = SignatureOf(file);
        const WordList::Tables& tables = words.View();
        // A file that changed while it was read, or could not be read whole, is left to the program.
        if (after.size != before.size || after.time != before.time || words.Size() != before.size / kWordRecordSize
            || tables.offsetCount != words.Size() + 1)
            continue;
        included[static_cast<std::size_t>(list)] = true;
        writer.SetList(list, kLogSize, before.size);
        writer.SetList(list, kLogTime, before.time);
        writer.SetList(list, kEntries, words.Size());
        writer.SetList(list, kDistinct, words.DistinctEntries());
        writer.SetList(list, kFlags, kListPresent | (words.HasEmptyEntry() ? kListHasEmptyEntry : 0));
        // Each Append returns the table's position, which goes straight into the list's field;
        // offsets are 4 bytes each, slots and filter words 8 bytes each.
        writer.SetList(list, kOffsetsAt, writer.Append(tables.offsets, tables.offsetCount * 4));
        writer.SetList(list, kOffsetCount, tables.offsetCount);
        writer.SetList(list, kBytesAt, writer.Append(tables.bytes, tables.byteCount));
        writer.SetList(list, kByteCount, tables.byteCount);
        writer.SetList(list, kSlotsAt, writer.Append(tables.hashSlots, tables.hashSlotCount * 8));
        writer.SetList(list, kSlotCount, tables.hashSlotCount);
        writer.SetList(list, kFilterAt, writer.Append(tables.filter, tables.filterWords * 8));
        writer.SetList(list, kFilterWords, tables.filterWords);
    }
    if (included[1] && included[2] && included[3] && included[4]) {
        // Built from the tables just loaded, the same tables whose parts are in the index.
        const KnownWordTableData known = BuildKnownWordTable(lists);
        writer.SetKnown(kKnownPresent, 1);
        writer.SetKnown(kLinesAt, writer.Append(known.lines.data(), known.lines.size()));
        writer.SetKnown(kLineCount, known.lines.size() / KnownWordTable::kLineBytes);
        writer.SetKnown(kKnownFilterAt, writer.Append(known.filter.data(), known.filter.size() * 8));
        writer.SetKnown(kKnownFilterWords, known.filter.size());
    }
    // The partial file sits in the same folder, so the rename stays within one file system and
    // replaces the old index in one step.
    const fs::path partial = folder / (std::string(".") + kWordIndexFileName + ".partial");
    if (!writer.Write(partial, error)) return false;
    std::error_code renameError;
    fs::rename(partial, folder / kWordIndexFileName, renameError);
    if (renameError) {
        error = "cannot put " + (folder / kWordIndexFileName).string() + " in place: " + renameError.message();
        // The partial file is removed after a failed rename, reusing renameError; the result of
        // that removal is not checked.
        fs::remove(partial, renameError);
        return false;
    }
    return true;
}

bool WordIndexCurrent(const fs::path& folder)
{
    MappedFile::Status status;
    // No size limit is passed here, as only the header is read.
    std::shared_ptr<const MappedFile> file = MappedFile::Open(
        folder / kWordIndexFileName, std::numeric_limits<std::size_t>::max(), MappedFile::Access::Random, status);
    if (!file || file->Size() < kHeaderBytes) return false;
    const Header header(file->Data());
    if (header.At(kFieldMagic) != kMagic || header.At(kFieldVersion) != kVersion) return false;
    for (int list = 0; list < kWordListCount; ++list) {
        const Signature now = SignatureOf(folder / WordListFileName(static_cast<WordListId>(list)));
        const bool present = (header.List(list, kFlags) & kListPresent) != 0;
        // The index must list exactly the files present with whole records: a new whole file
        // missing from the index, or an indexed file now gone, makes it stale, and so does a
        // changed size or time.
        if ((now.exists && now.size % kWordRecordSize == 0) != present
            || (present && !SignatureMatches(header, list, now)))
            return false;
    }
    return true;
}

} // namespace quirel
