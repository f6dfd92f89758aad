/*
 * Maps a regular file read-only and shared, after checking its kind and its size, and hands the
 * mapping out behind a shared pointer whose last owner unmaps it. Open reports each outcome
 * through status, and on every path out it closes the descriptor.
 */
#include "io/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quirel {

std::shared_ptr<const MappedFile> MappedFile::Open(
    const std::filesystem::path& file, std::size_t maxBytes, Access access, Status& status)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        status = errno == ENOENT ? Status::Missing : Status::Unreadable;
        return nullptr;
    }
    struct stat info { };
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        status = Status::Unreadable;
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) {
        ::close(descriptor);
        status = Status::TooLarge;
        return nullptr;
    }
    void* data = nullptr;
    // Mapping zero bytes is not allowed, so an empty file gets null data and size 0 instead.
    if (size > 0) {
        data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
        if (data == MAP_FAILED) {
            ::close(descriptor);
            status = Status::Unreadable;
            return nullptr;
        }
        ::madvise(data, size, access == Access::Random ? MADV_RANDOM : MADV_SEQUENTIAL);
    }
    ::close(descriptor); // the mapping keeps the file
    status = Status::Mapped;
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const unsigned char*>(data), size));
}

MappedFile::~MappedFile()
{
    // An empty file was never mapped, so there is nothing to unmap.
    if (m_size > 0) ::munmap(const_cast<unsigned char*>(m_data), m_size);
}

} // namespace quirel
