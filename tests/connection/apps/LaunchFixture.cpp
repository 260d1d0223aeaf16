/*
 * Prepares each launch test and reads back what the recorder program left behind. The constructor
 * points the recorder at a record file in the temporary directory through environment variables,
 * which CScopedEnv puts back at the end. A test then registers an application with Configure(),
 * lets the proxy run it, and compares Recorded() with the arguments it expects. The remaining
 * helpers build file types with their matching filters, and byte strings for the streams.
 */
#include "LaunchFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

// Puts each variable back as it was before its first Set(). In the fixture m_tEnv is declared
// after m_tHome and m_tDir, so this runs before those two are destroyed.
CScopedEnv::~CScopedEnv()
{
  for (const auto& entry : m_mapOld)
  {
    if (entry.second.first)
      ::setenv(entry.first.c_str(), entry.second.second.c_str(), 1);
    else
      ::unsetenv(entry.first.c_str());
  }
}

// The old value is saved at the first call for a name only. A test that overrides what the
// constructor set, such as EXIT_CODE, must not make "0" the value to restore. The flag keeps a
// variable that was unset apart from one that was empty.
void CScopedEnv::Set(const std::string& strName, const std::string& strValue)
{
  if (m_mapOld.find(strName) == m_mapOld.end())
  {
    const char* pszOld = std::getenv(strName.c_str());
    m_mapOld[strName] = {pszOld != nullptr, pszOld != nullptr ? pszOld : ""};
  }
  ::setenv(strName.c_str(), strValue.c_str(), 1);
}

void CRecordingWorkspace::Detach()
{
  // The base class acts first, so the probe sees the state after the detaching. Without a probe
  // the event is the bare word.
  VRW::CWorkspace::Detach();
  m_aEvents.push_back("detach" + (m_fnProbe ? " " + m_fnProbe() : std::string()));
}

void CRecordingWorkspace::Attach()
{
  VRW::CWorkspace::Attach();
  m_aEvents.push_back("attach" + (m_fnProbe ? " " + m_fnProbe() : std::string()));
}

CLaunchFixture::CLaunchFixture() : m_strRecord(m_tDir.GetPath() + "/record")
{
  m_tApp.SetFrame(&m_tFrame);
  m_tProxy.SetMessageFrame(&m_tFrame);
  m_tEnv.Set("RECORDER_OUT", m_strRecord);
  // These are set for every test, so values from the surrounding environment cannot change what
  // the recorder does.
  for (const char* pszName : {"RECORDER_RESULT_ARG", "RECORDER_RESULT", "RECORDER_SLEEP_MS", "RECORDER_DONE"})
    m_tEnv.Set(pszName, "");
  m_tEnv.Set("EXIT_CODE", "0");
}

VRO::TMIMEApp CLaunchFixture::RecorderApp(const wchar_t* pszParams, bool bQuotes) const
{
  VRO::TMIMEApp app;
  app.strName = L"Recorder";
  app.strPath = wxString::FromUTF8(KVX_RECORDER_PATH);
  app.strParams = pszParams;
  app.bNeedQuotes = bQuotes;
  return app;
}

void CLaunchFixture::Configure(VRO::CMIMEAppConfig::TAppKind nKind, const VRO::TMIMEAppFilter& filter,
                               const VRO::TMIMEApp& app, bool bDefault)
{
  VRO::CMIMEAppConfig config;
  config.AddMIMEApp(nKind, filter, app);
  // The default is chosen by name, so it must be added first and under the same strName.
  if (bDefault)
    config.SetDefaultApp(nKind, filter, app.strName);
}

// The record holds each argument followed by a zero byte: "a\0\0b\0" gives "a", "" and "b". Bytes
// after the last zero are dropped. A missing file reads as empty and gives no arguments.
std::vector<std::string> CLaunchFixture::Recorded() const
{
  const std::string strAll = ReadFile(m_strRecord);
  std::vector<std::string> aArgs;
  size_t nStart = 0;
  for (size_t nEnd; (nEnd = strAll.find('\0', nStart)) != std::string::npos; nStart = nEnd + 1)
    aArgs.push_back(strAll.substr(nStart, nEnd - nStart));
  return aArgs;
}

bool CLaunchFixture::RecorderRan() const
{
  struct stat tInfo;
  return ::stat(m_strRecord.c_str(), &tInfo) == 0;
}

VDB::TMIMERecord CLaunchFixture::TextType(VFH::TEncoding nEncoding)
{
  VDB::TMIMERecord type;
  type.Type = L"text/plain";
  type.SetEncodingType(nEncoding);
  return type;
}

VDB::TMIMERecord CLaunchFixture::BinaryType()
{
  VDB::TMIMERecord type;
  type.Type = L"application/octet-stream";
  type.SetEncodingType(VFH::encBinary);
  return type;
}

VRO::TMIMEAppFilter CLaunchFixture::TextFilter()
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  return filter;
}

VRO::TMIMEAppFilter CLaunchFixture::BinaryFilter()
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"application";
  filter.strSubType = L"octet-stream";
  return filter;
}

std::string CLaunchFixture::ReadFile(const std::string& strPath)
{
  std::ifstream file(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CLaunchFixture::WriteFile(const std::string& strPath, const std::string& strBytes)
{
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before a program is started on it.
  std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
}

std::string CLaunchFixture::WideBytes(const std::wstring& strText)
{
  // Uses the machine's own wchar_t size and byte order and adds no terminator. With a 4-byte
  // wchar_t, L"one" gives 12 bytes.
  return std::string(reinterpret_cast<const char*>(strText.data()), strText.size() * sizeof(wchar_t));
}

std::string CLaunchFixture::AllByteValuesWithCRLF()
{
  // The result has 2 * (256 + 2) = 516 bytes. It holds zero bytes, a lone LF, a lone CR and CRLF
  // pairs, so a copy that stops at a zero or translates line ends is noticed.
  std::string strBytes;
  for (int i = 0; i < 256; ++i)
    strBytes += static_cast<char>(i);
  return strBytes + "\r\n" + strBytes + "\r\n";
}

} // namespace TEST
} // namespace KOLVEX
