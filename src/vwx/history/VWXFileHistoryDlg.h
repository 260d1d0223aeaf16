#pragma once
// The window of a file's history: the revision list with its check boxes
// above, and below a notebook of what the selected revision holds: its
// description, the change it made and the merges that brought it. The
// list decides what the pages show; the window owns them.

#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VWXDlgConfig.h"
#include "VWXTypedNodePtr.h"
#include "VWXWndDetail.h"

#include <wx/panel.h>

class wxBookCtrlBase;
class wxBookCtrlEvent;
class wxTextCtrl;

namespace KOLVEX {
namespace VFH {
class CReadStream;
} // namespace VFH
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM
namespace VWX {

class CDiff;
class CFileHistoryStreamPanel;
class CListCtrlBase;

class CFileHistoryDlg : public wxPanel, public IWndDetail
{
public:
  // Hidden until its perspective places it; the theme's background.
  CFileHistoryDlg(wxWindow* pParent, CPerspectivePtr perspective, CStreamFileHistoryNodePtr node);
  // A workspace file's history: its rows' commands open in the perspective.
  CFileHistoryDlg(wxWindow* pParent, CPerspectivePtr perspective, CWSFileHistoryNodePtr node);
  ~CFileHistoryDlg() override;

  wxWindow* GetWxWnd() override { return this; }
  // The revision list fills itself.
  void Populate() override {}

  // --- the pages, for the revision list ---
  void SetDescription(const VCM::CString& strText);
  void ResetIntegrations();
  void AddIntegrations(const VCM::CString& strStream, const VCM::CString& strPath, const VCM::CString& strRevisions);
  // Both empty the integrations; they enable or disable it and the
  // description.
  void EnableLists();
  void DisableLists();
  bool ShowDescription() const;
  bool ShowIntegrations() const;
  bool ShowDiffs() const;
  // Each side from its stream, or from the named file when the stream is
  // null: the earlier revision first. The first fill opens on the first
  // difference; later ones keep the top line unless the panel's box asks
  // to move.
  void PopulateDiffs(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strPath1,
                     VFH::CReadStream* pStream2, const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
                     const VDB::TMIMERecord& type2);

  // The perspective the rows' commands open their windows in: none for a
  // stream history, so they open in floating frames; a workspace file's
  // history's own.
  CPerspectivePtr GetRowsPerspective() const { return m_tRowsPerspective; }
  const CDlgConfig& GetConfig() const { return m_tConfig; }
  wxBookCtrlBase* GetNotebook() const { return m_pNotebook; }
  wxTextCtrl* GetDescriptionCtrl() const { return m_pDescription; }
  CListCtrlBase* GetIntegrationsList() const { return m_pIntegrations; }
  CDiff* GetDiff() const { return m_pDiff; }
  CFileHistoryStreamPanel* GetStreamPanel() const { return m_pStreamPanel; }

private:
  CFileHistoryDlg(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr node, CPerspectivePtr rowsPerspective);
  void CommonConstruction(CNodePtr node);
  bool IsPageShown(const wxWindow* pPage) const;
  void OnPageChanged(wxBookCtrlEvent& event);

  CPerspectivePtr m_tRowsPerspective;
  wxBookCtrlBase* m_pNotebook;
  CListCtrlBase* m_pIntegrations;
  wxTextCtrl* m_pDescription;
  CDiff* m_pDiff;
  unsigned int m_nIntegrationRows;
  CDlgConfig m_tConfig;
  CFileHistoryStreamPanel* m_pStreamPanel;
  bool m_bDiffsShown;
};

} // namespace VWX
} // namespace KOLVEX
