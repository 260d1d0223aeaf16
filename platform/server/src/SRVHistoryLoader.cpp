/*
 * Loads a series of version files as the history of one path in a stream. Run checks the path and
 * the stream, has VersionFiles resolve the list and ReadVersion load each file, and only then
 * opens the transaction that commits and stamps one changeset per version. Faults found on the way
 * are thrown as EStartupError.
 */
#include "SRVHistoryLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVStartupError.h"
#include "SRVStoreTransaction.h"
#include "SRVWorkspaceSubmit.h"
#include "kolvex/wire/WIREPlainPath.h"

namespace KOLVEX::SRV {

namespace {

const char kClient[] = "loader@localhost";

std::vector<std::string> VersionFiles(const std::string& list) {
  std::ifstream in(list);
  if (!in) {
    throw EStartupError("--load-history: cannot read the list " + list);
  }
  const std::filesystem::path folder = std::filesystem::path(list).parent_path();
  std::vector<std::string> files;
  for (std::string line; std::getline(in, line);) {
    // A list with CRLF line ends can leave the carriage return on the line, where it would become
    // part of the file name.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      const std::filesystem::path name(line);
      // Relative names resolve against the list's folder, not the working directory: "v1.txt" in
      // "data/list" means "data/v1.txt".
      files.push_back(name.is_absolute() ? line : (folder / name).string());
    }
  }
  if (files.empty()) {
    throw EStartupError("--load-history: the list " + list + " names no version");
  }
  return files;
}

std::string ReadVersion(const std::string& file) {
  std::error_code error;
  // The error_code overload makes a failed lookup return false instead of throwing, so it ends in
  // the message below.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw EStartupError("--load-history: no version file " + file);
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // The size is checked before the read, so an oversized file is never pulled into memory.
  if (error || size > CWorkspaceSubmit::kMaxUpload) {
    throw EStartupError("--load-history: the version file " + file + " is over the upload limit");
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    throw EStartupError("--load-history: cannot read the version file " + file);
  }
  return bytes;
}

}  // namespace

void CHistoryLoader::Run(sqlite3* db, std::uint32_t streamId, const std::string& path, const std::string& list,
                         std::int64_t now) {
  const std::string fault = WIRE::CPlainPath::Fault(path);
  if (!fault.empty()) {
    throw EStartupError("--load-history: the path '" + path + "' is refused: " + fault);
  }
  CChangeTable changes(db);
  if (!changes.RepositoryOf(streamId)) {
    throw EStartupError("--load-history: no stream " + std::to_string(streamId));
  }
  // All versions are held in memory before the transaction opens, so a bad last file stops the
  // load with nothing written.
  std::vector<std::string> versions;
  for (const std::string& file : VersionFiles(list)) {
    versions.push_back(ReadVersion(file));
  }
  CStoreTransaction transaction(db);
  for (std::size_t n = 0; n < versions.size(); ++n) {
    const std::uint32_t id = changes.Commit(streamId, "Version " + std::to_string(n + 1), "",
                                            {{path, n == 0 ? "add" : "edit", versions[n]}});
    // With three versions the stamps are now - 120, now - 60 and now. The subtraction cannot wrap,
    // since n stays below the size.
    CChangesetClientTable(db).Stamp(id, kClient, now - 60 * static_cast<std::int64_t>(versions.size() - 1 - n));
  }
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
