/*
 * Serves an enumeration's messages from its record source. OnMessage hands a fetch to Fetch and a
 * message with a caller id to Call. Call takes codes up to kDeleteAll through Change, which checks
 * rights and size before touching the source, and gives higher codes to the source's own methods.
 * It then replies with the status and reports a successful change through m_onChanged.
 */
#include "SRVEnumObject.h"

#include "SRVRecordList.h"

#include "SRVFetchAnswer.h"
#include "SRVNotification.h"
#include "SRVReply.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// A record and the status before it must fit one reply frame.
constexpr std::uint8_t kFileTypeType = 28;
constexpr std::size_t kMaxReplyValues = WIRE::CFrame::kMaxLengthField - WIRE::CMessage::kHeaderSize;

WIRE::CMessage OnHandle(std::uint16_t handle, std::uint16_t code) {
  WIRE::CMessage msg;
  msg.SetHandle(handle);
  msg.SetCode(code);
  return msg;
}

}  // namespace

CEnumObject::CEnumObject(std::uint8_t type, bool perQuery, std::unique_ptr<IRecordSource> source,
                         std::uint32_t userRights, std::optional<std::string> failFetch)
    : m_type(type),
      m_perQuery(perQuery),
      m_source(std::move(source)),
      m_userRights(userRights),
      m_failFetch(std::move(failFetch)) {}

void CEnumObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t code = message.GetCode();
  // Code 0 is a fetch only without a caller id; with one it goes to Call, where Change answers it
  // as not supported.
  if (code == kFetch && message.GetCallerId() == 0) {
    // The filter set: every record is listed whatever it asks, but it must
    // be one.
    bool decoded = true;
    bool inBatches = false;
    try {
      inBatches = CFetchAnswer::ReadFetch(message.Reader(), CFetchAnswer::EFilterSet::kRequired);
    } catch (const WIRE::EDecodeError& e) {
      FailFetch(io, message.GetHandle(), std::string("the filter set does not decode: ") + e.what());
      decoded = false;
    }
    if (decoded) {
      Fetch(io, message.GetHandle(), inBatches);
    }
    if (m_afterFetch) {
      // Moved out and cleared first, so it runs once and stays alive even if running it destroys
      // this object. Nothing here may touch a member after the call. It also runs when the fetch
      // has failed.
      const std::function<void()> afterFetch = std::move(m_afterFetch);
      m_afterFetch = nullptr;
      afterFetch();
    }
  } else if (message.GetCallerId() != 0) {
    Call(io, message);
  } else {
    io.NoteUnhandled(ISessionIo::EUnhandled::kCode, "enumeration code " + std::to_string(code) + " is not handled");
  }
}

void CEnumObject::Fetch(ISessionIo& io, std::uint16_t handle, bool inBatches) {
  if (m_failFetch) {
    FailFetch(io, handle, *m_failFetch);
    return;
  }
  // The whole list is read before anything is sent, so a source that throws midway yields only the
  // error text and the failed end, never part of the records.
  CRecordList records;
  try {
    m_source->ListInto(records);
  } catch (const std::exception& e) {
    FailFetch(io, handle, e.what());
    return;
  }
  CFetchAnswer answer(io, handle, inBatches);
  for (std::size_t i = 0; i < records.Size(); ++i) {
    answer.Add(records.Data(i), records.Length(i));
  }
  // Sends what a batch still holds; it must come before the text and the end, which close the
  // answer.
  answer.Flush();
  if (m_fetchMessage) {
    WIRE::CMessage text = OnHandle(handle, kErrorText);
    text.Writer().PutString(*m_fetchMessage);
    io.Send(text);
  }
  io.Send(OnHandle(handle, kEnd));
  io.Note("listed " + std::to_string(records.Size()) + " records of type " + std::to_string(m_type));
}

void CEnumObject::FailFetch(ISessionIo& io, std::uint16_t handle, const std::string& text) {
  WIRE::CMessage error = OnHandle(handle, kErrorText);
  error.Writer().PutString(text);
  io.Send(error);
  io.Send(OnHandle(handle, kFailedEnd));
}

