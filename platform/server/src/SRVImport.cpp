#include "SRVImport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVStartupError.h"

namespace KOLVEX::SRV {

void CImport::Run(sqlite3* db, std::uint32_t streamId, const std::string& folder) {
  CChangeTable changes(db);
  if (!changes.RepositoryOf(streamId)) {
    throw EStartupError("--import: no stream " + std::to_string(streamId));
  }
  std::vector<std::string> paths;
  // Each path is put together from the names the walk passed through:
  // asking the file system for it (std::filesystem::relative resolves
  // both paths, one call per folder level) took most of an import of a
  // hundred thousand files.
  std::vector<std::string> folders;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::size_t depth = static_cast<std::size_t>(it.depth());
    folders.resize(depth);
    const std::string name = it->path().filename().string();
    if (it->is_directory() && !it->is_symlink()) {
      folders.push_back(name);
    } else if (it->is_regular_file() && !it->is_symlink()) {
      std::string path;
      for (const std::string& part : folders) {
        path += part + "/";
      }
      paths.push_back(path + name);
    }
  }
  if (error) {
    throw EStartupError("--import: cannot read " + folder + ": " + error.message());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<CChangeTable::TItem> items;
  for (const std::string& path : paths) {
    std::ifstream in(folder + "/" + path, std::ios::binary);
    if (!in) {
      throw EStartupError("--import: cannot read " + path);
    }
    items.push_back({path, "add", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  changes.Commit(streamId, "Imported", "", items);
}

}  // namespace KOLVEX::SRV
