#pragma once
// The fixture of the text diff window tests: a seeded file type text/plain,
// files written to a directory of the test's own, and a diff panel in a
// shown frame opened on two of them by path, with the main frame's diff
// status bar to read.

#include "ControlsFixture.h"
#include "TempDir.h"
#include "VDBMIMERecord.h"
#include "VROMIMEAppFilter.h"
#include "VWXDiffHeaders.h"

#include <wx/image.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CDiff;
class CDiffStatusbar;
class CTextDiffCtrl;
}
namespace TEST {

// Opens diff panels on a host window; the window tests' fixture below, and
// the tests that need the full client's diff status bar, drive it.
class CTextDiffDriver
{
public:
  // The file type text/plain, and the host the panels fill.
  void Start(wxWindow* pHost);
  // Destroys the panel.
  void Stop();

  static void Settle();
  static VRO::TMIMEAppFilter Filter(const wchar_t* pszType, const wchar_t* pszSubType,
                                    const wchar_t* pszExtension = L"");
  static VDB::TMIMERecord Type(const wchar_t* pszMIMEType = L"text/plain");
  static VWX::CDiffHeaders Headers(const wchar_t* pszLeft = L"left.txt", const wchar_t* pszRight = L"right.txt");
  // Writes the file and answers its path.
  wxString Write(const std::string& strName, const std::string& strText) const;
  static std::string NumberedLines(int nCount, const char* pszPrefix = "line ");

  // A new panel on the two files by path (the current one is destroyed
  // first), or the current one filled again.
  VWX::CDiff* Open(const wxString& strLeft, const wxString& strRight, unsigned int nTopLine = 0,
                   const VWX::CDiffHeaders& headers = Headers(), const VDB::TMIMERecord& type = Type());
  void Refill(const wxString& strLeft, const wxString& strRight, unsigned int nTopLine = 0,
              const VWX::CDiffHeaders& headers = Headers(), const VDB::TMIMERecord& type = Type());
  void CloseDiff();

  VWX::CTextDiffCtrl* Ctrl() const;
  static VWX::CDiffStatusbar* Bar();
  static std::string Field(int nField);
  std::vector<unsigned int> Selected() const;
  // A menu command as the control's table takes it; bChecked for a check
  // tool.
  void Command(int nId, bool bChecked = false) const;
  // The update-UI answer: enabled and set so.
  bool Enabled(int nId) const;
  // A real key into the pane, once it has the focus.
  bool PressKey(wxWindow* pPane, int nKey, int nModifiers = 0);
  static wxImage Grab(wxWindow* pWindow);

  CTempDir m_tFiles;
  wxWindow* m_pDiffHost = nullptr;
  VWX::CDiff* m_pDiff = nullptr;
};

class CTextDiffFixture : public CControlsFixture, public CTextDiffDriver
{
protected:
  void SetUp() override;
  void TearDown() override;
  using CTextDiffDriver::Grab;
  using CTextDiffDriver::Settle;
};

} // namespace TEST
} // namespace KOLVEX
