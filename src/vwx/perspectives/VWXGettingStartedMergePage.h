#pragma once
// The merging getting-started page: what the Merge Manager offers and how
// to start a merge, with the check box that decides whether the Merge
// Manager opens the page. Its links follow the client's rule: the page's
// own targets are handled here, only web and mail addresses go to the
// browser, and anything else is refused with a row in the log.

#include "VWXHTMLWindow.h"

class wxCheckBox;
class wxCommandEvent;

namespace KOLVEX {
namespace VWX {

class CGettingStartedMergePage : public CHTMLWindow
{
public:
  static const wchar_t* const SETTINGS_GROUP;
  static const wchar_t* const SHOW_KEY;
  static const wchar_t* const WIZARD_TARGET;

  CGettingStartedMergePage(wxWindow* pParent, CPerspectivePtr perspective);

  void OnLinkClicked(const wxHtmlLinkInfo& link) override;
  void Populate() override;
  void Refresh(CNodePtr node, bool bDeep) override;
  CReposNodePtr GetReposNode() override;
  wxCheckBox* GetShowBox() const { return m_pShow; }
  // True when the target was followed.
  bool FollowLink(const wxString& strTarget);

private:
  void OnShowClicked(wxCommandEvent& event);

  wxCheckBox* m_pShow;
};

} // namespace VWX
} // namespace KOLVEX
