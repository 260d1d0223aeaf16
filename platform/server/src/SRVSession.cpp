#include "SRVSession.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

using WIRE::CFrame;

CSession::CSession(int fd, int clientId, std::shared_ptr<IConversation> conversation, CFrameLog& log)
    : m_fd(fd), m_clientId(clientId), m_conversation(std::move(conversation)), m_log(log) {}

CSession::~CSession() { Shut(); }

void CSession::Start(TTime now) {
  Note("connected");
  m_conversation->OnStart(*this, now);
  Flush();
}

void CSession::OnReadable(TTime now) {
  if (IsClosed()) {
    return;
  }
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
    m_conversation->OnPeerClosed(*this, now);
    Shut();
    return;
  }
  Flush();
}

void CSession::DispatchFrames(TTime now) {
  while (!IsClosed()) {
    const auto size = m_in.PeekMsg();
    if (!size) {
      return;
    }
    if (*size < CFrame::kMinLengthField) {
      Note("illegal frame length " + std::to_string(*size) + ", closing");
      Shut();
      return;
    }
    WIRE::CMessage message;
    m_in.ReadMsg(message.GetWritePtr(*size), *size);
    const std::vector<std::uint8_t> frame = message.ToFrame();
    m_log.Frame("recv", m_clientId, frame.data(), frame.size());
    try {
      m_conversation->OnFrame(*this, message, now);
    } catch (const WIRE::EDecodeError& e) {
      Note("cannot decode frame code " + std::to_string(message.GetCode()) + ": " + e.what() + ", closing");
      Shut();
    } catch (const std::exception& e) {
      Note("cannot handle frame code " + std::to_string(message.GetCode()) + ": " + e.what() + ", closing");
      Shut();
    }
  }
}

void CSession::OnWritable() { Flush(); }

void CSession::OnTimer(TTime now) {
  if (!IsClosed()) {
    m_conversation->OnTimer(*this, now);
    Flush();
  }
}

std::optional<TTime> CSession::NextDeadline() const {
  return IsClosed() ? std::nullopt : m_conversation->NextDeadline();
}

void CSession::Send(const WIRE::CMessage& message) {
  const std::vector<std::uint8_t> frame = message.ToFrame();
  m_log.Frame("send", m_clientId, frame.data(), frame.size());
  m_out.Write(frame.data(), frame.size());
}

void CSession::SendRaw(const std::vector<std::uint8_t>& bytes) {
  m_log.Raw(m_clientId, bytes.data(), bytes.size());
  m_out.Write(bytes.data(), bytes.size());
}

void CSession::Close() {
  m_closing = true;
  Flush();
}

void CSession::StartCompression(bool freshStreamPerFlush) {
  m_in.EnableDecompression();
  m_out.EnableCompression(freshStreamPerFlush);
}

void CSession::Note(const std::string& text) { m_log.Note(m_clientId, text); }

void CSession::Flush() {
  if (!IsClosed()) {
    m_out.FlushFilter();
  }
  while (!IsClosed() && !m_out.IsEmpty()) {
    const WIRE::CRingBuffer::TConstBlock block = m_out.GetPtrForRead();
    const ssize_t n = ::send(m_fd, block.data, block.size, MSG_NOSIGNAL);
    if (n > 0) {
      m_out.FinaliseRead(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;  // the poll loop comes back on POLLOUT
    } else if (n < 0 && errno != EINTR) {
      Note(std::string("write failed: ") + std::strerror(errno));
      Shut();
      return;
    }
  }
  m_out.CheckForShrink();
  if (m_closing && !IsClosed()) {
    Note("closing the connection");
    Shut();
  }
}

void CSession::Shut() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

}  // namespace KOLVEX::SRV
