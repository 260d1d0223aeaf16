/*
 * Converts records to and from their wire form, using one field list per record type for both
 * directions. Put goes through Append, which runs the record's Fields list with a CFieldWriter;
 * Get goes through Read, which runs the same list with a CFieldReader. The C++ type of a field
 * selects its encoding, so changing a member's type in a record changes the wire format. A record
 * that cannot be written is taken out of the writer again, so the writer holds whole records only.
 * Lists carry a u16 count in front of their entries.
 */
#include "kolvex/wire/WIRERecordCodec.h"

#include "kolvex/wire/WIREByteOrder.h"

#include "kolvex/wire/WIREFrame.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include <zlib.h>

namespace KOLVEX::WIRE {

namespace {

// Writes the fields it is given in turn, each by its C++ type. A list the
// wire cannot count ends the record: nothing after it is written, as the
// record is dropped whole. Runs of fixed-width fields are gathered and
// appended at once: a long list is mostly such fields, and a vector append
// per byte costs more than the byte.
class CFieldWriter {
public:
  explicit CFieldWriter(CWriter& writer) : m_writer(writer) {}

  // False once a list was too long to count. Bytes written before that are still in the CWriter;
  // Append removes them.
  bool IsComplete() const { return m_complete; }
  // A file item's name is sent as any text: valid UTF-8 only.
  static const std::string& Name(const std::string& name) { return name; }

  // The fold over the comma operator runs left to right, which is what makes argument order the
  // wire order. The final Flush is needed because the last small fields may still sit in
  // m_gathered.
  template <class... TFields>
  void operator()(const TFields&... fields) {
    (Next(fields), ...);
    Flush();
  }

private:
  template <class TField>
  void Next(const TField& field) {
    // After a refused list the remaining fields are passed over, so m_complete cannot be set back
    // to true by a later list that fits.
    if (m_complete) {
      Put(field);
    }
  }

  // The exact field type picks the overload and with it the width on the wire: bool and u8 take
  // one byte, u16 two, u32 four. Other integer types fall to the deleted template instead of being
  // converted.
  void Put(bool value) { *Room(1) = value ? 1 : 0; }
  void Put(std::uint8_t value) { *Room(1) = value; }
  void Put(std::uint16_t value) { StoreU16(Room(2), value); }
  void Put(std::uint32_t value) { StoreU32(Room(4), value); }
  // A short text joins the gathered run too: most texts of a long list are
  // a few bytes (or none), and an append of its count and one of its bytes
  // cost more than the text.
  void Put(const std::string& value) { Put(std::string_view(value)); }
  void Put(std::string_view value) {
    // The 2 is for the count: a text of 62 bytes makes 64 and is gathered, one of 63 goes straight
    // to the writer. The gathered bytes must be flushed first, or the text would land ahead of the
    // fields before it.
    if (value.size() + 2 > kShortText) {
      Flush();
      m_writer.PutString(value);
      return;
    }
    // Many of a long list's texts are empty: nothing there to check.
    StoreU16(Room(2), static_cast<std::uint16_t>(value.size()));
    if (!value.empty()) {
      // The count is already in the gathered run at this point. If the check throws, that run is
      // dropped together with this object, and Append takes back what was flushed earlier.
      CWriter::CheckString(value);
      std::memcpy(Room(value.size()), value.data(), value.size());
    }
  }
  void Put(const TRaw20& digest) {
    // This and the overloads below write to m_writer directly, so whatever is gathered has to go
    // out first to keep the field order.
    Flush();
    m_writer.PutSHA1(digest);
  }
  void Put(const CPropertySet& properties) {
    Flush();
    m_writer.PutProperties(properties);
  }
  void Put(const std::vector<std::uint32_t>& ids) {
    Flush();
    // PutIds writes nothing when it refuses the list, and its result becomes the state of the
    // whole record.
    m_complete = CRecordCodec::PutIds(m_writer, ids);
  }
  void Put(const std::vector<std::pair<std::string, std::string>>& maps) {
    Flush();
    if (maps.size() > 0xFFFF) {
      m_complete = false;
      return;
    }
    m_writer.PutU16(static_cast<std::uint16_t>(maps.size()));
    for (const auto& map : maps) {
      m_writer.PutString(map.first);
      m_writer.PutString(map.second);
    }
  }
  void Put(const std::vector<std::pair<std::uint32_t, std::string>>& links) {
    // An empty list is only a zero count, so it joins the gathered run and saves a flush and a
    // separate append.
    if (links.empty()) {
      StoreU16(Room(2), 0);
      return;
    }
    Flush();
    if (links.size() > 0xFFFF) {
      m_complete = false;
      return;
    }
    m_writer.PutU16(static_cast<std::uint16_t>(links.size()));
    for (const auto& link : links) {
      m_writer.PutU32(link.first);
      m_writer.PutString(link.second);
    }
  }
  void Put(const std::vector<TFileHistoryIntegration>& sources) {
    Flush();
    if (sources.size() > 0xFFFF) {
      m_complete = false;
      return;
    }
    m_writer.PutU16(static_cast<std::uint16_t>(sources.size()));
    for (const auto& source : sources) {
      m_writer.PutU32(source.streamId);
      m_writer.PutString(source.path);
      // A refusal here can come after several sources were written in full. They stay in the
      // writer until Append cuts it back to the start of the record.
      if (!CRecordCodec::PutIds(m_writer, source.changesets)) {
        m_complete = false;
        return;
      }
    }
  }
  void Put(const std::vector<TChangeIntegrationRecord>& integrations) {
    if (integrations.empty()) {
      StoreU16(Room(2), 0);
      return;
    }
    Flush();
    m_complete = CRecordCodec::PutIntegrations(m_writer, integrations);
  }
  // A borrowed list; none is an empty one.
  void Put(const std::vector<std::pair<std::uint32_t, std::string>>* links) {
    // One shared empty list stands in for a null pointer, so null and empty produce the same two
    // zero bytes.
    static const std::vector<std::pair<std::uint32_t, std::string>> kNone;
    Put(links != nullptr ? *links : kNone);
  }
  void Put(const std::vector<TChangeIntegrationRecord>* integrations) {
    static const std::vector<TChangeIntegrationRecord> kNone;
    Put(integrations != nullptr ? *integrations : kNone);
  }
  // A field of a type the wire has no encoding for does not compile.
  template <class TField>
  void Put(const TField&) = delete;

