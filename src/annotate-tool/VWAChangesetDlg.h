#pragma once
// The annotate window's changeset details: the name, client, stream, local
// date and description of the change that made the selected lines, empty
// when they come from several changes. Modeless, laid out by its resource;
// its geometry is kept under "Annotate Wnd\Changeset". A close stores the
// geometry, tells the window and destroys the dialog: the next toggle makes
// a new one at the stored place.

#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"
#include "VWXResourceFile.h"

class wxCloseEvent;

namespace KOLVEX {
namespace VWA {

class CAnnotateWnd;
struct TChange;

class CChangesetDlg : public VWX::CDialog
{
public:
  static const wchar_t PSZ_RES_ID[];
  static const wchar_t CONFIG_GROUP[];

  explicit CChangesetDlg(CAnnotateWnd* pWindow);
  ~CChangesetDlg() override;

  void SetLabels(const TChange& change);
  void ResetLabels();
  // The window is going: nothing is called back from here on.
  void Detach() { m_pWindow = nullptr; }
  // False when the resource could not be loaded: the dialog has no window.
  bool IsCreated() const { return m_bCreated; }

private:
  void SetControlLabel(wxWindow* pControl, const wxString& strText);
  void TransferDescription();
  void OnEvtClose(wxCloseEvent& event);
  void OnClose(wxCommandEvent& event);

  CAnnotateWnd* m_pWindow;
  VWX::CDlgConfig m_tSettings;
  VWX::CResourceFile m_tResource;
  bool m_bCreated;
  wxWindow* m_pChangeText;
  wxWindow* m_pClientText;
  wxWindow* m_pStreamText;
  wxWindow* m_pDateText;
  wxWindow* m_pDescription;
  wxString m_strDescription;
};

} // namespace VWA
} // namespace KOLVEX
