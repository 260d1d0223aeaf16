#include "VROOptionsConfig.h"

#include "VROColourSchemes.h"

#include "VCMDirectories.h"
#include "VROConfigParseGuard.h"
#include "VROConfigTextConv.h"

#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <time.h>

namespace KOLVEX {
namespace VRO {

namespace {

const wchar_t IDENTITY_KEY[] = L"/Client/Identity";
const wchar_t TRACE_MASK_KEY[] = L"/Client/TraceMask";
const wchar_t GUI_THEME_KEY[] = L"/Client/GUITheme";
const wchar_t LAST_SERVER_KEY[] = L"/Perspectives/LastServer";
const wchar_t LAST_REPOSITORY_KEY[] = L"/Perspectives/LastRepository";
const int THEME_COUNT = 3;

// Without a home there is no file: the options are the defaults, held in
// memory only.
std::unique_ptr<wxFileConfig> OpenOptions()
{
  const VCM::CString strPath = COptionsConfig::GetOptionsPath();
  if (strPath.empty())
  {
    wxMemoryInputStream tNothing(nullptr, 0);
    return std::make_unique<wxFileConfig>(tNothing);
  }
  // The file is parsed as the object is made.
  const CConfigParseGuard guard;
  return std::make_unique<wxFileConfig>(wxString("KOLVEX Client"), wxEmptyString, strPath, wxEmptyString,
                                        wxCONFIG_USE_LOCAL_FILE, CConfigTextConv());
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

// What tells one state of the options file from another: its path and,
// when it exists, its inode, size and modification time to the nanosecond.
struct TFileStamp
{
  wxString strPath;
  bool bExists = false;
  dev_t nDevice = 0;
  ino_t nInode = 0;
  off_t nSize = 0;
  struct timespec tModified = {};

  bool operator==(const TFileStamp& other) const
  {
    return strPath == other.strPath && bExists == other.bExists && nDevice == other.nDevice &&
           nInode == other.nInode && nSize == other.nSize && tModified.tv_sec == other.tModified.tv_sec &&
           tModified.tv_nsec == other.tModified.tv_nsec;
  }
};

TFileStamp StampOf(const wxString& strPath)
{
  TFileStamp tStamp;
  tStamp.strPath = strPath;
  struct stat tInfo;
  if (::stat(strPath.utf8_str(), &tInfo) != 0)
    return tStamp;
  tStamp.bExists = true;
  tStamp.nDevice = tInfo.st_dev;
  tStamp.nInode = tInfo.st_ino;
  tStamp.nSize = tInfo.st_size;
  tStamp.tModified = tInfo.st_mtim;
  return tStamp;
}

// File times advance in clock ticks of a few milliseconds: a file written
// less than this before it was parsed may change again without its time
// changing, so such a parse is not kept.
const long SETTLED_NANOSECONDS = 50L * 1000 * 1000;

bool IsSettled(const TFileStamp& tStamp)
{
  if (!tStamp.bExists)
    return true;
  struct timespec tNow;
  ::clock_gettime(CLOCK_REALTIME, &tNow);
  const long long nAge = (static_cast<long long>(tNow.tv_sec) - tStamp.tModified.tv_sec) * 1000000000LL +
                         (tNow.tv_nsec - tStamp.tModified.tv_nsec);
  return nAge >= SETTLED_NANOSECONDS;
}

// The parsed file, kept per thread so that the nodes that read an option at
// every repaint do not parse the file each time; the objects of a thread
// share it while the file stays as it was parsed. A write through any of
// them reaches the file at once, which then reads as changed.
struct TParsedOptions
{
  TFileStamp tStamp;
  std::shared_ptr<wxFileConfig> pConfig;
};

TParsedOptions& ParsedOptions()
{
  thread_local TParsedOptions s_tParsed;
  return s_tParsed;
}

std::shared_ptr<wxFileConfig> SharedOptions()
{
  const VCM::CString strPath = COptionsConfig::GetOptionsPath();
  if (strPath.empty())
    return std::shared_ptr<wxFileConfig>(OpenOptions());
  TParsedOptions& s_tParsed = ParsedOptions();
  const TFileStamp tStamp = StampOf(strPath);
  if (s_tParsed.pConfig && s_tParsed.tStamp == tStamp)
    return s_tParsed.pConfig;
  std::shared_ptr<wxFileConfig> pConfig(OpenOptions());
  if (IsSettled(tStamp))
    s_tParsed = {tStamp, pConfig};
  else
    s_tParsed = TParsedOptions();
  return pConfig;
}

// The last repository as read from one parse of the thread, since the bold
// marks of the trees ask for it at every repaint; the parse it came from
// is held weakly, so a new parse is never taken for the old one.
struct TLastRepository
{
  std::weak_ptr<wxFileConfig> pFrom;
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
};

TLastRepository& LastRepository()
{
  thread_local TLastRepository s_tLast;
  return s_tLast;
}

std::atomic<unsigned int>& SaveCount()
{
  static std::atomic<unsigned int> s_nSaves{0};
  return s_nSaves;
}

} // namespace

COptionsConfig::COptionsConfig() : m_pConfig(SharedOptions()) {}

COptionsConfig::~COptionsConfig() {}

VCM::CString COptionsConfig::GetDataDir()
{
  VCM::CString strDir;
  if (!VCM::GetAppDataDir(strDir))
    return VCM::CString();
  VCM::EnsureDirectoryExists(strDir, true, 0750);
  return strDir;
}

VCM::CString COptionsConfig::GetOptionsPath()
{
  VCM::CString strDir;
  if (!VCM::GetAppDataDir(strDir))
    return VCM::CString();
  return VCM::CString(strDir + "/options.conf");
}

uint32_t COptionsConfig::GetTraceMask() const
{
  return static_cast<uint32_t>(ReadNumber(TRACE_MASK_KEY));
}

void COptionsConfig::SetTraceMask(uint32_t nMask)
{
  WriteNumber(TRACE_MASK_KEY, static_cast<long>(nMask));
}

void COptionsConfig::GetPspLastRepository(unsigned int& nServerID, unsigned int& nReposID) const
{
  TLastRepository& tLast = LastRepository();
  if (tLast.pFrom.lock() != m_pConfig)
  {
    tLast.nServerID = static_cast<unsigned int>(static_cast<uint32_t>(ReadNumber(LAST_SERVER_KEY)));
    tLast.nReposID = static_cast<unsigned int>(static_cast<uint32_t>(ReadNumber(LAST_REPOSITORY_KEY)));
    tLast.pFrom = m_pConfig;
  }
  nServerID = tLast.nServerID;
  nReposID = tLast.nReposID;
}

void COptionsConfig::SetPspLastRepository(unsigned int nServerID, unsigned int nReposID)
{
  LastRepository() = TLastRepository();
  WriteNumber(LAST_SERVER_KEY, static_cast<long>(nServerID));
  WriteNumber(LAST_REPOSITORY_KEY, static_cast<long>(nReposID));
}

int COptionsConfig::FileAddBinaryTolerance() const
{
  // A value outside the range would make every file text (0) or the rule
  // meaningless (beyond 100): the default holds then.
  static const long DEFAULT_TOLERANCE = 10;
  long nValue = DEFAULT_TOLERANCE;
  m_pConfig->Read(L"/Workspace/FileAddBinaryTolerance", &nValue, DEFAULT_TOLERANCE);
  return static_cast<int>(nValue >= 1 && nValue <= 100 ? nValue : DEFAULT_TOLERANCE);
}

void COptionsConfig::SetFileAddBinaryTolerance(unsigned int nTolerance)
{
  WriteNumber(L"/Workspace/FileAddBinaryTolerance", static_cast<long>(nTolerance));
}

uint32_t COptionsConfig::ReadCount(const wchar_t* pszKey) const
{
  static const long DEFAULT_COUNT = 100;
  const long nValue = ReadNumber(pszKey, DEFAULT_COUNT);
  return static_cast<uint32_t>(nValue >= 0 ? nValue : DEFAULT_COUNT);
}

uint32_t COptionsConfig::FetchChangeCount() const
{
  static const long DEFAULT_COUNT = 500;
  long nValue = DEFAULT_COUNT;
  m_pConfig->Read(L"/Changesets/FetchChangeCount", &nValue, DEFAULT_COUNT);
  return static_cast<uint32_t>(nValue >= 1 ? nValue : DEFAULT_COUNT);
}

void COptionsConfig::SetFetchChangeCount(uint32_t nCount)
{
  WriteNumber(L"/Changesets/FetchChangeCount", static_cast<long>(nCount));
}

int COptionsConfig::GetGUITheme() const
{
  const long nTheme = ReadNumber(GUI_THEME_KEY);
  return nTheme >= 0 && nTheme < THEME_COUNT ? static_cast<int>(nTheme) : 0;
}

void COptionsConfig::SetGUITheme(int nTheme)
{
  WriteNumber(GUI_THEME_KEY, nTheme);
}

namespace {

// The keys of the custom colours, in TChangeColours' order.
const wchar_t* const COLOUR_KEYS[TChangeColours::STATE_COUNT] = {
  L"/Colours/BeingChanged", L"/Colours/BeingChangedByOthers", L"/Colours/LockedByOthers", L"/Colours/Conflict",
  L"/Colours/OutOfDate"};
const wchar_t* const COLOUR_SCHEME_KEY = L"/Colours/Scheme";

} // namespace

VCM::CString COptionsConfig::GetBeingChangedColour(bool bDefault) const
{
  return ReadColour(0, bDefault);
}

VCM::CString COptionsConfig::GetBeingChangedByOthersColour(bool bDefault) const
{
  return ReadColour(1, bDefault);
}

VCM::CString COptionsConfig::GetLockedByOthersColour(bool bDefault) const
{
  return ReadColour(2, bDefault);
}

VCM::CString COptionsConfig::GetConflictColour(bool bDefault) const
{
  return ReadColour(3, bDefault);
}

VCM::CString COptionsConfig::GetOutOfDateColour(bool bDefault) const
{
  return ReadColour(4, bDefault);
}

VCM::CString COptionsConfig::ReadColour(int nState, bool bCustom) const
{
  const TChangeColourScheme nScheme = GetChangeColourScheme();
  if (!bCustom && nScheme != CHANGE_COLOURS_CUSTOM)
    return VRO::GetChangeColourScheme(nScheme).At(nState).GetText();
  wxString strValue;
  if (m_pConfig->Read(COLOUR_KEYS[nState], &strValue))
    return VCM::CString(strValue);
  return s_tDefaultChangeColourScheme.At(nState).GetText();
}

TChangeColourScheme COptionsConfig::GetChangeColourScheme() const
{
  long nScheme = CHANGE_COLOURS_DEFAULT;
  if (!m_pConfig->Read(COLOUR_SCHEME_KEY, &nScheme))
  {
    for (const wchar_t* pszKey : COLOUR_KEYS)
      if (m_pConfig->HasEntry(pszKey))
        return CHANGE_COLOURS_CUSTOM;
    return CHANGE_COLOURS_DEFAULT;
  }
  return nScheme >= CHANGE_COLOURS_CUSTOM && nScheme <= CHANGE_COLOURS_DARK ? static_cast<TChangeColourScheme>(nScheme)
                                                                            : CHANGE_COLOURS_DEFAULT;
}

void COptionsConfig::SetChangeColourScheme(TChangeColourScheme nScheme)
{
  WriteNumber(COLOUR_SCHEME_KEY, static_cast<long>(nScheme));
}

void COptionsConfig::SetChangeColours(const TChangeColours& tColours)
{
  for (int n = 0; n < TChangeColours::STATE_COUNT; ++n)
    m_pConfig->Write(COLOUR_KEYS[n], static_cast<const wxString&>(tColours.At(n).GetText()));
  Save();
}

namespace {

// By kind, 0 to 9: the key under /Windows, named after the check box.
const wchar_t* const FLOAT_KEYS[] = {
  L"/Windows/FloatChangeset", L"/Windows/FloatEditor", L"/Windows/FloatDiff",    L"/Windows/FloatMerge",
  L"/Windows/FloatHistory",   L"/Windows/FloatAnnotate", L"/Windows/FloatIssue", L"/Windows/FloatReport",
  L"/Windows/FloatCompare",   L"/Windows/FloatComponents"};

const wchar_t* FloatKey(COptionsConfig::TFloatingWnd nKind)
{
  const int nKinds = static_cast<int>(sizeof(FLOAT_KEYS) / sizeof(FLOAT_KEYS[0]));
  return nKind >= 0 && nKind < nKinds ? FLOAT_KEYS[nKind] : nullptr;
}

} // namespace

bool COptionsConfig::FloatWindowByDefault(TFloatingWnd nKind) const
{
  const wchar_t* pszKey = FloatKey(nKind);
  return pszKey != nullptr && ReadFlag(pszKey);
}

void COptionsConfig::SetFloatWindowByDefault(TFloatingWnd nKind, bool bFloat)
{
  if (const wchar_t* pszKey = FloatKey(nKind))
    WriteFlag(pszKey, bFloat);
}

bool COptionsConfig::ReadFlag(const wchar_t* pszKey, bool bDefault) const
{
  bool bValue = bDefault;
  m_pConfig->Read(pszKey, &bValue, bDefault);
  return bValue;
}

long COptionsConfig::ReadNumber(const wchar_t* pszKey, long nDefault) const
{
  long nValue = nDefault;
  m_pConfig->Read(pszKey, &nValue, nDefault);
  return nValue;
}

namespace {

// A value the file already holds is not written again: the rewrite would
// change nothing but the file's time, after which every reader parses the
// file afresh.
template <typename T>
void WriteIfChanged(wxFileConfig& config, const wchar_t* pszKey, T value)
{
  T stored{};
  if (!config.Read(pszKey, &stored) || stored != value)
    config.Write(pszKey, value);
}

} // namespace

// The save still runs, so that an earlier write whose save failed gets its
// next try; with nothing changed it writes nothing.
void COptionsConfig::WriteFlag(const wchar_t* pszKey, bool bValue)
{
  WriteIfChanged(*m_pConfig, pszKey, bValue);
  Save();
}

void COptionsConfig::WriteNumber(const wchar_t* pszKey, long nValue)
{
  WriteIfChanged(*m_pConfig, pszKey, nValue);
  Save();
}

// Reading leaves the directory alone; the first write makes it.
void COptionsConfig::Save()
{
  Store();
}

bool COptionsConfig::Store()
{
  // A value the file did not take must not reach the next object.
  if (SaveFile(*m_pConfig))
    return true;
  if (ParsedOptions().pConfig == m_pConfig)
    ParsedOptions() = TParsedOptions();
  return false;
}

std::unique_ptr<wxFileConfig> COptionsConfig::OpenFile()
{
  return OpenOptions();
}

bool COptionsConfig::SaveFile(wxFileConfig& config)
{
  if (GetDataDir().empty())
    return false;
  const bool bWritten = config.Flush();
  ::chmod(GetOptionsPath().utf8_str(), 0600);
  // Counted whether or not the file took it: a failed write may still have
  // changed the file.
  SaveCount().fetch_add(1);
  return bWritten;
}

unsigned int COptionsConfig::GetSaveCount()
{
  return SaveCount().load();
}

VCM::CIdentity::TBytes COptionsConfig::GetEvaluationPassword() const
{
  VCM::CIdentity::TBytes aDigest{};
  wxString strHex;
  if (!m_pConfig->Read(L"/Connection/EvaluationPassword", &strHex) || !ParseIdentity(strHex, aDigest))
    aDigest.fill(0);
  return aDigest;
}

VCM::CArray<int> COptionsConfig::GetFinderPorts() const
{
  wxString strPorts;
  m_pConfig->Read(L"/Connection/FinderPorts", &strPorts, L"2010");
  VCM::CArray<int> aPorts;
  wxStringTokenizer tokens(strPorts, L", ");
  while (tokens.HasMoreTokens())
  {
    unsigned long nPort = 0;
    if (tokens.GetNextToken().ToULong(&nPort, 10) && nPort >= 1 && nPort <= 65535)
      aPorts.Add(static_cast<int>(nPort));
  }
  return aPorts;
}

VCM::CIdentity COptionsConfig::GetInstallationIdentity()
{
  const VCM::CString strDir = GetDataDir();
  // Without a home the identity lasts as long as the process.
  if (strDir.empty())
  {
    static const VCM::CIdentity s_tProcessIdentity(RandomIdentity());
    return s_tProcessIdentity;
  }
  CFileLock lock(strDir + "/options.lock");
  std::unique_ptr<wxFileConfig> pConfig = OpenOptions();
  VCM::CIdentity::TBytes aBytes;
  wxString strHex;
  if (pConfig->Read(IDENTITY_KEY, &strHex) && ParseIdentity(strHex, aBytes) && !VCM::CIdentity(aBytes).IsNone())
    return VCM::CIdentity(aBytes);
  aBytes = RandomIdentity();
  pConfig->Write(IDENTITY_KEY, ToHex(aBytes));
  SaveFile(*pConfig);
  return VCM::CIdentity(aBytes);
}

} // namespace VRO
} // namespace KOLVEX
