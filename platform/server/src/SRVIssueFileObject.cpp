/*
 * Lets a client edit attachments as a batch. Add, Update, PutData and Delete change just
 * m_pending, a map from attachment id to its edited row, contents and flags; List and GetData show
 * the store with that edit laid over it. Commit checks permission and names for one owner, writes
 * its entries in one transaction and drops them from the map. kBegin throws the pending edit away.
 * Answers are written into m_result, which OnMessage sends behind the status when the call
 * succeeded.
 */
#include "SRVIssueFileObject.h"

#include <algorithm>

#include "SRVHub.h"
#include "SRVIssueCaller.h"
#include "SRVIssueRefusal.h"
#include "SRVIssueRows.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStore.h"
#include "SRVStoreError.h"
#include "SRVStoreTransaction.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV {

namespace {

// Reads the fields in the order PutRow writes them; the two have to stay in step.
CIssueFileTable::TRow GetRow(WIRE::CReader& in) {
  CIssueFileTable::TRow row;
  row.id = in.GetU32();
  row.owner = in.GetU32();
  row.name = in.GetString();
  row.type = in.GetString();
  return row;
}

void PutRow(WIRE::CWriter& out, const CIssueFileTable::TRow& row) {
  out.PutU32(row.id);
  out.PutU32(row.owner);
  out.PutString(row.name);
  out.PutString(row.type);
}

void ExpectEnd(WIRE::CReader& in) {
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the request");
  }
}

}  // namespace

bool CIssueFileObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                              WIRE::CMessage& call) {
  // False leaves the call unanswered for the caller to deal with; from here on a reply is always
  // sent.
  if (call.GetCode() != kGetIssueFileEnum) {
    return false;
  }
  // Stays empty when the payload does not decode or no object can be announced, and the reply then
  // tells of the refusal. The later methods use the hub without a test, which this check for null
  // allows.
  std::optional<std::uint16_t> handle;
  try {
    const bool streamType = call.Reader().GetBool();
    ExpectEnd(call.Reader());
    if (context.announce && context.hub != nullptr) {
      handle = context.announce(std::make_shared<CIssueFileObject>(context, repositoryId, streamType));
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("issue files: the payload does not decode: ") + e.what());
  }
  io.Note("repository view of " + std::to_string(repositoryId) + ": issue files" + (handle ? "" : " refused"));
  io.Send(ReplyWithHandle(call, handle));
  return true;
}

void CIssueFileObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCallerId() == 0) {
    io.Note("issue files: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  // Only consecutive pieces of one download keep the store's contents open.
  if (message.GetCode() != kGetData) {
    m_reader.Close();
  }
  // The answer's bytes are kept between calls, so a download's pieces
  // reuse one buffer rather than growing a new one for every reply.
  m_result.clear();
  // Stands unless Call returns a status. After a failure the bytes in m_result are not sent, so a
  // method may give up with its values half written.
  std::uint8_t status = TStatus::kFailed;
  try {
    WIRE::CWriter out(m_result);
    status = Call(message.Reader(), message.GetCode(), out);
  } catch (const WIRE::EDecodeError& e) {
    io.Note("issue files method " + std::to_string(message.GetCode()) + ": the payload does not decode: " + e.what());
    status = TStatus::kFailed;
  } catch (const EStoreError& e) {
    io.Note("issue files method " + std::to_string(message.GetCode()) + ": " + e.what());
    status = TStatus::kFailed;
  }
  const WIRE::CMessage reply = ReplyTo(message, status);
  io.Note("issue files method " + std::to_string(message.GetCode()) + ": status " + std::to_string(status));
  // The answer's values follow the status from where they lie.
  if (status == TStatus::kOk) {
    io.Send(reply, m_result.data(), m_result.size());
  } else {
    io.Send(reply);
  }
}

std::uint8_t CIssueFileObject::Call(WIRE::CReader& in, std::uint16_t code, WIRE::CWriter& out) {
  switch (code) {
    case kBegin:
      ExpectEnd(in);
      // Erasing the entries also removes the files of their uploads, which were not kept.
      m_pending.clear();
      return TStatus::kOk;
    case kList: {
      const std::uint32_t owner = in.GetU32();
      ExpectEnd(in);
      const std::vector<CIssueFileTable::TRow> rows = Listed(owner);
      out.PutU32(static_cast<std::uint32_t>(rows.size()));
      for (const CIssueFileTable::TRow& row : rows) {
        PutRow(out, row);
      }
      return TStatus::kOk;
    }
    case kAdd: return Add(in, out);
    case kUpdate: return Update(in);
    case kPutData: return PutData(in);
    case kDelete: return Delete(in);
    case kGetData: return GetData(in, out);
    case kCount:
      ExpectEnd(in);
      out.PutU32(static_cast<std::uint32_t>(m_pending.size()));
      return TStatus::kOk;
    case kCommit: {
      const std::uint32_t owner = in.GetU32();
      ExpectEnd(in);
      return Commit(owner);
    }
    default: return TStatus::kNotSupported;
  }
}

// The stored rows with the edit applied, then the pending additions.
std::vector<CIssueFileTable::TRow> CIssueFileObject::Listed(std::uint32_t owner) const {
  sqlite3* db = m_context.hub->Store().Handle();
  std::vector<CIssueFileTable::TRow> rows;
  // Three cases for a stored row: no entry shows it as stored, a deleted entry hides it, and
  // another entry shows its edited form.
  for (const CIssueFileTable::TRow& stored : CIssueFileTable::List(db, m_streamType, owner)) {
    auto it = m_pending.find(stored.id);
    if (it == m_pending.end()) {
      rows.push_back(stored);
    } else if (!it->second.deleted) {
      rows.push_back(it->second.row);
    }
  }
  for (const auto& [id, entry] : m_pending) {
    // No test for deleted is needed: Delete erases an added entry rather than marking it.
    // Additions for an owner not yet known are listed under owner 0.
    if (entry.added && entry.row.owner == owner) {
      rows.push_back(entry.row);
    }
  }
  return rows;
}

// Gives the entry to edit, making one from the stored row on first use. Null means the id is
// unknown or deleted in this edit. An entry made here counts as a change of its owner at Commit,
// even if nothing in it was altered.
CIssueFileObject::TEntry* CIssueFileObject::Find(std::uint32_t id) {
  auto it = m_pending.find(id);
  if (it != m_pending.end()) {
    return it->second.deleted ? nullptr : &it->second;
  }
  const std::optional<CIssueFileTable::TRow> stored =
      CIssueFileTable::One(m_context.hub->Store().Handle(), m_streamType, id);
  if (!stored) {
    return nullptr;
  }
  TEntry& entry = m_pending[id];
  entry.row = *stored;
  return &entry;
}

std::uint8_t CIssueFileObject::Add(WIRE::CReader& in, WIRE::CWriter& out) {
  CIssueFileTable::TRow row = GetRow(in);
  ExpectEnd(in);
  if (!CIssueFileTable::IsValidName(row.name)) {
    return Refuse(TStatus::kFailed, row.owner, "the name '" + row.name + "' cannot be used");
  }
  // The id comes from the store although no row is written yet, so the client can send data for
  // the attachment at once and Commit inserts it under the same id.
  row.id = CIssueFileTable::ReserveId(m_context.hub->Store().Handle());
  TEntry& entry = m_pending[row.id];
  entry.row = row;
  entry.added = true;
  out.PutU32(row.id);
  return TStatus::kOk;
}

// The owner stays the stored one: a change never moves an attachment.
std::uint8_t CIssueFileObject::Update(WIRE::CReader& in) {
  const CIssueFileTable::TRow row = GetRow(in);
  ExpectEnd(in);
  TEntry* entry = Find(row.id);
  if (entry == nullptr) {
    return TStatus::kFailed;
  }
  if (!CIssueFileTable::IsValidName(row.name)) {
    return Refuse(TStatus::kFailed, entry->row.owner, "the name '" + row.name + "' cannot be used");
  }
  entry->row.name = row.name;
  entry->row.type = row.type;
  return TStatus::kOk;
}

std::uint8_t CIssueFileObject::PutData(WIRE::CReader& in) {
  const std::uint32_t id = in.GetU32();
  in.GetU8();  // the encoding: contents are kept as the client's bytes
  const bool first = in.GetBool();
  const bool last = in.GetBool();
  const std::uint16_t count = in.GetU16();
  // Checked before the pieces are read, which bounds what one call can hold.
  if (count > kPiecesPerCall) {
    throw WIRE::EDecodeError("too many pieces in one call");
  }
  // The pieces are taken where the call holds them, and only once the whole
  // call decoded.
  std::vector<std::pair<const std::uint8_t*, std::size_t>> pieces;
  std::size_t bytes = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::size_t size = in.GetU16();
    pieces.emplace_back(in.Take(size, "binary data"), size);
    bytes += size;
  }
  ExpectEnd(in);
  TEntry* entry = Find(id);
  if (entry == nullptr) {
    return TStatus::kFailed;
  }
  // A first piece starts over and drops an unfinished upload. Contents completed earlier stay in
  // data until the last piece of the new ones has arrived.
  if (first) {
    entry->upload = CIssueFileContents::Create(DataDir());
    if (!entry->upload) {
      return TStatus::kFailed;
    }
  }
  // A later piece without a first one, or after a failed one, has nothing to be added to.
  if (!entry->upload) {
    return TStatus::kFailed;
  }
  // Tested for the whole call before any piece is written. Dropping the upload removes its file,
  // and the client has to begin again with a first piece.
  if (entry->upload->Size() + bytes > CIssueFileTable::kMaxBytes) {
    entry->upload.reset();
    return Refuse(TStatus::kFailed, entry->row.owner, "'" + entry->row.name + "' is larger than 512 MiB");
  }
  for (const auto& [data, size] : pieces) {
    if (!entry->upload->Append(data, size)) {
      entry->upload.reset();
      return TStatus::kFailed;
    }
  }
  // Only now do the new contents count for GetData and Commit. First and last may come in one
  // call, and with no pieces at all they make the attachment empty.
  if (last) {
    entry->data = std::move(entry->upload);
    entry->hasData = true;
  }
  return TStatus::kOk;
}

