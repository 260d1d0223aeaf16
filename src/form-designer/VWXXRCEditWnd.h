#pragma once
// The "XRC" tab of the form editor: the form's text in the client's text
// editor with its toolbar. Ctrl+S and the toolbar's Save store the text
// through the form designer, which the window is given as a save action.

#include "VWXWndDetail.h"

#include <wx/panel.h>

#include <functional>

class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class CTextEditorCtrl;
class CTextEditorToolbar;

class CXRCEditWnd : public wxPanel, public IWndDetail
{
public:
  // Stores the text; false when it was not stored (the action says why).
  typedef std::function<bool(const VCM::CString&)> TSave;

  CXRCEditWnd(wxWindow* pParent, CPerspectivePtr perspective, bool bBigToolbar);

  // Shows the text, not modified.
  void Populate(const VCM::CString& strXrc);
  void Populate() override {}
  wxWindow* GetWxWnd() override { return this; }
  // The text with line feeds for line ends.
  VCM::CString GetXRC() const;
  bool IsModified() const;
  void SetSaveAction(const TSave& fnSave) { m_fnSave = fnSave; }
  // Stores the text; the editor stays modified when it was not stored.
  bool SaveFile();
  void OnNavigateAway(bool bClosing) override;
  CTextEditorCtrl* GetEditor() const { return m_pEditor; }
  CTextEditorToolbar* GetToolbar() const { return m_pToolbar; }

private:
  void OnCommand(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void ForwardToEditor(wxEvent& event);

  CTextEditorCtrl* m_pEditor;
  CTextEditorToolbar* m_pToolbar;
  TSave m_fnSave;
  // The editor's own handlers are asked while this is set, so an event they
  // leave does not come back here.
  bool m_bForwarding;
};

} // namespace VWX
} // namespace KOLVEX
