#pragma once
// What a renewal of a whole loaded workspace lists before its folder nodes
// ask: each folder's listing from the workspace database and each local
// directory, read on a few threads at once (the folder nodes themselves
// are renewed on the GUI thread afterwards, one by one, as before). Lives
// for the one renewal; a folder's node takes its own read once, and lists
// for itself whatever is not held.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRWFileEnumPrefetch.h"
#include "VWXLocalDirListing.h"

#include <string>
#include <thread>
#include <unordered_map>

namespace KOLVEX {
namespace VWX {

class CMappingFolderNode;

class CFolderListingPrefetch
{
public:
  CFolderListingPrefetch(VRW::CWorkspace& workspace, const VCM::CArray<CMappingFolderNode*>& aFolders);
  CFolderListingPrefetch(const CFolderListingPrefetch&) = delete;
  CFolderListingPrefetch& operator=(const CFolderListingPrefetch&) = delete;

  // The held read of the local directory, moved into listing; false when
  // none is held (or on another thread).
  bool TakeLocalDirListing(const VCM::CString& strDirectory, CLocalDirListing& listing);

private:
  void ReadDirectories(const VCM::CArray<VCM::CString>& aDirectories);

  const std::thread::id m_owner;
  VRW::CFileEnumPrefetch m_listings;
  std::unordered_map<std::wstring, CLocalDirListing> m_mapDirectories;
};

} // namespace VWX
} // namespace KOLVEX