std::uint8_t CIssueFileObject::Delete(WIRE::CReader& in) {
  const std::uint32_t id = in.GetU32();
  ExpectEnd(in);
  TEntry* entry = Find(id);
  if (entry == nullptr) {
    return TStatus::kFailed;
  }
  // The store knows nothing of an addition, so forgetting it is enough; a stored row needs the
  // mark to be deleted at Commit. So deleted is never set on an added entry.
  if (entry->added) {
    m_pending.erase(id);
  } else {
    entry->deleted = true;
    entry->data.reset();
    entry->upload.reset();
  }
  return TStatus::kOk;
}

// A stored attachment's pieces are read from the store straight into the
// reply, so a large one is never held whole for a download.
std::uint8_t CIssueFileObject::GetData(WIRE::CReader& in, WIRE::CWriter& out) {
  const std::uint32_t id = in.GetU32();
  const std::uint32_t offset = in.GetU32();
  ExpectEnd(in);
  auto it = m_pending.find(id);
  // Asked of the map directly rather than through Find, because reading must not create a pending
  // entry.
  if (it != m_pending.end() && it->second.deleted) {
    return TStatus::kFailed;
  }
  // An entry with just a new name or type falls through to the stored contents. An addition
  // without data is answered as empty: with a total of 0 no piece is read, so the null pointer is
  // not used.
  if (it != m_pending.end() && (it->second.hasData || it->second.added)) {
    const CIssueFileContents* data = it->second.data.get();
    return PutReadPieces(
               out, m_result, data != nullptr ? data->Size() : 0, offset,
               [&](std::size_t at, std::uint8_t* target, std::size_t size) { return data->Read(at, target, size); })
               ? TStatus::kOk
               : TStatus::kFailed;
  }
  sqlite3* db = m_context.hub->Store().Handle();
  // Makes sure the id is a row of this object's kind before its contents are looked up by id
  // alone.
  if (!CIssueFileTable::One(db, m_streamType, id)) {
    return TStatus::kFailed;
  }
  const std::string file = CIssueFileTable::DataFile(db, id);
  // A row either names a file or holds its bytes itself; the file is opened anew for each call,
  // the row's bytes go through m_reader.
  if (!file.empty()) {
    const std::unique_ptr<CIssueFileContents> data = CIssueFileContents::Open(DataDir(), file);
    return data && PutReadPieces(out, m_result, data->Size(), offset,
                                 [&](std::size_t at, std::uint8_t* target, std::size_t size) {
                                   return data->Read(at, target, size);
                                 })
               ? TStatus::kOk
               : TStatus::kFailed;
  }
  // A handle kept from the last piece may have ended with a change of the
  // row: one fresh handle reads what the store holds now.
  const std::size_t at = out.Size();
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!m_reader.Open(db, id)) {
      return TStatus::kFailed;
    }
    if (PutStoredPieces(out, offset)) {
      return TStatus::kOk;
    }
    out.Truncate(at);
    m_reader.Close();
  }
  return TStatus::kFailed;
}

