#pragma once
// The annotate window a perspective shows for an annotated history: the
// annotate toolbar over the annotate text window. It hands the model to the
// text window, turns a change of the view selector into a new colouring and
// lets the text window store the view when it closes.

#include "VWXWndDetail.h"

#include <wx/panel.h>

class wxCloseEvent;

namespace KOLVEX {
namespace VWX {
class CReposNodeFactory;
} // namespace VWX
namespace VWA {

class CAnnotateWnd;
class CFileData;
class CToolbar;

class CFrameKolvexAnnotate : public wxPanel, public VWX::IWndDetail
{
public:
  // The model is the text window's from here on.
  CFrameKolvexAnnotate(wxWindow* pParent, VWX::CPerspectivePtr perspective, const CFileData* pData,
                       bool bBigToolbar, VWX::CReposNodeFactory* pFactory);
  ~CFrameKolvexAnnotate() override;

  // Everything is built and filled by the constructor.
  void Populate() override {}
  wxWindow* GetWxWnd() override { return this; }

  CAnnotateWnd* GetAnnotateWnd() const { return m_pAnnotateWnd; }
  CToolbar* GetToolbar() const { return m_pToolbar; }
  bool IsBigToolbar() const { return m_bBigToolbar; }

private:
  void OnViewChanged(wxCommandEvent& event);
  void OnEvtClose(wxCloseEvent& event);

  bool m_bBigToolbar;
  CAnnotateWnd* m_pAnnotateWnd;
  CToolbar* m_pToolbar;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWA
} // namespace KOLVEX
