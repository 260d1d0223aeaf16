#include "VWXDlgConfig.h"

#include "VROConfigParseGuard.h"
#include "VROConfigTextConv.h"
#include "VWXKitHost.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace KOLVEX {
namespace VWX {

const wchar_t PSZ_CONFIG[] = L".kolvexrc";
const wchar_t PSZ_DLG_GROUP[] = L"/Dlgs";

namespace {

const wchar_t KEY_X[] = L"x";
const wchar_t KEY_Y[] = L"y";
const wchar_t KEY_W[] = L"w";
const wchar_t KEY_H[] = L"h";
const wchar_t KEY_MAXIMIZED[] = L"maximized";
const long NOT_STORED = -1;

// Medium windows take half the reference, but no less than this unless the
// reference itself is smaller.
const int MEDIUM_LEAST_WIDTH = 600;
const int MEDIUM_LEAST_HEIGHT = 400;
const int OTHER_SCREEN_SIDE = 200;

int HalfAtLeast(int nReference, int nLeast)
{
  if (nReference < nLeast)
    return nReference;
  return nReference / 2 < nLeast ? nLeast : nReference / 2;
}

wxSize DesktopSize(CDlgConfig::TSize nSize, const wxSize& tArea)
{
  switch (nSize)
  {
  case CDlgConfig::eSizeMedium:
    return wxSize(HalfAtLeast(tArea.x, MEDIUM_LEAST_WIDTH), HalfAtLeast(tArea.y, MEDIUM_LEAST_HEIGHT));
  case CDlgConfig::eSizeSmall:
    return wxSize(tArea.x / 3, tArea.y / 3);
  case CDlgConfig::eSizeShort:
    return wxSize(400, 100);
  default:
    return wxSize(tArea.x * 3 / 4, tArea.y * 3 / 4);
  }
}

wxSize SmallScreenSize(CDlgConfig::TSize nSize)
{
  switch (nSize)
  {
  case CDlgConfig::eSizeMedium:
    return wxSize(400, 400);
  case CDlgConfig::eSizeSmall:
    return wxSize(300, 300);
  case CDlgConfig::eSizeShort:
    return wxSize(300, 100);
  default:
    return wxSize(600, 400);
  }
}

// The client area of the display that holds the point, when that is not
// the primary one; else the primary display's.
wxRect ReferenceArea(const wxPoint& tPoint)
{
  const int nDisplay = wxDisplay::GetFromPoint(tPoint);
  if (nDisplay > 0)
    return wxDisplay(static_cast<unsigned int>(nDisplay)).GetClientArea();
  return wxGetClientDisplayRect();
}

bool OnSomeDisplay(int x, int y)
{
  return wxDisplay::GetFromPoint(wxPoint(x, y)) >= 0;
}

// The default size, grown to the window's minimum where that is larger.
wxSize DefaultAtLeastMinimum(const wxWindow* pWindow, wxSize tDefault)
{
  const wxSize tMin = pWindow->GetMinSize();
  if (tMin.x > 0 && tMin.x > tDefault.x)
    tDefault.x = tMin.x;
  if (tMin.y > 0 && tMin.y > tDefault.y)
    tDefault.y = tMin.y;
  return tDefault;
}

void ApplyDefault(wxWindow* pWindow, const wxSize& tDefault)
{
  pWindow->SetSize(-1, -1, tDefault.x, tDefault.y, wxSIZE_AUTO);
  if (pWindow->GetParent() != nullptr)
    pWindow->CentreOnParent(wxBOTH);
}

VCM::CString SplitterKey(const wchar_t* pszFormat, const VCM::CString& strKey)
{
  VCM::CString strResult;
  strResult.DoFormatUnicode(pszFormat, strKey.wc_str());
  return strResult;
}

} // namespace

CDlgConfig::CDlgConfig(const VCM::CString& strName, unsigned int nFirst, unsigned int nSecond)
{
  if (nSecond != 0)
    m_strName.DoFormatUnicode(L"%s-%d-%d", strName.wc_str(), static_cast<int>(nFirst), static_cast<int>(nSecond));
  else if (nFirst != 0)
    m_strName.DoFormatUnicode(L"%s-%d", strName.wc_str(), static_cast<int>(nFirst));
  else
    m_strName = strName;
}

CDlgConfig::~CDlgConfig() {}

VCM::CString CDlgConfig::GetLocalFilePath()
{
  return VCM::CString(wxGetHomeDir() + L"/" + PSZ_CONFIG);
}

void CDlgConfig::InitConfig(wxFileConfig& tConfig) const
{
  tConfig.SetPath(PSZ_DLG_GROUP);
  tConfig.SetPath(m_strName);
}

// Values are stored texts, not templates: with the toolkit's expansion a
// value holding "$NAME" would read back as something else than was written.
// The file is read as the options file is: lines a person wrote badly are
// the parser's to pass over (and keep), never an assertion, and bytes that
// are not UTF-8 are written back as they were read.
void CDlgConfig::Access(const std::function<void(wxFileConfig&)>& action) const
{
  const wxString strPath = GetLocalFilePath();
  std::unique_ptr<wxFileConfig> pConfig;
  bool bComplained = false;
  {
    const VRO::CConfigParseGuard guard;
    pConfig = std::make_unique<wxFileConfig>(PSZ_CONFIG, wxEmptyString, strPath, wxEmptyString,
                                             wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE,
                                             VRO::CConfigTextConv());
    bComplained = guard.GetComplaints() > 0;
  }
  if (bComplained)
    WarnOfUnreadLines(strPath);
  pConfig->SetExpandEnvVars(false);
  InitConfig(*pConfig);
  action(*pConfig);
}

// Every read opens the file again: the warning comes once for each state
// of the file (its size and time), not at every read.
void CDlgConfig::WarnOfUnreadLines(const wxString& strPath)
{
  static std::mutex s_mutex;
  static std::set<std::tuple<std::string, int64_t, int64_t, long>> s_setWarned;
  struct stat info{};
  stat(strPath.utf8_str(), &info);
  {
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_setWarned.emplace(strPath.utf8_string(), static_cast<int64_t>(info.st_size),
                             static_cast<int64_t>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec)
           .second)
      return;
  }
  const wxString strText = wxString::Format(
    L"The dialog settings file %s holds lines that are not settings. They are kept as they are, and a "
    L"setting they do not give takes its default.",
    strPath);
  // The log pane takes rows on the GUI thread; elsewhere, and before the
  // main frame, the toolkit's log.
  if (!wxIsMainThread() || !CKitHost::DisplayWarningMsg(strText))
    wxLogWarning(L"%s", strText);
}

