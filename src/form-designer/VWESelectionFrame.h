#pragma once
// The form editor window of one issue type: a notebook with the designer
// ("Form Editor") and the form's text ("XRC"). Each tab is made from the
// other as it is chosen; a text the designer cannot read keeps the "XRC"
// tab, so nothing typed there is lost.

#include "VWEConnectionFormServer.h"
#include "VWXWndDetail.h"

#include <wx/panel.h>

#include <cstdint>
#include <memory>

class wxBookCtrlEvent;
class wxNotebook;

namespace KOLVEX {
namespace VWX {
class CConnectionNodeFactory;
class CXRCEditWnd;
} // namespace VWX
namespace VWE {

class CFrame;
class IFormServer;

class CSelectionFrame : public wxPanel, public VWX::IWndDetail
{
public:
  enum
  {
    ID_NOTEBOOK = 100
  };

  // The server is the factory's connection unless a test gives its own
  // (not owned).
  CSelectionFrame(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nTypeID,
                  VWX::CConnectionNodeFactory* pFactory, const VCM::CString& strTypeName,
                  IFormServer* pServer = nullptr);
  ~CSelectionFrame() override;

  // The designer's sash and the text, once.
  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
  void OnNavigateAway(bool bClosing) override;

  CFrame* GetFrame() const { return m_pFrame; }
  VWX::CXRCEditWnd* GetXRCView() const { return m_pXRCView; }
  wxNotebook* GetNotebook() const { return m_pNotebook; }

private:
  bool SaveText(const VCM::CString& strXrc);
  // Reads the text into the designer; false, with the reader's error shown.
  bool TakeText();
  void OnSelectionChanged(wxBookCtrlEvent& event);

  std::unique_ptr<CConnectionFormServer> m_pOwnServer;
  wxNotebook* m_pNotebook;
  CFrame* m_pFrame;
  VWX::CXRCEditWnd* m_pXRCView;
  bool m_bPopulated;
};

} // namespace VWE
} // namespace KOLVEX
