/*
 * Defines a panel that wxWidgets can recognise and create by its run-time class information.
 */
#include "VWXEmbeddedPanel.h"

namespace KOLVEX {
namespace VWX {

wxIMPLEMENT_DYNAMIC_CLASS(CEmbeddedPanel, wxPanel);

CEmbeddedPanel::CEmbeddedPanel() {}

CEmbeddedPanel::CEmbeddedPanel(wxWindow* pParent, int nId) : wxPanel(pParent, nId) {}

} // namespace VWX
} // namespace KOLVEX