  // Space for n more gathered bytes.
  std::uint8_t* Room(std::size_t n) {
    // A flush makes room, it does not grow the buffer, so n must not exceed 128; the largest
    // request is a text of 62 bytes. With 126 bytes pending, a u32 would need 130, so the 126 go
    // out and the u32 starts at 0. The caller must fill the returned space before the next call to
    // Room or Flush, as either may send it.
    if (m_pending + n > sizeof(m_gathered)) {
      Flush();
    }
    std::uint8_t* room = m_gathered + m_pending;
    m_pending += n;
    return room;
  }
  void Flush() {
    m_writer.PutRaw(m_gathered, m_pending);
    m_pending = 0;
  }

  // A text longer than this (with its count) is appended on its own.
  static constexpr std::size_t kShortText = 64;

  // Left uninitialised on purpose of use: only the first m_pending bytes, which callers of Room
  // have filled, are sent. It is larger than kShortText, so a short text and its count fit after a
  // flush.
  std::uint8_t m_gathered[128];
  std::size_t m_pending = 0;
  CWriter& m_writer;
  bool m_complete = true;
};

// Fills the fields it is given in turn, each by its C++ type.
class CFieldReader {
public:
  // With bAnyName a file item's name is taken as the bytes that came, UTF-8
  // or not.
  explicit CFieldReader(CReader& reader, bool bAnyName = false) : m_reader(reader), m_bAnyName(bAnyName) {}

  // Gives a file item's name a type of its own, so that overload resolution can send it to the Get
  // that may skip the UTF-8 check. It refers to the record's string and lives only for the call
  // that fills it.
  struct TName {
    std::string& text;
    bool any;
  };
  TName Name(std::string& name) const { return {name, m_bAnyName}; }

