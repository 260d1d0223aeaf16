#pragma once
// The upper half of a file history window: the revision list and the boxes
// that add the entries of parent and child streams and choose whether each
// comparison opens on its first difference. The boxes' states outlive the
// window in the dialog settings.

#include "VWXNodePtr.h"

#include <wx/panel.h>

class wxCheckBox;

namespace KOLVEX {
namespace VWX {

class CFileHistoryDlg;
class CFileHistoryGenericList;

class CFileHistoryStreamPanel : public wxPanel
{
public:
  static const wchar_t PSZ_RES_ID[];

  // Without its resource the panel is empty but for the list, and the log
  // names the resource.
  CFileHistoryStreamPanel(wxWindow* pParent, CFileHistoryDlg* pDlg, CNodePtr node);
  ~CFileHistoryStreamPanel() override;

  void UpdateFileHistoryCtrls();
  // True without the box.
  bool MoveToFirstDifference() const;
  CFileHistoryGenericList* GetList() const { return m_pList; }

private:
  void CommonConstruct();
  wxCheckBox* Box(const char* pszName) const;
  void OnChecked(wxCommandEvent& event);

  CFileHistoryGenericList* m_pList;
  CFileHistoryDlg* m_pDlg;
  bool m_bResourceLoaded;
};

} // namespace VWX
} // namespace KOLVEX
