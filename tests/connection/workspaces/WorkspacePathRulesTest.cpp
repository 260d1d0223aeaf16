// The path rules: which workspace-relative paths reach the disk, and the
// local path of those that do.

#include "KVXBaseException.h"
#include "TempDir.h"
#include "VCMFilePath.h"
#include "VRWInvalidWorkspacePath.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace {

// The root /home/u/W is not created here, because what is checked is the text of the path. A
// refused path must throw with itself in the message; an accepted one comes back as the root, a
// slash and the path.
TEST(WorkspacePathRulesTest, UnsafeItemsThrowAndSafeOnesLieBelowTheRoot)
{
  VRW::CWorkspace workspace(VCM::CFilePath(L"/home/u/W"));
  // The length of 3 keeps the NUL inside the string, where reading up to a terminator would leave
  // just x.
  const VCM::CString strNul(L"x\0y", 3);
  for (const VCM::CString& strPath :
       {VCM::CString(L"dir/../x"), VCM::CString(L"a//b"), VCM::CString(L".KOLVEX/x"), VCM::CString(L"x/_kolvex"),
        strNul, VCM::CString(L".."), VCM::CString(L"./a"), VCM::CString(L"/abs"), VCM::CString(L"a/")})
  {
    SCOPED_TRACE(strPath.ToUTF8String());
    try
    {
      workspace.MakeExternalPath(strPath);
      ADD_FAILURE() << "no exception";
    }
    catch (const EBaseException& e)
    {
      VCM::CString strShown = strPath;
      // The message shows a NUL as the two characters \0, so x, NUL, y is expected as 'x\0y'; the
      // other paths appear unchanged.
      strShown.Replace(VCM::CString(L"\0", 1), L"\\0");
      EXPECT_EQ(e.GetErrorMessage(), VCM::CString(L"Invalid workspace path '") + strShown + L"'");
    }
  }
  EXPECT_EQ(workspace.MakeExternalPath(VCM::CString(L"dir/sub/c.txt")).GeneratePath(),
            VCM::CString(L"/home/u/W/dir/sub/c.txt"));
  // An empty path means the root itself, with no slash added at its end.
  EXPECT_EQ(workspace.MakeExternalPath(VCM::CString(L"")).GeneratePath(), VCM::CString(L"/home/u/W"));
  EXPECT_EQ(workspace.MakeExternalPath(VCM::CFilePath(L"dir/sub/c.txt")).GeneratePath(),
            VCM::CString(L"/home/u/W/dir/sub/c.txt"));
  EXPECT_THROW(workspace.MakeExternalPath(VCM::CFilePath(L"dir/../x")), VRW::EInvalidWorkspacePath);
}

// The items as taken apart one by one, each checked on its own: what the
// one-pass check and the join must agree with.
bool SplitOneByOne(const VCM::CString& strRelative, std::vector<VCM::CString>& aItems)
{
  aItems.clear();
  // Without this return the loop would check one empty item, where an empty path has no items.
  if (strRelative.empty())
    return true;
  VCM::CString strItem;
  // Runs one step past the last character, so the end closes an item as a slash does: a/b gives a
  // and b, while a/ gives a and then an empty item that goes to IsSafeItem like the others.
  for (size_t i = 0; i <= strRelative.length(); ++i)
  {
    if (i < strRelative.length() && strRelative[i] != L'/')
    {
      strItem += strRelative[i];
      continue;
    }
    if (!VRW::CPathRules::IsSafeItem(strItem))
      return false;
    aItems.push_back(strItem);
    strItem.clear();
  }
  return true;
}