// --- typed reads and writes -----------------------------------------------------

// A missing key leaves the value alone.
template <class TStored, class TValue>
bool CDlgConfig::ReadValue(const VCM::CString& strKey, TValue* pValue) const
{
  bool bFound = false;
  Access([&](wxFileConfig& tConfig) {
    TStored tStored{};
    bFound = tConfig.Read(strKey, &tStored);
    if (bFound)
      *pValue = tStored;
  });
  return bFound;
}

// A missing key sets the default.
template <class TValue>
bool CDlgConfig::ReadOrDefault(const VCM::CString& strKey, TValue* pValue, const TValue& tDefault) const
{
  if (Read(strKey, pValue))
    return true;
  *pValue = tDefault;
  return false;
}

template <class TValue>
bool CDlgConfig::WriteValue(const VCM::CString& strKey, const TValue& tValue) const
{
  bool bResult = false;
  Access([&](wxFileConfig& tConfig) { bResult = tConfig.Write(strKey, tValue); });
  return bResult;
}

bool CDlgConfig::Read(const VCM::CString& strKey, VCM::CString* pValue) const
{
  return ReadValue<wxString>(strKey, pValue);
}

bool CDlgConfig::Read(const VCM::CString& strKey, VCM::CString* pValue, const VCM::CString& strDefault) const
{
  return ReadOrDefault(strKey, pValue, strDefault);
}

bool CDlgConfig::Read(const VCM::CString& strKey, long* pnValue) const
{
  return ReadValue<long>(strKey, pnValue);
}

bool CDlgConfig::Read(const VCM::CString& strKey, long* pnValue, long nDefault) const
{
  return ReadOrDefault(strKey, pnValue, nDefault);
}

long CDlgConfig::Read(const VCM::CString& strKey, long nDefault) const
{
  long nValue = nDefault;
  Read(strKey, &nValue);
  return nValue;
}

bool CDlgConfig::Read(const VCM::CString& strKey, bool* pbValue) const
{
  return ReadValue<bool>(strKey, pbValue);
}

bool CDlgConfig::Read(const VCM::CString& strKey, bool* pbValue, bool bDefault) const
{
  return ReadOrDefault(strKey, pbValue, bDefault);
}

bool CDlgConfig::Write(const VCM::CString& strKey, const VCM::CString& strValue) const
{
  return WriteValue(strKey, static_cast<const wxString&>(strValue));
}

bool CDlgConfig::Write(const VCM::CString& strKey, bool bValue) const
{
  return WriteValue(strKey, bValue);
}

bool CDlgConfig::Write(const VCM::CString& strKey, long nValue) const
{
  return WriteValue(strKey, nValue);
}

bool CDlgConfig::DeleteAll() const
{
  bool bResult = false;
  Access([&](wxFileConfig& tConfig) {
    tConfig.SetPath(L"/");
    bResult = tConfig.DeleteGroup(PSZ_DLG_GROUP);
  });
  return bResult;
}

// --- window geometry ------------------------------------------------------------

wxSize CDlgConfig::DefaultSize(TSize nSize, const wxRect& tArea)
{
  if (nSize < eSizeLarge || nSize > eSizeShort)
    nSize = eSizeLarge;
  switch (wxSystemSettings::GetScreenType())
  {
  case wxSYS_SCREEN_DESKTOP:
    return DesktopSize(nSize, tArea.GetSize());
  case wxSYS_SCREEN_SMALL:
    return SmallScreenSize(nSize);
  default:
    return wxSize(OTHER_SCREEN_SIDE, OTHER_SCREEN_SIDE);
  }
}

