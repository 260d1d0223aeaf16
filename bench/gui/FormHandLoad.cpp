/*
 * Walks a parsed XRC tree and makes a wxWidgets window or sizer for each object that names one,
 * then can list the result as text lines. HandLoad and HandLoadChildren call each other down the
 * tree, passing along the parent window, the sizer being filled and the values of the enclosing
 * sizeritem. Style and flag words both go through one name table. The listing reads the finished
 * windows back through the toolkit and never looks at the XML. No state is kept between calls.
 */
#include "FormHandLoad.h"

#include <libxml/tree.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <cstring>

namespace KOLVEX {
namespace BENCH {

namespace {

// The type is tested first because libxml2 gives text nodes the name "text" as well: whitespace
// between elements must not pass for an element.
bool IsElement(const xmlNode* pNode, const char* pszName)
{
  return pNode->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(pNode->name), pszName) == 0;
}

// xmlGetProp hands over a copy the caller must free, so the value goes into a std::string first. A
// missing attribute gives an empty string, which HandLoad treats as a window of unknown class.
std::string Class(xmlNode* pNode)
{
  xmlChar* pszClass = xmlGetProp(pNode, reinterpret_cast<const xmlChar*>("class"));
  std::string strClass = pszClass != nullptr ? reinterpret_cast<const char*>(pszClass) : "";
  xmlFree(pszClass);
  return strClass;
}

// The content is that of all the element's descendants joined together, so this suits elements
// holding plain text. The returned buffer is the caller's to free.
std::string Text(xmlNode* pElement)
{
  xmlChar* pszText = xmlNodeGetContent(pElement);
  std::string strText = pszText != nullptr ? reinterpret_cast<const char*>(pszText) : "";
  xmlFree(pszText);
  return strText;
}

// The text of the object's first child element of that name, if any.
bool ChildText(xmlNode* pObject, const char* pszName, std::string& strText)
{
  // Direct children only: an object nested in this one has its own style or label. On a miss
  // strText keeps what it held, so callers read it only after a true return.
  for (xmlNode* pChild = pObject->children; pChild != nullptr; pChild = pChild->next)
  {
    if (IsElement(pChild, pszName))
    {
      strText = Text(pChild);
      return true;
    }
  }
  return false;
}

// The names a form's "style" and "flag" elements use, as a loader's table
// of them holds them.
const struct
{
  const char* pszName;
  // Window styles and sizer flags share numeric values, so a bit means something only in the word
  // it was read for.
  long nBits;
} atNames[] = {
  {"wxNO_BORDER", wxNO_BORDER},
  {"wxSTATIC_BORDER", wxSTATIC_BORDER},
  {"wxSIMPLE_BORDER", wxSIMPLE_BORDER},
  {"wxRAISED_BORDER", wxRAISED_BORDER},
  {"wxSUNKEN_BORDER", wxSUNKEN_BORDER},
  // The double border is the theme border's bit.
  {"wxDOUBLE_BORDER", wxBORDER_THEME},
  {"wxWANTS_CHARS", wxWANTS_CHARS},
  {"wxVSCROLL", wxVSCROLL},
  {"wxHSCROLL", wxHSCROLL},
  {"wxTAB_TRAVERSAL", wxTAB_TRAVERSAL},
  {"wxTE_PROCESS_ENTER", wxTE_PROCESS_ENTER},
  {"wxTE_PROCESS_TAB", wxTE_PROCESS_TAB},
  {"wxTE_MULTILINE", wxTE_MULTILINE},
  {"wxTE_PASSWORD", wxTE_PASSWORD},
  {"wxTE_READONLY", wxTE_READONLY},
  {"wxST_NO_AUTORESIZE", wxST_NO_AUTORESIZE},
  {"wxCHK_2STATE", wxCHK_2STATE},
  {"wxCB_SORT", wxCB_SORT},
  {"wxCB_SIMPLE", wxCB_SIMPLE},
  {"wxCB_DROPDOWN", wxCB_DROPDOWN},
  {"wxCB_READONLY", wxCB_READONLY},
  {"wxLC_REPORT", wxLC_REPORT},
  {"wxLC_LIST", wxLC_LIST},
  {"wxLC_NO_HEADER", wxLC_NO_HEADER},
  {"wxLC_SINGLE_SEL", wxLC_SINGLE_SEL},
  {"wxDP_SPIN", wxDP_SPIN},
  {"wxDP_DROPDOWN", wxDP_DROPDOWN},
  {"wxDP_ALLOWNONE", wxDP_ALLOWNONE},
  {"wxDP_SHOWCENTURY", wxDP_SHOWCENTURY},
  {"wxNB_TOP", wxNB_TOP},
  {"wxNB_LEFT", wxNB_LEFT},
  {"wxNB_RIGHT", wxNB_RIGHT},
  {"wxNB_BOTTOM", wxNB_BOTTOM},
  {"wxNB_FIXEDWIDTH", wxNB_FIXEDWIDTH},
  {"wxNB_MULTILINE", wxNB_MULTILINE},
  {"wxALIGN_LEFT", wxALIGN_LEFT},
  {"wxALIGN_RIGHT", wxALIGN_RIGHT},
  {"wxALIGN_TOP", wxALIGN_TOP},
  {"wxALIGN_BOTTOM", wxALIGN_BOTTOM},
  {"wxALIGN_CENTRE", wxALIGN_CENTRE},
  {"wxALIGN_CENTER", wxALIGN_CENTER},
  {"wxALIGN_CENTER_HORIZONTAL", wxALIGN_CENTER_HORIZONTAL},
  {"wxALIGN_CENTER_VERTICAL", wxALIGN_CENTER_VERTICAL},
  {"wxLEFT", wxLEFT},
  {"wxRIGHT", wxRIGHT},
  {"wxTOP", wxTOP},
  {"wxBOTTOM", wxBOTTOM},
  {"wxALL", wxALL},
  {"wxGROW", wxGROW},
  {"wxEXPAND", wxEXPAND},
  {"wxSHAPED", wxSHAPED},
  {"wxFIXED_MINSIZE", wxFIXED_MINSIZE},
};

// ORs together the bits of the names between the bars. "wxLEFT|wxTOP" is 12 characters: the first
// name ends at 6, the second starts at 7 and ends at 12, and nAt becomes 13, which stops the loop.
// A name must match the table exactly; an unknown one adds no bits.
long Bits(const std::string& strNames)
{
  long nBits = 0;
  size_t nAt = 0;
  while (nAt <= strNames.size())
  {
    size_t nEnd = strNames.find('|', nAt);
    if (nEnd == std::string::npos)
      nEnd = strNames.size();
    const std::string strName = strNames.substr(nAt, nEnd - nAt);
    for (const auto& tName : atNames)
    {
      if (strName == tName.pszName)
        nBits |= tName.nBits;
    }
    nAt = nEnd + 1;
  }
  return nBits;
}

// The style a class's window is made with where the text names none, and
// which the bits the text names are added to.
long StyleOf(xmlNode* pObject, long nDefault)
{
  std::string strStyle;
  return ChildText(pObject, "style", strStyle) ? nDefault | Bits(strStyle) : nDefault;
}

// The default serves only when there is no label element; an empty element gives an empty label.
// libxml2 holds text as UTF-8, hence the conversion.
wxString Label(xmlNode* pObject, const wchar_t* pszDefault)
{
  std::string strLabel;
  return ChildText(pObject, "label", strLabel) ? wxString::FromUTF8(strLabel) : wxString(pszDefault);
}

// The new window belongs to pParent. Where 0 is passed to StyleOf, it replaces the constructor's
// default style, so the text's words alone are asked for.
wxWindow* MakeWindow(wxWindow* pParent, xmlNode* pObject, const std::string& strClass)
{
  const wxPoint tAt = wxDefaultPosition;
  const wxSize tSize = wxDefaultSize;
  if (strClass == "wxStaticText")
    return new wxStaticText(pParent, wxID_ANY, Label(pObject, L""), tAt, tSize, StyleOf(pObject, 0));
  if (strClass == "wxTextCtrl")
    return new wxTextCtrl(pParent, wxID_ANY, wxEmptyString, tAt, tSize, StyleOf(pObject, 0));
  if (strClass == "wxCheckBox")
    return new wxCheckBox(pParent, wxID_ANY, Label(pObject, L""), tAt, tSize, StyleOf(pObject, 0));
  if (strClass == "wxComboBox")
    return new wxComboBox(pParent, wxID_ANY, wxEmptyString, tAt, tSize, 0, nullptr, StyleOf(pObject, 0));
  if (strClass == "wxListCtrl")
    return new wxListCtrl(pParent, wxID_ANY, tAt, tSize, StyleOf(pObject, 0));
  if (strClass == "wxDatePickerCtrl")
  {
    // Made as the designer makes it: this toolkit's picker refuses the spin
    // style at its creation (an assertion each time), and the designer sets
    // the text's style words on the window afterwards.
    wxDatePickerCtrl* pPicker = new wxDatePickerCtrl(pParent, wxID_ANY, wxDefaultDateTime, tAt, tSize, 0);
    // SetWindowStyleFlag replaces the whole word, so the bits the picker already has are ORed in
    // to keep them.
    pPicker->SetWindowStyleFlag(pPicker->GetWindowStyleFlag() | StyleOf(pObject, 0));
    return pPicker;
  }
  if (strClass == "wxButton")
    return new wxButton(pParent, wxID_ANY, Label(pObject, L""), tAt, tSize, StyleOf(pObject, 0));
  if (strClass == "wxRichTextCtrl")
    return new wxRichTextCtrl(pParent, wxID_ANY, wxEmptyString, tAt, tSize, StyleOf(pObject, wxRE_MULTILINE));
  // The label is fixed because wxHyperlinkCtrl asserts when label and URL are both empty, and the
  // URL here is.
  if (strClass == "wxHyperlinkCtrl")
    return new wxHyperlinkCtrl(pParent, wxID_ANY, L"Hyperlink", wxEmptyString, tAt, tSize,
                               StyleOf(pObject, wxHL_DEFAULT_STYLE));
  if (strClass == "wxNotebook")
    return new wxNotebook(pParent, wxID_ANY, tAt, tSize, StyleOf(pObject, wxTAB_TRAVERSAL));
  if (strClass == "wxPanel")
    return new wxPanel(pParent, wxID_ANY, tAt, tSize, StyleOf(pObject, wxTAB_TRAVERSAL));
  // A class not listed above still gets a window, so that the objects inside it have a parent.
  return new wxWindow(pParent, wxID_ANY, tAt, tSize, StyleOf(pObject, 0));
}

// What a plain loader applies after making the window: the label is given
// at creation.
void ApplyWindowElements(xmlNode* pObject, wxWindow* pWindow)
{
  // A repeated element is applied each time and the last one stays, unlike ChildText, which takes
  // the first.
  for (xmlNode* pChild = pObject->children; pChild != nullptr; pChild = pChild->next)
  {
    if (IsElement(pChild, "tooltip"))
      pWindow->SetToolTip(wxString::FromUTF8(Text(pChild)));
    else if (IsElement(pChild, "bg"))
      pWindow->SetBackgroundColour(wxColour(wxString::FromUTF8(Text(pChild))));
  }
}

// A sizeritem makes no object of its own: its values travel in this struct to the window or sizer
// inside it, where they become the arguments of wxSizer::Add.
struct TItem
{
  int nProportion;
  int nFlags;
  int nBorder;
};

void HandLoad(xmlNode* pObject, wxWindow* pWindow, wxSizer* pSizer, const TItem& tItem);

void HandLoadChildren(xmlNode* pObject, wxWindow* pWindow, wxSizer* pSizer, const TItem& tItem)
{
  for (xmlNode* pChild = pObject->children; pChild != nullptr; pChild = pChild->next)
  {
    if (IsElement(pChild, "object"))
      HandLoad(pChild, pWindow, pSizer, tItem);
  }
}

// An absent element leaves its value at 0, as does text atoi cannot read. With flag "wxALL",
// border "5" and no option, the result is proportion 0, flags wxALL, border 5.
TItem ItemOf(xmlNode* pObject)
{
  TItem tItem = {0, 0, 0};
  std::string strText;
  if (ChildText(pObject, "flag", strText))
    tItem.nFlags = static_cast<int>(Bits(strText));
  if (ChildText(pObject, "border", strText))
    tItem.nBorder = std::atoi(strText.c_str());
  if (ChildText(pObject, "option", strText))
    tItem.nProportion = std::atoi(strText.c_str());
  return tItem;
}

wxSizer* MakeSizer(xmlNode* pObject, const std::string& strClass)
{
  std::string strText;
  if (strClass == "wxBoxSizer")
  {
    // An absent orient, or any word but wxHORIZONTAL, makes the sizer vertical.
    const bool bAcross = ChildText(pObject, "orient", strText) && strText == "wxHORIZONTAL";
    return new wxBoxSizer(bAcross ? wxHORIZONTAL : wxVERTICAL);
  }
  // A count of 0 would ask wxFlexGridSizer for a single row, so an absent, zero or negative count
  // becomes one column. Rows are added as items come; both gaps are 0.
  const int nCols = ChildText(pObject, "cols", strText) ? std::atoi(strText.c_str()) : 0;
  return new wxFlexGridSizer(nCols > 0 ? nCols : 1, 0, 0);
}

// A null pSizer means the object sits directly in pWindow. For a panel holding a wxBoxSizer, a
// sizeritem with option 1 and a wxButton: the box becomes the panel's sizer, the sizeritem passes
// on the box and proportion 1, and the button is made as the panel's child and added to the box.
void HandLoad(xmlNode* pObject, wxWindow* pWindow, wxSizer* pSizer, const TItem& tItem)
{
  const std::string strClass = Class(pObject);
  const TItem tNone = {0, 0, 0};
  if (strClass == "sizeritem")
    HandLoadChildren(pObject, pWindow, pSizer, ItemOf(pObject));
  else if (strClass == "wxBoxSizer" || strClass == "wxFlexGridSizer")
  {
    wxSizer* pNew = MakeSizer(pObject, strClass);
    if (pSizer != nullptr)
      pSizer->Add(pNew, tItem.nProportion, tItem.nFlags, tItem.nBorder);
    else
      pWindow->SetSizer(pNew);
    // A sizer is no window, so the windows inside it still get pWindow as parent. The item values
    // were used up by the sizer itself and must not reach its contents.
    HandLoadChildren(pObject, pWindow, pNew, tNone);
  }
  else
  {
    wxWindow* pNew = MakeWindow(pWindow, pObject, strClass);
    ApplyWindowElements(pObject, pNew);
    if (pSizer != nullptr)
      pSizer->Add(pNew, tItem.nProportion, tItem.nFlags, tItem.nBorder);
    // Inside a new window the sizer starts again at null: a sizer found there becomes that
    // window's own and is not added to the outer one.
    HandLoadChildren(pObject, pNew, nullptr, tNone);
  }
}

// The class comes from the object's run-time information, so a window made by the fallback shows
// as wxWindow, whatever the XML called it.
std::string ClassName(const wxObject& object)
{
  return wxString(object.GetClassInfo()->GetClassName()).utf8_string();
}

void DescribeSizer(wxSizer* pSizer, std::vector<std::string>& astrLines);

void DescribeWindow(wxWindow* pWindow, std::vector<std::string>& astrLines)
{
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    // A default border is the border the class draws by default, whether
    // the word names it or not.
    const long nStyle = pChild->GetWindowStyleFlag();
    astrLines.push_back(ClassName(*pChild) + " style " + std::to_string(nStyle & ~wxBORDER_MASK) + " border " +
                        std::to_string(static_cast<long>(pChild->GetBorder(nStyle))));
    DescribeWindow(pChild, astrLines);
  }
  // Only the window's top sizer is started here, after the lines of all its descendants; nested
  // sizers are reached from it.
  if (pWindow->GetSizer() != nullptr)
    DescribeSizer(pWindow->GetSizer(), astrLines);
}

void DescribeSizer(wxSizer* pSizer, std::vector<std::string>& astrLines)
{
  std::string strSizer = ClassName(*pSizer);
  if (wxFlexGridSizer* pGrid = wxDynamicCast(pSizer, wxFlexGridSizer))
    strSizer += " cols " + std::to_string(pGrid->GetCols());
  else if (wxBoxSizer* pBox = wxDynamicCast(pSizer, wxBoxSizer))
    strSizer += " orient " + std::to_string(pBox->GetOrientation());
  // The orientation is printed as its number: a vertical box reads "wxBoxSizer orient 8".
  astrLines.push_back(strSizer);
  for (wxSizerItem* pItem : pSizer->GetChildren())
  {
    const std::string strOf = pItem->IsWindow() ? ClassName(*pItem->GetWindow()) : pItem->IsSizer() ? "sizer" : "space";
    astrLines.push_back("item " + strOf + " proportion " + std::to_string(pItem->GetProportion()) + " flags " +
                        std::to_string(pItem->GetFlag()) + " border " + std::to_string(pItem->GetBorder()));
    // A nested sizer's lines come right after its item's line and before the next item, so the
    // nesting shows in the order alone.
    if (pItem->IsSizer())
      DescribeSizer(pItem->GetSizer(), astrLines);
  }
}

} // namespace

// The form element's own class, style and label are not read, since pRoot already exists. A sizer
// directly under the form becomes pRoot's, and SetSizer deletes the one it had.
void HandLoadForm(xmlNode* pForm, wxWindow* pRoot)
{
  ApplyWindowElements(pForm, pRoot);
  const TItem tNone = {0, 0, 0};
  HandLoadChildren(pForm, pRoot, nullptr, tNone);
}

// pRoot gets no window line of its own, though its sizer is listed; a root with neither children
// nor sizer gives an empty vector.
std::vector<std::string> DescribeWindows(wxWindow* pRoot)
{
  std::vector<std::string> astrLines;
  DescribeWindow(pRoot, astrLines);
  return astrLines;
}

} // namespace BENCH
} // namespace KOLVEX
