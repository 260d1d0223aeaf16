/*
 * Turns the issue calls of a repository view into announced objects. OnCall filters the codes,
 * checks the server's version, and sends one code on to CUserIssueMethod and another to the
 * history object. For the rest, Selection decodes the payload into a deferred query that a new
 * CIssueEnumObject takes over. The reply carries a status and, on success, the object's handle.
 */
#include "SRVIssueMethods.h"

#include "SRVHub.h"
#include "SRVIssueEnumObject.h"
#include "SRVIssueHistoryObject.h"
#include "SRVIssueRows.h"
#include "SRVUserIssueMethod.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREExpressionText.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

using TSelect = CIssueEnumObject::TSelect;
using TRecords = std::vector<WIRE::TIssueRecord>;

// Gives the lookups of a single issue the same list form as the others: one record or none.
TRecords Maybe(std::optional<WIRE::TIssueRecord> one) {
  return one ? TRecords{*one} : TRecords{};
}

std::size_t Characters(const std::string& utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    // Counts every byte that is not a UTF-8 continuation byte (binary 10xxxxxx). The two bytes C3
    // A9 of "é" count as one, so the limits are in characters, not bytes.
    count += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

// The selection the call asks for; empty when its payload is out of bounds.
std::optional<TSelect> Selection(const CIssueRows& rows, WIRE::CMessage& call) {
  // Arguments are decoded now, while the call is at hand; the queries run only when the selection
  // is called, so each one captures rows and its arguments by value.
  WIRE::CReader& in = call.Reader();
  TSelect select;
  switch (call.GetCode()) {
    case CIssueMethods::kAll: select = [rows] { return rows.All(); }; break;
    case CIssueMethods::kById: {
      const std::uint32_t id = in.GetU32();
      select = [rows, id] { return Maybe(rows.One(id)); };
      break;
    }
    case CIssueMethods::kChildren: {
      const std::uint32_t id = in.GetU32();
      in.GetBool();  // the children's own children: the local server lists one level
      select = [rows, id] { return rows.Children(id); };
      break;
    }
    case CIssueMethods::kParents: {
      const std::uint32_t id = in.GetU32();
      select = [rows, id] { return rows.Parents(id); };
      break;
    }
    case CIssueMethods::kByRef: {
      const std::string ref = in.GetString();
      // A reference over the limit is refused, not cut, as a shortened one could match another
      // issue.
      if (Characters(ref) > CIssueMethods::kMaxRefChars) {
        return std::nullopt;
      }
      select = [rows, ref] { return Maybe(rows.ByRef(ref)); };
      break;
    }
    case CIssueMethods::kSearch: {
      const std::string text = in.GetString();
      const bool matchCase = in.GetBool();
      const std::vector<std::uint32_t> types = WIRE::CRecordCodec::GetIds(in);
      if (Characters(text) > CIssueMethods::kMaxSearchChars) {
        return std::nullopt;
      }
      select = [rows, text, matchCase, types] { return rows.Search(text, matchCase, types); };
      break;
    }
    case CIssueMethods::kFiltered: {
      const std::string filter = in.GetString();
      // The two flags are read past so that the end check after the switch holds.
      in.GetBool();
      in.GetBool();
      // Only the owner comparisons are read; the IDs are bound, never the text.
      const std::optional<WIRE::TExpressionTree> tree = WIRE::CExpressionText::Read(filter);
      const auto owners = tree ? WIRE::CExpressionText::Owners(*tree) : std::nullopt;
      if (!owners) {
        return std::nullopt;
      }
      select = [rows, owners] { return rows.OwnedBy(*owners); };
      break;
    }
    default: return std::nullopt;
  }
  // Placed after the switch to cover every selection, including the one without arguments.
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the request");
  }
  return select;
}

}  // namespace

bool CIssueMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                           WIRE::CMessage& call) {
  const std::uint16_t code = call.GetCode();
  // The range test relies on the codes from kAll to kFiltered being contiguous; a code outside it
  // needs its own test, as kCode has.
  if ((code < kAll || code > kFiltered) && code != CUserIssueMethod::kCode) {
    return false;
  }
  if (context.hub == nullptr || !context.announce || !context.hub->Details().AtLeast(2005, 4, 0)) {
    io.Note("issue method " + std::to_string(code) + " is newer than this server's version: status 2");
    io.Send(ReplyTo(call, TStatus::kNotSupported));
    return true;
  }
  if (code == CUserIssueMethod::kCode) {
    CUserIssueMethod::Answer(context, repositoryId, io, call);
    return true;
  }
  std::optional<std::uint16_t> handle;
  if (code == kHistory) {
    // The history call takes no arguments; with any payload no object is made and the reply is
    // status 1.
    handle = call.Reader().AtEnd() ? context.announce(std::make_shared<CIssueHistoryObject>(context, repositoryId))
                                   : std::nullopt;
  } else {
    std::optional<TSelect> select;
    try {
      select = Selection(CIssueRows(context.hub->Store().Handle(), repositoryId), call);
    } catch (const WIRE::EDecodeError& e) {
      // Only noted here: select stays empty, so a payload that does not decode gets the same
      // status 1 as one out of bounds.
      io.Note("issue method " + std::to_string(code) + ": the payload does not decode: " + e.what());
    }
    if (select) {
      handle = context.announce(std::make_shared<CIssueEnumObject>(context, repositoryId, std::move(*select)));
    }
  }
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  // The handle follows status 0 only; a failed reply ends after its status.
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
  return true;
}

}  // namespace KOLVEX::SRV
