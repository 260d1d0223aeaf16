/*
 * Hands out an issue type's form text in slices and gathers a new one from slices. Reading keeps
 * no state: each call loads the whole text from the issue_type row and cuts one piece out of it.
 * Writing spans several calls on the same object: Set appends to m_pending and passes control to
 * Store when the announced size is reached. Until then the row keeps its old form.
 */
#include "SRVIssueForms.h"

#include <algorithm>

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVSystemEvent.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREUtf8.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV {

namespace {

void ExpectEnd(WIRE::CReader& in) {
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the request");
  }
}

}  // namespace

bool CIssueForms::TypeExists(std::uint32_t type) const {
  CStatement row(m_db, "SELECT 1 FROM issue_type WHERE id = ?1");
  row.Bind(1, type);
  return row.Step();
}

std::uint8_t CIssueForms::Get(WIRE::CReader& in, TBytes& reply) const {
  const std::uint32_t type = in.GetU32();
  in.GetU32();
  in.GetU32();
  const std::uint32_t offset = in.GetU32();
  ExpectEnd(in);
  CStatement row(m_db, "SELECT form FROM issue_type WHERE id = ?1");
  row.Bind(1, type);
  if (!row.Step()) {
    return TStatus::kFailed;
  }
  const std::string form = row.Text(0);
  // Clamping makes an offset at or past the end an empty piece with status 0. For a form of 70000
  // bytes, offset 60000 yields 10000 bytes and offset 70000 none.
  const std::size_t from = std::min<std::size_t>(offset, form.size());
  const std::size_t size = std::min(kPieceBytes, form.size() - from);
  WIRE::CWriter out(reply);
  out.PutU32(static_cast<std::uint32_t>(form.size()));
  out.PutBinary(reinterpret_cast<const std::uint8_t*>(form.data()) + from, size);
  return TStatus::kOk;
}

// Refusals drop what came of the form so far.
std::uint8_t CIssueForms::Set(WIRE::CReader& in) {
  const std::uint32_t type = in.GetU32();
  const std::uint32_t size = in.GetU32();
  const std::uint32_t offset = in.GetU32();
  const std::vector<std::uint8_t> piece = in.GetBinary();
  ExpectEnd(in);
  if ((m_userRights & CRights::kIssues) == 0) {
    m_pending.clear();
    return TStatus::kDenied;
  }
  // Offset 0 begins a new form at any time and drops an unfinished one.
  if (offset == 0) {
    m_type = type;
    m_size = size;
    m_pending.clear();
  }
  // Pieces must join without gap or overlap: after 60000 bytes the next offset has to be 60000,
  // with the same type and size as the first piece.
  const bool inOrder = type == m_type && size == m_size && offset == m_pending.size();
  if (!inOrder || size > kMaxFormBytes || m_pending.size() + piece.size() > size || !TypeExists(type)) {
    m_pending.clear();
    m_size = 0;
    return TStatus::kFailed;
  }
  m_pending.append(piece.begin(), piece.end());
  // A size of 0 with an empty piece is complete at once and stores an empty form.
  return m_pending.size() == m_size ? Store() : TStatus::kOk;
}

std::uint8_t CIssueForms::Store() {
  // Taken out before the checks, so a failure here leaves nothing pending either.
  const std::string form = std::move(m_pending);
  m_pending.clear();
  m_size = 0;
  // UTF-8 is checked on the whole text only, since a piece may end in the middle of a character.
  if (!WIRE::CUtf8::IsValid(form.data(), form.size()) || m_hub == nullptr) {
    return TStatus::kFailed;
  }
  CAdminChange change(*m_hub);
  CStatement(m_db, "UPDATE issue_type SET form = ?2 WHERE id = ?1").Bind(1, m_type).Bind(2, form).Run();
  change.LogEvent(m_userName + " changed the form of issue type " + std::to_string(m_type),
                  TSystemEvent::Row(m_userName));
  change.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
