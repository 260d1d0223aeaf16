/*
 * Steps through a parsed script, driven by the session's events. Run carries out steps until one
 * has to wait; that step stays current, with its deadline set, until a matching frame, the end of
 * the stream or the timer resolves it. Progress lives in the index of the next step, the deadline
 * and the finished flag, and both success and failure end in Finish, which closes the connection.
 */
#include "SRVScriptPlayer.h"

#include <string>

#include "SRVDetailsMessage.h"

namespace KOLVEX::SRV {

using EKind = TScriptStep::EKind;

namespace {

std::string Where(const TScriptStep& step) { return "script line " + std::to_string(step.line) + ": "; }

}  // namespace

// The details are held by reference and read when a send-details step runs, so they must outlive
// the player.
CScriptPlayer::CScriptPlayer(std::vector<TScriptStep> steps, const TServerDetails& details)
    : m_steps(std::move(steps)), m_details(details) {}

const TScriptStep* CScriptPlayer::Current() const {
  return m_finished || m_next >= m_steps.size() ? nullptr : &m_steps[m_next];
}

void CScriptPlayer::OnStart(ISessionIo& io, TTime now) { Run(io, now); }

// Runs steps until one has to wait or the script ends.
void CScriptPlayer::Run(ISessionIo& io, TTime now) {
  while (const TScriptStep* step = Current()) {
    if (!RunStep(io, *step, now)) {
      return;
    }
    ++m_next;
  }
  if (!m_finished) {
    io.Note("script done");
    Finish(io);
  }
}

// True when the step is complete; false when it now waits.
bool CScriptPlayer::RunStep(ISessionIo& io, const TScriptStep& step, TTime now) {
  switch (step.kind) {
    case EKind::Send: io.Send(step.message); return true;
    case EKind::SendHex: io.SendRaw(step.bytes); return true;
    case EKind::SendDetails: io.Send(CDetailsMessage::Build(m_details)); return true;
    // Returning false stops Run at once, so steps after a close are not run and "script done" is
    // not noted.
    case EKind::Close:
      io.Note(Where(step) + "closing");
      Finish(io);
      return false;
    case EKind::WaitFor:
    case EKind::Sleep:
    case EKind::ExpectEof:
      m_deadline = now + std::chrono::milliseconds(step.milliseconds);
      return false;
  }
  return false;
}

void CScriptPlayer::Advance(ISessionIo& io, TTime now) {
  // Cleared before Run, which may set the deadline of the next waiting step.
  m_deadline.reset();
  ++m_next;
  Run(io, now);
}

void CScriptPlayer::OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  const TScriptStep* step = Current();
  if (step != nullptr && step->kind == EKind::WaitFor && message.GetCode() == step->code) {
    io.Note(Where(*step) + "got code " + std::to_string(step->code));
    Advance(io, now);
  } else {
    // The frame is not kept: one that arrives during a sleep or an earlier wait cannot satisfy a
    // later wait-for.
    io.Note("script skips frame code " + std::to_string(message.GetCode()));
  }
}

void CScriptPlayer::OnPeerClosed(ISessionIo& io, TTime) {
  const TScriptStep* step = Current();
  // Once the script has ended, a closing client is no failure.
  if (step == nullptr) {
    return;
  }
  if (step->kind != EKind::ExpectEof) {
    Fail(io, Where(*step) + "the client closed the connection");
    return;
  }
  io.Note(Where(*step) + "got the expected end of stream");
  ++m_next;
  // Nothing can follow the end of the stream, so even a close after expect-eof fails the script.
  if (const TScriptStep* after = Current()) {
    Fail(io, Where(*after) + "the client has gone");
    return;
  }
  io.Note("script done");
  Finish(io);
}

void CScriptPlayer::OnTimer(ISessionIo& io, TTime now) {
  const TScriptStep* step = Current();
  // The deadline itself counts as reached: a sleep of 100 begun at 1000 ms still waits at 1099 and
  // ends at 1100.
  if (step == nullptr || !m_deadline || now < *m_deadline) {
    return;
  }
  if (step->kind == EKind::Sleep) {
    Advance(io, now);
  } else if (step->kind == EKind::WaitFor) {
    Fail(io, Where(*step) + "timed out after " + std::to_string(step->milliseconds) +
                 " ms waiting for code " + std::to_string(step->code));
  } else {
    Fail(io, Where(*step) + "timed out after " + std::to_string(step->milliseconds) +
                 " ms waiting for the end of stream");
  }
}

// HasFailed tests the text for emptiness, so the reason must not be empty.
void CScriptPlayer::Fail(ISessionIo& io, const std::string& why) {
  m_failure = why;
  io.Note("script failed: " + why);
  Finish(io);
}

void CScriptPlayer::Finish(ISessionIo& io) {
  m_finished = true;
  m_deadline.reset();
  io.Close();
}

}  // namespace KOLVEX::SRV
