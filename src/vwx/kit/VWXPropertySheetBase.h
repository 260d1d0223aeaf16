#pragma once
// The modal dialog behind every property sheet and every sheet that creates
// an item: the page area, OK, Cancel and Help, optional back and forward
// buttons and "New on OK" box, the stored geometry, help lookup and the OK
// protocol over all pages. The base has no book control and shows its one
// page; sheets with several pages make a book in CreateNotebook.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"
#include "VWXImageFactory.h"

class wxBookCtrlBase;
class wxInitDialogEvent;
class wxSizer;

namespace KOLVEX {
namespace VWX {

class CPropertySheetPageBase;

class CPropertySheetBase : public CDialog
{
public:
  // The "New on OK" check box.
  static const int ID_NEW_ON_OK = 20104;

  CPropertySheetBase(wxWindow* pParent, const wchar_t* pszTitle, const wchar_t* pszHelpLocation,
                     const VCM::CString& strConfigName, EImageId nIcon, CDlgConfig::TSize nSize);
  ~CPropertySheetBase() override;

  using CDialog::SetIcon;
  // The main frame's icon bundle for the picture.
  void SetIcon(EImageId nIcon);

  // The first page added makes the book control, if the sheet has one.
  virtual bool AddPage(CPropertySheetPageBase* pPage, const wxString& strText, bool bSelect);
  // Builds the display on the first run only. A sheet with a page that has
  // no window of its resource is never shown: wxID_CANCEL at once.
  virtual int RunPropertySheet();
  // The parent page constructors take: the book control or the dialog.
  virtual wxWindow* GetPageParent();
  // The sheet's own step once every page accepted; false keeps it open.
  virtual bool OnOk();
  virtual VCM::CString GetHelpLocation();
  virtual bool CanNavBackward();
  virtual bool CanNavForward();
  virtual void OnNavBackward();
  virtual void OnNavForward();
  virtual void CreateNotebook();
  virtual wxSizer* CreateDisplay();
  // The page shown at a book position, or null.
  virtual CPropertySheetPageBase* GetNotebookPg(int nPos);
  // The book position of the page at a list index.
  virtual int GetNotebookPosForPg(int nIndex);

  // Takes the page out of the book without destroying it; the list keeps
  // it when the book refuses or does not hold the page.
  bool RemovePage(int nIndex);
  // Only when both buttons exist.
  void EnableNavButtons();
  bool SetSelectedPage(CPropertySheetPageBase* pPage);
  // The state of "New on OK", stored for the next sheet of this
  // configuration.
  bool Reopen();
  // The selection hooks of the page at a book position, while the sheet is
  // shown.
  void OnPageChanged(int nPos);
  // Every page's values out and OnOk in list order, then the sheet's OnOk;
  // the first refusal selects its page and keeps the dialog open.
  bool DoOk();

  const VCM::CArray<CPropertySheetPageBase*>& GetPages() const { return m_aPages; }
  wxBookCtrlBase* GetBookCtrl() const { return m_pBookCtrl; }
  const CDlgConfig& GetSettings() const { return m_tSettings; }
  bool IsDisplayBuilt() const { return m_bDisplayBuilt; }

protected:
  void OnOkEvt(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnNavigate(wxCommandEvent& event);
  void OnInitDialog(wxInitDialogEvent& event);

  VCM::CArray<CPropertySheetPageBase*> m_aPages;
  wxBookCtrlBase* m_pBookCtrl;
  bool m_bDisplayBuilt;
  CDlgConfig::TSize m_nSize;
  VCM::CString m_strHelpLocation;
  CDlgConfig m_tSettings;
  // Set by a derived sheet's constructor.
  bool m_bNavButtons;
  bool m_bNewOnOk;

private:
  void BuildDisplay();
  wxSizer* BuildButtonRow();
  bool HasMissingPage() const;
  bool IsBookPageOf(int nPos, int nIndex) const;
  bool SelectBookPosOf(int nIndex);

  // The toolkit initialises the dialog on every show and the modal run
  // shows it again: the first page's initial selection runs once a run.
  bool m_bInitialSelectionDone;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
