#include "SRVSession.h"

#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

using WIRE::CFrame;

CSession::CSession(int fd, int clientId, std::shared_ptr<IConversation> conversation, CFrameLog& log,
                   const TLimits& limits)
    : m_fd(fd),
      m_clientId(clientId),
      m_conversation(std::move(conversation)),
      m_log(log),
      m_limits(limits),
      m_in(limits.firstBuffer),
      m_out(limits.firstBuffer),
      m_unhandled{CNoteThrottle(limits.refusalNoteInterval), CNoteThrottle(limits.refusalNoteInterval),
                  CNoteThrottle(limits.refusalNoteInterval)} {}

CSession::~CSession() { Shut(); }

// Nothing more is read while whole frames wait: they are the peer's share
// of the next turns, and what it sends meanwhile waits in the kernel.
bool CSession::WantsRead() const {
  return !IsClosed() && !m_closing && !m_outputBackedUp && !m_conversation->IsHolding() && !HasCompleteFrame();
}

bool CSession::HasRunnableFrames() const {
  return HasCompleteFrame() && !m_closing && !m_outputBackedUp && !m_conversation->IsHolding();
}

void CSession::ServeQueued(TTime now) {
  if (IsClosed()) {
    return;
  }
  m_now = now;
  DispatchFrames(now);
  Flush();
}

void CSession::Evict(const std::string& why) {
  if (!IsClosed()) {
    if (!why.empty()) {
      Note(why + ", closing");
    }
    Shut();
  }
}

void CSession::Start(TTime now) {
  m_now = now;
  m_started = now;
  Note("connected");
  Guarded(nullptr, [&] { m_conversation->OnStart(*this, now); });
  Flush();
}

void CSession::OnReadable(TTime now) {
  if (IsClosed()) {
    return;
  }
  m_now = now;
  const WIRE::CRingBuffer::TBlock block = m_in.GetPtrForWrite();
  const ssize_t n = ::recv(m_fd, block.data, block.size, 0);
  if (n > 0) {
    try {
      m_in.FinaliseWrite(static_cast<std::size_t>(n));
    } catch (const WIRE::EDecodeError& e) {
      Note(std::string(e.what()) + ", closing");
      Shut();
      return;
    }
    DispatchFrames(now);
  } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    Note(n == 0 ? "client closed the connection" : std::string("read failed: ") + std::strerror(errno));
    Guarded(nullptr, [&] { m_conversation->OnPeerClosed(*this, now); });
    Shut();
    return;
  }
  Flush();
}

// Frames wait in the buffer while the conversation holds one or the output
// is backed up; they are taken once that has passed. A few at a time, so
// that one session's queue never holds up the others.
void CSession::DispatchFrames(TTime now) {
  const TTime start = TClock::now();
  for (std::size_t run = 0; run < m_limits.framesPerTurn && !IsClosed() && !m_closing && !m_outputBackedUp &&
                            !m_conversation->IsHolding() && (run == 0 || TClock::now() - start < m_limits.turnTime);
       ++run) {
    const auto size = m_in.PeekMsg();
    if (!size) {
      break;
    }
    if (*size < CFrame::kMinLengthField) {
      Note("illegal frame length " + std::to_string(*size) + ", closing");
      Shut();
      return;
    }
    WIRE::CMessage message;
    m_in.ReadMsg(message.GetWritePtr(*size), *size);
    const std::vector<std::uint8_t> frame = message.ToFrame();
    m_log.Received(m_clientId, frame.data(), frame.size(), !m_conversation->ExpectsFrame(message));
    bool whole = false;
    Guarded(&message, [&] { whole = Assembled(message); });
    if (whole) {
      Guarded(&message, [&] { m_conversation->OnFrame(*this, message, now); });
    }
  }
  if (!IsClosed()) {
    m_in.CheckForShrink();
  }
}

bool CSession::Assembled(WIRE::CMessage& message) {
  const bool piece = WIRE::CLongMessage::IsPiece(message.Data(), message.Size());
  if (!piece && !m_longIn.IsOpen()) {
    return true;
  }
  if (!piece) {
    throw WIRE::EDecodeError("it came between the pieces of a long message");
  }
  if (!m_longIn.Add(message.Data(), message.Size())) {
    return false;
  }
  const std::vector<std::uint8_t> whole = m_longIn.Take();
  message.Assign(whole.data(), whole.size());
  return true;
}

