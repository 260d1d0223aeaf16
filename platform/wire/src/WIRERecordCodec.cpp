#include "kolvex/wire/WIRERecordCodec.h"

#include "kolvex/wire/WIREFrame.h"

#include <algorithm>

#include <zlib.h>

namespace KOLVEX::WIRE {

std::uint32_t CRecordCodec::FileTypeId(const std::string& type) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
  return static_cast<std::uint32_t>(crc);
}

std::size_t CRecordCodec::IdsFitting(std::size_t otherValueBytes) {
  const std::size_t header = CFrame::kValuesOffset - CFrame::kLengthFieldSize;
  const std::size_t used = header + otherValueBytes + sizeof(std::uint16_t);
  if (used >= CFrame::kMaxLengthField) {
    return 0;
  }
  return std::min(kMaxIds, (CFrame::kMaxLengthField - used) / sizeof(std::uint32_t));
}

bool CRecordCodec::PutIds(CWriter& writer, const std::vector<std::uint32_t>& ids) {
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

template <class TRecord>
bool CRecordCodec::Append(CWriter& writer, const TRecord& record) {
  std::vector<std::uint8_t> encoded;
  CWriter aside(encoded);
  if (!Encode(aside, record)) {
    return false;
  }
  writer.PutRaw(encoded.data(), encoded.size());
  return true;
}

bool CRecordCodec::Put(CWriter& writer, const TUserRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TGroupRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TClientConnectionRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TNamedRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TEventRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TCustomActionRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileTypeRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TStreamRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TStreamDataRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TChangesetRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TWorkspaceRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileItemRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileStatusRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TSubmitItemRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TChangesetSummaryRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TChangeItemRecord& record) { return Append(writer, record); }
bool CRecordCodec::Put(CWriter& writer, const TFileHistoryRecord& record) { return Append(writer, record); }

bool CRecordCodec::Encode(CWriter& w, const TWorkspaceRecord& record) {
  if (record.maps.size() > 0xFFFF) {
    return false;
  }
  w.PutU32(record.id);
  w.PutU32(record.userId);
  w.PutU32(record.streamId);
  w.PutString(record.name);
  w.PutString(record.friendlyName);
  w.PutU32(record.flags);
  w.PutU16(static_cast<std::uint16_t>(record.maps.size()));
  for (const auto& map : record.maps) {
    w.PutString(map.first);
    w.PutString(map.second);
  }
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TFileItemRecord& record) {
  w.PutU8(record.kind);
  w.PutU32(record.id);
  w.PutU32(record.parentId);
  w.PutString(record.name);
  w.PutU32(record.revision);
  w.PutU32(record.changesetId);
  w.PutSHA1(record.sha1);
  w.PutU32(record.size);
  w.PutString(record.mimeType);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TUserRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.name);
  w.PutString(record.description);
  if (!PutIds(w, record.groupIds)) {
    return false;
  }
  w.PutU32(record.flags);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TGroupRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.name);
  w.PutString(record.description);
  return PutIds(w, record.memberIds);
}

bool CRecordCodec::Encode(CWriter& w, const TClientConnectionRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.user);
  w.PutString(record.host);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TNamedRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.name);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TEventRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.name);
  w.PutProperties(record.properties);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TCustomActionRecord& record) {
  w.PutU32(record.id);
  w.PutU32(record.repositoryId);
  w.PutU32(record.streamId);
  w.PutBool(record.action);
  w.PutString(record.name);
  w.PutString(record.value);
  w.PutU32(record.availability);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TFileTypeRecord& record) {
  w.PutString(record.type);
  w.PutString(record.description);
  w.PutString(record.filters);
  w.PutString(record.flags);
  w.PutProperties(record.properties);
  return true;
}

void CRecordCodec::Get(CReader& r, TUserRecord& record) {
  record.id = r.GetU32();
  record.name = r.GetString();
  record.description = r.GetString();
  record.groupIds = GetIds(r);
  record.flags = r.GetU32();
}

void CRecordCodec::Get(CReader& r, TGroupRecord& record) {
  record.id = r.GetU32();
  record.name = r.GetString();
  record.description = r.GetString();
  record.memberIds = GetIds(r);
}

void CRecordCodec::Get(CReader& r, TClientConnectionRecord& record) {
  record.id = r.GetU32();
  record.user = r.GetString();
  record.host = r.GetString();
}

void CRecordCodec::Get(CReader& r, TNamedRecord& record) {
  record.id = r.GetU32();
  record.name = r.GetString();
}

void CRecordCodec::Get(CReader& r, TEventRecord& record) {
  record.id = r.GetU32();
  record.name = r.GetString();
  record.properties = r.GetProperties();
}

void CRecordCodec::Get(CReader& r, TCustomActionRecord& record) {
  record.id = r.GetU32();
  record.repositoryId = r.GetU32();
  record.streamId = r.GetU32();
  record.action = r.GetBool();
  record.name = r.GetString();
  record.value = r.GetString();
  record.availability = r.GetU32();
}

bool CRecordCodec::Encode(CWriter& w, const TStreamRecord& record) {
  w.PutU32(record.id);
  w.PutU32(record.parentId);
  w.PutString(record.name);
  w.PutString(record.description);
  w.PutString(record.path);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TStreamDataRecord& record) {
  w.PutU32(record.id);
  w.PutU32(record.kind);
  w.PutU32(record.streamId);
  w.PutU32(record.versionId);
  w.PutString(record.name);
  w.PutString(record.description);
  return true;
}

