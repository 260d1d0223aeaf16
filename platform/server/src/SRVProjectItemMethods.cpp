/*
 * Answers the repository view's calls about project items. OnCall passes the two calls that make
 * something to their own handlers and has ReadFilter turn the others into a filter, which it
 * announces as an enumeration whose handle goes into the reply. The enumeration keeps the filter
 * and runs it when it is listed. The work on the store is done by CProjectItems, built afresh for
 * each use from the hub's store handle and the repository's id.
 */
#include "SRVProjectItemMethods.h"

#include "SRVHub.h"
#include "SRVRecordBytes.h"
#include "SRVReply.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "SRVSystemEvent.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

// The context and the filter are kept by value, so the source does not depend on the caller's
// objects. The hub that the context points to must still exist whenever the source is listed or
// updated.
CProjectItemSource::CProjectItemSource(const TObjectContext& context, std::uint32_t repositoryId,
                                       const CProjectItems::TFilter& filter)
    : m_context(context), m_repositoryId(repositoryId), m_filter(filter) {}

// The store is queried on each call, so a second listing shows changes made since the first. The
// caller is looked up anew too, as it decides which items count as worked on or owned by the user.
std::vector<TBytes> CProjectItemSource::List() {
  std::vector<TBytes> records;
  CProjectItems items(m_context.hub->Store().Handle(), m_repositoryId);
  for (const WIRE::TStreamDataRecord& record : items.List(m_filter, CProjectItemMethods::CallerOf(m_context))) {
    records.push_back(RecordBytes(record));
  }
  return records;
}

std::uint8_t CProjectItemSource::Update(WIRE::CReader& in) {
  WIRE::TStreamDataRecord record;
  WIRE::CRecordCodec::Get(in, record);
  // Bytes left after the record refuse the update before the store is touched.
  if (!in.AtEnd()) {
    return TStatus::kFailed;
  }
  CProjectItems items(m_context.hub->Store().Handle(), m_repositoryId);
  return items.Update(record, CProjectItemMethods::CallerOf(m_context), CProjectItemMethods::LogOf(m_context));
}

// An id without a user row gives an empty name but keeps its id and rights. CProjectItems checks
// permission by those two in MayChange, so a missing name changes the log text and not the
// decision.
CProjectItems::TCaller CProjectItemMethods::CallerOf(const TObjectContext& context) {
  CProjectItems::TCaller caller;
  caller.id = context.userId;
  caller.rights = context.rights;
  CStatement name(context.hub->Store().Handle(), "SELECT name FROM user WHERE id = ?1");
  name.Bind(1, context.userId);
  caller.name = name.Step() ? name.Text(0) : std::string();
  return caller;
}

// The returned function holds the hub pointer and its own copy of the name, not the context, so it
// may be called after the context is gone but not after the hub is.
CProjectItems::TLog CProjectItemMethods::LogOf(const TObjectContext& context) {
  CHub* hub = context.hub;
  const std::string user = CallerOf(context).name;
  return [hub, user](const std::string& row) { hub->LogEvent(row, TSystemEvent::Row(user)); };
}

// Reads the payload words in the order the method sends them. False means the method is not an
// enumeration, and nothing has been read from the call then.
bool CProjectItemMethods::ReadFilter(WIRE::CMessage& call, CProjectItems::TFilter& filter) {
  WIRE::CReader& in = call.Reader();
  switch (call.GetCode()) {
    case kGetStreamDataEnumForId:
      filter.kind = CProjectItems::TFilter::kOne;
      filter.id = in.GetU32();
      in.GetBool();  // the items below it: the local server lists the one item
      return true;
    case kGetStreamDataEnum:
      filter.kind = CProjectItems::TFilter::kAll;
      break;
    case kGetStreamDataEnumForStateByType:
      filter.kind = CProjectItems::TFilter::kStateByType;
      filter.type = in.GetU32();
      filter.mask1 = in.GetU32();
      filter.mask2 = in.GetU32();
      break;
    case kGetStreamDataEnumForMyMerges:
      filter.kind = CProjectItems::TFilter::kMyMerges;
      filter.id = in.GetU32();
      break;
    case kGetStreamDataEnumChildren:
      filter.kind = CProjectItems::TFilter::kChildren;
      filter.id = in.GetU32();
      // The two filter words are not given a meaning: every child is listed.
      in.GetU32();
      in.GetU32();
      break;
    case kGetStreamDataEnumParents:
      filter.kind = CProjectItems::TFilter::kParents;
      filter.id = in.GetU32();
      break;
    case kGetStreamDataEnumForChangeset:
      filter.kind = CProjectItems::TFilter::kOfChangeset;
      filter.id = in.GetU32();
      break;
    default:
      return false;
  }
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the payload");
  }
  return true;
}

