/*
 * Makes the data directory if it is missing, then narrows its mode and those of the named files,
 * joining what was done into one note. The directory comes first, since its mode can be read only
 * once it exists.
 */
#include "SRVPrivateDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "SRVFileMode.h"
#include "SRVStartupError.h"

namespace KOLVEX::SRV {

void CPrivateDirectory::Create(const std::string& path) {
  const std::filesystem::path dir(path);
  std::error_code ec;
  if (std::filesystem::exists(dir, ec)) {
    return;
  }
  // The parents are the user's business; only the directory itself is ours.
  if (dir.has_parent_path() && !dir.parent_path().empty()) {
    std::filesystem::create_directories(dir.parent_path(), ec);
  }
  // A path that appeared since the check above is accepted here; TightenDirectory still rejects it
  // if it is not a directory.
  if (::mkdir(path.c_str(), CFileMode::kPrivateDirectory) != 0 && errno != EEXIST) {
    throw EStartupError("cannot create data directory " + path + ": " + std::strerror(errno));
  }
}

std::string CPrivateDirectory::TightenDirectory(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    throw EStartupError("cannot use data directory " + path + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(st.st_mode)) {
    throw EStartupError("data directory " + path + " is not a directory");
  }
  // For example, 0755 owned by this process goes on to be tightened, while 01777, or 0755 of
  // another user, is left with a note.
  if ((st.st_mode & (S_ISVTX | 077)) != 0 && ((st.st_mode & S_ISVTX) != 0 || st.st_uid != ::geteuid())) {
    return path + " is shared with others and left as it is";
  }
  return CFileMode::Tighten(path, CFileMode::kPrivateDirectory);
}

std::string CPrivateDirectory::Prepare(const std::string& path, const std::vector<std::string>& files) {
  Create(path);
  std::string note = TightenDirectory(path);
  for (const std::string& file : files) {
    const std::string done = CFileMode::Tighten((std::filesystem::path(path) / file).string(), CFileMode::kPrivateFile);
    if (!done.empty()) {
      note += (note.empty() ? "" : ", ") + done;
    }
  }
  return note;
}

}  // namespace KOLVEX::SRV
