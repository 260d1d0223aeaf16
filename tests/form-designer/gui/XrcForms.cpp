#include "XrcForms.h"

#include "TempDir.h"
#include "VWEProperties.h"

#include <gtest/gtest.h>

#include <wx/colour.h>

namespace KOLVEX {
namespace TEST {

using VWE::CCtrlBase;

std::string Xrc(CCanvasFixture& form)
{
  return form.Canvas().GenerateXRC().ToUTF8String();
}

std::string Golden(const char* pszName)
{
  return CTempDir::ReadAll(std::string(KOLVEX_FORM_GOLDEN_DIR) + "/" + pszName);
}

void Apply(CCtrlBase* pCtrl, const wchar_t* pszName, const std::function<void(VWE::CPropertyNode&)>& fnEdit)
{
  VWE::CProperties properties;
  pCtrl->GetProperties(properties);
  VWE::CPropertyNode* pNode = nullptr;
  ASSERT_TRUE(properties.GetPropertyByName(pszName, pNode, false)) << VCM::CString(pszName);
  fnEdit(*pNode);
  pCtrl->UpdateFromProperties(properties);
}

void BuildTaskForm(CCanvasFixture& form)
{
  form.Root()->SetName(L"ID_DIALOG_TASK");
  // The root's own colour is the theme's button face; a fixed one keeps
  // the golden text the same under any theme.
  Apply(form.Root(), L"Background Colour", [](VWE::CPropertyNode& n) { n.SetColour(new wxColour(0xEC, 0xE9, 0xD8)); });
  CCtrlBase* pTop = form.AddTopSizer();
  CCtrlBase* pLabel = form.Add(pTop, CCtrlBase::ctrlStaticText);
  pLabel->SetName(L"NameLabel");
  pLabel->GetWindow()->SetLabel(L"Name:");
  form.Add(pTop, CCtrlBase::ctrlTextCtrl)->SetField(L"Title");
  CCtrlBase* pButton = form.Add(pTop, CCtrlBase::ctrlButton);
  pButton->SetName(L"OK");
  pButton->GetWindow()->SetLabel(L"OK");
}

std::string FormAround(const std::string& strBody)
{
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">\n"
         "<object class=\"wxPanel\" name=\"ID_FORM\"><object class=\"wxBoxSizer\"><orient>wxVERTICAL</orient>\n" +
         strBody + "\n</object></object>\n</resource>\n";
}

void Load(CCanvasFixture& form, const std::string& strText)
{
  EXPECT_TRUE(form.Canvas().LoadFromXrc(wxString::FromUTF8(strText), false))
    << form.Canvas().GetLastXrcError() << "\n" << strText;
}

} // namespace TEST
} // namespace KOLVEX