void CEnumObject::Call(ISessionIo& io, WIRE::CMessage& call) {
  TBytes stored;
  // Stands as the answer when one of the exceptions caught below cuts the method short.
  std::uint8_t status = TStatus::kFailed;
  // A method of the source's own answers its values after status 0 as an
  // add does, and changes nothing the clients hear of here.
  const bool own = call.GetCode() > kDeleteAll;
  try {
    if (own) {
      const std::optional<std::uint8_t> answer = m_source->Call(call.GetCode(), call.Reader(), stored);
      // An empty answer means the source has no method of this code.
      status = answer ? *answer : TStatus::kNotSupported;
    } else {
      status = Change(call, stored);
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note("method " + std::to_string(call.GetCode()) + ": the payload does not decode: " + e.what());
  } catch (const WIRE::EEncodeError& e) {
    io.Note(std::string("method ") + std::to_string(call.GetCode()) + ": " + e.what());
  } catch (const EStoreError& e) {
    io.Note(std::string("method ") + std::to_string(call.GetCode()) + ": " + e.what());
  }
  WIRE::CMessage reply = ReplyTo(call, status);
  if (status == TStatus::kOk && (call.GetCode() == kAdd || own)) {
    reply.Writer().PutRaw(stored.data(), stored.size());
  }
  io.Note("method " + std::to_string(call.GetCode()) + " on type " + std::to_string(m_type) + ": status " +
          std::to_string(status));
  // The caller gets its reply before Changed tells of the change.
  io.Send(reply);
  if (status == TStatus::kOk && !own) {
    Changed(call.GetCode(), call, stored);
  }
}

// The id is a record's first value; a file type's is its type's CRC-32.
void CEnumObject::Changed(std::uint16_t code, const WIRE::CMessage& call, const TBytes& stored) const {
  if (!m_onChanged) {
    return;
  }
  const std::uint8_t* values = call.Data() + WIRE::CMessage::kHeaderSize;
  const std::size_t size = call.Size() - WIRE::CMessage::kHeaderSize;
  // An add is read from the stored record, which carries the id the source assigned. For the
  // others a new reader starts at the first value, since the call's own reader has already been
  // moved on by Change.
  WIRE::CReader record = code == kAdd ? WIRE::CReader(stored.data(), stored.size()) : WIRE::CReader(values, size);
  std::uint32_t id = 0;
  try {
    // Deleting all has no single record, so its id is 0.
    id = code == kDeleteAll ? 0 : m_type == kFileTypeType ? WIRE::CRecordCodec::FileTypeId(record.GetString())
                                                          : record.GetU32();
  } catch (const WIRE::EDecodeError&) {
    id = 0;
  }
  const std::uint32_t bits = code == kAdd      ? TNotification::kAdded
                             : code == kUpdate ? TNotification::kChanged
                                               : TNotification::kDeleted;
  m_onChanged(bits, id);
}

std::uint8_t CEnumObject::Change(WIRE::CMessage& call, TBytes& stored) {
  const std::uint16_t code = call.GetCode();
  const std::uint32_t right = m_source->ChangeRight();
  // A source whose right is 0 is read-only: it refuses changes whatever the user holds.
  if (code < kAdd || code > kDeleteAll || right == 0) {
    return TStatus::kNotSupported;
  }
  if (!m_source->ChecksOwnRights() && (m_userRights & right) == 0) {
    return TStatus::kDenied;
  }
  WIRE::CReader& in = call.Reader();
  // The stored record goes back after the status: it must fit one frame.
  if (in.Remaining() + 1 > kMaxReplyValues) {
    return TStatus::kFailed;
  }
  switch (code) {
    case kAdd: return m_source->Add(in, stored);
    case kDelete: {
      const std::uint32_t id = in.GetU32();
      return m_source->Delete(id);
    }
    case kUpdate: return m_source->Update(in);
    // Only kDeleteAll arrives here, as the range check above has turned away the other codes.
    default: return m_source->DeleteAll();
  }
}

}  // namespace KOLVEX::SRV