bool CRecordCodec::Encode(CWriter& w, const TChangesetRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.idText);
  w.PutU32(record.streamId);
  w.PutString(record.description);
  w.PutString(record.displayText);
  return true;
}

void CRecordCodec::Get(CReader& r, TChangesetRecord& record) {
  record.id = r.GetU32();
  record.idText = r.GetString();
  record.streamId = r.GetU32();
  record.description = r.GetString();
  record.displayText = r.GetString();
}

void CRecordCodec::Get(CReader& r, TStreamRecord& record) {
  record.id = r.GetU32();
  record.parentId = r.GetU32();
  record.name = r.GetString();
  record.description = r.GetString();
  record.path = r.GetString();
}

void CRecordCodec::Get(CReader& r, TStreamDataRecord& record) {
  record.id = r.GetU32();
  record.kind = r.GetU32();
  record.streamId = r.GetU32();
  record.versionId = r.GetU32();
  record.name = r.GetString();
  record.description = r.GetString();
}

void CRecordCodec::Get(CReader& r, TFileTypeRecord& record) {
  record.type = r.GetString();
  record.description = r.GetString();
  record.filters = r.GetString();
  record.flags = r.GetString();
  record.properties = r.GetProperties();
}

void CRecordCodec::Get(CReader& r, TWorkspaceRecord& record) {
  record.id = r.GetU32();
  record.userId = r.GetU32();
  record.streamId = r.GetU32();
  record.name = r.GetString();
  record.friendlyName = r.GetString();
  record.flags = r.GetU32();
  record.maps.clear();
  for (std::uint16_t n = r.GetU16(); n > 0; --n) {
    std::string source = r.GetString();
    std::string dest = r.GetString();
    record.maps.emplace_back(std::move(source), std::move(dest));
  }
}

void CRecordCodec::Get(CReader& r, TFileItemRecord& record) {
  record.kind = r.GetU8();
  record.id = r.GetU32();
  record.parentId = r.GetU32();
  record.name = r.GetString();
  record.revision = r.GetU32();
  record.changesetId = r.GetU32();
  record.sha1 = r.GetSHA1();
  record.size = r.GetU32();
  record.mimeType = r.GetString();
}

bool CRecordCodec::Encode(CWriter& w, const TFileStatusRecord& record) {
  w.PutU32(record.fileId);
  w.PutString(record.lockUser);
  w.PutBool(record.lockedByMe);
  w.PutString(record.usedBy);
  return true;
}

void CRecordCodec::Get(CReader& r, TFileStatusRecord& record) {
  record.fileId = r.GetU32();
  record.lockUser = r.GetString();
  record.lockedByMe = r.GetBool();
  record.usedBy = r.GetString();
}

bool CRecordCodec::Encode(CWriter& w, const TSubmitItemRecord& record) {
  w.PutU8(record.action);
  w.PutU32(record.fileId);
  w.PutString(record.path);
  w.PutU32(record.baseRevision);
  w.PutSHA1(record.sha1);
  w.PutU32(record.size);
  return true;
}

void CRecordCodec::Get(CReader& r, TSubmitItemRecord& record) {
  record.action = r.GetU8();
  record.fileId = r.GetU32();
  record.path = r.GetString();
  record.baseRevision = r.GetU32();
  record.sha1 = r.GetSHA1();
  record.size = r.GetU32();
}

bool CRecordCodec::Encode(CWriter& w, const TChangesetSummaryRecord& record) {
  w.PutU32(record.id);
  w.PutString(record.idText);
  w.PutString(record.description);
  w.PutString(record.user);
  w.PutU32(record.time);
  w.PutU32(record.itemCount);
  return true;
}

void CRecordCodec::Get(CReader& r, TChangesetSummaryRecord& record) {
  record.id = r.GetU32();
  record.idText = r.GetString();
  record.description = r.GetString();
  record.user = r.GetString();
  record.time = r.GetU32();
  record.itemCount = r.GetU32();
}

bool CRecordCodec::Encode(CWriter& w, const TChangeItemRecord& record) {
  w.PutU32(record.changesetId);
  w.PutString(record.changesetText);
  w.PutU32(record.position);
  w.PutU16(record.type);
  w.PutString(record.path);
  w.PutU32(record.fileId);
  return true;
}

void CRecordCodec::Get(CReader& r, TChangeItemRecord& record) {
  record.changesetId = r.GetU32();
  record.changesetText = r.GetString();
  record.position = r.GetU32();
  record.type = r.GetU16();
  record.path = r.GetString();
  record.fileId = r.GetU32();
}

bool CRecordCodec::Encode(CWriter& w, const TFileHistoryRecord& record) {
  w.PutU8(record.kind);
  w.PutU32(record.streamId);
  w.PutU32(record.fileId);
  w.PutU32(record.revision);
  w.PutU32(record.changesetId);
  w.PutString(record.changesetText);
  w.PutString(record.description);
  w.PutString(record.user);
  w.PutU32(record.time);
  w.PutString(record.mimeType);
  w.PutU16(record.changeType);
  w.PutString(record.path);
  return true;
}

void CRecordCodec::Get(CReader& r, TFileHistoryRecord& record) {
  record.kind = r.GetU8();
  record.streamId = r.GetU32();
  record.fileId = r.GetU32();
  record.revision = r.GetU32();
  record.changesetId = r.GetU32();
  record.changesetText = r.GetString();
  record.description = r.GetString();
  record.user = r.GetString();
  record.time = r.GetU32();
  record.mimeType = r.GetString();
  record.changeType = r.GetU16();
  record.path = r.GetString();
}

}  // namespace KOLVEX::WIRE
