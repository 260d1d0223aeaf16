// The records of the server enumerations: the documented byte vectors both
// ways, every record type back through its own reader, whole-or-nothing
// writes and reads that never size anything from a count.

#include <gtest/gtest.h>

#include <string>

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

// A stream folder's record, each field its own value, one list of the
// access lists filled.
TStreamRecord StreamRecord() {
  TStreamRecord record;
  record.id = 14;
  record.parentId = 15;
  record.name = "s";
  record.description = "d";
  record.path = "p";
  record.folder = true;
  record.rootFolderId = 0x10;
  record.ancestorIds = {2, 1};
  record.lockUserId = 0x11;
  record.pendingMerges = true;
  record.mergeWord = 0x12;
  record.lastParentRefNo = 5;
  record.streamMasks = {0x13};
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
  // A stream and a stream folder, their lists empty and full.
  TStreamRecord stream;
  stream.id = 12;
  stream.parentId = 3;
  stream.name = "dev ä";
  stream.description = "work in progress";
  stream.path = "Main/dev ä";
  EXPECT_EQ(Decoded<TStreamRecord>(Encoded(stream)), stream);
  TStreamRecord full = StreamRecord();
  full.descendantIds = {20, 21};
  for (auto list : {&TStreamRecord::fileIds, &TStreamRecord::fileMasks, &TStreamRecord::parentFileIds,
                    &TStreamRecord::parentFileMasks, &TStreamRecord::streamIds, &TStreamRecord::parentStreamIds,
                    &TStreamRecord::parentStreamMasks})
    full.*list = {7, 0xFFFFFFFFu};
  EXPECT_EQ(Decoded<TStreamRecord>(Encoded(full)), full);
  TStreamDataRecord item{40, 4, 12, 7, "1.0", "first release", 2, 1, 3, 9, "ann ä", true, "bob", 4, true};
  EXPECT_EQ(Decoded<TStreamDataRecord>(Encoded(item)), item);
  TChangesetSummaryRecord changeset{9,    "9",  "a.txt again ä", "ann", 1704067200, 3, 2, "review 9", 9, "ann@host ä",
                                    true, 4, 5,    2, 3,         {{7, "7"}, {8, "merge ä"}},
                                    {{0, 7, "7", 2, true}, {7, 4, "four ä", 3, false}}};
  EXPECT_EQ(Decoded<TChangesetSummaryRecord>(Encoded(changeset)), changeset);
  TChangeItemRecord changeItem{9, "9", 2, TChangeItemRecord::kEdit, "dir/ä b.txt", 41, 40, "dir/ä c.txt", 3, 4, 5,
                               "text/plain", 7};
  EXPECT_EQ(Decoded<TChangeItemRecord>(Encoded(changeItem)), changeItem);
  TFileHistoryRecord history{TFileHistoryRecord::kRevision, 12, 0, 3, 9, "9", "a.txt again ä", "ann",
                             1700000000, "text/plain", TChangeItemRecord::kEdit, "dir/ä b.txt",
                             {{7, "dir/ä b.txt", {3, 4, 5}}, {8, "", {}}}};
  EXPECT_EQ(Decoded<TFileHistoryRecord>(Encoded(history)), history);
  // Its id is the type's CRC-32, as zlib and every other CRC-32 give it.
  EXPECT_EQ(CRecordCodec::FileTypeId("123456789"), 0xCBF43926u);
}

