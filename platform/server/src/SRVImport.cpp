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
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file() && !it->is_symlink()) {
      paths.push_back(std::filesystem::relative(it->path(), folder).generic_string());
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