TEST(WorkspacePathRulesTest, TheOnePassCheckAndTheJoinAgreeWithTheItemsCheckedOneByOne)
{
  // No verdicts stand here: they come from SplitOneByOne. U+212A is the Kelvin sign, which Unicode
  // case folding turns into k.
  const VCM::CString aCases[] = {
    L"", L"a", L"a/b", L"dir/sub/c.txt", L"a//b", L"/a", L"a/", L"/", L".", L"..", L"./a", L"a/.", L"a/..",
    L"...", L"..a", L"a..", L".a/.b", L".kolvex", L".KOLVEX/x", L"x/_Kolvex", L"x/.kolvexy", L"x/kolvex",
    L"_kolve", L"a/.kolvex/b", L"\u00e4 b.txt", L"caf\u00e9/\u00e4", VCM::CString(L"x\0y", 3),
    VCM::CString(L"\0", 1), VCM::CString(L"a/\0", 3), L"a b/c d", L"x/\u212Aolvex"};
  for (const VCM::CString& strCase : aCases)
  {
    SCOPED_TRACE(strCase.ToUTF8String());
    std::vector<VCM::CString> aExpected;
    const bool bSafe = SplitOneByOne(strCase, aExpected);
    EXPECT_EQ(VRW::CPathRules::IsSafeRelative(strCase), bSafe);
    VCM::CArray<VCM::CString> aItems;
    ASSERT_EQ(VRW::CPathRules::SplitSafe(strCase, aItems), bSafe);
    if (!bSafe)
    {
      // A refused path must leave no items behind, not even those before the bad one: a//b may not
      // yield a.
      EXPECT_EQ(aItems.GetCount(), 0);
      EXPECT_THROW(VRW::CPathRules::Join("/home/u/W", strCase), VRW::EInvalidWorkspacePath);
      continue;
    }
    ASSERT_EQ(static_cast<size_t>(aItems.GetCount()), aExpected.size());
    std::string strJoined = "/home/u/W";
    for (size_t i = 0; i < aExpected.size(); ++i)
    {
      EXPECT_EQ(aItems[static_cast<int>(i)], aExpected[i]);
      strJoined += "/" + aExpected[i].ToUTF8String();
    }
    EXPECT_EQ(VRW::CPathRules::Join("/home/u/W", strCase), strJoined);
    // A root that ends in a slash gets no second one: with a/b both forms give /home/u/W/a/b. An
    // empty path returns the root as passed in, its slash included.
    EXPECT_EQ(VRW::CPathRules::Join("/home/u/W/", strCase), strCase.empty() ? "/home/u/W/" : strJoined);
  }
}

TEST(WorkspacePathRulesTest, AFolderReachedThroughALinkOutOfTheRootIsNotInside)
{
  const SRV::TEST::CTempDir tBase;
  const std::string& strBase = tBase.Path();
  const std::string strRoot = strBase + "/W";
  const std::string strOutside = strBase + "/outside";
  ASSERT_EQ(mkdir(strRoot.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(strOutside.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((strRoot + "/dir").c_str(), 0700), 0);
  ASSERT_EQ(symlink(strOutside.c_str(), (strRoot + "/link").c_str()), 0);
  EXPECT_TRUE(VRW::CPathRules::IsFolderInside(strRoot, strRoot));
  EXPECT_TRUE(VRW::CPathRules::IsFolderInside(strRoot + "/dir", strRoot));
  EXPECT_FALSE(VRW::CPathRules::IsFolderInside(strRoot + "/link", strRoot));
  EXPECT_FALSE(VRW::CPathRules::IsFolderInside(strOutside, strRoot));
  // A folder that does not exist is not inside, though the text of its path begins with the root.
  EXPECT_FALSE(VRW::CPathRules::IsFolderInside(strRoot + "/missing", strRoot));
  VCM::CArray<VCM::CString> aItems;
  // Making link/new by name alone would create new in the outside folder, so lstat looks for it
  // there afterwards.
  aItems.Add(L"link");
  aItems.Add(L"new");
  EXPECT_FALSE(VRW::CPathRules::MakeFoldersInside(strRoot, aItems, 2));
  struct stat info;
  EXPECT_NE(lstat((strOutside + "/new").c_str(), &info), 0) << "nothing made outside";
  aItems[0] = L"dir";
  EXPECT_TRUE(VRW::CPathRules::MakeFoldersInside(strRoot, aItems, 2));
  EXPECT_EQ(lstat((strRoot + "/dir/new").c_str(), &info), 0);
}

} // namespace
} // namespace KOLVEX
