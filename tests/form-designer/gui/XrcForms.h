#pragma once
// The forms and texts the XRC tests share: the golden task form, the text a
// canvas writes, a property edited in place, and a form around a body.

#include "CanvasHarness.h"
#include "VWEPropertyNode.h"

#include <functional>
#include <string>

namespace KOLVEX {
namespace TEST {

std::string Xrc(CCanvasFixture& form);
std::string Golden(const char* pszName);
void Apply(VWE::CCtrlBase* pCtrl, const wchar_t* pszName, const std::function<void(VWE::CPropertyNode&)>& fnEdit);
// The task form: a label, an edit control bound to Title and an OK button.
void BuildTaskForm(CCanvasFixture& form);
// A resource whose root panel holds a vertical sizer with the body in it.
std::string FormAround(const std::string& strBody);
// Loads the text (not keeping the modified flag) and fails the test when
// it does not parse.
void Load(CCanvasFixture& form, const std::string& strText);

} // namespace TEST
} // namespace KOLVEX
