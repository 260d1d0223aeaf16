#pragma once
// A workspace over a fresh folder, in a repository whose feature word the
// test chooses, behind a connection whose access word it chooses: what the
// workspace file nodes ask for their images and command states.

#include "FakeProxy.h"
#include "TempDir.h"
#include "VDBMappingRecord.h"
#include "VDBUserReposRecord.h"
#include "VROFile.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace KOLVEX {
namespace TEST {

// The commands of the workspace item menu, the double-click's open and
// the common menu's properties and delete.
const unsigned int ITEM_MENU_ROWS[] = {20100, 20101, 20104, 20110, 20111, 20115, 20126, 20129, 20130, 20134,
                                       20141, 20159, 20164, 20165, 20166, 20169, 20170, 20172, 20174, 20181,
                                       20182, 20183, 20184, 20185, 20186, 20189, 20190, 20191, 20192, 20195,
                                       20208};

// The rows whose actions are built: history, opening and the comparisons,
// which the window tests run (FileOpenGuiTest, FileDiffGuiTest).
inline bool IsBuiltRow(unsigned int nCommand)
{
  return nCommand == 20110 || nCommand == 20126 || nCommand == 20129 || nCommand == 20130 || nCommand == 20159 ||
         nCommand == 20165 || nCommand == 20208 || (nCommand >= 20181 && nCommand <= 20186);
}

// A controlled text file's record: its state, its revision, the server's
// head revision and who else uses it.
inline VRO::TFile FileRecord(uint16_t nState, uint32_t nRevision = 5, uint32_t nHead = 5,
                             const wchar_t* pszUsedBy = L"", const wchar_t* pszName = L"a.txt")
{
  VRO::TFile tFile;
  tFile.nID = 7;
  tFile.strName = pszName;
  tFile.nState = nState;
  tFile.nRevision = nRevision;
  tFile.nHeadRevision = nHead;
  tFile.strLockedBy = pszUsedBy;
  tFile.strMIMEType = L"text/plain";
  return tFile;
}

class CAccessProxy : public CFakeProxy
{
public:
  unsigned int GetConnectionAccess() const override { return m_nAccess; }
  unsigned int m_nAccess = 0;
};

class MappingItemFixture : public ::testing::Test
{
protected:
  static const uint32_t W = 0x80;

  void SetUp() override
  {
    VDB::TUserReposRecord record;
    record.ReposFlags = W;
    m_pView = new VRO::CReposViewProxy(&m_tProxy, record);
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_pView);
    // A workspace of one map, whose database lies in the folder.
    VDB::TMappingRecord tRecord;
    tRecord.MappingID = 1;
    tRecord.ConnectionID = 1;
    tRecord.ReposID = 1;
    tRecord.StreamID = 4;
    VCM::CArray<VCM::CFilePath> aStreams;
    aStreams.Add(VCM::CFilePath());
    VCM::CArray<VCM::CFilePath> aLocals;
    aLocals.Add(VCM::CFilePath(wxString::FromUTF8(m_tDir.GetPath())));
    tRecord.SetMultiPathEntries(aStreams, aLocals);
    m_pWorkspace = new VRW::CWorkspace();
    m_pWorkspace->SetFromRecord(tRecord);
    m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(m_pRepos.get(), VRW::CWorkspacePtr(m_pWorkspace));
  }
  void TearDown() override
  {
    m_pWorkspace->CloseDB();
    m_pFactory.reset();
    m_pRepos.reset();
  }

  void SetFeatures(uint32_t nFlags) { m_pView->SetReposFlags(nFlags); }
  // A file of that many bytes below the workspace folder.
  void WriteFile(const std::string& strName, size_t nBytes)
  {
    std::ofstream out(m_tDir.GetPath() + "/" + strName, std::ios::binary);
    out << std::string(nBytes, 'x');
  }
  std::string LocalPath(const std::string& strName) const { return m_tDir.GetPath() + "/" + strName; }

  CTempDir m_tDir;
  CAccessProxy m_tProxy;
  VRO::CReposViewProxy* m_pView = nullptr;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
};

} // namespace TEST
} // namespace KOLVEX
