#pragma once
// A handle on one group of the dialog settings file, $HOME/.kolvexrc, under
// "/Dlgs". It keeps no file open: every call opens the file, moves to the
// group, does its one read or write and closes the file again, which saves
// any change at once. Handles on the same group therefore always see each
// other's changes; between processes the last writer wins.

#include "VCMString.h"

#include <wx/gdicmn.h>

#include <cstdint>
#include <functional>

class wxFileConfig;
class wxSplitterWindow;
class wxTopLevelWindow;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CFrameCmn;

// The application name of the settings file and the root of every group.
extern const wchar_t PSZ_CONFIG[];
extern const wchar_t PSZ_DLG_GROUP[];

class CDlgConfig
{
public:
  // The size a window gets when nothing is stored; a value outside the
  // four acts as eSizeLarge.
  enum TSize : int32_t
  {
    eSizeLarge = 0,
    eSizeMedium = 1,
    eSizeSmall = 2,
    eSizeShort = 3
  };

  // The group is "name-first-second", "name-first" or "name", as the
  // numbers are set, printed signed.
  CDlgConfig(const VCM::CString& strName, unsigned int nFirst, unsigned int nSecond);
  ~CDlgConfig();

  const VCM::CString& GetGroupName() const { return m_strName; }

  void InitConfig(wxFileConfig& tConfig) const;

  // True when the key was found. Without a default a missing key leaves the
  // value alone; with one it sets the default.
  bool Read(const VCM::CString& strKey, VCM::CString* pValue) const;
  bool Read(const VCM::CString& strKey, VCM::CString* pValue, const VCM::CString& strDefault) const;
  bool Read(const VCM::CString& strKey, long* pnValue) const;
  bool Read(const VCM::CString& strKey, long* pnValue, long nDefault) const;
  long Read(const VCM::CString& strKey, long nDefault) const;
  bool Read(const VCM::CString& strKey, bool* pbValue) const;
  bool Read(const VCM::CString& strKey, bool* pbValue, bool bDefault) const;

  bool Write(const VCM::CString& strKey, const VCM::CString& strValue) const;
  bool Write(const VCM::CString& strKey, bool bValue) const;
  bool Write(const VCM::CString& strKey, long nValue) const;

  // Forgets every stored window and every remembered answer, whatever the
  // handle's own group.
  bool DeleteAll() const;

  // Restores the stored position and size, or gives the size class's
  // default; true when a stored position was applied.
  bool Initialise(wxWindow* pWindow, TSize nSize) const;
  // The same, then the maximised state.
  bool Initialise(wxTopLevelWindow* pWindow, TSize nSize) const;
  bool Finalise(wxWindow* pWindow) const;
  // A maximised, iconised or full-screen window keeps its last normal
  // geometry in the file and gets false; "maximized" is always written.
  bool Finalise(wxTopLevelWindow* pWindow) const;
  bool Finalise(CFrameCmn* pFrame) const;

  bool SaveSplitter(wxSplitterWindow* pSplitter, const VCM::CString& strKey) const;
  bool LoadSplitter(wxSplitterWindow* pSplitter, const VCM::CString& strKey) const;

  // The default size of a size class on the current screen, within the
  // reference area.
  static wxSize DefaultSize(TSize nSize, const wxRect& tArea);
  // The file every handle opens: the given local name, so the toolkit does
  // not derive one from the application name.
  static VCM::CString GetLocalFilePath();

private:
  // Opens the file at this handle's group, runs the action and closes the
  // file, which saves any change.
  void Access(const std::function<void(wxFileConfig&)>& action) const;
  // One warning that the file holds lines the parser passed over.
  static void WarnOfUnreadLines(const wxString& strPath);
  template <class TStored, class TValue>
  bool ReadValue(const VCM::CString& strKey, TValue* pValue) const;
  template <class TValue>
  bool ReadOrDefault(const VCM::CString& strKey, TValue* pValue, const TValue& tDefault) const;
  template <class TValue>
  bool WriteValue(const VCM::CString& strKey, const TValue& tValue) const;

  VCM::CString m_strName;
};

} // namespace VWX
} // namespace KOLVEX
