#include "SRVReposViewObject.h"

#include <string>

#include "SRVMergeBegin.h"
#include "SRVReply.h"
#include "SRVStatus.h"

namespace KOLVEX::SRV {

void CReposViewObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCallerId() != 0 && CMergeBegin::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  io.Note("repository view of " + std::to_string(m_repositoryId) + ": code " + std::to_string(message.GetCode()) +
          " is not handled");
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

}  // namespace KOLVEX::SRV
