// The workspace node factory's least form: file nodes by file identifier,
// and the refresh of nodes with their parents, the workspace root and the
// repository node, each once.

#include "VROFile.h"
#include "VWXImageFactory.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;

// Counts its refreshes in a log shared by the test's nodes.
class CCountedNode : public CNode
{
public:
  CCountedNode(const char* pszName, std::map<std::string, int>& mapLog) 
    : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(), 0),
      m_strName(pszName),
      m_mapLog(mapLog)
  {
  }
  void Refresh(int, bool, bool) override { ++m_mapLog[m_strName]; }

private:
  std::string m_strName;
  std::map<std::string, int>& m_mapLog;
};

VRO::TFile File(uint32_t nID, const wchar_t* pszName)
{
  VRO::TFile tFile;
  tFile.nID = nID;
  tFile.strName = pszName;
  return tFile;
}

TEST(MappingNodeFactory, FileNodesAreFoundByIdentifierAndTakeTheNewerRecord)
{
  CMappingNodeFactory tFactory(nullptr, VRW::CWorkspacePtr());
  const VCM::CFilePath tPath(L"src/a.c");
  EXPECT_EQ(static_cast<CNode*>(CNodePtr(tFactory.GetMappingFileNode(File(5, L"a.c"), 5, tPath, false))), nullptr)
    << "no node is made unasked";
  CMappingFileNodePtr made = tFactory.GetMappingFileNode(File(5, L"a.c"), 5, tPath, true);
  ASSERT_NE(static_cast<CNode*>(CNodePtr(made)), nullptr);
  CMappingFileNodePtr again = tFactory.GetMappingFileNode(File(5, L"b.c"), 5, tPath, false);
  EXPECT_EQ(static_cast<CNode*>(CNodePtr(again)), static_cast<CNode*>(CNodePtr(made)));
  EXPECT_EQ(again->GetTitle(), "b.c");
}

TEST(MappingNodeFactory, RefreshCoversNodesParentsRootAndRepositoryOnce)
{
  std::map<std::string, int> mapLog;
  CCountedNode tRoot("root", mapLog), tFolder("folder", mapLog);
  CCountedNode tFirst("first", mapLog), tSecond("second", mapLog);
  tFolder.AddChild(&tFirst);
  tFolder.AddChild(&tSecond);
  tRoot.AddChild(&tFolder);
  CReposNodeFactory tRepository(nullptr, nullptr);
  CMappingNodeFactory tFactory(&tRepository, VRW::CWorkspacePtr(new VRW::CWorkspace));
  EXPECT_EQ(tFactory.GetReposFactory(), &tRepository);
  tFactory.SetRootNode(&tRoot);

  VCM::CArray<CNodePtr> aNodes;
  aNodes.Add(&tFirst);
  aNodes.Add(&tSecond);
  tFactory.RefreshParentNodes(aNodes);
  const std::map<std::string, int> mapAll = {{"first", 1}, {"second", 1}, {"folder", 1}, {"root", 1}};
  EXPECT_EQ(mapLog, mapAll) << "a shared parent once";
  EXPECT_TRUE(tRepository.GetReposNode()->IsInitialised()) << "the repository node is refreshed too";

  mapLog.clear();
  tFactory.RefreshParentNodes(VCM::CArray<CNodePtr>());
  EXPECT_EQ(mapLog, (std::map<std::string, int>{{"root", 1}}));

  mapLog.clear();
  tFactory.RefreshParentNodes(CNodePtr(&tRoot));
  EXPECT_EQ(mapLog, (std::map<std::string, int>{{"root", 1}})) << "the root given is covered";
}

} // namespace
} // namespace KOLVEX
