/*
 * Keeps one attachment's bytes in a file and ties the file's life to an object. Create makes a
 * file under a random name, Append fills it, Sync makes it durable and Keep lets it outlive the
 * object; without Keep the destructor removes it. Open gives a kept file back for reading by its
 * name. The object owns the descriptor throughout.
 */
#include "SRVIssueFileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "SRVFileMode.h"

namespace KOLVEX::SRV {

namespace {

constexpr const char* kFolder = "attachments";
constexpr const char* kPrefix = "contents-";
// Writing out is started every this many bytes, so that a commit's sync
// finds little left to write.
constexpr std::size_t kFlushStep = std::size_t{1} << 20;

std::string FolderOf(const std::string& dataDir) { return (std::filesystem::path(dataDir) / kFolder).string(); }

// On Linux, syncing a file does not by itself make its name in the folder durable; the folder has
// to be synced too.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

CIssueFileContents::CIssueFileContents(std::string path, std::string name, int fd, std::size_t size, bool kept)
    : m_path(std::move(path)), m_name(std::move(name)), m_fd(fd), m_size(size), m_kept(kept) {}

CIssueFileContents::~CIssueFileContents() {
  ::close(m_fd);
  if (!m_kept) {
    ::unlink(m_path.c_str());
  }
}

// Letters and digits after the prefix leave no room for a slash or a dot, so a name cannot lead
// out of the folder: "contents-a1B2c3" passes, "contents-" and "contents-../x" do not.
bool CIssueFileContents::IsOurName(const std::string& name) {
  const std::string prefix = kPrefix;
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::unique_ptr<CIssueFileContents> CIssueFileContents::Create(const std::string& dataDir) {
  const std::string folder = FolderOf(dataDir);
  // The folder being there already is the usual case, not a failure.
  if (::mkdir(folder.c_str(), CFileMode::kPrivateDirectory) != 0 && errno != EEXIST) {
    return nullptr;
  }
  // The six X are replaced in place, so path holds the real name after the call.
  std::string path = folder + "/" + kPrefix + "XXXXXX";
  // mkstemp makes the file 0600 whatever the umask.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  std::string name = std::filesystem::path(path).filename().string();
  return std::unique_ptr<CIssueFileContents>(new CIssueFileContents(path, name, fd, 0, false));
}

std::unique_ptr<CIssueFileContents> CIssueFileContents::Open(const std::string& dataDir, const std::string& name) {
  if (!IsOurName(name)) {
    return nullptr;
  }
  std::string path = FolderOf(dataDir) + "/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    return nullptr;
  }
  struct stat info;
  // Asked of the open descriptor, so the size belongs to the very file that will be read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<CIssueFileContents>(
      new CIssueFileContents(path, name, fd, static_cast<std::size_t>(info.st_size), true));
}

void CIssueFileContents::Remove(const std::string& dataDir, const std::string& name) {
  if (IsOurName(name)) {
    ::unlink((FolderOf(dataDir) + "/" + name).c_str());
  }
}

bool CIssueFileContents::Append(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(m_fd, data, size);
    // A write may be interrupted or take part of the bytes; the loop goes on from where it
    // stopped.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    m_size += static_cast<std::size_t>(written);
  }
  if (m_size - m_flushed >= kFlushStep) {
    // Only starts the writing; it goes on while more pieces arrive.
    ::sync_file_range(m_fd, static_cast<off_t>(m_flushed), static_cast<off_t>(m_size - m_flushed),
                      SYNC_FILE_RANGE_WRITE);
    m_flushed = m_size;
  }
  return true;
}

bool CIssueFileContents::Read(std::size_t offset, std::uint8_t* target, std::size_t size) const {
  // Written as a subtraction so that a huge size cannot overflow: of 10 bytes, offset 8 leaves 2,
  // and a size of 3 is refused.
  if (offset > m_size || size > m_size - offset) {
    return false;
  }
  while (size > 0) {
    // pread leaves the file position alone, so reading does not disturb where Append writes.
    const ssize_t got = ::pread(m_fd, target, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    target += got;
    offset += static_cast<std::size_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool CIssueFileContents::ReadAll(std::vector<std::uint8_t>& bytes) const {
  bytes.resize(m_size);
  return Read(0, bytes.data(), m_size);
}

bool CIssueFileContents::Sync() {
  // The data goes first, then the folder's entry; either failing makes the answer false.
  return ::fdatasync(m_fd) == 0 && SyncFolder(std::filesystem::path(m_path).parent_path().string());
}

}  // namespace KOLVEX::SRV
