#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace quirel {

// A file mapped read-only into memory: its pages are read from disk (or the page cache) as they are
// touched, and only those stay resident; the mapping is shared with every other program that maps
// the file. The bytes stay as they were mapped while the file is replaced by a rename; a file cut
// short in place while mapped is not supported (the program's files are replaced by a rename).
class MappedFile {
public:
    enum class Access { Random, Sequential };
    enum class Status { Mapped, Missing, Unreadable, TooLarge };

    // Maps file when it holds at most maxBytes; access tells the system what to read ahead. Null
    // with status set otherwise (an empty file maps to no bytes).
    static std::shared_ptr<const MappedFile> Open(
        const std::filesystem::path& file, std::size_t maxBytes, Access access, Status& status);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    MappedFile(const unsigned char* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    const unsigned char* m_data;
    std::size_t m_size;
};

} // namespace quirel