  // Takes forwarding references because Name returns a temporary, which a plain non-const
  // reference would not accept. Inside the fold each field is a named lvalue and binds to the Get
  // overloads.
  template <class... TFields>
  void operator()(TFields&&... fields) {
    (Get(fields), ...);
  }

private:
  void Get(bool& value) { value = m_reader.GetBool(); }
  void Get(std::uint8_t& value) { value = m_reader.GetU8(); }
  void Get(std::uint16_t& value) { value = m_reader.GetU16(); }
  void Get(std::uint32_t& value) { value = m_reader.GetU32(); }
  void Get(std::string& value) { value = m_reader.GetString(); }
  void Get(TName& name) {
    // Both branches consume the same bytes, a u16 count and then the text. They differ only in
    // that GetString throws on invalid UTF-8.
    if (!name.any) {
      Get(name.text);
      return;
    }
    const std::size_t count = m_reader.GetU16();
    const std::uint8_t* p = m_reader.Take(count, "string");
    name.text.assign(reinterpret_cast<const char*>(p), count);
  }
  void Get(TRaw20& digest) { digest = m_reader.GetSHA1(); }
  void Get(CPropertySet& properties) { properties = m_reader.GetProperties(); }
  void Get(std::vector<std::uint32_t>& ids) { ids = CRecordCodec::GetIds(m_reader); }
  // Map by map: a count the peer made up runs out of bytes first.
  void Get(std::vector<std::pair<std::string, std::string>>& maps) {
    maps.clear();
    for (std::uint16_t n = m_reader.GetU16(); n > 0; --n) {
      // Source and destination are read in separate statements because the order in which function
      // arguments are evaluated is not fixed; reading both inside emplace_back could swap them.
      std::string source = m_reader.GetString();
      std::string dest = m_reader.GetString();
      maps.emplace_back(std::move(source), std::move(dest));
    }
  }
  // Link by link, as the maps.
  void Get(std::vector<std::pair<std::uint32_t, std::string>>& links) {
    links.clear();
    for (std::uint16_t n = m_reader.GetU16(); n > 0; --n) {
      // Read ahead of the call for the same reason: the id must leave the reader before the text
      // does.
      const std::uint32_t id = m_reader.GetU32();
      links.emplace_back(id, m_reader.GetString());
    }
  }
  // Source by source, as the maps.
  void Get(std::vector<TFileHistoryIntegration>& sources) {
    sources.clear();
    for (std::uint16_t n = m_reader.GetU16(); n > 0; --n) {
      TFileHistoryIntegration source;
      source.streamId = m_reader.GetU32();
      source.path = m_reader.GetString();
      source.changesets = CRecordCodec::GetIds(m_reader);
      sources.push_back(std::move(source));
    }
  }
  void Get(std::vector<TChangeIntegrationRecord>& integrations) {
    integrations = CRecordCodec::GetIntegrations(m_reader);
  }
  // Catches a field type with no overload above, so adding such a field to a record stops the
  // build.
  template <class TField>
  void Get(TField&) = delete;

