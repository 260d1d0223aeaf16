// The content store of a workspace database: bytes of every kind come back
// exactly as they went in, whatever the store decided about packing them;
// bytes that shrink are kept packed and random ones are not, and a revision
// whose pieces change kind midway is still decided for every 16th piece.

#include "TempDir.h"
#include "VCMSHA1Digest.h"
#include "VDBTransaction.h"
#include "VRWContentStore.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "WorkspaceOnFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

// The standard fixes the mt19937 sequence, so a size and seed give the same bytes on every run.
// Two calls with the same seed therefore build a repeated block, and cases that need different
// bytes take different seeds.
std::string Random(size_t nSize, uint32_t nSeed)
{
  std::mt19937 generator(nSeed);
  std::string strBytes(nSize, '\0');
  for (char& c : strBytes)
    c = static_cast<char>(generator() & 0xFF);
  return strBytes;
}

// The counter keeps the lines from being identical while the rest of each repeats, which gives
// text that packs well. The last line is cut to reach exactly nSize bytes.
std::string Text(size_t nSize)
{
  std::string strBytes;
  for (int i = 0; strBytes.size() < nSize; ++i)
    strBytes += "line " + std::to_string(i) + " of a plain text file\n";
  strBytes.resize(nSize);
  return strBytes;
}

class ContentStoreTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_pWorkspace = TEST::NewWorkspaceOnFolder(m_tDir.GetPath());
    m_tWorkspace = VRW::CWorkspacePtr(m_pWorkspace);
  }

  VRW::CWSDatabase& DB() { return *m_pWorkspace->GetDB(); }

  // Keeps the pieces under their digest and answers it.
  VCM::CString Keep(const std::vector<std::string>& aPieces)
  {
    // The digest covers the joined bytes, so where one piece ends and the next begins does not
    // affect the key. It has to be complete before the first AddPiece, which already needs the
    // key.
    VCM::CSHA1Digest digest;
    uint64_t nSize = 0;
    for (const std::string& strPiece : aPieces)
    {
      digest.Update(reinterpret_cast<const uint8_t*>(strPiece.data()), strPiece.size());
      nSize += strPiece.size();
    }
    const VCM::CString strKey = VCM::CSHA1Digest::ToHex(digest.Final());
    VDB::CTransaction transaction(&DB(), 60000);
    // Positions count from 0 without gaps, in the order of the pieces.
    uint32_t nPosition = 0;
    for (const std::string& strPiece : aPieces)
      DB().GetContentStore().AddPiece(strKey, nPosition++, reinterpret_cast<const uint8_t*>(strPiece.data()),
                                      strPiece.size());
    // Finish follows the last piece and gets the total size. For an empty list it is the only call
    // made, with size 0.
    DB().GetContentStore().Finish(strKey, nSize);
    transaction.Commit();
    return strKey;
  }

  std::string Read(const VCM::CString& strKey)
  {
    // The content may arrive in several calls, so the callback appends. A failed read is reported
    // here, and whatever had arrived is still returned.
    std::string strBytes;
    EXPECT_TRUE(DB().GetContentStore().Read(strKey, [&](const uint8_t* pData, size_t nSize) {
      strBytes.append(reinterpret_cast<const char*>(pData), nSize);
      return true;
    }));
    return strBytes;
  }

  // The size of the row that keeps the bytes of one piece.
  int RowSize(const VCM::CString& strKey)
  {
    // Only the first row found is measured, so this suits content kept as a single piece. Without
    // a row the result is -1, which the caller's check for a size above 0 catches.
    sqlite3_stmt* pStatement = nullptr;
    sqlite3_prepare_v2(DB().GetHandle(), "SELECT length(data) FROM content_piece WHERE sha1 = ?1", -1, &pStatement,
                       nullptr);
    const std::string strText = strKey.ToUTF8String();
    sqlite3_bind_text(pStatement, 1, strText.data(), static_cast<int>(strText.size()), SQLITE_TRANSIENT);
    const int nSize = sqlite3_step(pStatement) == SQLITE_ROW ? sqlite3_column_int(pStatement, 0) : -1;
    sqlite3_finalize(pStatement);
    return nSize;
  }

  // Members are destroyed in reverse order, so the folder is declared first to outlast the
  // workspace pointer that works on it.
  TEST::CTempDir m_tDir;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_tWorkspace;
};

