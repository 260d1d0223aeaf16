#pragma once
// The part of the application object that windows of the UI kit rely on:
// where dialogs go, the shared progress dialog, help books and the
// per-process temporary directory.

#include "VCMString.h"

#include <wx/app.h>

#include <atomic>

namespace KOLVEX {
namespace VWX {

class CMultiProgressDlg;

class CApplicationBase : public wxApp
{
public:
  CApplicationBase();
  ~CApplicationBase() override;
  CApplicationBase(const CApplicationBase&) = delete;
  CApplicationBase& operator=(const CApplicationBase&) = delete;

  // The window on which dialogs are placed.
  virtual wxWindow* GetVisibleFrame() = 0;
  // True when a host program runs the client inside its own process.
  virtual bool AppModeUI() const = 0;

  // "/opt/kolvex/help", unless KOLVEX_HELP_DIR names another directory;
  // KOLVEX_HELP_DIR set but empty means there are no help books.
  VCM::CString GetHelpLocation() const;

  // Made on first call; "<error>" from a failed creation on, with no retry.
  VCM::CString GetTempDirPath() const;
  // A path for the name inside the temporary directory; an empty name
  // gives a new name there at each call. Creates no file.
  VCM::CString GetTempFilePath(const VCM::CString& strName) const;
  // A new directory (mode 0700) inside the temporary directory for one
  // temporary copy, so copies of one file never meet; empty when it cannot
  // be made.
  VCM::CString MakeTempCopyDir() const;
  // Removes the temporary directory and everything in it.
  void OnExitBase();

  // The shared progress dialog, made on first use; never null.
  CMultiProgressDlg* GetProgressWindow();
  // Never makes one: worker threads ask this.
  CMultiProgressDlg* GetProgressWindowRaw() const { return m_pProgressWindow; }
  // The dialog tells us as it destroys itself.
  void ProgressWindowDestroy() { m_pProgressWindow = nullptr; }

  static const wchar_t TEMP_DIR_ERROR[];

private:
  static VCM::CString TempDirSource(const void* pContext);

  // Read by worker threads while the GUI thread replaces it.
  std::atomic<CMultiProgressDlg*> m_pProgressWindow;
  mutable VCM::CString m_strTempDir;
};

} // namespace VWX
} // namespace KOLVEX