  CReader& m_reader;
  bool m_bAnyName;
};

// TRecord is the record, const when it is written.
template <class TRecord, class TWanted>
using IfRecord = std::enable_if_t<std::is_same_v<std::remove_const_t<TRecord>, TWanted>>;

// The field list of each record, in wire order (docs/wire-format.md): the
// one place for both the writer and the reader.
template <class V, class R>
IfRecord<R, TUserRecord> Fields(V& v, R& r) {
  // V is CFieldWriter or CFieldReader, and R is const for the first and mutable for the second.
  // IfRecord drops the const and leaves one Fields overload for each record type. The argument
  // order is the wire order: adding, removing or moving an argument changes writer and reader
  // together, but peers built with the old list will misread the record, as no field names or tags
  // are sent.
  v(r.id, r.name, r.description, r.groupIds, r.flags);
}
template <class V, class R>
IfRecord<R, TGroupRecord> Fields(V& v, R& r) {
  v(r.id, r.name, r.description, r.memberIds);
}
template <class V, class R>
IfRecord<R, TClientConnectionRecord> Fields(V& v, R& r) {
  v(r.id, r.user, r.host);
}
template <class V, class R>
IfRecord<R, TNamedRecord> Fields(V& v, R& r) {
  v(r.id, r.name);
}
template <class V, class R>
IfRecord<R, TEventRecord> Fields(V& v, R& r) {
  v(r.id, r.name, r.properties);
}
template <class V, class R>
IfRecord<R, TCustomActionRecord> Fields(V& v, R& r) {
  v(r.id, r.repositoryId, r.streamId, r.action, r.name, r.value, r.availability);
}
template <class V, class R>
IfRecord<R, TFileTypeRecord> Fields(V& v, R& r) {
  v(r.type, r.description, r.filters, r.flags, r.properties);
}
template <class V, class R>
IfRecord<R, TStreamRecord> Fields(V& v, R& r) {
  v(r.id, r.parentId, r.name, r.description, r.path, r.folder, r.rootFolderId, r.ancestorIds, r.descendantIds,
    r.lockUserId, r.pendingMerges, r.mergeWord, r.lastParentRefNo, r.fileIds, r.fileMasks, r.parentFileIds,
    r.parentFileMasks, r.streamIds, r.streamMasks, r.parentStreamIds, r.parentStreamMasks);
}
template <class V, class R>
IfRecord<R, TStreamDataRecord> Fields(V& v, R& r) {
  v(r.id, r.kind, r.streamId, r.versionId, r.name, r.description, r.streamParentId, r.priority, r.state, r.ownerId,
    r.owner, r.working, r.workingUser, r.pendingMerges, r.mergeConflict);
}
template <class V, class R>
IfRecord<R, TWorkspaceRecord> Fields(V& v, R& r) {
  v(r.id, r.userId, r.streamId, r.name, r.friendlyName, r.flags, r.maps);
}
template <class V, class R>
IfRecord<R, TFileItemRecord> Fields(V& v, R& r) {
  // Name is the one place where the two directions differ: the writer hands the string through
  // unchanged, the reader wraps it with its flag. The other texts in this record keep the UTF-8
  // check.
  v(r.kind, r.id, r.parentId, v.Name(r.name), r.revision, r.changesetId, r.sha1, r.size, r.mimeType, r.time, r.state,
    r.lockedBy);
}
template <class V, class R>
IfRecord<R, TFileStatusRecord> Fields(V& v, R& r) {
  v(r.fileId, r.lockUser, r.lockedByMe, r.usedBy);
}
template <class V, class R>
IfRecord<R, TSubmitItemRecord> Fields(V& v, R& r) {
  v(r.action, r.fileId, r.path, r.baseRevision, r.sha1, r.size);
}
// The view's fields are the record's: the one list serves both.
template <class TRecord>
using IfSummary = std::enable_if_t<std::is_same_v<std::remove_const_t<TRecord>, TChangesetSummaryRecord> ||
                                   std::is_same_v<std::remove_const_t<TRecord>, TChangesetSummaryView>>;
template <class V, class R>
IfSummary<R> Fields(V& v, R& r) {
  // For the view, list members held as pointers go through the writer's pointer overloads and give
  // the same bytes as lists held by value.
  v(r.id, r.idText, r.description, r.user, r.time, r.itemCount, r.streamId, r.displayText, r.refNo, r.clientName,
    r.mergeChange, r.ownerUserId, r.ownerWorkspaceId, r.integState, r.itemType, r.integrations, r.mergedFrom);
}
template <class V, class R>
IfRecord<R, TChangeItemRecord> Fields(V& v, R& r) {
  v(r.changesetId, r.changesetText, r.position, r.type, r.path, r.fileId, r.folderId, r.renamePath, r.baseRevision,
    r.newRevision, r.time, r.mimeType, r.lockFlags);
}
template <class V, class R>
IfRecord<R, TFileHistoryRecord> Fields(V& v, R& r) {
  v(r.kind, r.streamId, r.fileId, r.revision, r.changesetId, r.changesetText, r.description, r.user, r.time, r.mimeType,
    r.changeType, r.path, r.integrations);
}
template <class V, class R>
IfRecord<R, TMergePathRecord> Fields(V& v, R& r) {
  v(r.id, r.sourceStreamId, r.destStreamId, r.flags, r.pendingCount, r.filters);
}
template <class V, class R>
IfRecord<R, TMergePathChangeRecord> Fields(V& v, R& r) {
  v(r.refNo, r.sourceStreamId, r.destStreamId, r.state);
}

template <class V, class R>
IfRecord<R, TIssueTypeRecord> Fields(V& v, R& r) {
  v(r.id, r.name, r.refPrefix, r.creationAction, r.displayField, r.defaultSubmissionAction, r.validChildTypes);
}
template <class V, class R>
IfRecord<R, TIssueStateRecord> Fields(V& v, R& r) {
  v(r.id, r.type, r.name, r.active, r.activationActionId, r.validActions, r.label, r.image, r.changeAccept,
    r.modifiableFields);
}
template <class V, class R>
IfRecord<R, TIssueActionRecord> Fields(V& v, R& r) {
  v(r.id, r.type, r.name, r.label, r.endState, r.endUserType, r.validEndUsers, r.validOperators, r.mandatoryFields,
    r.notifiedUsers, r.needsDescription, r.rejectChanges, r.requiresChange, r.requiresTime);
}
template <class V, class R>
IfRecord<R, TIssueFieldRecord> Fields(V& v, R& r) {
  v(r.id, r.typeId, r.name, r.label, r.defaultValue, r.valueType, r.multiLine, r.maxChars, r.minValue, r.maxValue,
    r.customValues, r.visibleCondition, r.modifyCondition);
}
template <class V, class R>
IfRecord<R, TIssueRecord> Fields(V& v, R& r) {
  v(r.id, r.ref, r.typeId, r.stateId, r.userId, r.reviewChangeId, r.hasChildren, r.hasParent, r.fields);
}
template <class V, class R>
IfRecord<R, TIssueHistoryRecord> Fields(V& v, R& r) {
  v(r.id, r.issueId, r.changeId, r.actionId, r.userId, r.description, r.hours, r.time);
}

template <class V, class R>
IfRecord<R, TUserIssueRecord> Fields(V& v, R& r) {
  v(r.typeId, r.id, r.ref, r.description, r.stateId, r.state, r.userId, r.userName, r.image);
}

// There is no undo on this side: when the reader throws, the fields before the failure are already
// filled and the reader stands past them. The record should not be used after that.
template <class TRecord>
void Read(CReader& reader, TRecord& record) {
  CFieldReader fields(reader);
  Fields(fields, record);
}

}  // namespace

// The id is the CRC-32 of the type's bytes, so it needs no table and comes out the same wherever
// it is computed. It depends on case, an empty type gives 0, and '123456789' gives 0xCBF43926. Two
// different types can share an id, as with any 32-bit checksum.
std::uint32_t CRecordCodec::FileTypeId(const std::string& type) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
  return static_cast<std::uint32_t>(crc);
}