bool CProjectItemMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                 WIRE::CMessage& call) {
  if (context.hub == nullptr) {
    return false;
  }
  // The two calls that make something are sorted out first, because ReadFilter does not know their
  // codes and would report them as not handled.
  if (call.GetCode() == kCreateLinkedStream) {
    CreateLinkedStream(context, repositoryId, io, call);
    return true;
  }
  if (call.GetCode() == kAddLinkedItem) {
    AddLinkedItem(context, repositoryId, io, call);
    return true;
  }
  CProjectItems::TFilter filter;
  try {
    if (!ReadFilter(call, filter)) {
      return false;
    }
  } catch (const WIRE::EDecodeError& e) {
    // A payload that cannot be read is still answered, and reported as handled, so the client gets
    // a failed status and no other handler is offered the half-read call.
    io.Note("project items of repository " + std::to_string(repositoryId) + ": " + e.what());
    io.Send(ReplyTo(call, TStatus::kFailed));
    return true;
  }
  if (!context.announceEnum) {
    return false;
  }
  io.Note("project items of repository " + std::to_string(repositoryId) + ": method " +
          std::to_string(call.GetCode()));
  // The source is handed over here and the u16 that comes back is what the client gets to name the
  // enumeration. Without a handle the reply is a bare failed status.
  const std::optional<std::uint16_t> handle =
      context.announceEnum(kStreamDataEnumType, std::make_unique<CProjectItemSource>(context, repositoryId, filter));
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
  return true;
}

void CProjectItemMethods::CreateLinkedStream(const TObjectContext& context, std::uint32_t repositoryId,
                                             ISessionIo& io, WIRE::CMessage& call) {
  // Failed is the starting value, so a payload that is too short or too long and an error of the
  // store all end in the same reply without further code.
  std::uint8_t status = TStatus::kFailed;
  std::uint32_t newStream = 0;
  std::uint32_t itemId = 0;
  try {
    WIRE::CReader& in = call.Reader();
    itemId = in.GetU32();
    if (in.AtEnd()) {
      status = CProjectItems(context.hub->Store().Handle(), repositoryId)
                   .CreateLinkedStream(itemId, CallerOf(context), LogOf(context), newStream);
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("linked stream: ") + e.what());
  } catch (const EStoreError& e) {
    io.Note(std::string("linked stream: ") + e.what());
    status = TStatus::kFailed;
  }
  // The ids are declared outside the try block so that this note can be written after a failure
  // too; an item id that could not be read shows as 0.
  io.Note("linked stream of project item " + std::to_string(itemId) + ": status " + std::to_string(status) +
          ", stream " + std::to_string(newStream));
  WIRE::CMessage reply = ReplyTo(call, status);
  if (status == TStatus::kOk) {
    reply.Writer().PutU32(newStream);
  }
  io.Send(reply);
}

// u32 parent item, u32 kind, u32 changeset, string name; the reply's u32 is
// the new item.
void CProjectItemMethods::AddLinkedItem(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                        WIRE::CMessage& call) {
  std::uint8_t status = TStatus::kFailed;
  std::uint32_t newItem = 0;
  std::uint32_t parentId = 0;
  std::uint32_t changesetId = 0;
  try {
    WIRE::CReader& in = call.Reader();
    parentId = in.GetU32();
    const std::uint32_t kind = in.GetU32();
    changesetId = in.GetU32();
    const std::string name = in.GetString();
    // The four values are read before anything is made, and bytes after them leave the status at
    // failed. If the payload ends after parent 7, the note below names parent 7 and changeset 0.
    if (in.AtEnd()) {
      status = CProjectItems(context.hub->Store().Handle(), repositoryId)
                   .AddLinkedItem(parentId, kind, changesetId, name, CallerOf(context), LogOf(context), newItem);
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("project item at a changeset: ") + e.what());
  } catch (const EStoreError& e) {
    io.Note(std::string("project item at a changeset: ") + e.what());
    status = TStatus::kFailed;
  }
  io.Note("project item under " + std::to_string(parentId) + " at changeset " + std::to_string(changesetId) +
          ": status " + std::to_string(status) + ", item " + std::to_string(newItem));
  WIRE::CMessage reply = ReplyTo(call, status);
  // The new item's id follows the status only on success, so a client must look at the status
  // before it reads on.
  if (status == TStatus::kOk) {
    reply.Writer().PutU32(newItem);
  }
  io.Send(reply);
}

}  // namespace KOLVEX::SRV
