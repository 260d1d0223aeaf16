/*
 * Adds a workspace with a single map to one of the demo's streams and returns a handle to it,
 * going through the view's workspace enumeration.
 */
#include "BenchDemoWorkspace.h"

#include "VCMFilePath.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <filesystem>

namespace KOLVEX {
namespace BENCH {

VRW::CWorkspacePtr AddStreamWorkspace(VRO::CReposViewProxy& view, uint32_t nStream, const wchar_t* pszStreamPath,
                                      const std::string& strLocal, const wchar_t* pszName)
{
  // Missing parents are made too, and an existing folder is no error.
  std::filesystem::create_directories(strLocal);
  VCM::CArray<VCM::CFilePath> aRoots;
  // The two arrays run in parallel: the empty root at index 0 maps to the local folder at index 0.
  aRoots.Add(VCM::CFilePath());
  VCM::CArray<VCM::CFilePath> aLocal;
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strLocal)));
  VRO::CWorkspaceEnum* pEnum = view.GetWorkspaceEnum();
  uint32_t nID = 0;
  if (pEnum == nullptr ||
      !pEnum->AddWorkspace(nStream, 0, pszStreamPath, aRoots, aLocal, &nID, false, false, false, pszName, false, false))
    return VRW::CWorkspacePtr();
  // nID is filled in by AddWorkspace, so the lookup must follow its success.
  return VRW::CWorkspacePtr(pEnum->GetWorkspaceByID(nID));
}

VRW::CWorkspacePtr AddDemoDevWorkspace(VRO::CReposViewProxy& view, const std::string& strLocal, const wchar_t* pszName)
{
  // The number and the path name the same stream and have to change together.
  const uint32_t nDemoDev = 2;
  return AddStreamWorkspace(view, nDemoDev, L"/demo/demo_dev", strLocal, pszName);
}

} // namespace BENCH
} // namespace KOLVEX
