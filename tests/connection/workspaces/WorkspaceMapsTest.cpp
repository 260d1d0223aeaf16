// The maps a new workspace is made of: the registry's argument order, the
// reasons a refused map is given, and the folders other workspaces hold.

#include "WorkspaceFixture.h"

#include <algorithm>

namespace KOLVEX {
namespace TEST {
namespace {

// Offers sets of maps to the workspace registry, both through the bare check and by adding a
// workspace, and looks at the reasons given and the rows left behind. Validate takes the local
// folders first while AddMaps takes the stream paths first; both are lists of strings, so a swap
// compiles and shows up only at run time. Reasons pile up in m_tProxy.m_aErrors across calls, so a
// test clears it before counting the rows of a single call.
class WorkspaceMapsTest : public WorkspaceTest
{
protected:
  std::string Home() const { return m_tHome.GetPath(); }

  bool Validate(const std::vector<std::string>& aLocal, const std::vector<std::string>& aStream)
  {
    return Workspaces().ValidateMappingArrays(Paths(aLocal), Paths(aStream), true);
  }

  bool Existing(const std::string& strFolder, std::string& strFound)
  {
    VCM::CFilePath found;
    const bool bFound = Workspaces().CheckForExistingWorkspaces(Paths({strFolder}), false, false, found);
    // Written even when nothing is found, so strFound means something only if the result is true.
    strFound = found.GeneratePath().ToUTF8String();
    return bFound;
  }
};

TEST_F(WorkspaceMapsTest, StreamPathsComeFirstAndTheOldOrderIsRefusedWithItsReason)
{
  Start();
  const std::string strW = NewFolder("W");
  const std::string strOld = NewFolder("Old");
  EXPECT_EQ(AddMaps({strOld}, {""}), 0u) << "the local folder given as the stream path";
  const std::vector<std::wstring> aErrors = Errors();
  // Counts the exact text instead of comparing the whole list, so other rows beside it don't fail
  // the test.
  EXPECT_EQ(std::count(aErrors.begin(), aErrors.end(),
                       L"The stream path '" + wxString::FromUTF8(strOld).ToStdWstring() + L"' cannot be mapped."),
            1);
  EXPECT_TRUE(ServerRows().empty());
  EXPECT_TRUE(MappingRows().empty());
  EXPECT_FALSE(Exists(strOld + "/.kolvex"));

  // The empty stream path maps the root of the stream, so dir/sub/c.txt lands in W/dir/sub/c.txt.
  const uint32_t nID = AddMaps({""}, {strW});
  ASSERT_NE(nID, 0u);
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  VCM::CArray<VCM::CString> aConflicts;
  ASSERT_TRUE(UpdateWorkspace(workspace, 1, aConflicts));
  for (const char* pszFile : {"a.txt", "dir/a.txt", "dir/b.txt", "dir/sub/c.txt"})
    EXPECT_TRUE(Exists(strW + "/" + pszFile)) << pszFile;
}

TEST_F(WorkspaceMapsTest, ARefusedMapSaysWhyAndRegistersNothing)
{
  Start();
  const std::string strW = NewFolder("W");
  const std::string strV = NewFolder("V");
  std::vector<std::string> aMany;
  std::vector<std::string> aManyStreams;
  // All folders and stream paths differ and none lies inside another (m1 and m10 merely share a
  // prefix), so only the number of maps is left as a reason.
  for (int i = 0; i < 257; ++i)
  {
    aMany.push_back(strW + "/m" + std::to_string(i));
    aManyStreams.push_back("s" + std::to_string(i));
  }
  const std::string strParent = Home().substr(0, Home().rfind('/'));
  struct TCase
  {
    const char* pszWhat;
    std::vector<std::string> aLocal;
    std::vector<std::string> aStream;
    std::string strRow;
  };
  // Each row breaks one rule, because exactly one reason is expected. "dir twice" uses two
  // separate folders, and "W and W/sub" two different stream paths.
  const std::vector<TCase> aCases = {
    {"no map", {}, {}, "The workspace maps no folder."},
    {"1 stream path and 2 folders", {strW, strV}, {""}, "The workspace maps no folder."},
    {"a relative folder", {"rel/ws"}, {""}, "The local folder 'rel/ws' is not a full path."},
    {"the root", {"/"}, {""}, "The folder '/' cannot hold a workspace."},
    {"HOME", {Home()}, {""}, "The folder '" + Home() + "' cannot hold a workspace."},
    {"the parent of HOME", {strParent}, {""}, "The folder '" + strParent + "' cannot hold a workspace."},
    {"W and W/sub", {strW, strW + "/sub"}, {"", "dir"},
     "The local folders '" + strW + "' and '" + strW + "/sub' lie one inside the other."},
    {"dir twice", {strW, strV}, {"dir", "dir"}, "The stream path 'dir' cannot be mapped."},
    {"an item ..", {strW}, {"dir/.."}, "The stream path 'dir/..' cannot be mapped."},
    {"257 maps", aMany, aManyStreams, "The workspace maps too many or too long paths."},
  };
  for (const TCase& c : aCases)
  {
    m_tProxy.m_aErrors.clear();
    EXPECT_FALSE(Validate(c.aLocal, c.aStream)) << c.pszWhat;
    // Comparing the whole list also proves that no second reason was reported.
    EXPECT_EQ(Errors(), std::vector<std::wstring>{wxString::FromUTF8(c.strRow).ToStdWstring()}) << c.pszWhat;
    m_tProxy.m_aErrors.clear();
    // The arguments change places here, as AddMaps wants the stream paths first.
    EXPECT_EQ(AddMaps(c.aStream, c.aLocal), 0u) << c.pszWhat;
    EXPECT_EQ(Errors().size(), 1u) << c.pszWhat << ": one row for the refused workspace";
  }
  EXPECT_TRUE(ServerRows().empty());
  EXPECT_TRUE(MappingRows().empty());
  EXPECT_FALSE(Exists(strW + "/.kolvex"));

  m_tProxy.m_aErrors.clear();
  // Stream paths may nest, here the root and dir, as long as the local folders don't.
  EXPECT_TRUE(Validate({strW, strV}, {"", "dir"})) << "two distinct folders";
  // No maps at all is refused as in the first case, but with the last argument false the refusal
  // adds no row.
  EXPECT_FALSE(Workspaces().ValidateMappingArrays(VCM::CArray<VCM::CFilePath>(), VCM::CArray<VCM::CFilePath>(), false));
  EXPECT_TRUE(Errors().empty()) << "no row without report";
}

TEST_F(WorkspaceMapsTest, AFolderEqualToInsideOrAroundAWorkspaceFolderIsFound)
{
  Start();
  const std::string strWs = Home() + "/ws";
  mkdir(strWs.c_str(), 0755);
  ASSERT_NE(AddMaps({""}, {strWs}), 0u);
  // Equal, inside and around, in that order. Each must report the workspace's own folder, not the
  // one asked about; the sub folder is never created, so it need not exist.
  for (const std::string& strFolder : {strWs, strWs + "/sub", Home()})
  {
    std::string strFound;
    EXPECT_TRUE(Existing(strFolder, strFound)) << strFolder;
    EXPECT_EQ(strFound, strWs) << strFolder;
  }
  std::string strFound;
  // ws2 starts with the same letters as ws but isn't inside it, so a plain prefix comparison would
  // fail here.
  EXPECT_FALSE(Existing(Home() + "/ws2", strFound));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
