#include "SRVReposViewObject.h"

#include <string>

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVMergeBegin.h"
#include "SRVReply.h"
#include "SRVRepositoryTable.h"
#include "SRVRights.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "SRVWorkspaceMethods.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

void CReposViewObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCode() == kRename) {
    const std::uint8_t status = Rename(io, message);
    io.Note("repository view of " + std::to_string(m_repositoryId) + ": rename: status " + std::to_string(status));
    if (message.GetCallerId() != 0) {
      io.Send(ReplyTo(message, status));
    }
    return;
  }
  if (message.GetCallerId() != 0 && CMergeBegin::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CWorkspaceMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  io.Note("repository view of " + std::to_string(m_repositoryId) + ": code " + std::to_string(message.GetCode()) +
          " is not handled");
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

std::uint8_t CReposViewObject::Rename(ISessionIo& io, WIRE::CMessage& message) {
  if ((m_context.rights & CRights::kRepositories) == 0 || m_context.hub == nullptr) {
    return TStatus::kDenied;
  }
  try {
    WIRE::CReader& in = message.Reader();
    const std::string name = in.GetString();
    CRepositoryTable table(m_context.hub->Store().Handle());
    if (!in.AtEnd() || name.empty() || table.ListSizeWith(name) > WIRE::CFrame::kMaxLengthField) {
      return TStatus::kFailed;
    }
    CAdminChange change(*m_context.hub);
    if (!table.Rename(m_repositoryId, name)) {
      io.Note("repository name '" + name + "' is taken");
      return TStatus::kFailed;
    }
    change.Then([this] { m_context.hub->BroadcastRepositories(); });
    change.Commit();
    return TStatus::kOk;
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("rename: the payload does not decode: ") + e.what());
  } catch (const EStoreError& e) {
    io.Note(std::string("rename: ") + e.what());
  }
  return TStatus::kFailed;
}

}  // namespace KOLVEX::SRV