bool CDlgConfig::Initialise(wxWindow* pWindow, TSize nSize) const
{
  const long nStoredHeight = Read(KEY_H, NOT_STORED);
  const long nStoredWidth = Read(KEY_W, NOT_STORED);
  const long y = Read(KEY_Y, NOT_STORED);
  const long x = Read(KEY_X, NOT_STORED);
  const wxPoint tStored(static_cast<int>(x), static_cast<int>(y));

  // The default asks the toolkit for the display's work area, a round trip
  // to the display server: a window whose place and size are stored, as on
  // every opening but the first, does without it.
  std::optional<wxSize> oDefault;
  const auto fnDefault = [&]() -> wxSize {
    if (!oDefault)
      oDefault = DefaultAtLeastMinimum(pWindow, DefaultSize(nSize, ReferenceArea(tStored)));
    return *oDefault;
  };

  // No window is smaller than a pixel: such a size was edited in by hand
  // and counts as not stored.
  const int nWidth = nStoredWidth < 1 ? fnDefault().x : static_cast<int>(nStoredWidth);
  const int nHeight = nStoredHeight < 1 ? fnDefault().y : static_cast<int>(nStoredHeight);

  // Only the two top corners are tested: a window whose lower part runs off
  // the display can still be moved by its title bar.
  if (x == NOT_STORED || y == NOT_STORED || !OnSomeDisplay(tStored.x, tStored.y) ||
      !OnSomeDisplay(tStored.x + nWidth - 1, tStored.y))
  {
    ApplyDefault(pWindow, fnDefault());
    return false;
  }
  pWindow->SetSize(tStored.x, tStored.y, nWidth, nHeight, wxSIZE_AUTO);
  if (pWindow->GetParent() != nullptr && dynamic_cast<wxDialog*>(pWindow) != nullptr)
    pWindow->CentreOnParent(wxBOTH);
  return true;
}

bool CDlgConfig::Initialise(wxTopLevelWindow* pWindow, TSize nSize) const
{
  const bool bApplied = Initialise(static_cast<wxWindow*>(pWindow), nSize);
  bool bMaximized = false;
  Read(KEY_MAXIMIZED, &bMaximized, false);
  if (bMaximized)
    pWindow->Maximize(true);
  return bApplied;
}

bool CDlgConfig::Finalise(wxWindow* pWindow) const
{
  const wxPoint tPosition = pWindow->GetPosition();
  const wxSize tSize = pWindow->GetSize();
  Write(KEY_X, static_cast<long>(tPosition.x));
  Write(KEY_Y, static_cast<long>(tPosition.y));
  Write(KEY_W, static_cast<long>(tSize.x));
  Write(KEY_H, static_cast<long>(tSize.y));
  Write(KEY_MAXIMIZED, false);
  return true;
}

bool CDlgConfig::Finalise(wxTopLevelWindow* pWindow) const
{
  bool bStored = false;
  if (!pWindow->IsIconized() && !pWindow->IsFullScreen() && !pWindow->IsMaximized())
    bStored = Finalise(static_cast<wxWindow*>(pWindow));
  Write(KEY_MAXIMIZED, pWindow->IsMaximized());
  return bStored;
}

// --- splitters ------------------------------------------------------------------

bool CDlgConfig::SaveSplitter(wxSplitterWindow* pSplitter, const VCM::CString& strKey) const
{
  if (pSplitter == nullptr)
    return false;
  const bool bGravity = WriteValue(SplitterKey(L"%s_Gravity", strKey), pSplitter->GetSashGravity());
  const bool bPosition = Write(SplitterKey(L"%s_Position", strKey), static_cast<long>(pSplitter->GetSashPosition()));
  const bool bMode = Write(SplitterKey(L"%s_Mode", strKey), static_cast<long>(pSplitter->GetSplitMode()));
  return bGravity && bPosition && bMode;
}

// Values the toolkit refuses (it asserts on them) count as missing keys.
bool CDlgConfig::LoadSplitter(wxSplitterWindow* pSplitter, const VCM::CString& strKey) const
{
  double dGravity = 0.0;
  long nPosition = 0;
  long nMode = 0;
  bool bFound = false;
  Access([&](wxFileConfig& tConfig) {
    const bool bGravity =
      tConfig.Read(SplitterKey(L"%s_Gravity", strKey), &dGravity) && dGravity >= 0.0 && dGravity <= 1.0;
    const bool bPosition = tConfig.Read(SplitterKey(L"%s_Position", strKey), &nPosition) && nPosition >= 0;
    const bool bMode = tConfig.Read(SplitterKey(L"%s_Mode", strKey), &nMode) &&
                       (nMode == wxSPLIT_HORIZONTAL || nMode == wxSPLIT_VERTICAL);
    bFound = bGravity && bPosition && bMode;
  });
  if (!bFound || pSplitter == nullptr)
    return false;
  pSplitter->SetSplitMode(static_cast<int>(nMode));
  pSplitter->SetSashGravity(dGravity);
  pSplitter->SetSashPosition(static_cast<int>(nPosition), true);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
