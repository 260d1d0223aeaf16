#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "SRVConversation.h"
#include "SRVScriptStep.h"
#include "SRVServerDetails.h"

namespace KOLVEX::SRV {

// Plays a script to one client instead of the server's own conversation.
// Steps that only send run at once; a wait, a sleep or an expected EOF holds
// the script until the client or the clock moves it on. The first step that
// fails ends the script as failed.
class CScriptPlayer : public IConversation {
public:
  CScriptPlayer(std::vector<TScriptStep> steps, const TServerDetails& details);

  void OnStart(ISessionIo& io, TTime now) override;
  void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) override;
  void OnPeerClosed(ISessionIo& io, TTime now) override;
  void OnTimer(ISessionIo& io, TTime now) override;
  std::optional<TTime> NextDeadline() const override { return m_deadline; }

  bool IsFinished() const { return m_finished; }
  bool HasFailed() const { return !m_failure.empty(); }
  const std::string& Failure() const { return m_failure; }

private:
  void Run(ISessionIo& io, TTime now);
  bool RunStep(ISessionIo& io, const TScriptStep& step, TTime now);
  void Advance(ISessionIo& io, TTime now);
  void Fail(ISessionIo& io, const std::string& why);
  void Finish(ISessionIo& io);
  const TScriptStep* Current() const;

  std::vector<TScriptStep> m_steps;
  const TServerDetails& m_details;
  std::size_t m_next = 0;
  std::optional<TTime> m_deadline;
  bool m_finished = false;
  std::string m_failure;
};

}  // namespace KOLVEX::SRV
