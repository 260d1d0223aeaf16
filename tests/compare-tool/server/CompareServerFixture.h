#pragma once
// Users A and B of the demo on the local server, with the repository view
// online, and what the tests of the snapshot listing and the sides share.

#include "WorkspaceFixture.h"

#include "VCMTempFilePath.h"
#include "VROFileHashEnum.h"
#include "VROFileHashInfo.h"

#include <map>
#include <string>

namespace KOLVEX {
namespace TEST {

class CompareServerTest : public WorkspaceTest
{
protected:
  static constexpr uint32_t COMPARE_LEFT = 8;
  static constexpr uint32_t COMPARE_RIGHT = 9;

  // The sides' temporary files go in a folder of the test's own, which goes
  // with it: the core's own folder, made when no application gives one,
  // outlives the program.
  CompareServerTest() { VCM::CTempFilePath::SetDefaultDirectory(wxString::FromUTF8(NewFolder("temp"))); }
  ~CompareServerTest() override { VCM::CTempFilePath::SetDefaultDirectory(VCM::CString()); }

  VRO::CReposView& View()
  {
    m_tViewRef = m_pView->GetReposViewOnline();
    return *m_tViewRef.GetObject();
  }

  // The status of one generation into the list.
  unsigned char Generate(uint32_t nStream, uint32_t nFolder, const wchar_t* pszChange,
                         VCM::CArray<VRO::TFileHashInfo>& list)
  {
    VRW::TObjectInvokeRef<VRO::CFileHashEnum> hashes = View().GetFileHashEnum();
    EXPECT_TRUE(hashes.IsOk());
    if (!hashes.IsOk())
      return 255;
    const unsigned char nStatus = hashes->GenerateFileHashes(nStream, nFolder, pszChange, &list);
    hashes->Release();
    return nStatus;
  }

  // Each entry's path from the compared folder, by walking the parent ids.
  static std::map<std::string, VRO::TFileHashInfo> ByPath(const VCM::CArray<VRO::TFileHashInfo>& list)
  {
    std::map<uint32_t, std::string> folders;
    std::map<std::string, VRO::TFileHashInfo> paths;
    for (int i = 0; i < list.GetSize(); ++i)
    {
      const VRO::TFileHashInfo& entry = list[i];
      std::string strPath = i == 0 ? "" : folders[entry.nParentID];
      if (i > 0)
        strPath += (strPath.empty() ? "" : "/") + entry.strName.ToUTF8String();
      if (entry.IsFolder())
        folders[entry.nID] = strPath;
      paths[strPath] = entry;
    }
    return paths;
  }

  size_t CountInLog(const std::string& strText)
  {
    const std::string strLog = Log("server");
    size_t nCount = 0;
    for (size_t nAt = strLog.find(strText); nAt != std::string::npos; nAt = strLog.find(strText, nAt + 1))
      ++nCount;
    return nCount;
  }

  VRW::TObjectInvokeRef<VRO::CReposView> m_tViewRef;
};

} // namespace TEST
} // namespace KOLVEX