// Hex digits, spaces between fields for the reader.
TBytes FromHex(const std::string& hex) {
  TBytes bytes;
  std::string digits;
  for (char c : hex) {
    if (c != ' ') {
      digits += c;
    }
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

template <class TRecord>
void ExpectLayout(const TRecord& record, const std::string& hex) {
  EXPECT_EQ(Encoded(record), FromHex(hex));
  EXPECT_EQ(Decoded<TRecord>(FromHex(hex)), record);
}

// The values in the order the record tables of docs/wire-format.md give
// them, each field a different value: a list that swapped two fields would
// still come back through its own reader, but not as these bytes.
TEST(WireRecords, EveryRecordLaysItsFieldsOutAsDocumented) {
  TRaw20 digest{};
  for (std::uint8_t i = 0; i < 20; ++i) {
    digest[i] = static_cast<std::uint8_t>(0xa0 + i);
  }
  const std::string digestHex = "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3";

  ExpectLayout(TClientConnectionRecord{7, "u", "h"}, "00000007 000175 000168");
  ExpectLayout(TNamedRecord{8, "nm"}, "00000008 00026e6d");
  TEventRecord event;
  event.id = 9;
  event.name = "ev";
  ExpectLayout(event, "00000009 00026576 0000");
  ExpectLayout(TCustomActionRecord{10, 11, 12, true, "a", "b", 13},
               "0000000a 0000000b 0000000c 01 000161 000162 0000000d");
  TFileTypeRecord fileType{"t/s", "d", "*", "A", {}};
  ExpectLayout(fileType, "0003742f73 000164 00012a 000141 0000");
  ExpectLayout(StreamRecord(), "0000000e 0000000f 000173 000164 000170 01 00000010 0002 00000002 00000001 0000 "
                                "00000011 01 00000012 00000005 0000 0000 0000 0000 0000 0001 00000013 0000 0000");
  ExpectLayout(TStreamDataRecord{16, 17, 18, 19, "n", "d", 0x50, 0x51, 0x52, 0x53, "o", true, "w", 0x54, false},
               "00000010 00000011 00000012 00000013 00016e 000164 00000050 00000051 00000052 00000053 00016f 01 "
               "000177 00000054 00");
  TWorkspaceRecord workspace{22, 23, 24, "w", "f", 25, {{"a", "b"}, {"c", "d"}}};
  ExpectLayout(workspace, "00000016 00000017 00000018 000177 000166 00000019 0002 000161 000162 000163 000164");
  TFileItemRecord item{1, 26, 27, "f", 28, 29, digest, 30, "m", 0x1f, 2, "u@h"};
  ExpectLayout(item, "01 0000001a 0000001b 000166 0000001c 0000001d " + digestHex +
                         " 0000001e 00016d 0000001f 0002 0003754068");
  ExpectLayout(TFileStatusRecord{31, "l", true, "u"}, "0000001f 00016c 01 000175");
  TSubmitItemRecord submit{3, 32, "p", 33, digest, 34};
  ExpectLayout(submit, "03 00000020 000170 00000021 " + digestHex + " 00000022");
  ExpectLayout(TChangesetSummaryRecord{35, "35", "d", "u", 36, 37, 20, "x", 21, "c", true, 22, 23, 1, 2, {{54, "i"}}, {}},
               "00000023 00023335 000164 000175 00000024 00000025 00000014 000178 00000015 000163 01 00000016 "
               "00000017 00000001 00000002 0001 00000036 000169 0000");
  // A merge's changeset: per changeset taken in the one it hangs below,
  // its number, ID text and stream, and whether all of it came.
  ExpectLayout(TChangesetSummaryRecord{35, "35", "d", "u", 36, 37, 20, "x", 21, "c", true, 22, 23, 1, 2, {},
                                       {{0, 55, "j", 24, true}, {55, 56, "k", 25, false}}},
               "00000023 00023335 000164 000175 00000024 00000025 00000014 000178 00000015 000163 01 00000016 "
               "00000017 00000001 00000002 0000 0002 00000000 00000037 00016a 00000018 01 00000037 00000038 00016b "
               "00000019 00");
  ExpectLayout(TChangeItemRecord{38, "38", 39, TChangeItemRecord::kAddFolder, "p", 40, 41, "r", 42, 43, 44, "m", 45},
               "00000026 00023338 00000027 0002 000170 00000028 00000029 000172 0000002a 0000002b 0000002c 00016d "
               "0000002d");
  ExpectLayout(TFileHistoryRecord{TFileHistoryRecord::kParentStream, 41, 42, 43, 44, "44", "d", "u", 45, "m",
                                  TChangeItemRecord::kDelete, "p", {}},
               "02 00000029 0000002a 0000002b 0000002c 00023434 000164 000175 0000002d 00016d 0003 000170 0000");
  // A merged revision: per source its stream, the path there and the changesets.
  ExpectLayout(TFileHistoryRecord{TFileHistoryRecord::kRevision, 41, 0, 43, 44, "44", "d", "u", 45, "m",
                                  TChangeItemRecord::kEdit, "p", {{46, "p", {47, 48}}}},
               "01 00000029 00000000 0000002b 0000002c 00023434 000164 000175 0000002d 00016d 0001 000170 "
               "0001 0000002e 000170 0002 0000002f 00000030");
  TMergePathRecord rule{46, 47, 48, 49, 50, {}};
  rule.filters.SetText(TMergePathRecord::kExcludeFilter, "*.o");
  ExpectLayout(rule, "0000002e 0000002f 00000030 00000031 00000032 0001 0002 0003 2a2e6f");
  ExpectLayout(TMergePathChangeRecord{51, 52, 53, TMergePathChangeRecord::kInProgress},
               "00000033 00000034 00000035 0004");
}

// Short texts are gathered with the fixed-width fields around them, longer
// ones written on their own: either way each lands in its place, at the
// sizes on both sides of where one becomes the other.
TEST(WireRecords, TextsOfEverySizeKeepTheirPlaceAmongTheFixedFields) {
  for (const std::size_t size : {0u, 1u, 61u, 62u, 63u, 64u, 200u}) {
    SCOPED_TRACE(size);
    const std::string text(size, 't');
    const TChangesetSummaryRecord record{35, text, text + "d", "u", 36, 37, 20, text, 21, "c", true, 22, 23, 1, 2, {},
                                         {}};
    TBytes expected;
    CWriter w(expected);
    w.PutU32(35);
    w.PutString(text);
    w.PutString(text + "d");
    w.PutString("u");
    for (const std::uint32_t value : {36u, 37u, 20u}) {
      w.PutU32(value);
    }
    w.PutString(text);
    w.PutU32(21);
    w.PutString("c");
    w.PutBool(true);
    for (const std::uint32_t value : {22u, 23u, 1u, 2u}) {
      w.PutU32(value);
    }
    w.PutU16(0);
    w.PutU16(0);
    EXPECT_EQ(Encoded(record), expected);
    EXPECT_EQ(Decoded<TChangesetSummaryRecord>(expected), record);
  }
}

// A summary's view borrows every text and list of a record.
TChangesetSummaryView ViewOf(const TChangesetSummaryRecord& r) {
  TChangesetSummaryView v;
  v.id = r.id;
  v.idText = r.idText;
  v.description = r.description;
  v.user = r.user;
  v.time = r.time;
  v.itemCount = r.itemCount;
  v.streamId = r.streamId;
  v.displayText = r.displayText;
  v.refNo = r.refNo;
  v.clientName = r.clientName;
  v.mergeChange = r.mergeChange;
  v.ownerUserId = r.ownerUserId;
  v.ownerWorkspaceId = r.ownerWorkspaceId;
  v.integState = r.integState;
  v.itemType = r.itemType;
  v.integrations = &r.integrations;
  v.mergedFrom = &r.mergedFrom;
  return v;
}

// A list encodes its rows from views: each goes out as the record with the
// same values, byte for byte, and one the codec refuses is refused alike
// and leaves nothing behind.
TEST(WireRecords, ASummaryViewGoesOutAsTheRecordOfItsValues) {
  const std::string longText(200, 'l');
  const TChangesetSummaryRecord records[] = {
      {},
      {9, "9", "a.txt again \xC3\xA4", "ann", 1704067200, 3, 2, "review 9", 9, "ann@host", true, 4, 5, 2, 3,
       {{7, "7"}, {8, "merge"}}, {{0, 7, "7", 2, true}, {7, 4, "four", 3, false}}},
      {35, longText, longText + "d", "", 36, 37, 20, "", 21, "", false, 0, 0, 0, 0, {}, {}},
  };
  for (const TChangesetSummaryRecord& record : records) {
    SCOPED_TRACE(record.id);
    EXPECT_EQ(Encoded(ViewOf(record)), Encoded(record));
  }
  TChangesetSummaryView none = ViewOf(records[1]);
  none.integrations = nullptr;
  none.mergedFrom = nullptr;
  TChangesetSummaryRecord empty = records[1];
  empty.integrations.clear();
  empty.mergedFrom.clear();
  EXPECT_EQ(Encoded(none), Encoded(empty)) << "a list left null goes as an empty one";

  TChangesetSummaryRecord bad = records[1];
  bad.clientName = "\xFF";
  TBytes out = {0xaa};
  CWriter w(out);
  EXPECT_THROW(CRecordCodec::Put(w, ViewOf(bad)), EEncodeError);
  EXPECT_EQ(out, TBytes{0xaa});
}

TEST(WireRecords, ARefusedRecordLeavesNothingBehind) {
  TBytes out = {0xaa};
  CWriter w(out);
  TGroupRecord crowd;
  crowd.memberIds.assign(CRecordCodec::kMaxIds + 1, 9);
  EXPECT_FALSE(CRecordCodec::Put(w, crowd));
  TWorkspaceRecord mapped;
  mapped.maps.assign(0x10000, {"a", "b"});
  EXPECT_FALSE(CRecordCodec::Put(w, mapped));
  TChangesetSummaryRecord merged;
  merged.mergedFrom.assign(CRecordCodec::kMaxIds + 1, TChangeIntegrationRecord{});
  EXPECT_FALSE(CRecordCodec::Put(w, merged));
  TUserRecord badName;
  badName.name = "\xc3\x28";
  EXPECT_THROW(CRecordCodec::Put(w, badName), EEncodeError);
  // Refused after a long text went out on its own.
  TChangesetSummaryRecord badLater;
  badLater.idText.assign(300, 'x');
  badLater.description = "ok \xff";
  EXPECT_THROW(CRecordCodec::Put(w, badLater), EEncodeError);
  EXPECT_EQ(out, TBytes({0xaa}));
}

TEST(WireRecords, AnIdCountBeyondTheBytesFailsWithoutSizingAnything) {
  // Group 5, empty texts, 65,535 members announced, one sent.
  const TBytes bytes = {0, 0, 0, 5, 0, 0, 0, 0, 0xff, 0xff, 0, 0, 0, 1};
  TEST::CAllocationProbe probe;
  EXPECT_THROW(Decoded<TGroupRecord>(bytes), EDecodeError);
  EXPECT_LT(probe.LargestRequest(), 1024u);
}

TEST(WireRecords, AStreamRecordWhoseAncestorCountExceedsItsBytesIsDropped) {
  TBytes bytes = Encoded(StreamRecord());
  // The ancestor count, after the id, parent, three one-letter texts, the
  // folder flag and the root folder: 4 + 4 + 3 * 3 + 1 + 4 bytes in.
  bytes[22] = 0xff;
  bytes[23] = 0xff;
  TEST::CAllocationProbe probe;
  EXPECT_THROW(Decoded<TStreamRecord>(bytes), EDecodeError);
  EXPECT_LT(probe.LargestRequest(), 1024u);
}

TEST(WireRecords, ARecordCutShortIsADecodeError) {
  TBytes bytes = VECTORS::UserAnn();
  bytes.pop_back();
  EXPECT_THROW(Decoded<TUserRecord>(bytes), EDecodeError);
}

// A file item's name that is not UTF-8: the plain reader refuses the record,
// the reader of any name keeps its bytes; every other text is checked as
// before, and the cut-short record still fails.
TEST(WireRecords, AFileItemNameThatIsNotUTF8ComesAsItsBytesOnlyWhenAnyNameIsAsked) {
  const TBytes item = FromHex("01 0000001a 0000001b 0002ff66 0000001c 0000001d " + std::string(40, '0') +
                              " 0000001e 00016d 00000000 0000 0000");
  EXPECT_THROW(Decoded<TFileItemRecord>(item), EDecodeError);
  {
    CReader r(item.data(), item.size());
    TFileItemRecord record;
    CRecordCodec::GetAnyName(r, record);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(record.name, "\xff" "f");
    EXPECT_EQ(record.id, 26u);
    EXPECT_EQ(record.mimeType, "m");
  }
  const TBytes badMime = FromHex("01 0000001a 0000001b 000166 0000001c 0000001d " + std::string(40, '0') +
                                 " 0000001e 0001ff 00000000 0000 0000");
  CReader mime(badMime.data(), badMime.size());
  TFileItemRecord record;
  EXPECT_THROW(CRecordCodec::GetAnyName(mime, record), EDecodeError) << "only the name is taken as it came";
  TBytes cut = item;
  cut.pop_back();
  CReader shortened(cut.data(), cut.size());
  EXPECT_THROW(CRecordCodec::GetAnyName(shortened, record), EDecodeError);
}

}  // namespace
}  // namespace KOLVEX::WIRE
