/*
 * Reads folder listings ahead of the nodes that will ask for them. Construction hands the folders'
 * database paths to the file enumeration prefetch and reads their local directories in thread
 * shares, keeping the readable ones in a map by path. TakeLocalDirListing then moves each one out
 * at most once, on the constructing thread.
 */
#include "VWXFolderListingPrefetch.h"

#include "VCMThreadShares.h"
#include "VWXMappingFolderNode.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const int DIRECTORIES_PER_THREAD = 8;
const int MAX_THREADS = 8;

VCM::CArray<VCM::CString> DatabasePathsOf(const VCM::CArray<CMappingFolderNode*>& aFolders)
{
  VCM::CArray<VCM::CString> aPaths;
  for (int i = 0; i < aFolders.GetCount(); ++i)
    aPaths.Add(aFolders[i]->GetPath().GeneratePath());
  return aPaths;
}

// The local directories of the folders that have one.
VCM::CArray<VCM::CString> DirectoriesOf(const VCM::CArray<CMappingFolderNode*>& aFolders)
{
  // Folders without a client directory or local path are skipped, so an index here need not match
  // the one in aFolders.
  VCM::CArray<VCM::CString> aDirectories;
  for (int i = 0; i < aFolders.GetCount(); ++i)
  {
    if (!aFolders[i]->ExistsOnClient())
      continue;
    const VCM::CString strLocal = aFolders[i]->GetLocalPathText();
    if (!strLocal.empty())
      aDirectories.Add(strLocal);
  }
  return aDirectories;
}

// The folder's listing looks at its regular files itself: read here the
// way its own read would, each file is looked at once per renewal.
bool ReadAsTheFolderWould(const VCM::CString& strDirectory, CLocalDirListing& listing)
{
  return listing.Read(strDirectory, CMappingFolderNode::LOCAL_LOOKS);
}

} // namespace

CFolderListingPrefetch::CFolderListingPrefetch(VRW::CWorkspace& workspace,
                                               const VCM::CArray<CMappingFolderNode*>& aFolders)
  : m_owner(std::this_thread::get_id()),
    m_listings(workspace, DatabasePathsOf(aFolders), true, CMappingFolderNode::LISTING_MODE)
{
  ReadDirectories(DirectoriesOf(aFolders));
}

bool CFolderListingPrefetch::TakeLocalDirListing(const VCM::CString& strDirectory, CLocalDirListing& listing)
{
  // The map has no lock, so find, move and erase are kept to the thread that built it; another
  // thread gets false.
  if (m_mapDirectories.empty() || std::this_thread::get_id() != m_owner)
    return false;
  auto it = m_mapDirectories.find(strDirectory.ToStdWstring());
  if (it == m_mapDirectories.end())
    return false;
  listing = std::move(it->second);
  // Erased once moved from, or a second request would get an emptied listing as if it were a good
  // read.
  m_mapDirectories.erase(it);
  return true;
}

void CFolderListingPrefetch::ReadDirectories(const VCM::CArray<VCM::CString>& aDirectories)
{
  // Both vectors have their full size before the threads start, and each index belongs to one
  // share, so no lock is needed. The flags are char because vector<bool> packs neighbours into
  // shared bits that two threads could not write at once.
  std::vector<CLocalDirListing> aRead(static_cast<size_t>(aDirectories.GetCount()));
  std::vector<char> aReadable(aRead.size(), 0);
  const int nShares =
    VCM::RunInThreadShares(aDirectories.GetCount(), DIRECTORIES_PER_THREAD, MAX_THREADS,
                           [&aDirectories, &aRead, &aReadable](int nShare, int nShares) {
                             // Shares are interleaved: with 20 directories and 3 shares, share 1
                             // reads 1, 4, 7 and so on up to 19.
                             for (int i = nShare; i < aDirectories.GetCount(); i += nShares)
                               aReadable[static_cast<size_t>(i)] =
                                 ReadAsTheFolderWould(aDirectories[i], aRead[static_cast<size_t>(i)]) ? 1 : 0;
                           });
  if (nShares == 0)
    return;
  // An unreadable directory is not held, so taking it answers false. For a path that occurs twice,
  // emplace keeps the first read.
  for (int i = 0; i < aDirectories.GetCount(); ++i)
    if (aReadable[static_cast<size_t>(i)] != 0)
      m_mapDirectories.emplace(aDirectories[i].ToStdWstring(), std::move(aRead[static_cast<size_t>(i)]));
}

} // namespace VWX
} // namespace KOLVEX
