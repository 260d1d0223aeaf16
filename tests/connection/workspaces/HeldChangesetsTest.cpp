// Shelved and review changesets through the core against the local
// server: the seeded lists and items, and an item's bytes written byte for
// byte into a temporary file of the core's naming or a file the caller
// names; paths from the store that are not plain write nothing.

#include "ServerStore.h"
#include "WorkspaceFixture.h"

#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROHeldFiles.h"
#include "kolvex/wire/WIRESHA1.h"

#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Reads held changesets through the online repository view and checks both the listed data and the
// files written from them. SetUp starts workspace A and keeps the view that the tests call. Seeded
// changesets serve the listing tests, while AddHeld inserts rows straight into the server's SQLite
// store for contents and paths the seed does not have. ItemOf then names such a row by number, and
// Names shows what ended up in a folder.
class HeldChangesetsTest : public WorkspaceTest
{
protected:
  void SetUp() override
  {
    // Comes first, because the view asked for in the next step belongs to the workspace started
    // here.
    Start("A");
    m_tView = m_pView->GetReposViewOnline();
    ASSERT_TRUE(m_tView.IsOk());
  }

  // Copies an enumeration into a vector. A reference that is not ok gives an empty vector, just
  // like an enumeration without entries, so callers that expect entries check the size before they
  // index.
  static std::vector<VRO::TChange> Changes(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes)
  {
    std::vector<VRO::TChange> aChanges;
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      aChanges.push_back(change);
    return aChanges;
  }
  static std::vector<VRO::TChangeItem> Items(VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items)
  {
    std::vector<VRO::TChangeItem> aItems;
    VRO::TChangeItem item;
    for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
      aItems.push_back(item);
    return aItems;
  }
  // Lists a folder without "." and "..". The set is empty for an empty folder and also for one
  // that cannot be opened.
  static std::set<std::string> Names(const std::string& strFolder)
  {
    std::set<std::string> aNames;
    if (DIR* pDir = opendir(strFolder.c_str()))
    {
      while (dirent* pEntry = readdir(pDir))
        if (std::string(pEntry->d_name) != "." && std::string(pEntry->d_name) != "..")
          aNames.insert(pEntry->d_name);
      closedir(pDir);
    }
    return aNames;
  }

  // Opens the store for this one call and writes to the server's database directly, which lets a
  // test put a path there in whatever form it needs.
  void Exec(const std::string& strSQL) { CServerStore(m_tDir.File("server-data/server.sqlite")).Exec(strSQL); }
  static std::string Hex(const std::string& strBytes)
  {
    static const char HEX[] = "0123456789abcdef";
    std::string strHex;
    // Each byte gives two digits: 0xAB has the high half 10 and the low half 11 and becomes "ab".
    // Taking the bytes as unsigned char keeps those from 0x80 on from becoming negative indexes.
    for (unsigned char c : strBytes)
      strHex += std::string{HEX[c >> 4], HEX[c & 15]};
    return strHex;
  }
  // A blob of the store with these bytes kept as they are, and a shelved
  // and a review changeset of demo_dev whose one item names it as its new
  // and its server's bytes, at the path (an SQL expression); their number.
  std::pair<uint32_t, uint32_t> AddHeld(uint32_t nFirst, const std::string& strBytes, const std::string& strPath)
  {
    const std::string strSHA1 = WIRE::CSHA1::ToHex(WIRE::CSHA1::Of(strBytes.data(), strBytes.size()));
    // OR IGNORE is needed because blobs are keyed by their SHA-1: a test that adds the same bytes
    // for several paths meets the row it has already inserted.
    Exec("INSERT OR IGNORE INTO blob (sha1, size, pieces) VALUES (x'" + strSHA1 + "', " +
         std::to_string(strBytes.size()) + ", 1);"
         "INSERT OR IGNORE INTO blob_piece (sha1, position, data, raw) VALUES (x'" + strSHA1 + "', 0, x'" +
         Hex(strBytes) + "', 1);");
    // Kind 0 is the shelved changeset and kind 1 the review. Starting from 100 they get the
    // numbers 100 and 101, so a caller that adds more has to go on two numbers higher.
    for (uint32_t nKind = 0; nKind < 2; ++nKind)
    {
      const std::string strID = std::to_string(nFirst + nKind);
      // strPath is put into the statement as it is, so a caller passes the SQL quotes along with
      // the path, or a CAST expression where a literal would not do.
      Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, time) VALUES (" +
           strID + ", 1, 2, " + std::to_string(nKind) + ", 'test', 'A@test', 0);"
           "INSERT INTO shelveset_item (shelveset_id, position, type, path, new_sha1, server_sha1) VALUES (" +
           strID + ", 1, 1, " + strPath + ", x'" + strSHA1 + "', x'" + strSHA1 + "');");
    }
    return {nFirst, nFirst + 1};
  }
  // Fills in just the changeset and item numbers; the 1 matches the position AddHeld stores. The
  // path stays unset, so the one that counts in these tests is the path in the store.
  static VRO::TChangeItem ItemOf(uint32_t nChangeID)
  {
    VRO::TChangeItem item;
    item.nChangeID = nChangeID;
    item.nItem = 1;
    return item;
  }

  VRW::TObjectInvokeRef<VRO::CReposView> m_tView;
};

