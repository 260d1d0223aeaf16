// The records of the server enumerations: the documented byte vectors both
// ways, every record type back through its own reader, whole-or-nothing
// writes and reads that never size anything from a count.

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "WireVectors.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::WIRE {
namespace {

using VECTORS::TBytes;

template <class TRecord>
TBytes Encoded(const TRecord& record) {
  TBytes out;
  CWriter w(out);
  EXPECT_TRUE(CRecordCodec::Put(w, record));
  return out;
}

template <class TRecord>
TRecord Decoded(const TBytes& bytes) {
  CReader r(bytes.data(), bytes.size());
  TRecord record;
  CRecordCodec::Get(r, record);
  EXPECT_TRUE(r.AtEnd());
  return record;
}

TEST(WireRecords, UserAndGroupMatchTheDocumentedBytesBothWays) {
  TUserRecord ann;
  ann.id = 9;
  ann.name = "ann";
  ann.groupIds = {5, 7};
  ann.flags = 1;
  EXPECT_EQ(Encoded(ann), VECTORS::UserAnn());
  EXPECT_EQ(Decoded<TUserRecord>(VECTORS::UserAnn()), ann);

  TGroupRecord dev;
  dev.id = 5;
  dev.name = "dev";
  dev.memberIds = {9};
  EXPECT_EQ(Encoded(dev), VECTORS::GroupDev());
  EXPECT_EQ(Decoded<TGroupRecord>(VECTORS::GroupDev()), dev);
}

TEST(WireRecords, EveryOtherRecordComesBackThroughItsReader) {
  TClientConnectionRecord connection{3, "ann", "127.0.0.1"};
  EXPECT_EQ(Decoded<TClientConnectionRecord>(Encoded(connection)), connection);
  TNamedRecord named{15, "Bug ä"};
  EXPECT_EQ(Decoded<TNamedRecord>(Encoded(named)), named);
  TEventRecord event;
  event.id = 4;
  event.name = "repository added";
  event.properties.SetU16(0, 2);
  event.properties.SetText(1, "Main");
  EXPECT_EQ(Decoded<TEventRecord>(Encoded(event)), event);
  TCustomActionRecord action{6, 1, 2, true, "Build", "make", 3};
  EXPECT_EQ(Decoded<TCustomActionRecord>(Encoded(action)), action);
  TFileTypeRecord fileType;
  fileType.type = "text/plain";
  fileType.filters = "*.txt";
  fileType.flags = "A";
  fileType.properties.SetBool(1, true);
  EXPECT_EQ(Decoded<TFileTypeRecord>(Encoded(fileType)), fileType);
  TStreamRecord stream{12, 3, "dev ä", "work in progress", "Main/dev ä"};
  EXPECT_EQ(Decoded<TStreamRecord>(Encoded(stream)), stream);
  TStreamDataRecord item{40, 4, 12, 7, "1.0", "first release"};
  EXPECT_EQ(Decoded<TStreamDataRecord>(Encoded(item)), item);
  TChangesetRecord changeset{9, "9", 2, "a.txt again ä", "review 9"};
  EXPECT_EQ(Decoded<TChangesetRecord>(Encoded(changeset)), changeset);
  TChangeItemRecord changeItem{9, "9", 2, TChangeItemRecord::kDelete, "dir/ä b.txt", 41};
  EXPECT_EQ(Decoded<TChangeItemRecord>(Encoded(changeItem)), changeItem);
  TFileHistoryRecord history{TFileHistoryRecord::kRevision, 12, 0, 3, 9, "9", "a.txt again ä", "ann",
                             1700000000, "text/plain", TChangeItemRecord::kEdit, "dir/ä b.txt"};
  EXPECT_EQ(Decoded<TFileHistoryRecord>(Encoded(history)), history);
  // Its id is the type's CRC-32, as zlib and every other CRC-32 give it.
  EXPECT_EQ(CRecordCodec::FileTypeId("123456789"), 0xCBF43926u);
}

TEST(WireRecords, ARefusedRecordLeavesNothingBehind) {
  TBytes out = {0xaa};
  CWriter w(out);
  TGroupRecord crowd;
  crowd.memberIds.assign(CRecordCodec::kMaxIds + 1, 9);
  EXPECT_FALSE(CRecordCodec::Put(w, crowd));
  TUserRecord badName;
  badName.name = "\xc3\x28";
  EXPECT_THROW(CRecordCodec::Put(w, badName), EEncodeError);
  EXPECT_EQ(out, TBytes({0xaa}));
}

TEST(WireRecords, AnIdCountBeyondTheBytesFailsWithoutSizingAnything) {
  // Group 5, empty texts, 65,535 members announced, one sent.
  const TBytes bytes = {0, 0, 0, 5, 0, 0, 0, 0, 0xff, 0xff, 0, 0, 0, 1};
  TEST::CAllocationProbe probe;
  EXPECT_THROW(Decoded<TGroupRecord>(bytes), EDecodeError);
  EXPECT_LT(probe.LargestRequest(), 1024u);
}

TEST(WireRecords, ARecordCutShortIsADecodeError) {
  TBytes bytes = VECTORS::UserAnn();
  bytes.pop_back();
  EXPECT_THROW(Decoded<TUserRecord>(bytes), EDecodeError);
}

}  // namespace
}  // namespace KOLVEX::WIRE
