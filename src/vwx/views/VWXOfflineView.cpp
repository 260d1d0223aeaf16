#include "VWXOfflineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t OFFLINE_PAGE[] =
  L"<html><body>"
  L"<p><font size=\"5\">The information you requested is not available offline.</font></p>"
  L"<p><font size=\"4\">To go online select 'Connect' from the connection tree item. If you want to work online by "
  L"default then edit the connection properties and tick the 'Auto-Connect' checkbox</font></p>"
  L"</body></html>";

} // namespace

COfflineView::COfflineView(wxWindow* pParent, CPerspectivePtr perspective)
  : wxHtmlWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_DEFAULT_STYLE, L"htmlWindow"),
    IWndDetail(perspective, WND_TYPE_OFFLINE_VIEW, false)
{
}

// Node refreshes keep the interface's default and change nothing here.
void COfflineView::Populate()
{
  SetPage(OFFLINE_PAGE);
}

} // namespace VWX
} // namespace KOLVEX