void CSession::Guarded(const WIRE::CMessage* message, const std::function<void()>& step) {
  auto what = [message] {
    return message != nullptr ? "frame code " + std::to_string(message->GetCode()) : std::string("the session");
  };
  try {
    step();
  } catch (const WIRE::EDecodeError& e) {
    Note("cannot decode " + what() + ": " + e.what() + ", closing");
    Shut();
  } catch (const std::exception& e) {
    Note("cannot handle " + what() + ": " + e.what() + ", closing");
    Shut();
  }
}

// Frames that waited for the output to drain run at the session's next
// turn (ServeQueued), not here: one turn, one share.
void CSession::OnWritable() { Flush(); }

void CSession::OnTimer(TTime now) {
  if (IsClosed()) {
    return;
  }
  m_now = now;
  if (m_closing) {
    if (now >= m_lingerUntil) {
      Note("the client takes no more output, closing without it");
      Shut();
    }
    return;
  }
  if (m_outputBackedUp && now >= PausedDeadline()) {
    Evict("paused for its output and read none of it for " + std::to_string(m_limits.pausedTimeout.count()) +
          " s");
    return;
  }
  Guarded(nullptr, [&] { m_conversation->OnTimer(*this, now); });
  Flush();
}

std::optional<TTime> CSession::NextDeadline() const {
  if (IsClosed()) {
    return std::nullopt;
  }
  if (m_closing) {
    return m_lingerUntil;
  }
  std::optional<TTime> next = m_conversation->NextDeadline();
  if (m_outputBackedUp) {
    next = next ? std::min(*next, PausedDeadline()) : PausedDeadline();
  }
  return next;
}

void CSession::Send(const WIRE::CMessage& message) { Send(message, nullptr, 0); }

void CSession::Send(const WIRE::CMessage& message, const std::uint8_t* tail, std::size_t tailSize) {
  if (IsClosed()) {
    return;
  }
  if (WIRE::CLongMessage::IsLong(message.Size() + tailSize)) {
    SendLong(message, tail, tailSize);
    return;
  }
  if (m_log.IsOn()) {
    WIRE::CMessage whole = message;
    if (tailSize != 0) {
      whole.Writer().PutRaw(tail, tailSize);
    }
    const std::vector<std::uint8_t> frame = whole.ToFrame();
    m_log.Sent(m_clientId, frame.data(), frame.size());
    Queue(frame.data(), frame.size());
    return;
  }
  // The same bytes as the frame, without making it: a piece of a download
  // is copied once only, into the output.
  const std::size_t size = message.Size() + tailSize;
  if (size > CFrame::kMaxLengthField) {
    throw WIRE::EEncodeError("message of " + std::to_string(size) + " bytes exceeds the frame limit of " +
                             std::to_string(CFrame::kMaxLengthField));
  }
  std::uint8_t length[CFrame::kLengthFieldSize];
  WIRE::StoreU16(length, static_cast<std::uint16_t>(size));
  const iovec parts[] = {{length, sizeof(length)},
                         {const_cast<std::uint8_t*>(message.Data()), message.Size()},
                         {const_cast<std::uint8_t*>(tail), tailSize}};
  // With nothing queued before it, a large value goes to the socket from
  // where it lies; only what the socket does not take now is queued.
  std::size_t sent = tailSize != 0 && m_out.IsEmpty() && !m_out.HasInputFilter() ? SendNow(parts, 3) : 0;
  if (IsClosed()) {
    return;
  }
  for (const iovec& part : parts) {
    const std::size_t taken = std::min(sent, part.iov_len);
    sent -= taken;
    m_out.Write(static_cast<const std::uint8_t*>(part.iov_base) + taken, part.iov_len - taken);
  }
  Queue(nullptr, 0);
}

// Each piece goes as a frame of its own, through the same road as any
// other message, so the frame log shows what the wire carries.
void CSession::SendLong(const WIRE::CMessage& message, const std::uint8_t* tail, std::size_t tailSize) {
  std::vector<std::uint8_t> whole(message.Data(), message.Data() + message.Size());
  whole.insert(whole.end(), tail, tail + tailSize);
  WIRE::CLongMessage::Split(whole.data(), whole.size(), [this](const std::uint8_t* piece, std::size_t size) {
    WIRE::CMessage one;
    one.Assign(piece, size);
    Send(one, nullptr, 0);
  });
}

