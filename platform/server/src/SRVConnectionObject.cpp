#include "SRVConnectionObject.h"

#include "SRVAccessTable.h"
#include "SRVConnectionList.h"
#include "SRVEnumObject.h"
#include "SRVGroupTable.h"
#include "SRVCustomActionTable.h"
#include "SRVEventTable.h"
#include "SRVFileTypeTable.h"
#include "SRVIssueTypeTable.h"
#include "SRVReply.h"
#include "SRVRepositoryTable.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVUserTable.h"

namespace KOLVEX::SRV {

namespace {

WIRE::CMessage Connection(std::uint16_t code) {
  WIRE::CMessage msg;
  msg.SetCode(code);
  return msg;
}

}  // namespace

CConnectionObject::CConnectionObject(CStore& store, CDirectory& directory, const TLoginOptions& options,
                                     const TServerDetails& details, const TUser& user)
    : m_store(store), m_directory(directory), m_options(options), m_details(details), m_user(user) {}

// The methods on handle 0 that make an enumeration, the class each makes,
// and the server version that offers it.
const CConnectionObject::TEnumMethod* CConnectionObject::FindEnumMethod(std::uint16_t method) {
  static const TEnumMethod methods[] = {
      {1, 24, 0, 0, false},     {3, 26, 0, 0, false},     {16, 30, 0, 0, false},    {17, 6, 0, 0, false},
      {22, 15, 2005, 4, false}, {23, 16, 2005, 4, false}, {24, 17, 2005, 4, false}, {25, 19, 2005, 4, false},
      {26, 20, 2005, 4, false}, {27, 18, 2005, 4, false}, {28, 14, 2005, 4, false}, {29, 28, 2006, 2, false},
      {31, 40, 2006, 2, false}, {39, 51, 0, 0, true},
  };
  for (const TEnumMethod& entry : methods) {
    if (entry.method == method) {
      return &entry;
    }
  }
  return nullptr;
}

void CConnectionObject::Welcome(ISessionIo& io) {
  SendUserAccess(io);
  SendRepositories(io);
  SendAccessTable(io, m_store, 0);
  SendAccessTable(io, m_store, 1);
  if (const auto users = Announce(io, kUserEnumType, false)) {
    WIRE::CMessage msg = Connection(kUserEnum);
    msg.Writer().PutU16(*users);
    io.Send(msg);
  }
  if (const auto groups = Announce(io, kGroupEnumType, false)) {
    WIRE::CMessage msg = Connection(kGroupEnum);
    msg.Writer().PutU16(*groups);
    io.Send(msg);
  }
}

void CConnectionObject::SendUserAccess(ISessionIo& io) {
  WIRE::CMessage msg = Connection(kUserAccess);
  WIRE::CWriter w = msg.Writer();
  w.PutU32(m_user.id);
  w.PutU32(m_user.rights);
  w.PutU32(m_options.connectionAccess);
  io.Send(msg);
}

void CConnectionObject::SendRepositories(ISessionIo& io) {
  const auto repositories = CRepositoryTable(m_store.Handle()).All();
  WIRE::CMessage msg = Connection(kUserRepositories);
  WIRE::CWriter w = msg.Writer();
  w.PutU16(static_cast<std::uint16_t>(repositories.size()));
  for (const auto& repository : repositories) {
    w.PutU32(repository.id);
    w.PutString(repository.name);
    w.PutU32(repository.flags);
  }
  io.Send(msg);
}

void CConnectionObject::SendAccessTable(ISessionIo& io, CStore& store, int kind) {
  const CAccessTable::TEntries entries = CAccessTable(store.Handle(), kind).Read();
  WIRE::CMessage msg = Connection(kind == 0 ? kFileAccess : kStreamAccess);
  WIRE::CWriter w = msg.Writer();
  w.PutU32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [user, permission] : entries) {
    w.PutU32(user);
    w.PutU32(permission);
  }
  io.Send(msg);
}

std::optional<std::uint16_t> CConnectionObject::Announce(ISessionIo& io, std::uint8_t type, bool perQuery) {
  std::optional<std::string> failFetch;
  if (const auto it = m_options.failFetch.find(type); it != m_options.failFetch.end()) {
    failFetch = it->second;
  }
  const auto handle =
      m_objects.Add(std::make_shared<CEnumObject>(type, perQuery, SourceFor(type), m_user.rights, failFetch));
  if (!handle) {
    io.Note("no handle left for an object of type " + std::to_string(type));
    return std::nullopt;
  }
  WIRE::CMessage msg = Connection(kCreateObject);
  WIRE::CWriter w = msg.Writer();
  w.PutU16(*handle);
  w.PutU8(type);
  io.Send(msg);
  return handle;
}

