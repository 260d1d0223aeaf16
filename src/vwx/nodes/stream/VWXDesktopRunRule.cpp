#include "VWXDesktopRunRule.h"

#include <gio/gio.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Scripts of every language are kinds of executables in the database.
const char* const RUNNABLE_TYPES[] = {"application/x-desktop", "application/x-executable", "application/x-sharedlib",
                                      "application/x-java-archive", "application/x-shellscript"};

std::string Head(const std::string& strPath)
{
  const int nFile = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (nFile < 0)
    return std::string();
  char aBuffer[4096];
  const ssize_t nRead = ::read(nFile, aBuffer, sizeof(aBuffer));
  ::close(nFile);
  return nRead > 0 ? std::string(aBuffer, static_cast<size_t>(nRead)) : std::string();
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
  return strText.size() >= strEnd.size() && strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

} // namespace

bool CDesktopRunRule::WouldRun(const VCM::CString& strPath)
{
  const std::string strFile = strPath.ToUTF8String();
  // A launcher entry runs whatever its lines name, whatever it sniffs as.
  if (EndsWith(strFile, ".desktop"))
    return true;
  const std::string strHead = Head(strFile);
  gboolean bUncertain = FALSE;
  gchar* pszType =
    g_content_type_guess(strFile.c_str(), reinterpret_cast<const guchar*>(strHead.data()), strHead.size(), &bUncertain);
  // Not g_content_type_can_be_executable: that counts every plain text.
  bool bRuns = false;
  for (const char* pszRunnable : RUNNABLE_TYPES)
    bRuns = bRuns || (pszType != nullptr && g_content_type_is_a(pszType, pszRunnable));
  g_free(pszType);
  return bRuns;
}

} // namespace VWX
} // namespace KOLVEX