std::size_t CSession::SendNow(const iovec* parts, std::size_t count) {
  msghdr header{};
  header.msg_iov = const_cast<iovec*>(parts);
  header.msg_iovlen = count;
  for (;;) {
    const ssize_t n = ::sendmsg(m_fd, &header, MSG_NOSIGNAL);
    if (n >= 0) {
      return static_cast<std::size_t>(n);
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return 0;
    }
    if (errno != EINTR) {
      Note(std::string("write failed: ") + std::strerror(errno));
      Shut();
      return 0;
    }
  }
}

void CSession::SendRaw(const std::vector<std::uint8_t>& bytes) {
  if (IsClosed()) {
    return;
  }
  m_log.Raw(m_clientId, bytes.data(), bytes.size());
  Queue(bytes.data(), bytes.size());
}

// Before the login a peer has little to receive; one that sends requests
// and reads nothing needs no more room than that.
std::size_t CSession::OutputBound() const {
  return Stage() == IConversation::EStage::kWorking ? m_limits.outputMax
                                                    : std::min(m_limits.outputMax, m_limits.outputMaxBeforeLogin);
}

// The peer that reads nothing would otherwise grow the server without end.
void CSession::Queue(const std::uint8_t* data, std::size_t size) {
  m_out.Write(data, size);
  const std::size_t bound = OutputBound();
  if (m_out.Size() > bound) {
    Note("unsent output passed " + std::to_string(bound) + " bytes" +
         (Stage() == IConversation::EStage::kWorking ? "" : " before the login") + ", closing");
    Shut();
    return;
  }
  if (!m_outputBackedUp && m_out.Size() > m_limits.outputPause) {
    m_outputBackedUp = true;
    m_lastDrained = TClock::now();
  }
}

void CSession::Close() {
  if (!m_closing) {
    m_closing = true;
    m_lingerUntil = m_now + kLinger;
  }
  Flush();
}

void CSession::StartCompression(bool freshStreamPerFlush) {
  m_in.EnableDecompression();
  m_out.EnableCompression(freshStreamPerFlush);
}

void CSession::Note(const std::string& text) { m_log.Note(m_clientId, text); }

void CSession::NoteUnhandled(EUnhandled kind, const std::string& text) {
  m_unhandled[static_cast<std::size_t>(kind)].Note(m_log, m_clientId, text, m_now);
}

void CSession::Flush() {
  if (!IsClosed()) {
    m_out.FlushFilter();
  }
  while (!IsClosed() && !m_out.IsEmpty()) {
    const WIRE::CRingBuffer::TConstBlock block = m_out.GetPtrForRead();
    const ssize_t n = ::send(m_fd, block.data, block.size, MSG_NOSIGNAL);
    if (n > 0) {
      m_out.FinaliseRead(static_cast<std::size_t>(n));
      if (m_outputBackedUp) {
        m_lastDrained = TClock::now();
      }
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;  // the poll loop comes back on POLLOUT
    } else if (n < 0 && errno != EINTR) {
      Note(std::string("write failed: ") + std::strerror(errno));
      Shut();
      return;
    }
  }
  if (IsClosed()) {
    return;
  }
  if (m_outputBackedUp && m_out.Size() < m_limits.outputPause / 2) {
    m_outputBackedUp = false;
  }
  m_out.CheckForShrink();
  if (m_closing && m_out.IsEmpty()) {
    Note("closing the connection");
    Shut();
  }
}

void CSession::Shut() {
  if (m_fd >= 0) {
    m_unhandled[0].NoteLeftOut(m_log, m_clientId, "frames of a code not handled");
    m_unhandled[1].NoteLeftOut(m_log, m_clientId, "frames for a handle not open");
    m_unhandled[2].NoteLeftOut(m_log, m_clientId, "frames ignored");
    ::close(m_fd);
    m_fd = -1;
  }
  m_in.Reset();
  m_out.Reset();
}

}  // namespace KOLVEX::SRV