std::size_t CRecordCodec::IdsFitting(std::size_t otherValueBytes) {
  // The frame's length field does not count itself, so its own size is taken off the offset at
  // which the values start.
  const std::size_t header = CFrame::kValuesOffset - CFrame::kLengthFieldSize;
  const std::size_t used = header + otherValueBytes + sizeof(std::uint16_t);
  // Guards the unsigned subtraction below, which would wrap to a huge number if the other values
  // already filled the frame.
  if (used >= CFrame::kMaxLengthField) {
    return 0;
  }
  // The division rounds down to whole ids: with 10 bytes left, 2 ids fit and 2 bytes stay unused.
  // The result is capped at kMaxIds, so PutIds accepts a list of this length.
  return std::min(kMaxIds, (CFrame::kMaxLengthField - used) / sizeof(std::uint32_t));
}

bool CRecordCodec::PutIds(CWriter& writer, const std::vector<std::uint32_t>& ids) {
  // Checked before the count goes out, so false means that nothing was written. An accepted list
  // takes 2 + 4 * n bytes: 14 for three ids.
  if (ids.size() > kMaxIds) {
    return false;
  }
  writer.PutU16(static_cast<std::uint16_t>(ids.size()));
  for (std::uint32_t id : ids) {
    writer.PutU32(id);
  }
  return true;
}

// Id by id: a count the peer made up runs out of bytes before it sizes
// anything.
std::vector<std::uint32_t> CRecordCodec::GetIds(CReader& reader) {
  const std::uint16_t count = reader.GetU16();
  std::vector<std::uint32_t> ids;
  for (std::uint16_t i = 0; i < count; ++i) {
    ids.push_back(reader.GetU32());
  }
  return ids;
}

bool CRecordCodec::PutIntegrations(CWriter& writer, const std::vector<TChangeIntegrationRecord>& integrations) {
  // The cap is on the number of entries, the same as for ids, and says nothing about their size in
  // bytes. A throw from PutString further down can leave part of the list in the writer, which
  // Append then removes.
  if (integrations.size() > kMaxIds) {
    return false;
  }
  writer.PutU16(static_cast<std::uint16_t>(integrations.size()));
  for (const TChangeIntegrationRecord& integration : integrations) {
    // These five fields have no Fields list shared by both directions. GetIntegrations reads them
    // in this order, so a change here needs the same change there.
    writer.PutU32(integration.parentId);
    writer.PutU32(integration.changesetId);
    writer.PutString(integration.idText);
    writer.PutU32(integration.streamId);
    writer.PutBool(integration.full);
  }
  return true;
}

