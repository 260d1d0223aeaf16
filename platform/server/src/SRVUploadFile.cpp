/*
 * Spools uploaded pieces into one temporary file and reads them back by digest. Append writes at
 * the end of the logical size and notes offset and length in a map, so pieces of different digests
 * may interleave. The descriptor, size and map must agree: Clear resets size and map but keeps the
 * file open for reuse, and the destructor closes and unlinks it.
 */
#include "SRVUploadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "SRVFileMode.h"

namespace KOLVEX::SRV {

namespace {

// Open names files with this and RemoveLeftovers deletes by it, so after a change files left under
// the old prefix would stay.
constexpr const char* kPrefix = "upload-";

}  // namespace

CUploadFile::~CUploadFile() {
  if (m_fd >= 0) {
    ::close(m_fd);
    ::unlink(m_path.c_str());
  }
}

bool CUploadFile::Open() {
  const std::string folder = (std::filesystem::path(m_dataDir) / kFolder).string();
  if (::mkdir(folder.c_str(), CFileMode::kPrivateDirectory) != 0 && errno != EEXIST) {
    return false;
  }
  // mkostemp overwrites the X's in place, so the real name is known only after the call.
  std::string pattern = folder + "/" + kPrefix + "XXXXXX";
  // mkstemp makes the file 0600 whatever the umask.
  m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (m_fd < 0) {
    return false;
  }
  m_path = pattern;
  return true;
}

bool CUploadFile::Append(const WIRE::TRaw20& sha1, const std::uint8_t* data, std::size_t size) {
  if (m_fd < 0 && !Open()) {
    return false;
  }
  // m_size and the map move on only after the whole piece is written; after a failure the next
  // piece overwrites the partial bytes.
  const off_t at = static_cast<off_t>(m_size);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(m_fd, data + done, size - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  m_pieces[sha1].emplace_back(at, size);
  m_size += size;
  return true;
}

std::string CUploadFile::Read(const WIRE::TRaw20& sha1) const {
  std::string bytes;
  const auto found = m_pieces.find(sha1);
  if (found == m_pieces.end()) {
    return bytes;
  }
  // If 100 bytes came for A, 50 for B and 30 more for A, then A has (0, 100) and (150, 30) and
  // reads back as 130 bytes.
  for (const auto& [at, size] : found->second) {
    const std::size_t start = bytes.size();
    bytes.resize(start + size);
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::pread(m_fd, bytes.data() + start + done, size - done, at + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        // A file that lost bytes: what is read does not match its digest.
        bytes.resize(start + done);
        return bytes;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  return bytes;
}

void CUploadFile::Clear() {
  m_pieces.clear();
  m_size = 0;
  // Size and map are already reset, so even if truncation fails the next piece is written from
  // offset 0.
  if (m_fd >= 0 && ::ftruncate(m_fd, 0) != 0) {
    // The room comes back when the object goes.
  }
}

// Deletes by prefix alone, files of live objects included, so it must run before any upload
// begins. A missing folder sets the error and the loop does not run.
void CUploadFile::RemoveLeftovers(const std::string& dataDir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dataDir) / kFolder, error)) {
    if (entry.path().filename().string().rfind(kPrefix, 0) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace KOLVEX::SRV
