#include "SRVFrameLog.h"

#include <cerrno>
#include <cstring>

#include "SRVHex.h"
#include "SRVStartupError.h"
#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV {

using WIRE::CFrame;

CFrameLog::CFrameLog(const std::string& path) : m_file(std::fopen(path.c_str(), "a")) {
  if (m_file == nullptr) {
    throw EStartupError("cannot open log " + path + ": " + std::strerror(errno));
  }
}

CFrameLog::~CFrameLog() {
  if (m_file != nullptr) {
    std::fclose(m_file);
  }
}

void CFrameLog::Frame(const char* direction, int client, const std::uint8_t* frame, std::size_t size) {
  if (m_file == nullptr) {
    return;
  }
  auto field = [&](std::size_t offset, std::size_t width) -> std::string {
    if (size < offset + width) {
      return "-";
    }
    return std::to_string(width == 2 ? WIRE::LoadU16(frame + offset) : WIRE::LoadU32(frame + offset));
  };
  Line(std::string(direction) + " client=" + std::to_string(client) + " handle=" +
       field(CFrame::kHandleOffset, 2) + " code=" + field(CFrame::kCodeOffset, 2) +
       " caller=" + field(CFrame::kCallerIdOffset, 4) + " length=" + field(0, 2) +
       " hex=" + CHex::Format(frame, size));
}

void CFrameLog::Raw(int client, const std::uint8_t* data, std::size_t size) {
  if (m_file != nullptr) {
    Line("sent-raw client=" + std::to_string(client) + " bytes=" + std::to_string(size) +
         " hex=" + CHex::Format(data, size));
  }
}

void CFrameLog::Note(int client, const std::string& text) {
  const std::string line = "note client=" + std::to_string(client) + " " + text;
  if (m_file != nullptr) {
    Line(line);
  } else {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
  }
}

void CFrameLog::Line(const std::string& line) {
  std::fputs(line.c_str(), m_file);
  std::fputc('\n', m_file);
  std::fflush(m_file);
}

}  // namespace KOLVEX::SRV