// The handle closes with the last piece.
bool CIssueFileObject::PutStoredPieces(WIRE::CWriter& out, std::size_t offset) {
  const std::size_t total = m_reader.Size();
  const bool ok = PutReadPieces(
      out, m_result, total, offset,
      [&](std::size_t at, std::uint8_t* target, std::size_t size) { return m_reader.Read(at, target, size); });
  // This call reached the end when the offset plus a full call's worth of bytes is at or past the
  // total.
  if (ok && offset + kPieceBytes * kPiecesPerCall >= total) {
    m_reader.Close();
  }
  return ok;
}

// The reply's pieces are read from the contents straight into the reply.
bool CIssueFileObject::PutReadPieces(WIRE::CWriter& out, std::vector<std::uint8_t>& result, std::size_t total,
                                     std::size_t offset,
                                     const std::function<bool(std::size_t, std::uint8_t*, std::size_t)>& fnRead) {
  // An offset past the end is pulled back to it, so total - start cannot wrap below zero and the
  // answer is an empty last one.
  const std::size_t start = std::min(offset, total);
  const std::size_t size = std::min(kPieceBytes * kPiecesPerCall, total - start);
  // True tells the client that more follows after these pieces.
  out.PutBool(start + size < total);
  // Rounds up: kPieceBytes + 1 bytes make two pieces, the second of 1 byte, and 0 bytes make none.
  const std::size_t count = (size + kPieceBytes - 1) / kPieceBytes;
  out.PutU16(static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t piece = std::min(kPieceBytes, size - i * kPieceBytes);
    out.PutU16(static_cast<std::uint16_t>(piece));
    const std::size_t place = out.Size();
    // Truncate is used to lengthen the buffer here, making room that fnRead then fills. This
    // relies on out writing into result. The address is taken after it, since growing may move the
    // buffer.
    out.Truncate(place + piece);
    if (!fnRead(start + i * kPieceBytes, result.data() + place, piece)) {
      return false;
    }
  }
  return true;
}

const std::string& CIssueFileObject::DataDir() const { return m_context.hub->Store().DataDir(); }

// A project item's attachments follow its own rule: its owner or the
// right `projects`; an issue's its owner (or owning group) or `issues`.
bool CIssueFileObject::MayChange(std::uint32_t owner) const {
  sqlite3* db = m_context.hub->Store().Handle();
  if (m_streamType) {
    if ((m_context.rights & CRights::kProjects) != 0) {
      return true;
    }
    // The item stores its owner as a name, so the user's id is matched through the user table.
    CStatement item(db, "SELECT 1 FROM stream_data d JOIN user u ON u.name = d.owner WHERE d.id = ?1 AND u.id = ?2");
    item.Bind(1, owner).Bind(2, m_context.userId);
    return item.Step();
  }
  // The issue is looked up in this object's repository; one that is not found there cannot be
  // changed.
  const std::optional<WIRE::TIssueRecord> issue = CIssueRows(db, m_repositoryId).One(owner);
  if (!issue) {
    return false;
  }
  const TIssueCaller caller = TIssueCaller::Load(db, m_context.userId, m_context.rights);
  // The issue's user id may name a group as well, which Is covers.
  return caller.Is(issue->userId) || (caller.rights & CRights::kIssues) != 0;
}

// Loads the caller for the name given with the refusal and hands back the status to return.
std::uint8_t CIssueFileObject::Refuse(std::uint8_t status, std::uint32_t owner, const std::string& why) {
  const TIssueCaller caller = TIssueCaller::Load(m_context.hub->Store().Handle(), m_context.userId, m_context.rights);
  return RefuseIssueChange(*m_context.hub, caller.name, status,
                           "change the attachments of issue " + std::to_string(owner), why);
}