TEST_F(HeldChangesetsTest, TheSeededShelvedAndReviewChangesetsListWithTheirOwnersAndItems)
{
  // Stream 0 has to give the same two changesets as demo_dev. The cast gives both values one type,
  // without which the braced list could not be looped over.
  for (uint32_t nStream : {static_cast<uint32_t>(DEMO_DEV), 0u})
  {
    SCOPED_TRACE(nStream);
    const std::vector<VRO::TChange> aShelved = Changes(m_tView->EnumShelveChanges(nStream));
    ASSERT_EQ(aShelved.size(), 2u);
    EXPECT_EQ(aShelved[0].nID, 1u);
    EXPECT_EQ(aShelved[0].pszID, L"1");
    EXPECT_EQ(aShelved[0].pszDescription, L"Try a longer greeting");
    EXPECT_EQ(aShelved[0].pszClientName, L"lead@buildhost");
    EXPECT_EQ(aShelved[0].nClientId, 0u);
    EXPECT_EQ(aShelved[0].nMappingID, 0u);
    EXPECT_EQ(aShelved[1].nID, 2u);
    EXPECT_EQ(aShelved[1].pszDescription, L"Move b.txt");
    EXPECT_NE(aShelved[1].nClientId, 0u) << "owned by lead";
    EXPECT_EQ(aShelved[1].nMappingID, 0u);
    EXPECT_EQ(aShelved[1].nStreamID, static_cast<uint32_t>(DEMO_DEV));
  }
  const std::vector<VRO::TChange> aReview = Changes(m_tView->EnumReviewChanges(DEMO_DEV));
  ASSERT_EQ(aReview.size(), 1u);
  EXPECT_EQ(aReview[0].nID, 3u);
  EXPECT_EQ(aReview[0].pszDescription, L"Tidy dir/sub/c.txt");
  EXPECT_EQ(aReview[0].pszClientName, L"lead@buildhost");
  EXPECT_TRUE(Changes(m_tView->EnumReviewChanges(3)).empty()) << "demo_test has none";

  const std::vector<VRO::TChangeItem> aMove = Items(m_tView->GetShelveChangeItemEnum(2));
  ASSERT_EQ(aMove.size(), 1u);
  EXPECT_EQ(aMove[0].pszPath.GeneratePath(), L"dir/b.txt");
  EXPECT_EQ(aMove[0].pszRenamePath.GeneratePath(), L"dir/b2.txt");
  EXPECT_EQ(aMove[0].dwLockFlags, 1u);
  EXPECT_NE(aMove[0].tFileID, 0u);
  EXPECT_TRUE(Items(m_tView->GetShelveChangeItemEnum(3)).empty()) << "3 is a review, not shelved";
  EXPECT_EQ(Items(m_tView->GetReviewChangeItemEnum(3)).size(), 1u);
}

