#include "language/AccentModel.h"

#include "io/MappedFile.h"
#include "language/Mix64.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace quirel {
namespace {

constexpr char kMagic[4] = { 'Q', 'T', 'L', 'D' };
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kMaxSlots = 8u << 20; // 64 MB
constexpr int kCountBits = 20;
constexpr std::uint64_t kCountMask = (std::uint64_t { 1 } << kCountBits) - 1;
constexpr std::uint64_t kFingerprintMask = ~kCountMask;

// The upper bits of a slot: 43 bits of the key under a set top bit, so an occupied slot is never 0.
std::uint64_t FingerprintOf(std::uint64_t key)
{
    return ((key << kCountBits) | (std::uint64_t { 1 } << 63)) & kFingerprintMask;
}

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetLittleEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

std::uint64_t AccentWordHash(std::string_view text)
{
    std::uint64_t h = 0xCBF29CE484222325ULL; // FNV-1a
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ULL;
    }
    return Mix64(h);
}

std::uint64_t AccentKey(AccentFeature feature, std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    std::uint64_t h = Mix64(static_cast<std::uint64_t>(feature) * 0x9E3779B97F4A7C15ULL ^ a);
    h = Mix64(h ^ (b + 0x632BE59BD9B4E019ULL));
    return Mix64(h ^ (c + 0x8CB92BA72F3D8DD7ULL));
}

std::size_t AccentModel::SlotOf(std::uint64_t key) const
{
    // The key's upper bits pick the slot; its lower bits are the fingerprint.
    return static_cast<std::size_t>((static_cast<unsigned __int128>(key) * m_size) >> 64);
}

std::uint32_t AccentModel::Count(std::uint64_t key) const
{
    const std::uint64_t fingerprint = FingerprintOf(key);
    const std::size_t size = m_size;
    std::size_t i = size ? SlotOf(key) : 0;
    // At most every slot once: a table without a free slot (a damaged file) ends the search too.
    for (std::size_t left = size; left > 0; --left) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0) return 0;
        if ((slot & kFingerprintMask) == fingerprint) return static_cast<std::uint32_t>(slot & kCountMask);
        i = i + 1 == size ? 0 : i + 1;
    }
    return 0;
}

std::size_t AccentModel::Entries() const
{
    return static_cast<std::size_t>(
        std::count_if(m_slots, m_slots + m_size, [](std::uint64_t slot) { return slot != 0; }));
}

void AccentModel::Hold(std::shared_ptr<const void> keeper, const std::uint64_t* slots, std::size_t size)
{
    m_keeper = std::move(keeper);
    m_slots = slots;
    m_size = size;
}

AccentModel AccentModel::FromCounts(const std::unordered_map<std::uint64_t, std::uint32_t>& counts)
{
    AccentModel model;
    const std::size_t wanted = std::count_if(counts.begin(), counts.end(), [](const auto& e) { return e.second > 0; });
    if (wanted == 0) return model;
    // At most 70 % full: a key that was not counted then ends its search within a few slots.
    auto table = std::make_shared<std::vector<std::uint64_t>>(std::max<std::size_t>(16, wanted * 10 / 7 + 1), 0);
    std::vector<std::uint64_t>& slots = *table;
    model.Hold(table, slots.data(), slots.size());
    const std::size_t size = slots.size();
    for (const auto& [key, count] : counts) {
        if (count == 0) continue;
        std::size_t i = model.SlotOf(key);
        while (slots[i] != 0 && (slots[i] & kFingerprintMask) != FingerprintOf(key))
            i = i + 1 == size ? 0 : i + 1;
        // Two keys with one fingerprint (about one pair in 10^6 tables) share their slot and add up.
        const std::uint64_t previous = slots[i] & kCountMask;
        slots[i] = FingerprintOf(key) | std::min<std::uint64_t>(kMaxAccentCount, previous + count);
    }
    return model;
}

std::string AccentModel::Serialize() const
{
    std::string out(kMagic, sizeof kMagic);
    PutLittleEndian(out, kVersion, 4);
    PutLittleEndian(out, m_size, 8);
    out.reserve(out.size() + m_size * 8);
    for (std::size_t i = 0; i < m_size; ++i)
        PutLittleEndian(out, m_slots[i], 8);
    return out;
}

AccentModelStatus LoadAccentModel(const std::filesystem::path& file, AccentModel& model)
{
    model = AccentModel();
    MappedFile::Status status {};
    auto mapped = MappedFile::Open(file, kHeaderSize + kMaxSlots * 8, MappedFile::Access::Random, status);
    if (!mapped) return status == MappedFile::Status::Missing ? AccentModelStatus::Missing : AccentModelStatus::Damaged;
    const unsigned char* header = mapped->Data();
    if (mapped->Size() < kHeaderSize || std::memcmp(header, kMagic, sizeof kMagic) != 0
        || GetLittleEndian(header + 4, 4) != kVersion)
        return AccentModelStatus::Damaged;
    const std::uint64_t slotCount = GetLittleEndian(header + 8, 8);
    // The slots follow the header, to the file's end; the mapping starts on a page, so they are aligned.
    if (slotCount == 0 || slotCount > kMaxSlots || mapped->Size() != kHeaderSize + slotCount * 8)
        return AccentModelStatus::Damaged;
    const auto count = static_cast<std::size_t>(slotCount);
    if constexpr (std::endian::native == std::endian::little) {
        const auto* slots = reinterpret_cast<const std::uint64_t*>(header + kHeaderSize);
        model.Hold(std::move(mapped), slots, count);
    } else {
        auto table = std::make_shared<std::vector<std::uint64_t>>(count);
        for (std::size_t i = 0; i < count; ++i)
            (*table)[i] = GetLittleEndian(header + kHeaderSize + 8 * i, 8);
        model.Hold(table, table->data(), count);
    }
    return AccentModelStatus::Loaded;
}

} // namespace quirel
