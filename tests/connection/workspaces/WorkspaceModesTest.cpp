// The modes of what a workspace writes, under the user's umask: files from
// a get read-only as far as the umask lets others read, folders as open as
// it lets, and a checked-out file writable by its owner (and its group
// where the umask shares writing with it), never by others.

#include "ChangeFixture.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

class WorkspaceModesTest : public ChangeTest
{
};

struct TModes
{
  mode_t nUmask;
  unsigned nFile;
  unsigned nFolder;
  unsigned nCheckedOut;
};

TEST_F(WorkspaceModesTest, AGetAndACheckOutFollowTheUmask)
{
  const TModes aCases[] = {
    {022, 0444, 0755, 0644},
    {077, 0400, 0700, 0600},
    {002, 0444, 0775, 0664},
  };
  for (const TModes& tCase : aCases)
  {
    SCOPED_TRACE("umask " + std::to_string(tCase.nUmask));
    const std::string strFolder = NewFolder("W" + std::to_string(tCase.nUmask));
    const mode_t nBefore = umask(tCase.nUmask);
    VRW::TObjectRef<VRW::CWorkspace> ws = Workspaces().GetWorkspaceByID(
      AddMain(strFolder, false, VCM::CString::FromUTF8Strict("Modes " + std::to_string(tCase.nUmask)).wc_str()));
    const bool bGot = ws.IsOk() && Update(*ws.GetObject());
    const unsigned nFile = Mode(strFolder + "/a.txt");
    const unsigned nFolder = Mode(strFolder + "/dir");
    const unsigned nDeeper = Mode(strFolder + "/dir/sub");
    const unsigned nDeepFile = Mode(strFolder + "/dir/sub/c.txt");
    const bool bEdited = bGot && Edit(*ws.GetObject(), L"a.txt");
    const unsigned nCheckedOut = Mode(strFolder + "/a.txt");
    umask(nBefore);
    ASSERT_TRUE(bGot);
    EXPECT_EQ(nFile, tCase.nFile);
    EXPECT_EQ(nDeepFile, tCase.nFile);
    EXPECT_EQ(nFolder, tCase.nFolder);
    EXPECT_EQ(nDeeper, tCase.nFolder);
    ASSERT_TRUE(bEdited);
    EXPECT_EQ(nCheckedOut, tCase.nCheckedOut);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
