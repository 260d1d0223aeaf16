// A workspace made in a folder that already holds the user's files, and an
// update that brings a path the user made meanwhile: the user's bytes stay.

#include "ChangeFixture.h"

#include <algorithm>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

// A bit of the state word; the tests mask with it, so other bits that happen to be set do not
// matter.
constexpr unsigned int MODIFIED = 256;

class WorkspaceExistingFilesTest : public ChangeTest
{
protected:
  static void Put(const std::string& strPath, const std::string& strBytes)
  {
    // The path needs a slash, as everything before the last one is taken as the folder:
    // "W/dir/a.txt" makes "W/dir". Only that one level is made, so "W" must exist already. The
    // result of mkdir is ignored, which lets several files be put in one folder.
    const size_t nSlash = strPath.rfind('/');
    mkdir(strPath.substr(0, nSlash).c_str(), 0755);
    WriteFile(strPath, strBytes);
  }

  long KeptRows(const std::string& strPath) const
  {
    // Counts the warnings whose whole text equals the expected row for this path, so 1 means
    // reported once and 0 not reported; any change to the wording makes it 0.
    const std::vector<std::wstring> aWarnings = Warnings();
    const std::wstring strRow = L"Kept the local file '" + wxString::FromUTF8(strPath).ToStdWstring() +
                                L"': it differs from the stream's revision.";
    return std::count(aWarnings.begin(), aWarnings.end(), strRow);
  }

  // A new workspace of A over the folder, brought to the head.
  VRW::TObjectRef<VRW::CWorkspace> MakeOver(const std::string& strFolder)
  {
    VRW::TObjectRef<VRW::CWorkspace> ws = Workspaces().GetWorkspaceByID(AddMain(strFolder, false, L"Mine"));
    // The check for a valid reference comes first, so a refused workspace is never dereferenced. A
    // failure here does not stop the test, which is why callers assert IsOk() on what they get
    // back.
    EXPECT_TRUE(ws.IsOk() && Update(*ws.GetObject()));
    return ws;
  }
};

TEST_F(WorkspaceExistingFilesTest, AWorkspaceOverTheUsersFilesKeepsThemAndListsThemAsChanged)
{
  const std::string strW = NewFolder("W");
  // Three cases, all on disk before the workspace is made: a.txt differs from the stream's bytes,
  // dir/extra.txt is not in the stream, and dir/a.txt equals the stream's. dir/b.txt is left out,
  // so the update has to fetch it.
  Put(strW + "/a.txt", "mine");
  Put(strW + "/dir/extra.txt", "extra");
  Put(strW + "/dir/a.txt", "dir a\n");
  VRW::TObjectRef<VRW::CWorkspace> workspace = MakeOver(strW);
  ASSERT_TRUE(workspace.IsOk());
  VRW::CWorkspace& ws = *workspace.GetObject();
  EXPECT_EQ(ReadFile(strW + "/a.txt"), "mine");
  EXPECT_EQ(ReadFile(strW + "/dir/extra.txt"), "extra");
  EXPECT_EQ(ReadFile(strW + "/dir/b.txt"), "dir b on dev\n") << "from the server";
  EXPECT_EQ(State(ws, L"a.txt") & MODIFIED, MODIFIED);
  EXPECT_EQ(State(ws, L"dir/a.txt") & MODIFIED, 0u) << "equal bytes are simply taken";
  EXPECT_EQ(KeptRows("a.txt"), 1);
  EXPECT_EQ(KeptRows("dir/a.txt"), 0);
  // The single warning is the one for a.txt; the extra file and the equal one add none.
  EXPECT_EQ(Warnings().size(), 1u);

  // The server's a.txt moves on; the next update still keeps the user's.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  // Written in A's own folder, not in W, so the new revision reaches W only through the update
  // below.
  WriteFile(m_strA + "/a.txt", "a 6\n");
  ASSERT_EQ(Submit(A(), L"a.txt, revision 6"), 0);
  VCM::CArray<VCM::CString> aConflicts;
  EXPECT_TRUE(Update(ws, &aConflicts));
  EXPECT_EQ(ReadFile(strW + "/a.txt"), "mine");
  EXPECT_EQ(State(ws, L"a.txt") & MODIFIED, MODIFIED);
}

TEST_F(WorkspaceExistingFilesTest, AnUpdateThatBringsAPathTheUserMadeKeepsTheUsersBytes)
{
  const std::string strW = NewFolder("W");
  // W is empty here and is brought to the head before new.txt is in the stream, so the later
  // update meets it as a new path.
  VRW::TObjectRef<VRW::CWorkspace> workspace = MakeOver(strW);
  ASSERT_TRUE(workspace.IsOk());
  VRW::CWorkspace& ws = *workspace.GetObject();
  WriteFile(m_strA + "/new.txt", "the stream's\n");
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath path(L"new.txt");
  ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
  ASSERT_EQ(Submit(A(), L"a new file"), 0);
  // Has to come after the first update and before the second, so that the incoming file finds its
  // place taken by different bytes.
  Put(strW + "/new.txt", "the user's own\n");
  ASSERT_TRUE(Update(ws));
  EXPECT_EQ(ReadFile(strW + "/new.txt"), "the user's own\n");
  EXPECT_EQ(State(ws, L"new.txt") & MODIFIED, MODIFIED);
  EXPECT_EQ(KeptRows("new.txt"), 1);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