TEST_F(HeldChangesetsTest, AReviewItemsTwoVersionsGoIntoTemporaryFilesOfTheCoresNaming)
{
  const std::vector<VRO::TChangeItem> aItems = Items(m_tView->GetReviewChangeItemEnum(3));
  ASSERT_EQ(aItems.size(), 1u);
  const std::string strFolder = NewFolder("temp");
  // The server's side is the text before the review's change, the other side the text with it.
  // Different bytes make a mix-up of the two visible.
  const struct
  {
    bool bServerSide;
    const char* pszBytes;
  } aCases[] = {{true, "dir sub c\n"}, {false, "dir sub c, tidied\n"}};
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.bServerSide);
    VCM::CString strFile;
    // Set back for each case, so that the UTF-8 found below is the answer of this call and not
    // left from the previous one.
    VFH::TEncoding nEncoding = VFH::encAutoDetect;
    ASSERT_TRUE(m_tView->GetReviewFile(DEMO_DEV, aItems[0], strFile, VCM::CString(strFolder.c_str(), wxConvUTF8),
                                       nEncoding, tCase.bServerSide));
    const std::string strPath = strFile.ToUTF8String();
    // rfind with position 0 can only match at the start, so 0 means that the path begins with the
    // folder and the kvx- prefix.
    EXPECT_EQ(strPath.rfind(strFolder + "/kvx-", 0), 0u) << strPath;
    EXPECT_EQ(strPath.substr(strPath.size() - 4), ".txt");
    EXPECT_EQ(ReadFile(strPath), tCase.pszBytes);
    struct stat info;
    ASSERT_EQ(stat(strPath.c_str(), &info), 0);
    // The mask drops the file type bits. 0600 means that the owner alone can read or write the
    // temporary copy.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(nEncoding, VFH::encUTF8);
  }
  EXPECT_EQ(Names(strFolder).size(), 2u) << "a new name each time";
}

TEST_F(HeldChangesetsTest, AnItemHoldingEveryByteValueIsSavedExactly)
{
  std::string strBytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
  // The result contains zero bytes and line ends, which text handling would cut short or convert.
  for (int c = 0; c < 256; ++c)
    strBytes += static_cast<char>(c);
  const auto numbers = AddHeld(100, strBytes, "'bytes.bin'");
  const std::string strFolder = NewFolder("out");
  const std::string strTarget = strFolder + "/saved.bin";
  // The temporary stream is closed at the end of the statement, so the old contents are on disk
  // before the save has to replace them.
  std::ofstream(strTarget, std::ios::binary) << "old contents\n";
  VFH::TEncoding nEncoding = VFH::encAutoDetect;
  // Starts as true so that the false expected below has to come from the call.
  bool bText = true;
  ASSERT_TRUE(m_tView->SaveShelveFile(DEMO_DEV, ItemOf(numbers.first), VCM::CString(strTarget.c_str(), wxConvUTF8),
                                      nEncoding, bText, false));
  EXPECT_EQ(ReadFile(strTarget), strBytes);
  EXPECT_FALSE(bText);
  EXPECT_EQ(Names(strFolder), (std::set<std::string>{"saved.bin"})) << "no temporary file left beside it";
  ASSERT_TRUE(m_tView->SaveReviewFile(DEMO_DEV, ItemOf(numbers.second), VCM::CString(strTarget.c_str(), wxConvUTF8),
                                      nEncoding, false));
  EXPECT_EQ(ReadFile(strTarget), strBytes);
}

