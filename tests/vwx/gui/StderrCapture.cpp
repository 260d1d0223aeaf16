/*
 * Points file descriptor 2 at a temporary file from construction until the first Stop, which
 * restores the descriptor, reads the file back and echoes the text to the real standard error. The
 * destructor calls Stop and then removes the file.
 */
#include "StderrCapture.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace KOLVEX {
namespace TEST {

CStderrCapture::CStderrCapture()
{
  char szPath[] = "/tmp/kolvex-stderr-XXXXXX";
  const int nFile = ::mkstemp(szPath);
  if (nFile < 0)
    return;
  m_strPath = szPath;
  std::fflush(stderr);
  m_nSaved = ::dup(2);
  if (m_nSaved >= 0)
    ::dup2(nFile, 2);
  ::close(nFile);
}

CStderrCapture::~CStderrCapture()
{
  Stop();
  if (!m_strPath.empty())
    ::unlink(m_strPath.c_str());
}

std::string CStderrCapture::Stop()
{
  if (m_nSaved >= 0)
  {
    std::fflush(stderr);
    ::dup2(m_nSaved, 2);
    ::close(m_nSaved);
    // -1 marks the capture as ended, so a later call, such as the destructor's, skips the restore
    // and returns the text already read.
    m_nSaved = -1;
    std::ifstream tIn(m_strPath);
    m_strText.assign(std::istreambuf_iterator<char>(tIn), std::istreambuf_iterator<char>());
    std::fputs(m_strText.c_str(), stderr);
  }
  return m_strText;
}

std::vector<std::string> CStderrCapture::GtkMessages()
{
  std::istringstream tLines(Stop());
  std::vector<std::string> aMessages;
  for (std::string strLine; std::getline(tLines, strLine);)
  {
    if (strLine.find("Gtk-CRITICAL") != std::string::npos || strLine.find("Gtk-WARNING") != std::string::npos)
      aMessages.push_back(strLine);
  }
  return aMessages;
}

} // namespace TEST
} // namespace KOLVEX
