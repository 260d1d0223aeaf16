/*
 * Serves an issue enumeration: a fetch runs the selection and streams the encoded records, and a
 * call decodes its payload and hands the change to CIssueWorkflow or CIssueLinks. OnMessage tells
 * the two apart by the caller id, which is 0 for a fetch. A fetch ends with kEnd or with an error
 * text and kFailedEnd; a call is answered with one status reply. Decoding and store errors are
 * caught here and turned into those answers.
 */
#include "SRVIssueEnumObject.h"

#include "SRVEnumObject.h"
#include "SRVFetchAnswer.h"
#include "SRVHub.h"
#include "SRVIssueCaller.h"
#include "SRVIssueLinks.h"
#include "SRVIssueWorkflow.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// The bounds of what a client sends (docs/local-server.md).
constexpr std::size_t kMaxTextBytes = 64 * 1024;

WIRE::CMessage OnHandle(std::uint16_t handle, std::uint16_t code) {
  WIRE::CMessage msg;
  msg.SetHandle(handle);
  msg.SetCode(code);
  return msg;
}

// Called after the last field and before anything is changed, so a request with extra bytes has no
// effect.
void ExpectEnd(WIRE::CReader& in) {
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the request");
  }
}

}  // namespace

void CIssueEnumObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCode() == CEnumObject::kFetch && message.GetCallerId() == 0) {
    // The filter set is not read (a search's filter came with its call),
    // but the flags after it say how the records go.
    bool inBatches = false;
    // A fetch that does not decode is still answered, so the client gets an end message for it.
    try {
      inBatches = CFetchAnswer::ReadFetch(message.Reader(), CFetchAnswer::EFilterSet::kOptional);
    } catch (const WIRE::EDecodeError& e) {
      FailFetch(io, message.GetHandle(), std::string("the fetch does not decode: ") + e.what());
      return;
    }
    Fetch(io, message.GetHandle(), inBatches);
  } else if (message.GetCallerId() != 0) {
    Call(io, message);
  } else {
    io.Note("issue enumeration code " + std::to_string(message.GetCode()) + " is not handled");
  }
}

// A record that does not fit one message is left out.
void CIssueEnumObject::Fetch(ISessionIo& io, std::uint16_t handle, bool inBatches) {
  std::vector<WIRE::TIssueRecord> records;
  // The selection runs to its end before the answer begins, so a store error here is reported
  // without records sent ahead of it.
  try {
    records = m_select();
  } catch (const EStoreError& e) {
    FailFetch(io, handle, e.what());
    return;
  }
  CFetchAnswer answer(io, handle, inBatches);
  std::vector<std::uint8_t> bytes;
  for (const WIRE::TIssueRecord& issue : records) {
    bytes.clear();
    // The record is encoded into a buffer of its own first: one that fails halfway leaves nothing
    // of itself in the answer, and the loop goes on with the next.
    try {
      WIRE::CWriter out(bytes);
      WIRE::CRecordCodec::Put(out, issue);
    } catch (const std::exception& e) {
      io.Note(std::string("issue ") + issue.ref + " left out: " + e.what());
      continue;
    }
    answer.Add(bytes.data(), bytes.size());
  }
  // What is still held in the answer has to go out before the end message.
  answer.Flush();
  io.Send(OnHandle(handle, CEnumObject::kEnd));
  io.Note("listed " + std::to_string(records.size()) + " issues");
}

// The text goes first, because kFailedEnd closes the fetch.
void CIssueEnumObject::FailFetch(ISessionIo& io, std::uint16_t handle, const std::string& text) {
  WIRE::CMessage error = OnHandle(handle, CEnumObject::kErrorText);
  error.Writer().PutString(text);
  io.Send(error);
  io.Send(OnHandle(handle, CEnumObject::kFailedEnd));
}

void CIssueEnumObject::Call(ISessionIo& io, WIRE::CMessage& call) {
  // Stays as it is for a code the switch does not know; the reply is sent in that case too.
  std::uint8_t status = TStatus::kNotSupported;
  WIRE::TIssueRecord issue;
  try {
    WIRE::CReader& in = call.Reader();
    switch (call.GetCode()) {
      case kDoAction: status = DoAction(in, issue); break;
      case kModifyValues: status = ModifyValues(in); break;
      case kAddChildren: status = Link(in, true); break;
      case kDeleteChildren: status = Link(in, false); break;
      default: break;
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note("issue method " + std::to_string(call.GetCode()) + ": the payload does not decode: " + e.what());
    status = TStatus::kFailed;
  } catch (const EStoreError& e) {
    io.Note("issue method " + std::to_string(call.GetCode()) + ": " + e.what());
    status = TStatus::kFailed;
  }
  WIRE::CMessage reply = ReplyTo(call, status);
  // Only a performed action answers with a record. It is the one DoAction decoded and passed on to
  // the workflow by reference, so it carries what the workflow left in it.
  if (status == TStatus::kOk && call.GetCode() == kDoAction) {
    WIRE::CWriter out = reply.Writer();
    WIRE::CRecordCodec::Put(out, issue);
  }
  io.Note("issue method " + std::to_string(call.GetCode()) + ": status " + std::to_string(status));
  io.Send(reply);
}

std::uint8_t CIssueEnumObject::DoAction(WIRE::CReader& in, WIRE::TIssueRecord& issue) {
  WIRE::CRecordCodec::Get(in, issue);
  const std::uint32_t action = in.GetU32();
  const std::uint32_t endUser = in.GetU32();
  const std::string description = in.GetString();
  const std::string hours = in.GetString();
  ExpectEnd(in);
  // A text of 65536 bytes passes, one of 65537 fails the call before the store is touched.
  if (description.size() > kMaxTextBytes || hours.size() > kMaxTextBytes) {
    return TStatus::kFailed;
  }
  sqlite3* db = m_context.hub->Store().Handle();
  // The caller is loaded for each call, so a change of the user's groups counts from the next call
  // on; the rights are those of the context.
  CIssueWorkflow workflow(*m_context.hub, m_repositoryId, TIssueCaller::Load(db, m_context.userId, m_context.rights));
  return workflow.DoAction(issue, action, endUser, description, hours);
}

std::uint8_t CIssueEnumObject::ModifyValues(WIRE::CReader& in) {
  WIRE::TIssueRecord issue;
  WIRE::CRecordCodec::Get(in, issue);
  ExpectEnd(in);
  sqlite3* db = m_context.hub->Store().Handle();
  CIssueWorkflow workflow(*m_context.hub, m_repositoryId, TIssueCaller::Load(db, m_context.userId, m_context.rights));
  return workflow.ModifyValues(issue);
}

std::uint8_t CIssueEnumObject::Link(WIRE::CReader& in, bool add) {
  const std::uint32_t parent = in.GetU32();
  const std::vector<std::uint32_t> children = WIRE::CRecordCodec::GetIds(in);
  ExpectEnd(in);
  sqlite3* db = m_context.hub->Store().Handle();
  // The links take just the caller's name, not the rights or groups.
  CIssueLinks links(*m_context.hub, m_repositoryId, TIssueCaller::Load(db, m_context.userId, m_context.rights).name);
  return add ? links.Add(parent, children) : links.Remove(parent, children);
}

}  // namespace KOLVEX::SRV
