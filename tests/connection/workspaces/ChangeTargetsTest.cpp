// What the workspace tells an operation before it writes: the details of a
// file with its revisions, whether a folder may receive a write, and the
// add of a symbolic link, on the demo workspace.

#include "ChangeFixture.h"

#include "VROFile.h"

#include <filesystem>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

class ChangeTargetsTest : public ChangeTest
{
protected:
  static VCM::CFilePath Items(std::initializer_list<const wchar_t*> aItems)
  {
    VCM::CFilePath path;
    for (const wchar_t* pszItem : aItems)
      path.Add(pszItem);
    return path;
  }
};

TEST_F(ChangeTargetsTest, TheDetailsOfAFileGiveItsRevisionAndTheHeadAsLastHeard)
{
  unsigned int nID = 0;
  VRO::TFile file;
  ASSERT_TRUE(A().GetFileDetails(VCM::CFilePath(L"a.txt"), nID, file));
  EXPECT_EQ(file.nID, nID);
  EXPECT_EQ(file.strName, L"a.txt");
  EXPECT_EQ(file.nRevision, 5u);
  EXPECT_EQ(file.nHeadRevision, 5u);
  EXPECT_FALSE(A().GetFileDetails(VCM::CFilePath(L"none.txt"), nID, file));
}

TEST_F(ChangeTargetsTest, AFolderReceivesWritesOnlyInsideTheMapsByItsRealPath)
{
  EXPECT_TRUE(A().IsFolderInsideMaps(VCM::CFilePath()));
  EXPECT_TRUE(A().IsFolderInsideMaps(Items({L"dir", L"sub"})));
  EXPECT_FALSE(A().IsFolderInsideMaps(Items({L"missing"})));
  for (const wchar_t* pszItem : {L"..", L".kolvex", L"_KOLVEX", L"a/b"})
    EXPECT_FALSE(A().IsFolderInsideMaps(Items({L"dir", pszItem}))) << wxString(pszItem);

  const std::string strOutside = NewFolder("outside");
  std::filesystem::remove_all(m_strA + "/dir");
  std::filesystem::create_directory_symlink(strOutside, m_strA + "/dir");
  EXPECT_FALSE(A().IsFolderInsideMaps(Items({L"dir"})));
  // A link that stays inside the workspace leads nowhere out.
  std::filesystem::create_directory(m_strA + "/real");
  std::filesystem::create_directory_symlink(m_strA + "/real", m_strA + "/inside");
  EXPECT_TRUE(A().IsFolderInsideMaps(Items({L"inside"})));
}

TEST_F(ChangeTargetsTest, ALinkIsAddedAsItselfEvenWhenItLeadsNowhere)
{
  ASSERT_EQ(::symlink("nowhere", (m_strA + "/link").c_str()), 0);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath link(L"link");
  EXPECT_EQ(proxy->AddFile(link, true, nullptr, true, L"", L""), VRW::frSuccess);
  VCM::CFilePath missing(L"missing.txt");
  EXPECT_EQ(proxy->AddFile(missing, true, nullptr, true, L"", L""), VRW::frLocalFileMissing);
  ASSERT_FALSE(proxy->Commit(false));
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = A().GetFileEnum(L"", false, 2);
  VRO::CFileEnum::TEntry entry;
  ASSERT_TRUE(files->GetFileByName(L"link", entry));
  EXPECT_NE(entry.nState & VRO::CFileEnum::STATE_BEING_ADDED, 0u);
  EXPECT_TRUE(std::filesystem::is_symlink(m_strA + "/link")) << "the link itself stays as it was";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
