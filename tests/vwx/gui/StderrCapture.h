#pragma once
// What the process writes to its standard error while the object lives,
// kept in a temporary file and written on to the real standard error when
// it ends, so that nothing said meanwhile is lost.

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CStderrCapture
{
public:
  CStderrCapture();
  ~CStderrCapture();
  CStderrCapture(const CStderrCapture&) = delete;
  CStderrCapture& operator=(const CStderrCapture&) = delete;

  // Ends the capture and answers what was written.
  std::string Stop();
  // Ends the capture and answers its lines that hold a warning or critical
  // message of GTK.
  std::vector<std::string> GtkMessages();

private:
  std::string m_strPath;
  int m_nSaved = -1;
  std::string m_strText;
};

} // namespace TEST
} // namespace KOLVEX
