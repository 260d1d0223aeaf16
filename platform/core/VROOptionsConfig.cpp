#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

namespace KOLVEX {
namespace VRO {

namespace {

const wchar_t IDENTITY_KEY[] = L"/Client/Identity";

wxString HomeDir()
{
  const char* pszHome = std::getenv("HOME");
  return pszHome != nullptr && *pszHome != '\0' ? wxString::FromUTF8(pszHome) : wxString("/tmp");
}

std::unique_ptr<wxFileConfig> OpenOptions()
{
  return std::make_unique<wxFileConfig>(wxString("KOLVEX Client"), wxEmptyString, COptionsConfig::GetOptionsPath(),
                                        wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
}

// Serialises the read-create-write of the identity between processes.
class CFileLock
{
public:
  explicit CFileLock(const wxString& strPath)
    : m_nFd(::open(strPath.utf8_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
  {
    if (m_nFd >= 0)
      ::flock(m_nFd, LOCK_EX);
  }
  ~CFileLock()
  {
    if (m_nFd >= 0)
    {
      ::flock(m_nFd, LOCK_UN);
      ::close(m_nFd);
    }
  }
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;

private:
  int m_nFd;
};

bool ParseIdentity(const wxString& strHex, VCM::CIdentity::TBytes& aBytes)
{
  if (strHex.length() != 2 * aBytes.size())
    return false;
  for (size_t i = 0; i < aBytes.size(); ++i)
  {
    unsigned long nByte = 0;
    if (!strHex.Mid(2 * i, 2).ToULong(&nByte, 16))
      return false;
    aBytes[i] = static_cast<uint8_t>(nByte);
  }
  return true;
}

// Every byte is drawn from 1-255, so no byte of an identity reads as unset.
VCM::CIdentity::TBytes RandomIdentity()
{
  std::random_device source;
  std::uniform_int_distribution<int> byte(1, 255);
  VCM::CIdentity::TBytes aBytes;
  for (uint8_t& b : aBytes)
    b = static_cast<uint8_t>(byte(source));
  return aBytes;
}

wxString ToHex(const VCM::CIdentity::TBytes& aBytes)
{
  wxString strHex;
  for (uint8_t b : aBytes)
    strHex += wxString::Format("%02x", b);
  return strHex;
}

} // namespace

COptionsConfig::COptionsConfig() : m_pConfig(OpenOptions()) {}

COptionsConfig::~COptionsConfig() {}

VCM::CString COptionsConfig::GetDataDir()
{
  wxString strDir = HomeDir() + "/.kolvex";
  ::mkdir(strDir.utf8_str(), 0750);
  return VCM::CString(strDir);
}

VCM::CString COptionsConfig::GetOptionsPath()
{
  return VCM::CString(GetDataDir() + "/options.conf");
}

bool COptionsConfig::ReadFlag(const wchar_t* pszKey) const
{
  bool bValue = false;
  m_pConfig->Read(pszKey, &bValue, false);
  return bValue;
}

void COptionsConfig::WriteFlag(const wchar_t* pszKey, bool bValue)
{
  m_pConfig->Write(pszKey, bValue);
  Save();
}

void COptionsConfig::Save()
{
  m_pConfig->Flush();
  ::chmod(GetOptionsPath().utf8_str(), 0600);
}

VCM::CIdentity COptionsConfig::GetInstallationIdentity()
{
  CFileLock lock(GetDataDir() + "/options.lock");
  std::unique_ptr<wxFileConfig> pConfig = OpenOptions();
  VCM::CIdentity::TBytes aBytes;
  wxString strHex;
  if (pConfig->Read(IDENTITY_KEY, &strHex) && ParseIdentity(strHex, aBytes) && !VCM::CIdentity(aBytes).IsNone())
    return VCM::CIdentity(aBytes);
  aBytes = RandomIdentity();
  pConfig->Write(IDENTITY_KEY, ToHex(aBytes));
  pConfig->Flush();
  ::chmod(GetOptionsPath().utf8_str(), 0600);
  return VCM::CIdentity(aBytes);
}

} // namespace VRO
} // namespace KOLVEX