TEST_F(HeldChangesetsTest, AnItemPathThatIsNotPlainWritesNothingAnywhere)
{
  // The paths are SQL expressions with their own quotes. The NUL case uses a CAST from hex so that
  // zero bytes really get into the stored text.
  const struct
  {
    const char* pszName;
    const char* pszPath;
  } aCases[] = {{"parent", "'../x'"},         {"absolute", "'/etc/x'"},       {"climbing", "'a/../../x'"},
                {"backslash", "'a\\b'"},      {"empty", "''"},                {"NUL", "CAST(x'61007800' AS TEXT)"},
                {"dot item", "'a/./x.txt'"},  {"trailing slash", "'dir/'"}};
  const std::string strTemp = NewFolder("temp");
  const std::string strOut = NewFolder("out");
  const std::string strTarget = strOut + "/target.txt";
  // Starts above the seeded numbers 1 to 3 and moves on by two per case, one for each kind of
  // changeset.
  uint32_t nNext = 100;
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    const auto numbers = AddHeld(nNext, "hostile\n", tCase.pszPath);
    nNext += 2;
    const VCM::CString strTempDir(strTemp.c_str(), wxConvUTF8);
    const VCM::CString strPath(strTarget.c_str(), wxConvUTF8);
    VCM::CString strFile, strType;
    VFH::TEncoding nEncoding = VFH::encAutoDetect;
    bool bText = false;
    // The four calls cover both kinds of changeset, each written to a temporary file and to a file
    // the caller names. Even with a fixed target the item's stored path decides, so the saves fail
    // too.
    EXPECT_FALSE(m_tView->GetShelveFile(DEMO_DEV, ItemOf(numbers.first), strFile, strTempDir, nEncoding, strType, false));
    EXPECT_FALSE(m_tView->GetReviewFile(DEMO_DEV, ItemOf(numbers.second), strFile, strTempDir, nEncoding, true));
    EXPECT_FALSE(m_tView->SaveShelveFile(DEMO_DEV, ItemOf(numbers.first), strPath, nEncoding, bText, false));
    EXPECT_FALSE(m_tView->SaveReviewFile(DEMO_DEV, ItemOf(numbers.second), strPath, nEncoding, false));
    // Checked within the loop so that the trace names the case that left a file behind.
    EXPECT_TRUE(Names(strTemp).empty());
    EXPECT_TRUE(Names(strOut).empty());
  }
  // Where "../x" would land if it were resolved from a folder directly below the test's own.
  EXPECT_TRUE(Names(m_tDir.Path()).count("x") == 0);

  // A plain path whose extension is too long to be one keeps none.
  const auto numbers = AddHeld(nNext, "long\n", "'dir/name." + std::string(40, 'e') + "'");
  VCM::CString strFile, strType;
  VFH::TEncoding nEncoding = VFH::encAutoDetect;
  ASSERT_TRUE(m_tView->GetShelveFile(DEMO_DEV, ItemOf(numbers.first), strFile,
                                     VCM::CString(strTemp.c_str(), wxConvUTF8), nEncoding, strType, false));
  // Cuts off the folder and the slash after it, so the search for a dot looks at the file name
  // alone.
  const std::string strName = strFile.ToUTF8String().substr(strTemp.size() + 1);
  EXPECT_EQ(strName.rfind("kvx-", 0), 0u);
  EXPECT_EQ(strName.find('.'), std::string::npos) << strName;
  EXPECT_EQ(ReadFile(strFile.ToUTF8String()), "long\n");
}

TEST(HeldFilePaths, OnlyPlainItemsAndShortAlphanumericExtensionsPass)
{
  EXPECT_TRUE(VRO::CHeldFiles::IsPlainServerPath("dir/sub/c.txt"));
  EXPECT_FALSE(VRO::CHeldFiles::IsPlainServerPath("dir//c.txt"));
  EXPECT_EQ(VRO::CHeldFiles::ExtensionOf("dir/c.txt"), "txt");
  // The dot belongs to the folder's name, so the file itself has no extension.
  EXPECT_EQ(VRO::CHeldFiles::ExtensionOf("dir.d/c"), "");
  EXPECT_EQ(VRO::CHeldFiles::ExtensionOf("c.tar-gz"), "");
  // Sixteen characters are the longest extension accepted. With seventeen the result is empty, not
  // a shortened extension.
  EXPECT_EQ(VRO::CHeldFiles::ExtensionOf("c." + std::string(16, 'a')), std::string(16, 'a'));
  EXPECT_EQ(VRO::CHeldFiles::ExtensionOf("c." + std::string(17, 'a')), "");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
