#include "VWXApplicationBase.h"

#include "VCMTempFilePath.h"
#include "VWXMultiProgressDlg.h"
#include "VWXTempDirectory.h"

#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t HELP_DIR[] = L"/opt/kolvex/help";

} // namespace

// The core's temporary files go into this application's directory too.
VCM::CString CApplicationBase::TempDirSource(const void* pContext)
{
  const VCM::CString strDir = static_cast<const CApplicationBase*>(pContext)->GetTempDirPath();
  return strDir == TEMP_DIR_ERROR ? VCM::CString() : strDir;
}

const wchar_t CApplicationBase::TEMP_DIR_ERROR[] = L"<error>";

CApplicationBase::CApplicationBase() : m_pProgressWindow(nullptr)
{
  VCM::CTempFilePath::SetDirectorySource(&TempDirSource, this);
}

CApplicationBase::~CApplicationBase()
{
  VCM::CTempFilePath::SetDirectorySource(nullptr, this);
}

VCM::CString CApplicationBase::GetHelpLocation() const
{
  const char* pszDir = std::getenv("KOLVEX_HELP_DIR");
  if (pszDir != nullptr)
    return VCM::CString(wxString::FromUTF8(pszDir));
  return VCM::CString(HELP_DIR);
}

VCM::CString CApplicationBase::GetTempDirPath() const
{
  if (!m_strTempDir.empty())
    return m_strTempDir;
  wxString strPath;
  m_strTempDir = CTempDirectory::Create(strPath) ? VCM::CString(strPath) : VCM::CString(TEMP_DIR_ERROR);
  return m_strTempDir;
}

VCM::CString CApplicationBase::GetTempFilePath(const VCM::CString& strName) const
{
  // A copy without a name of its own gets a new one: the directory itself
  // is no file to write.
  if (strName.empty())
    return VCM::CTempFilePath().GetPath();
  return VCM::CTempFilePath(GetTempDirPath(), strName).GetPath();
}

// Hosted, dialogs go on the window the host shows; otherwise on the
// application's top window.
CMultiProgressDlg* CApplicationBase::GetProgressWindow()
{
  if (m_pProgressWindow == nullptr)
    m_pProgressWindow = new CMultiProgressDlg(AppModeUI() ? GetVisibleFrame() : GetTopWindow());
  return m_pProgressWindow;
}

void CApplicationBase::OnExitBase()
{
  if (m_strTempDir.empty() || m_strTempDir == TEMP_DIR_ERROR)
    return;
  CTempDirectory::Remove(m_strTempDir);
  // The directory is gone; a later request makes a new one instead of
  // handing out a path that no longer exists.
  m_strTempDir.clear();
}

} // namespace VWX
} // namespace KOLVEX