std::unique_ptr<IRecordSource> CConnectionObject::SourceFor(std::uint8_t type) {
  sqlite3* db = m_store.Handle();
  switch (type) {
    case kUserEnumType: return std::make_unique<CUserTable>(db);
    case kGroupEnumType: return std::make_unique<CGroupTable>(db);
    case 6: return std::make_unique<CConnectionList>(m_directory);
    case 15: return std::make_unique<CIssueTypeTable>(db);
    case 24: return std::make_unique<CEventTable>(db);
    case 28: return std::make_unique<CFileTypeTable>(db);
    case 40: return std::make_unique<CCustomActionTable>(db);
    default: return std::make_unique<CEmptySource>();
  }
}

bool CConnectionObject::OnFrame(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t code = message.GetCode();
  if (message.GetCallerId() == 0) {
    return false;  // every method here is a call
  }
  if (const TEnumMethod* method = FindEnumMethod(code)) {
    OnEnumMethod(io, message, *method);
  } else if (code == kSetFileAccess || code == kSetStreamAccess) {
    OnSetAccess(io, message, code == kSetFileAccess ? 0 : 1);
  } else {
    return false;
  }
  return true;
}

void CConnectionObject::OnEnumMethod(ISessionIo& io, WIRE::CMessage& call, const TEnumMethod& method) {
  if (method.year != 0 && !m_details.AtLeast(method.year, method.revision, 0)) {
    io.Note("method " + std::to_string(method.method) + " is newer than this server's version");
    io.Send(ReplyTo(call, TStatus::kNotSupported));
    return;
  }
  const auto handle = Announce(io, method.type, method.perQuery);
  if (!handle) {
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  reply.Writer().PutU16(*handle);
  io.Send(reply);
}

// Read pair by pair: the count only says how many to expect.
void CConnectionObject::OnSetAccess(ISessionIo& io, WIRE::CMessage& call, int kind) {
  const char* what = kind == 0 ? "file" : "stream";
  if ((m_user.rights & CRights::kPermissions) == 0) {
    io.Note(std::string("global ") + what + " permissions: denied");
    io.Send(ReplyTo(call, TStatus::kDenied));
    return;
  }
  std::uint8_t status = TStatus::kOk;
  CAccessTable::TEntries entries;
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t count = in.GetU32();
    if (count > CAccessTable::kMaxEntries) {
      status = TStatus::kFailed;
    } else {
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t user = in.GetU32();
        const std::uint32_t permission = in.GetU32();
        entries.emplace_back(user, permission);
      }
      CAccessTable(m_store.Handle(), kind).Replace(entries);
    }
  } catch (const std::exception& e) {
    io.Note(std::string("global ") + what + " permissions: " + e.what());
    status = TStatus::kFailed;
  }
  io.Note(std::string("global ") + what + " permissions: " + std::to_string(entries.size()) + " entries, status " +
          std::to_string(status));
  io.Send(ReplyTo(call, status));
  if (status != TStatus::kOk) {
    return;
  }
  for (const CDirectory::TMember& member : m_directory.Members()) {
    SendAccessTable(*member.io, m_store, kind);
  }
}

void CConnectionObject::OnObjectFrame(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t handle = message.GetHandle();
  const std::shared_ptr<IServerObject> object = m_objects.Find(handle);
  if (!object) {
    io.Note("frame for unknown handle " + std::to_string(handle));
    if (message.GetCallerId() != 0) {
      io.Send(ReplyTo(message, TStatus::kFailed));
    }
    return;
  }
  if (message.GetCode() == kRelease && message.GetCallerId() == 0) {
    OnRelease(io, handle);
    return;
  }
  object->OnMessage(io, message);
}

// Only objects of one query go; the connection-wide ones stay whatever the
// client says, as it may ask for them again and get the same list.
void CConnectionObject::OnRelease(ISessionIo& io, std::uint16_t handle) {
  if (!m_objects.Find(handle)->IsPerQuery()) {
    io.Note("release of connection-wide handle " + std::to_string(handle) + " ignored");
    return;
  }
  m_objects.Remove(handle);
  WIRE::CMessage msg = Connection(kReleaseObject);
  msg.Writer().PutU16(handle);
  io.Send(msg);
}

}  // namespace KOLVEX::SRV