// Additions made before the owner existed (owner 0) take the owner; the
// names the owner ends with are checked as a whole before anything is
// written.
std::uint8_t CIssueFileObject::Commit(std::uint32_t owner) {
  sqlite3* db = m_context.hub->Store().Handle();
  // Just the entries of this owner and the additions still without one are committed; those of
  // other owners stay pending.
  std::vector<std::uint32_t> mine;
  for (const auto& [id, entry] : m_pending) {
    if (entry.row.owner == owner || (entry.added && entry.row.owner == 0)) {
      mine.push_back(id);
    }
  }
  // Nothing to write succeeds before the permission is asked for.
  if (mine.empty()) {
    return TStatus::kOk;
  }
  if (!MayChange(owner)) {
    return Refuse(kDenied, owner, "neither its owner nor holding the issues right");
  }
  std::vector<CIssueFileTable::TRow> after = Listed(owner);
  for (const auto& [id, entry] : m_pending) {
    // With owner 0 Listed has these additions already, and adding them again would make each clash
    // with itself.
    if (entry.added && entry.row.owner == 0 && owner != 0) {
      after.push_back(entry.row);
    }
  }
  // Works on the names as they will be after the commit: deleting "a.txt" and adding a new "a.txt"
  // in one edit passes, because the deleted row is no longer listed.
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!CIssueFileTable::IsValidName(after[i].name)) {
      return Refuse(TStatus::kFailed, owner, "the name '" + after[i].name + "' cannot be used");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (CIssueFileTable::SameName(after[i].name, after[j].name)) {
        return Refuse(TStatus::kFailed, owner, "two attachments are named '" + after[i].name + "'");
      }
    }
  }
  // Large contents are made durable in their own files first; the
  // transaction then only names them, and the files they replace go once it
  // is done. Small ones go into the rows as bytes.
  std::map<std::uint32_t, std::vector<std::uint8_t>> inline_bytes;
  for (std::uint32_t id : mine) {
    const TEntry& entry = m_pending[id];
    // Delete drops the contents but leaves hasData as it was, so the flag alone does not tell that
    // there is a file to read.
    if (!entry.hasData || entry.deleted || !entry.data) {
      continue;
    }
    // Having an entry in inline_bytes is what later marks contents as going into the row. Empty
    // contents get one too, with no bytes.
    if (entry.data->Size() <= kInlineBytes) {
      if (!entry.data->ReadAll(inline_bytes[id])) {
        return TStatus::kFailed;
      }
    } else if (!entry.data->Sync()) {
      return TStatus::kFailed;
    }
  }
  // Files no longer named by a row once the transaction is through. Removing them earlier would
  // leave the old rows without contents if it failed.
  std::vector<std::string> replaced;
  CStoreTransaction transaction(db);
  for (std::uint32_t id : mine) {
    TEntry& entry = m_pending[id];
    // This is where an addition made under owner 0 gets its real owner.
    entry.row.owner = owner;
    if (!entry.added) {
      // Asked before the row is deleted or updated, while it still names the old file. A change of
      // just name or type leaves that file in use.
      const std::string old = CIssueFileTable::DataFile(db, id);
      if (!old.empty() && (entry.deleted || entry.hasData)) {
        replaced.push_back(old);
      }
    }
    CIssueFileTable::TContents contents;
    auto bytes = inline_bytes.find(id);
    if (bytes != inline_bytes.end()) {
      contents.bytes = &bytes->second;
    } else if (entry.data) {
      contents.file = entry.data->Name();
    }
    if (entry.deleted) {
      CIssueFileTable::Delete(db, id);
    } else if (entry.added) {
      // Null stands for no new contents, which is different from contents that are empty.
      CIssueFileTable::Insert(db, m_streamType, entry.row, entry.hasData ? &contents : nullptr);
    } else {
      CIssueFileTable::Update(db, entry.row, entry.hasData ? &contents : nullptr);
    }
  }
  transaction.Commit();
  // Entries are dropped only after the commit, so a store error before this point leaves them
  // pending.
  for (std::uint32_t id : mine) {
    TEntry& entry = m_pending[id];
    // A file that a row now names is kept. One whose bytes went into the row is not, and erasing
    // its entry below removes it, as it does an unfinished upload.
    if (entry.data && !entry.deleted && inline_bytes.count(id) == 0) {
      entry.data->Keep();
    }
    m_pending.erase(id);
  }
  for (const std::string& file : replaced) {
    CIssueFileContents::Remove(DataDir(), file);
  }
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