TEST_F(ContentStoreTest, EveryKindOfBytesComesBackExactly)
{
  struct TCase
  {
    const char* pszName;
    std::vector<std::string> aPieces;
  };
  // Neither half shrinks by itself; only the repetition can be packed.
  const std::string strRandomHalfRepeated = Random(512, 7) + Random(512, 7);
  // All cases go into one database. The first two have the same bytes, none at all, and so the
  // same key: the second is kept over content the store already has.
  const std::vector<TCase> aCases = {
    {"empty", {}},
    {"one empty piece", {std::string()}},
    {"a few random bytes", {Random(100, 1)}},
    {"1 KiB random", {Random(1024, 2)}},
    {"1 KiB text", {Text(1024)}},
    {"a random block twice", {strRandomHalfRepeated}},
    {"4 KiB random", {Random(4096, 3)}},
    {"one full piece of text", {Text(65525)}},
    {"random then text", {Random(65525, 4), Text(65525), Text(1000)}},
    {"text then random", {Text(65525), Random(65525, 5), Random(10, 6)}},
    {"twenty pieces, random from the 16th",
     [] {
       std::vector<std::string> aPieces;
       // Positions 0 to 15 hold text and 16 to 19 random bytes, so the kind changes exactly at
       // position 16, where a new decision is due.
       for (uint32_t i = 0; i < 20; ++i)
         aPieces.push_back(i < 16 ? Text(65525) : Random(65525, 100 + i));
       return aPieces;
     }()},
    {"NUL bytes", {std::string(3000, '\0')}},
  };
  for (const TCase& test : aCases)
  {
    std::string strAll;
    for (const std::string& strPiece : test.aPieces)
      strAll += strPiece;
    const VCM::CString strKey = Keep(test.aPieces);
    EXPECT_TRUE(DB().GetContentStore().Has(strKey)) << test.pszName;
    EXPECT_EQ(Read(strKey), strAll) << test.pszName;
  }
}

TEST_F(ContentStoreTest, BytesThatShrinkArePackedAndRandomOnesAreNot)
{
  struct TCase
  {
    const char* pszName;
    std::string strBytes;
    bool bPacked;
  };
  // The cases lie clearly on one side or the other. In the repeated block each 700-byte half is
  // random, so any gain comes from finding the second half in the first.
  const TCase aCases[] = {
    {"1 KiB text", Text(1024), true},
    {"4 KiB text", Text(4096), true},
    {"NUL bytes", std::string(2048, '\0'), true},
    {"a random block twice", Random(700, 8) + Random(700, 8), true},
    {"1 KiB random", Random(1024, 9), false},
    {"4 KiB random", Random(4096, 10), false},
    {"a little random", Random(300, 11), false},
  };
  for (const TCase& test : aCases)
  {
    const VCM::CString strKey = Keep({test.strBytes});
    const int nRow = RowSize(strKey);
    ASSERT_GT(nRow, 0) << test.pszName;
    // A packed row must save at least a tenth: 1024 bytes of text may take 921 at most, as 9210 <=
    // 9216 but 9220 is not. An unpacked row may be larger than its bytes but never smaller.
    if (test.bPacked)
      EXPECT_LE(nRow * 10, static_cast<int>(test.strBytes.size()) * 9) << test.pszName;
    else
      EXPECT_GE(nRow, static_cast<int>(test.strBytes.size())) << test.pszName;
    EXPECT_EQ(Read(strKey), test.strBytes) << test.pszName;
  }
}

} // namespace
} // namespace KOLVEX
