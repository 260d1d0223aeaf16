#pragma once
// The forms and texts the XRC tests share: the golden task form, a form of
// every kind, the text a canvas writes, a property edited in place, a form
// around a body and the first control of a kind.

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
// Every window kind and every sizer kind, each with something of its own
// that the text carries, and the properties it does not carry changed too.
void BuildEveryKind(CCanvasFixture& form);
// The control or its first descendant of the kind, depth first; nullptr
// when there is none.
VWE::CCtrlBase* FindFirst(VWE::CCtrlBase* pCtrl, VWE::CCtrlBase::TCtrlType eKind);
// A resource whose root panel holds a vertical sizer with the body in it.
std::string FormAround(const std::string& strBody);
// Loads the text (not keeping the modified flag) and fails the test when
// it does not parse.
void Load(CCanvasFixture& form, const std::string& strText);

} // namespace TEST
} // namespace KOLVEX
