#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIREClientConnectionRecord.h"
#include "kolvex/wire/WIRECustomActionRecord.h"
#include "kolvex/wire/WIREEventRecord.h"
#include "kolvex/wire/WIREFileItemRecord.h"
#include "kolvex/wire/WIREFileTypeRecord.h"
#include "kolvex/wire/WIREMergeRecords.h"
#include "kolvex/wire/WIREGroupRecord.h"
#include "kolvex/wire/WIREIssueRecords.h"
#include "kolvex/wire/WIRENamedRecord.h"
#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIREStreamRecord.h"
#include "kolvex/wire/WIREUserRecord.h"
#include "kolvex/wire/WIREWorkspaceRecord.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::WIRE {

// The records of the server enumerations, one definition for the client's
// enumerations and the local server (docs/wire-format.md). A Put appends the
// whole record or nothing: false when an id list is too long to count, an
// EEncodeError for a value the wire cannot carry. A Get throws EDecodeError
// for a record cut short and never sizes anything from a count it read.
class CRecordCodec {
public:
  static constexpr std::size_t kMaxIds = 0xFFFF;

  // How many ids one message can carry in an id list beside other values
  // of that many bytes: a message, not the list's count, is the bound.
  static std::size_t IdsFitting(std::size_t otherValueBytes);

  // The id of a file type: zlib's CRC-32 of the type's UTF-8 bytes.
  static std::uint32_t FileTypeId(const std::string& type);

  static bool PutIds(CWriter& writer, const std::vector<std::uint32_t>& ids);
  static std::vector<std::uint32_t> GetIds(CReader& reader);
  // A u16 count, then the integrations one by one; false, nothing written
  // of them, for more than the count can say.
  static bool PutIntegrations(CWriter& writer, const std::vector<TChangeIntegrationRecord>& integrations);
  static std::vector<TChangeIntegrationRecord> GetIntegrations(CReader& reader);

  static bool Put(CWriter& writer, const TUserRecord& record);
  static bool Put(CWriter& writer, const TGroupRecord& record);
  static bool Put(CWriter& writer, const TClientConnectionRecord& record);
  static bool Put(CWriter& writer, const TNamedRecord& record);
  static bool Put(CWriter& writer, const TEventRecord& record);
  static bool Put(CWriter& writer, const TCustomActionRecord& record);
  static bool Put(CWriter& writer, const TFileTypeRecord& record);
  static bool Put(CWriter& writer, const TStreamRecord& record);
  static bool Put(CWriter& writer, const TStreamDataRecord& record);
  static bool Put(CWriter& writer, const TWorkspaceRecord& record);
  static bool Put(CWriter& writer, const TFileItemRecord& record);
  static bool Put(CWriter& writer, const TFileStatusRecord& record);
  static bool Put(CWriter& writer, const TSubmitItemRecord& record);
  static bool Put(CWriter& writer, const TChangesetSummaryRecord& record);
  static bool Put(CWriter& writer, const TChangesetSummaryView& view);
  static bool Put(CWriter& writer, const TChangeItemRecord& record);
  static bool Put(CWriter& writer, const TFileHistoryRecord& record);
  static bool Put(CWriter& writer, const TIssueTypeRecord& record);
  static bool Put(CWriter& writer, const TIssueStateRecord& record);
  static bool Put(CWriter& writer, const TIssueActionRecord& record);
  static bool Put(CWriter& writer, const TIssueFieldRecord& record);
  static bool Put(CWriter& writer, const TIssueRecord& record);
  static bool Put(CWriter& writer, const TIssueHistoryRecord& record);
  static bool Put(CWriter& writer, const TUserIssueRecord& record);
  static bool Put(CWriter& writer, const TMergePathRecord& record);
  static bool Put(CWriter& writer, const TMergePathChangeRecord& record);

  static void Get(CReader& reader, TUserRecord& record);
  static void Get(CReader& reader, TGroupRecord& record);
  static void Get(CReader& reader, TClientConnectionRecord& record);
  static void Get(CReader& reader, TNamedRecord& record);
  static void Get(CReader& reader, TEventRecord& record);
  static void Get(CReader& reader, TCustomActionRecord& record);
  static void Get(CReader& reader, TFileTypeRecord& record);
  static void Get(CReader& reader, TStreamRecord& record);
  static void Get(CReader& reader, TStreamDataRecord& record);
  static void Get(CReader& reader, TWorkspaceRecord& record);
  static void Get(CReader& reader, TFileItemRecord& record);
  // The same with the name's bytes as they came, UTF-8 or not: for the
  // reader that leaves out one name this computer cannot spell rather than
  // refusing the whole answer.
  static void GetAnyName(CReader& reader, TFileItemRecord& record);
  static void Get(CReader& reader, TFileStatusRecord& record);
  static void Get(CReader& reader, TSubmitItemRecord& record);
  static void Get(CReader& reader, TChangesetSummaryRecord& record);
  static void Get(CReader& reader, TChangeItemRecord& record);
  static void Get(CReader& reader, TFileHistoryRecord& record);
  static void Get(CReader& reader, TIssueTypeRecord& record);
  static void Get(CReader& reader, TIssueStateRecord& record);
  static void Get(CReader& reader, TIssueActionRecord& record);
  static void Get(CReader& reader, TIssueFieldRecord& record);
  static void Get(CReader& reader, TIssueRecord& record);
  static void Get(CReader& reader, TIssueHistoryRecord& record);
  static void Get(CReader& reader, TUserIssueRecord& record);
  static void Get(CReader& reader, TMergePathRecord& record);
  static void Get(CReader& reader, TMergePathChangeRecord& record);

private:
  // Encodes aside and appends only a complete record. Each record's fields
  // are listed once (WIRERecordCodec.cpp), for the Put and the Get alike.
  template <class TRecord>
  static bool Append(CWriter& writer, const TRecord& record);
};

}  // namespace KOLVEX::WIRE
