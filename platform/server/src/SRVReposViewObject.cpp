#include "SRVReposViewObject.h"

#include <string>

#include "SRVReply.h"
#include "SRVStatus.h"

namespace KOLVEX::SRV {

void CReposViewObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  io.Note("repository view of " + std::to_string(m_repositoryId) + ": code " + std::to_string(message.GetCode()) +
          " is not handled");
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

}  // namespace KOLVEX::SRV
