// A stream's record through the enumeration's own writer and reader: folders
// and streams, empty lists and full ones, the lock user, the merge word and
// the made-from stream's last changeset all come back as they went.

#include "IdArrays.h"
#include "VCMBuffer.h"
#include "VROStreamEnum.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace KOLVEX {
namespace {

using VRO::TStream;

// The enumeration's record writer and reader, without a connection.
class CStreamCodec : public VRO::CStreamEnum
{
public:
  CStreamCodec() : VRO::CStreamEnum(nullptr, 0) {}
  bool Write(VCM::CBuffer& buffer, const TStream& record) { return WriteRec(buffer, record); }
  bool Read(TStream& record, VCM::CBuffer& buffer) { return ReadRec(record, buffer); }
};

using TEST::Ids;
using TEST::Values;

// Every list of the record, in the order the wire carries them.
std::vector<std::vector<unsigned int>> Lists(const TStream& s)
{
  return {Values(s.aAncestorIDs),    Values(s.aDescendantIDs),  Values(s.aFileIDs),         Values(s.aFileMasks),
          Values(s.aParentFileIDs),  Values(s.aParentFileMasks), Values(s.aStreamIDs),      Values(s.aStreamMasks),
          Values(s.aParentStreamIDs), Values(s.aParentStreamMasks)};
}

struct TCase
{
  const char* pszLabel;
  TStream stream;
};

// A record with its names and little else.
TStream Bare(uint32_t nID, const wchar_t* pszName, bool bFolder, uint32_t nRootFolderID)
{
  TStream s;
  s.nID = nID;
  s.strName = pszName;
  s.strPath = pszName;
  s.bFolder = bFolder;
  s.nRootFolderID = nRootFolderID;
  return s;
}

TStream FullStream()
{
  TStream s;
  s.nID = 0xFFFFFFFEu;
  s.nParentID = 4;
  s.strName = L"demo_rel";
  s.strDescription = L"the release, \u00e9t\u00e9";
  s.strPath = L"demo/demo_dev/demo_rel";
  s.nRootFolderID = 77;
  s.aAncestorIDs = Ids({2, 1});
  s.aDescendantIDs = Ids({9, 10, 11});
  s.nLockUserID = 3;
  s.bPendingMerges = true;
  s.nMergeWord = 0x80000001u;
  s.nLastParentRefNo = 5;
  s.aFileIDs = Ids({0, 7});
  s.aFileMasks = Ids({1, 0xFFFFFFFFu});
  s.aParentFileIDs = Ids({0});
  s.aParentFileMasks = Ids({0x3F});
  s.aStreamIDs = Ids({8});
  s.aStreamMasks = Ids({6});
  s.aParentStreamIDs = Ids({0, 5});
  s.aParentStreamMasks = Ids({2, 4});
  return s;
}

TEST(StreamRecordCodec, EveryFieldComesBackAsItWent)
{
  const TCase aCases[] = {
    {"folder", Bare(4, L"releases", true, 0)}, {"stream with every list", FullStream()}, {"bare stream", Bare(1, L"demo", false, 1)}};
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszLabel);
    CStreamCodec tCodec;
    VCM::CBuffer buffer;
    ASSERT_TRUE(tCodec.Write(buffer, tCase.stream));
    TStream back;
    ASSERT_TRUE(tCodec.Read(back, buffer));
    const TStream& s = tCase.stream;
    EXPECT_EQ(back.nID, s.nID);
    EXPECT_EQ(back.nParentID, s.nParentID);
    EXPECT_EQ(back.strName, s.strName);
    EXPECT_EQ(back.strDescription, s.strDescription);
    EXPECT_EQ(back.strPath, s.strPath);
    EXPECT_EQ(back.bFolder, s.bFolder);
    EXPECT_EQ(back.nRootFolderID, s.nRootFolderID);
    EXPECT_EQ(back.nLockUserID, s.nLockUserID);
    EXPECT_EQ(back.bPendingMerges, s.bPendingMerges);
    EXPECT_EQ(back.nMergeWord, s.nMergeWord);
    EXPECT_EQ(back.nLastParentRefNo, s.nLastParentRefNo);
    EXPECT_EQ(back.GetMadeFromID(), s.GetMadeFromID());
    EXPECT_EQ(Lists(back), Lists(s));
  }
}

} // namespace
} // namespace KOLVEX
