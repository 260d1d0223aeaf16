#include "BenchDemoWorkspace.h"

#include "VCMFilePath.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <filesystem>

namespace KOLVEX {
namespace BENCH {

VRW::CWorkspacePtr AddDemoDevWorkspace(VRO::CReposViewProxy& view, const std::string& strLocal, const wchar_t* pszName)
{
  const uint32_t nDemoDev = 2;
  std::filesystem::create_directories(strLocal);
  VCM::CArray<VCM::CFilePath> aRoots;
  aRoots.Add(VCM::CFilePath());
  VCM::CArray<VCM::CFilePath> aLocal;
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strLocal)));
  VRO::CWorkspaceEnum& tEnum = *view.GetWorkspaceEnum();
  uint32_t nID = 0;
  if (!tEnum.AddWorkspace(nDemoDev, 0, L"/demo/demo_dev", aRoots, aLocal, &nID, false, false, false, pszName, false,
                          false))
    return VRW::CWorkspacePtr();
  return VRW::CWorkspacePtr(tEnum.GetWorkspaceByID(nID));
}

} // namespace BENCH
} // namespace KOLVEX