// One by one, as the ids.
std::vector<TChangeIntegrationRecord> CRecordCodec::GetIntegrations(CReader& reader) {
  std::vector<TChangeIntegrationRecord> integrations;
  // The count is used up as entries are read, and running out of bytes throws from inside the
  // loop, so a partly read list is not returned.
  for (std::uint16_t n = reader.GetU16(); n > 0; --n) {
    TChangeIntegrationRecord integration;
    integration.parentId = reader.GetU32();
    integration.changesetId = reader.GetU32();
    integration.idText = reader.GetString();
    integration.streamId = reader.GetU32();
    integration.full = reader.GetBool();
    integrations.push_back(std::move(integration));
  }
  return integrations;
}

// Has three outcomes: true with the record appended, false when a list was too long, or an
// exception passed on from a field. In the last two the writer is back at the size it had on
// entry, so the caller can go on to the next record.
template <class TRecord>
bool CRecordCodec::Append(CWriter& writer, const TRecord& record) {
  // Written in place and taken back when refused (a count too large, text
  // that is not UTF-8): no copy of every record on its way out.
  const std::size_t start = writer.Size();
  CFieldWriter fields(writer);
  try {
    Fields(fields, record);
  } catch (...) {
    // The cut comes before the rethrow, so a caller that catches the exception does not find half
    // a record in front of its next one.
    writer.Truncate(start);
    throw;
  }
  // A refused list raises no exception, so the result has to be asked for after the fields have
  // run.
  if (!fields.IsComplete()) {
    writer.Truncate(start);
    return false;
  }
  return true;
}

// Append and Fields are templates defined in this source, so other sources can reach them only
// through these overloads. A new record type needs a Fields list and one line in each group, here
// and among the Get overloads. The bool must be looked at: false means the record is not in the
// writer.
bool CRecordCodec::Put(CWriter& writer, const TUserRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TGroupRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TClientConnectionRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TNamedRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TEventRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TCustomActionRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileTypeRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TStreamRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TStreamDataRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TWorkspaceRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileItemRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileStatusRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TSubmitItemRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TChangesetSummaryRecord& record) { return Append(writer, record); }
// The view is for writing only. Its bytes are read back as a TChangesetSummaryRecord, which shares
// its field list.
bool CRecordCodec::Put(CWriter& writer, const TChangesetSummaryView& view) { return Append(writer, view); }
bool CRecordCodec::Put(CWriter& writer, const TChangeItemRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileHistoryRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TIssueTypeRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TIssueStateRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TIssueActionRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TIssueFieldRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TIssueRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TIssueHistoryRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TUserIssueRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TMergePathRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TMergePathChangeRecord& record) { return Append(writer, record); }

// Each Get reads one record and leaves the reader just past it, so records that follow one another
// can be read by repeated calls. Input that is too short or malformed throws EDecodeError.
void CRecordCodec::Get(CReader& reader, TUserRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TGroupRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TClientConnectionRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TNamedRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TEventRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TCustomActionRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TFileTypeRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TStreamRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TStreamDataRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TWorkspaceRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TFileItemRecord& record) { Read(reader, record); }
// Reads the same bytes as Get for this record, but accepts a name that is not valid UTF-8; the
// other text fields are still checked. Such a record cannot be sent on with Put, which refuses
// that name, and code that shows or compares the name must expect arbitrary bytes.
void CRecordCodec::GetAnyName(CReader& reader, TFileItemRecord& record) {
  CFieldReader fields(reader, true);
  Fields(fields, record);
}
void CRecordCodec::Get(CReader& reader, TFileStatusRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TSubmitItemRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TChangesetSummaryRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TChangeItemRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TFileHistoryRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TIssueTypeRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TIssueStateRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TIssueActionRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TIssueFieldRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TIssueRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TIssueHistoryRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TUserIssueRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TMergePathRecord& record) { Read(reader, record); }
void CRecordCodec::Get(CReader& reader, TMergePathChangeRecord& record) { Read(reader, record); }

}  // namespace KOLVEX::WIRE
