// A folder added and submitted with its files holds them under their
// server IDs at once; many operations in one change proxy answer as a few
// do: a plan asked for file after file of one folder, and for change item
// after change item, reads them whole, and its own moves, deletes and adds
// still decide.

#include "ChangeFixture.h"

#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

const int MANY = 48;

class ChangeManyTest : public ChangeTest
{
protected:
  static VCM::CFilePath InMany(const std::string& strName)
  {
    return VCM::CFilePath(VCM::CString::FromUTF8Strict("many/" + strName));
  }
  static std::string Name(int n) { return "f" + std::to_string(n) + ".txt"; }
  static std::wstring Listed(const std::string& strName)
  {
    return L"many/" + std::wstring(strName.begin(), strName.end());
  }

  // The folder "many" with its files, submitted from A.
  void SetUp() override
  {
    ChangeTest::SetUp();
    ASSERT_EQ(mkdir((m_strA + "/many").c_str(), 0755), 0);
    for (int n = 0; n < MANY; ++n)
      WriteFile(m_strA + "/many/" + Name(n), "file " + std::to_string(n) + "\n");
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      VCM::CFilePath folder(L"many");
      ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
      for (int n = 0; n < MANY; ++n)
      {
        VCM::CFilePath path = InMany(Name(n));
        ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess) << n;
      }
      ASSERT_FALSE(proxy->Commit(false));
    }
    ASSERT_EQ(Submit(A(), L"many files"), 0);
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath first = InMany(Name(0));
    ASSERT_EQ(proxy->EditFile(first, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
};

TEST_F(ChangeManyTest, ASubmittedFolderHoldsItsFilesUnderTheirServerIDs)
{
  const uint32_t nFileID = FileID(A(), L"many", L"f1.txt");
  EXPECT_NE(nFileID, 0u);
  EXPECT_LT(nFileID, 0x80000000u);
  EXPECT_EQ(State(A(), L"many/f1.txt"), 0u);
  const std::string strBefore = Listing(A());
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(Listing(A()), strBefore) << "the update finds the folder and its files as they are";
  EXPECT_EQ(Listing(A()).find("folder many "), Listing(A()).rfind("folder many ")) << "one folder of that name";
}

TEST_F(ChangeManyTest, AProxyOfManyOperationsAnswersAsOneOfAFew)
{
  WriteFile(m_strA + "/many/new.txt", "new\n");
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  const int nMoved = MANY - 3;
  const int nDeleted = MANY - 2;
  VCM::CFilePath moved = InMany(Name(nMoved));
  VCM::CFilePath target = InMany("moved.txt");
  ASSERT_EQ(proxy->MoveFile(moved, target, L"", true, false), VRW::frSuccess);
  VCM::CFilePath deleted = InMany(Name(nDeleted));
  ASSERT_EQ(proxy->DeleteFile(deleted, nullptr, L"", false), VRW::frSuccess);
  VCM::CFilePath added = InMany("new.txt");
  ASSERT_EQ(proxy->AddFile(added, true, nullptr, true, L"", L""), VRW::frSuccess);
  // Past the point where the folder's files and the items are read whole.
  for (int n = 1; n < nMoved; ++n)
  {
    VCM::CFilePath path = InMany(Name(n));
    EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess) << n;
  }
  const struct
  {
    std::string strName;
    VRW::TFileResult nEdit;
  } cases[] = {
    {Name(0), VRW::frAlreadyCheckedOut},  // committed before
    {Name(1), VRW::frSuccess},            // a repeat in the proxy
    {Name(nMoved), VRW::frNotControlled}, // moved away in the proxy
    {Name(nDeleted), VRW::frNotControlled},
    {"new.txt", VRW::frAlreadyAdded},
    {"none.txt", VRW::frNotControlled},
    {Name(MANY - 1), VRW::frSuccess},
  };
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.strName);
    VCM::CFilePath path = InMany(test.strName);
    EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), test.nEdit);
  }
  EXPECT_EQ(proxy->AddFile(added, true, nullptr, true, L"", L""), VRW::frAlreadyAdded);
  EXPECT_EQ(proxy->MoveFile(moved, target, L"", true, false), VRW::frNotControlled) << "moved already";
  ASSERT_FALSE(proxy->Commit(false));

  for (int n = 0; n < nMoved; ++n)
    EXPECT_EQ(State(A(), Listed(Name(n))) & 33u, 33u) << n;
  EXPECT_EQ(State(A(), Listed(Name(MANY - 1))) & 33u, 33u);
  EXPECT_TRUE(Exists(m_strA + "/many/moved.txt"));
  EXPECT_FALSE(Exists(m_strA + "/many/" + Name(nMoved)));
  EXPECT_EQ(State(A(), Listed("new.txt")) & 16u, 16u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
