/*
 * Makes uniquely named temporary folders with mkdtemp and gets rid of them again. The destructor
 * passes its path to Discard, which tries a rename into the run's folder of discarded ones and
 * falls back to Remove when there is none or the rename fails. Remove opens up the permissions of
 * the tree first, then deletes it.
 */
#include "BenchFolder.h"

#include "BenchRunFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace KOLVEX {
namespace BENCH {

namespace {

namespace fs = std::filesystem;

// A folder the owner may not write keeps its entries; links are not
// followed, so nothing outside the folder changes.
void MakeFoldersWritable(const fs::path& root)
{
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(root, error)))
    return;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
  // An entry is made accessible before increment tries to descend into it; otherwise a folder its
  // owner may not read would stop the walk.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
    if (it->is_directory(error) && !it->is_symlink(error))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
}

} // namespace

CBenchFolder::CBenchFolder(const char* pszTag)
{
  std::string strTemplate = CBenchRunFolder::Template(pszTag);
  // mkdtemp writes the final name over the template, so it needs a writable, null-terminated copy.
  std::vector<char> aName(strTemplate.begin(), strTemplate.end());
  aName.push_back('\0');
  if (::mkdtemp(aName.data()) != nullptr)
    m_strPath = aName.data();
}

CBenchFolder::~CBenchFolder()
{
  Discard(m_strPath);
}

void CBenchFolder::Discard(const std::string& strPath)
{
  if (strPath.empty())
    return;
  const std::string strDiscarded = CBenchRunFolder::Discarded();
  std::error_code error;
  if (!strDiscarded.empty())
  {
    fs::rename(strPath, fs::path(strDiscarded) / fs::path(strPath).filename(), error);
    if (!error)
      return;
  }
  Remove(strPath);
}

bool CBenchFolder::Remove(const std::string& strPath)
{
  if (strPath.empty())
    return true;
  MakeFoldersWritable(strPath);
  std::error_code error;
  fs::remove_all(strPath, error);
  if (error)
    std::fprintf(stderr, "could not remove %s: %s\n", strPath.c_str(), error.message().c_str());
  return !error;
}

} // namespace BENCH
} // namespace KOLVEX
