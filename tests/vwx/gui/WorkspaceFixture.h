#pragma once
// A workspace of the window tests: a core workspace of that friendly name,
// its node factory in a repository's factory (or none) and its root folder
// node. A gone one has no core workspace, as after a delete.

#include "VDBMappingRecord.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace TEST {

struct CTestWorkspace
{
  explicit CTestWorkspace(const wchar_t* pszName, VWX::CReposNodeFactory* pRepos = nullptr, bool bGone = false)
    : pWorkspace(bGone ? nullptr : new VRW::CWorkspace), tFactory(pRepos, VRW::CWorkspacePtr(pWorkspace)),
      tFolder(&tFactory, VRO::TFolder(), 0, VCM::CFilePath())
  {
    if (pWorkspace == nullptr)
      return;
    VDB::TMappingRecord tRecord;
    tRecord.FriendlyName = pszName;
    pWorkspace->SetFromRecord(tRecord);
  }
  VWX::CMappingFolderNodePtr Node() { return VWX::CMappingFolderNodePtr(&tFolder); }

  VRW::CWorkspace* pWorkspace;
  VWX::CMappingNodeFactory tFactory;
  VWX::CMappingFolderNode tFolder;
};

} // namespace TEST
} // namespace KOLVEX
