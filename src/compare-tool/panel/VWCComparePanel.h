#pragma once
// The stream compare as the user sees it, a detail window of its own
// type: a toolbar, the two sides' headers, and a splitter holding the
// compare window above and a diff pane below, shown only while a changed
// file is selected. It decides when the sides are fetched and paired,
// keeps two view settings, and turns a selected pair of files into a diff
// in the pane, a diff window of its own, or a view of one side's file.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VWXDlgConfig.h"
#include "VWXPerspectivePtr.h"
#include "VWXWndDetail.h"

#include <wx/panel.h>

class wxSplitterWindow;
class wxToolBar;

namespace KOLVEX {
namespace VWX {
class CDiff;
class CFrameBase;
} // namespace VWX
namespace VWC {

class CCompareTreeData;
class CCompareTreeHeader;
class CCompareWnd;
class IData;

class CComparePanel : public wxPanel, public VWX::IWndDetail
{
public:
  enum
  {
    ID_REFRESH = 20244,
    ID_OPTIONS = 20253,
    ID_LEFT_HEADER = 20254,
    ID_RIGHT_HEADER = 20255,
    ID_SHOW_FOLDERS = 20266,
    ID_SHOW_DIFF = 20330,
    ID_SHOW_MATCHING = 20390
  };

  // Takes both sides, which go with the panel.
  CComparePanel(wxWindow* pParent, VWX::CPerspectivePtr perspective, IData* pLeft, IData* pRight);
  ~CComparePanel() override;

  // The first fill: with auto-load one named side is enough.
  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }

  // Fetches the sides that can refresh (force: both must) and pairs them.
  void FetchAndPair(bool bForce);
  // Pairs the sides' current lists without fetching.
  void ProcessTreeData();
  // The compare window's selection: a changed file shows its diff in the
  // pane (when the pane is wanted), anything else hides the pane.
  void OnItemSelected(CCompareTreeData* pData);
  void PopulateDiffWnd();

  CCompareWnd* GetCompareWnd() const { return m_pCompareWnd; }
  CCompareTreeHeader* GetHeader(bool bLeft) const { return bLeft ? m_pLeftHeader : m_pRightHeader; }
  wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
  VWX::CDiff* GetDiffPane() const { return m_pDiff; }
  wxToolBar* GetToolBar() const { return m_pToolBar; }

private:
  // One side's file of the selected pair, fetched into the temporary
  // folder.
  struct TFetched
  {
    VCM::CString strFile;
    VDB::TMIMERecord mime;
    VCM::CString strTitle;
    VCM::CFilePath path;
  };

  void BuildToolBar();
  // The sides whose refresh failed, told once each; false when any did.
  bool RefreshSides(bool bForce);
  void CopyHeadersToSides();
  IData* SideOf(int nId) const;
  CCompareTreeHeader* HeaderOf(int nId) const;
  // Both files of the selected pair; false when there is none or a fetch
  // failed. The title is the left path when it has a component.
  bool FetchPair(TFetched& left, TFetched& right, VCM::CString& strTitle);
  void HideDiffPane();
  VWX::CFrameBase* Frame() const;

  void ButtonClick(wxCommandEvent& event);
  void EnterPressed(wxCommandEvent& event);
  void OnRefresh(wxCommandEvent& event);
  void OnUpdateCanRefresh(wxUpdateUIEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnUpdateTrue(wxUpdateUIEvent& event);
  void OnShowDiff(wxCommandEvent& event);
  void OnShowFolders(wxCommandEvent& event);
  void OnShowMatchingFiles(wxCommandEvent& event);
  void OnUpdateSelection(wxUpdateUIEvent& event);
  void OnDiff(wxCommandEvent& event);
  void OnView(wxCommandEvent& event);

  VWX::CDlgConfig m_config;
  VWX::CPerspectivePtr m_perspective;
  CCompareWnd* m_pCompareWnd;
  CCompareTreeHeader* m_pLeftHeader;
  CCompareTreeHeader* m_pRightHeader;
  IData* m_pLeft;
  IData* m_pRight;
  wxSplitterWindow* m_pSplitter;
  VWX::CDiff* m_pDiff;
  bool m_bShowDiff;
  bool m_bShowFolders;
  wxToolBar* m_pToolBar;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWC
} // namespace KOLVEX
