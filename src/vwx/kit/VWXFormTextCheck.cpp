/*
 * Checks the XML text of a form against fixed tables of classes, styles, flags and elements, and
 * builds a wxXmlDocument from what passes. Check limits the size, has the text parsed by libxml2
 * and refuses a document type, then hands the root to CWalk. Run takes objects off an explicit
 * stack: CheckObject tests one against its class rule and its parent, copies it with its elements,
 * and Run then pushes its child objects. The first failure stores a reason in the walk and ends
 * it, and the partly built document is dropped.
 */
#include "VWXFormTextCheck.h"

#include "VCMXMLParser.h"

#include <libxml/tree.h>

#include <wx/xml/xml.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The one namespace the root may declare, and only as the default one, without a prefix.
const char XRC_NAMESPACE[] = "http://www.wxwidgets.org/wxxrc";
// The two names an object of class "unknown" may have; CheckObject accepts each of them once in a
// form.
const char PLACEHOLDER_HISTORY[] = "ID_FOREIGN_HISTORY";
const char PLACEHOLDER_FILES[] = "ID_FOREIGN_FILES";

// What every window may carry (border, key and scroll bits), then each
// class's own: the names the designer's properties map to.
const char* const WINDOW_STYLES[] = {"wxNO_BORDER",     "wxBORDER_NONE",   "wxBORDER_DEFAULT", "wxSTATIC_BORDER",
                                     "wxSIMPLE_BORDER", "wxRAISED_BORDER", "wxSUNKEN_BORDER",  "wxDOUBLE_BORDER",
                                     "wxWANTS_CHARS",   "wxVSCROLL",       "wxHSCROLL"};

// One row of the table of allowed classes. The walk keeps pointers to rows, both as the rule of an
// object and as the parent rule of its children.
struct TClassRule
{
  const char* pszClass;
  // Objects of these classes may hold it; null: only the resource.
  std::vector<const char*> aParents;
  // Its own style names beside the window's; null for a class without a
  // style of its own (sizers, pages).
  std::vector<const char*> aStyles;
  // True for classes that also take the names in WINDOW_STYLES. Run uses it too, to refuse child
  // objects in windows other than wxPanel and wxNotebook.
  bool bWindow;
};

// Has to stay above CLASS_RULES: both are initialised at start-up in the order they stand here,
// and the rows copy this vector.
const std::vector<const char*> IN_WINDOWS = {"sizeritem", "wxPanel"};

// A class that has no row is refused. The parent lists set the nesting: a text box can stand as
// wxPanel, wxBoxSizer, sizeritem, wxTextCtrl, or directly in a wxPanel, but not directly in a
// wxBoxSizer. A new container class must be added to the parent list of each class it may hold.
const TClassRule CLASS_RULES[] = {
  {"wxPanel", {"notebookpage", "sizeritem"}, {"wxTAB_TRAVERSAL"}, true},
  {"wxNotebook", IN_WINDOWS, {"wxNB_TOP", "wxNB_LEFT", "wxNB_RIGHT", "wxNB_BOTTOM", "wxNB_FIXEDWIDTH", "wxNB_MULTILINE"}, true},
  {"notebookpage", {"wxNotebook"}, {}, false},
  {"sizeritem", {"wxBoxSizer", "wxFlexGridSizer"}, {}, false},
  {"wxBoxSizer", {"wxPanel", "sizeritem"}, {}, false},
  {"wxFlexGridSizer", {"wxPanel", "sizeritem"}, {}, false},
  {"wxStaticText", IN_WINDOWS,
   {"wxALIGN_LEFT", "wxALIGN_RIGHT", "wxALIGN_CENTRE", "wxALIGN_CENTER", "wxALIGN_CENTRE_HORIZONTAL",
    "wxALIGN_CENTER_HORIZONTAL", "wxST_NO_AUTORESIZE"},
   true},
  {"wxTextCtrl", IN_WINDOWS,
   {"wxTE_PROCESS_ENTER", "wxTE_PROCESS_TAB", "wxTE_MULTILINE", "wxTE_PASSWORD", "wxTE_READONLY"},
   true},
  {"wxRichTextCtrl", IN_WINDOWS, {}, true},
  {"wxCheckBox", IN_WINDOWS, {"wxCHK_2STATE"}, true},
  {"wxComboBox", IN_WINDOWS, {"wxCB_SIMPLE", "wxCB_DROPDOWN", "wxCB_READONLY", "wxCB_SORT"}, true},
  {"wxListCtrl", IN_WINDOWS, {"wxLC_REPORT", "wxLC_LIST", "wxLC_SINGLE_SEL", "wxLC_NO_HEADER"}, true},
  {"wxDatePickerCtrl", IN_WINDOWS, {"wxDP_SPIN", "wxDP_DROPDOWN", "wxDP_ALLOWNONE", "wxDP_SHOWCENTURY"}, true},
  {"wxButton", IN_WINDOWS, {}, true},
  {"wxHyperlinkCtrl", IN_WINDOWS, {}, true},
  {"unknown", IN_WINDOWS, {}, true},
};

const char* const SIZER_FLAGS[] = {"wxTOP",
                                   "wxBOTTOM",
                                   "wxLEFT",
                                   "wxRIGHT",
                                   "wxALL",
                                   "wxSHAPED",
                                   "wxFIXED_MINSIZE",
                                   "wxEXPAND",
                                   "wxGROW",
                                   "wxALIGN_LEFT",
                                   "wxALIGN_RIGHT",
                                   "wxALIGN_TOP",
                                   "wxALIGN_BOTTOM",
                                   "wxALIGN_CENTRE",
                                   "wxALIGN_CENTER",
                                   "wxALIGN_CENTER_VERTICAL",
                                   "wxALIGN_CENTRE_VERTICAL",
                                   "wxALIGN_CENTER_HORIZONTAL",
                                   "wxALIGN_CENTRE_HORIZONTAL"};

// One list for all classes: CheckElement tests the name against it without asking which class the
// element belongs to. A name added here also needs a branch in CheckElement if its value has
// limits.
const char* const ELEMENTS[] = {"flag",  "border", "option", "orient",  "cols", "rows",    "vgap",   "hgap", "growablecols",
                                "growablerows", "label", "value", "style", "tooltip", "bg", "size", "checked"};

// Compares exactly, case included, over a range whose end is not part of it. An empty range gives
// false without reading anything, which is what a rule without styles relies on.
bool IsOneOf(const std::string& strName, const char* const* ppBegin, const char* const* ppEnd)
{
  for (const char* const* pp = ppBegin; pp != ppEnd; ++pp)
    if (strName == *pp)
      return true;
  return false;
}

const TClassRule* FindClass(const std::string& strClass)
{
  for (const TClassRule& rule : CLASS_RULES)
    if (strClass == rule.pszClass)
      return &rule;
  return nullptr;
}

std::string Trim(const std::string& strText)
{
  const size_t nStart = strText.find_first_not_of(" \t\r\n");
  if (nStart == std::string::npos)
    return std::string();
  return strText.substr(nStart, strText.find_last_not_of(" \t\r\n") - nStart + 1);
}

// Cuts at each separator, trims the pieces and keeps the empty ones: "a | | b" gives "a", "" and
// "b", and an empty text gives one empty piece. Callers decide what an empty piece means: style,
// flag and index lists skip it, while a size fails on it.
std::vector<std::string> Split(const std::string& strText, char cSeparator)
{
  std::vector<std::string> aPieces;
  size_t nStart = 0;
  for (;;)
  {
    const size_t nEnd = strText.find(cSeparator, nStart);
    aPieces.push_back(Trim(strText.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart)));
    if (nEnd == std::string::npos)
      return aPieces;
    nStart = nEnd + 1;
  }
}

// A plain, optionally signed decimal number within the bounds.
bool IsNumberWithin(const std::string& strText, long nMin, long nMax)
{
  const std::string strNumber = Trim(strText);
  // Nine characters at most keep the value within a 32-bit long, so strtol cannot overflow.
  if (strNumber.empty() || strNumber.size() > 9)
    return false;
  size_t nAt = strNumber[0] == '-' ? 1 : 0;
  // A minus sign alone is not a number.
  if (nAt == strNumber.size())
    return false;
  for (size_t i = nAt; i < strNumber.size(); ++i)
    if (strNumber[i] < '0' || strNumber[i] > '9')
      return false;
  const long nValue = std::strtol(strNumber.c_str(), nullptr, 10);
  return nValue >= nMin && nValue <= nMax;
}

// Empty pieces are passed over, so "0,,2" and an empty list are both accepted.
bool IsIndexList(const std::string& strText, long nMax)
{
  for (const std::string& strPiece : Split(strText, ','))
    if (!strPiece.empty() && !IsNumberWithin(strPiece, 0, nMax))
      return false;
  return true;
}

// Takes exactly a hash sign and six hexadecimal digits, such as #1A2b3C; short forms and colour
// names are refused. The caller trims the text first.
bool IsColour(const std::string& strText)
{
  if (strText.size() != 7 || strText[0] != '#')
    return false;
  // The cast matters: isxdigit is undefined for a negative char, which a byte of a UTF-8 sequence
  // can be.
  for (size_t i = 1; i < strText.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(strText[i])))
      return false;
  return true;
}

std::string NodeName(const xmlNode* pNode)
{
  return pNode->name != nullptr ? reinterpret_cast<const char*>(pNode->name) : std::string();
}

// Joins the text and CDATA pieces directly under the node. A comment between them drops out, so 10
// and 0 on either side of one read as 100.
std::string TextOf(const xmlNode* pNode)
{
  std::string strText;
  for (const xmlNode* pChild = pNode->children; pChild != nullptr; pChild = pChild->next)
    if ((pChild->type == XML_TEXT_NODE || pChild->type == XML_CDATA_SECTION_NODE) && pChild->content != nullptr)
      strText += reinterpret_cast<const char*>(pChild->content);
  return strText;
}

wxString FromUTF8(const std::string& strText)
{
  return wxString::FromUTF8(strText.data(), strText.size());
}

// One walk over the parsed tree. Every object and every element of one is
// checked where it stands; the toolkit's copy grows alongside.
class CWalk
{
public:
  bool Run(const xmlNode* pRoot, wxXmlDocument& doc);
  const std::string& GetReason() const { return m_strReason; }

private:
  // An object waiting for its check. The object belongs to the parsed tree and the parent copy to
  // the new document; the stack owns neither. A null parent rule marks the top object, whose depth
  // is 1.
  struct TPending
  {
    const xmlNode* pObject;
    wxXmlNode* pParentCopy;
    const TClassRule* pParentRule;
    int nDepth;
  };

  bool Fail(const std::string& strReason)
  {
    m_strReason = strReason;
    return false;
  }
  bool CheckRoot(const xmlNode* pRoot);
  bool CheckObject(const TPending& pending, wxXmlNode*& pCopy, const TClassRule*& pRule);
  bool CheckAttributes(const xmlNode* pObject, std::string& strClass, std::string& strName);
  bool CheckElement(const xmlNode* pElement, const TClassRule& rule, std::string& strText);
  bool CheckStyle(const std::string& strText, const TClassRule& rule);
  void AddElement(wxXmlNode* pObject, const std::string& strName, const std::string& strText);
  void AddDatePickerDefaults(wxXmlNode* pObject, bool bHasStyle);

  std::string m_strReason;
  // The count and the set of placeholders grow over the whole form and Run does not reset them, so
  // each form needs a CWalk of its own.
  int m_nObjects = 0;
  std::set<std::string> m_aPlaceholders;
};

bool CWalk::CheckRoot(const xmlNode* pRoot)
{
  if (NodeName(pRoot) != "resource" || (pRoot->ns != nullptr && pRoot->ns->prefix != nullptr))
    return Fail("the root element is not 'resource'");
  for (const xmlAttr* pAttr = pRoot->properties; pAttr != nullptr; pAttr = pAttr->next)
  {
    const std::string strName = reinterpret_cast<const char*>(pAttr->name);
    if (strName != "version")
      return Fail("the resource has the attribute '" + strName + "'");
  }
  // Namespace declarations are not among the attributes in libxml2, so they need this loop of
  // their own.
  for (const xmlNs* pNs = pRoot->nsDef; pNs != nullptr; pNs = pNs->next)
    if (pNs->prefix != nullptr || pNs->href == nullptr ||
        std::strcmp(reinterpret_cast<const char*>(pNs->href), XRC_NAMESPACE) != 0)
      return Fail("the resource declares another namespace");
  int nObjects = 0;
  for (const xmlNode* pChild = pRoot->children; pChild != nullptr; pChild = pChild->next)
  {
    if (pChild->type == XML_ENTITY_REF_NODE)
      return Fail("the text refers to an entity");
    // Comments and loose text between elements are passed over and do not reach the copy.
    if (pChild->type != XML_ELEMENT_NODE)
      continue;
    if (NodeName(pChild) != "object")
      return Fail("the resource holds the element '" + NodeName(pChild) + "'");
    ++nObjects;
  }
  if (nObjects != 1)
    return Fail("the resource does not hold exactly one object");
  return true;
}

// Leaves strName empty when the object has no name, which is allowed; a missing class is not.
bool CWalk::CheckAttributes(const xmlNode* pObject, std::string& strClass, std::string& strName)
{
  bool bClass = false;
  for (const xmlAttr* pAttr = pObject->properties; pAttr != nullptr; pAttr = pAttr->next)
  {
    const std::string strAttr = reinterpret_cast<const char*>(pAttr->name);
    if (pAttr->ns != nullptr || (strAttr != "class" && strAttr != "name"))
      return Fail("an object has the attribute '" + strAttr + "'");
    xmlChar* pValue = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(pAttr));
    const std::string strValue = pValue != nullptr ? reinterpret_cast<const char*>(pValue) : "";
    // xmlNodeGetContent returns memory the caller must free; strValue already holds its own copy.
    xmlFree(pValue);
    if (strAttr == "class")
    {
      strClass = strValue;
      bClass = true;
    }
    else
      strName = strValue;
  }
  if (!bClass)
    return Fail("an object has no class");
  // Counts characters, not bytes: 200 letters é take 400 bytes in UTF-8 and still pass.
  if (FromUTF8(strName).length() > CFormTextCheck::MAX_NAME_CHARS)
    return Fail("the name of a " + strClass + " is longer than 255 characters");
  return true;
}

// Each name must be one of the class's own or, for a window, one of the common ones. On a
// wxTextCtrl "wxTE_READONLY|wxNO_BORDER" passes by one name of each kind; a sizer refuses any
// name, though an empty style passes.
bool CWalk::CheckStyle(const std::string& strText, const TClassRule& rule)
{
  for (const std::string& strPiece : Split(strText, '|'))
  {
    if (strPiece.empty())
      continue;
    const bool bOwn = IsOneOf(strPiece, rule.aStyles.data(), rule.aStyles.data() + rule.aStyles.size());
    const bool bWindow = rule.bWindow && IsOneOf(strPiece, std::begin(WINDOW_STYLES), std::end(WINDOW_STYLES));
    if (!bOwn && !bWindow)
      return Fail("the style '" + strPiece + "' is not one a " + rule.pszClass + " takes");
  }
  return true;
}

// Checks the form of the element first, then its length, then its value by element name. The
// caller gets the text as written, while most values are judged trimmed.
bool CWalk::CheckElement(const xmlNode* pElement, const TClassRule& rule, std::string& strText)
{
  const std::string strName = NodeName(pElement);
  if (pElement->ns != nullptr && pElement->ns->prefix != nullptr)
    return Fail("the element '" + strName + "' is in another namespace");
  if (!IsOneOf(strName, std::begin(ELEMENTS), std::end(ELEMENTS)))
    return Fail("the element '" + strName + "' is not allowed");
  if (pElement->properties != nullptr)
    return Fail("the element '" + strName + "' has an attribute");
  for (const xmlNode* pChild = pElement->children; pChild != nullptr; pChild = pChild->next)
  {
    if (pChild->type == XML_ENTITY_REF_NODE)
      return Fail("the text refers to an entity");
    if (pChild->type == XML_ELEMENT_NODE)
      return Fail("the element '" + strName + "' holds an element");
  }
  strText = TextOf(pElement);
  if (strText.size() > CFormTextCheck::MAX_ELEMENT_BYTES)
    return Fail("the text of '" + strName + "' is longer than 4 KiB");
  const std::string strValue = Trim(strText);
  // Stays true for label, value and tooltip, which have no branch below: their text is free up to
  // the length limit.
  bool bValid = true;
  if (strName == "style")
    return CheckStyle(strText, rule);
  if (strName == "flag")
  {
    for (const std::string& strPiece : Split(strText, '|'))
      if (!strPiece.empty() && !IsOneOf(strPiece, std::begin(SIZER_FLAGS), std::end(SIZER_FLAGS)))
        return Fail("the flag '" + strPiece + "' is not a sizer's");
  }
  else if (strName == "size")
  {
    // Needs exactly two numbers, where -1 stands for the toolkit's default: "-1,200" passes, "200"
    // has one part and fails, and "200,100d" fails on the letter.
    const std::vector<std::string> aParts = Split(strValue, ',');
    bValid = aParts.size() == 2 && IsNumberWithin(aParts[0], -1, 4096) && IsNumberWithin(aParts[1], -1, 4096);
  }
  else if (strName == "border" || strName == "option")
    bValid = IsNumberWithin(strValue, 0, 100);
  else if (strName == "cols")
    bValid = IsNumberWithin(strValue, 0, 64);
  else if (strName == "rows")
    bValid = IsNumberWithin(strValue, 0, CFormTextCheck::MAX_OBJECTS);
  else if (strName == "vgap" || strName == "hgap")
    bValid = IsNumberWithin(strValue, 0, 4096);
  else if (strName == "growablecols")
    bValid = IsIndexList(strValue, 63);
  else if (strName == "growablerows")
    bValid = IsIndexList(strValue, CFormTextCheck::MAX_OBJECTS - 1);
  else if (strName == "orient")
    bValid = strValue == "wxVERTICAL" || strValue == "wxHORIZONTAL";
  else if (strName == "bg")
    bValid = IsColour(strValue);
  else if (strName == "checked")
    bValid = strValue == "0" || strValue == "1";
  if (!bValid)
    return Fail("the " + strName + " '" + strValue.substr(0, 40) + "' is out of bounds");
  return true;
}

// The new nodes belong to pObject once added, and so to the document.
void CWalk::AddElement(wxXmlNode* pObject, const std::string& strName, const std::string& strText)
{
  // Made apart and then added: the toolkit's constructor with a parent
  // puts the node first, and the order of a form's objects is its layout.
  wxXmlNode* pElement = new wxXmlNode(wxXML_ELEMENT_NODE, FromUTF8(strName));
  pElement->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), FromUTF8(strText)));
  pObject->AddChild(pElement);
}

// The toolkit asserts on a spin picker in this port, and a picker that
// cannot be empty would show today for a field without a date.
void CWalk::AddDatePickerDefaults(wxXmlNode* pObject, bool bHasStyle)
{
  if (!bHasStyle)
    AddElement(pObject, "style", "wxDP_DROPDOWN|wxDP_SHOWCENTURY|wxDP_ALLOWNONE");
}

// Checks one object without its child objects and hangs its copy under the parent's copy. On
// success pCopy and pRule are both set, and Run passes them on to the children.
bool CWalk::CheckObject(const TPending& pending, wxXmlNode*& pCopy, const TClassRule*& pRule)
{
  std::string strClass;
  std::string strName;
  if (!CheckAttributes(pending.pObject, strClass, strName))
    return false;
  pRule = FindClass(strClass);
  if (pRule == nullptr)
    return Fail("the class '" + strClass + "' is not allowed");
  // Exactly 4000 objects pass; sizers and sizer items count like controls.
  if (++m_nObjects > CFormTextCheck::MAX_OBJECTS)
    return Fail("the form holds more than " + std::to_string(CFormTextCheck::MAX_OBJECTS) + " objects");
  if (pending.nDepth > CFormTextCheck::MAX_OBJECT_DEPTH)
    return Fail("objects are nested more than 32 deep");
  const bool bRoot = pending.pParentRule == nullptr;
  // The top object is tested by name because the parent list of wxPanel names classes only, not
  // the resource.
  if (bRoot ? strClass != "wxPanel"
            : !IsOneOf(pending.pParentRule->pszClass, pRule->aParents.data(),
                       pRule->aParents.data() + pRule->aParents.size()))
    return Fail("a " + strClass + " may not stand in " +
                (bRoot ? std::string("the resource") : std::string("a ") + pending.pParentRule->pszClass));
  if (strClass == "unknown")
  {
    if (strName != PLACEHOLDER_HISTORY && strName != PLACEHOLDER_FILES)
      return Fail("the placeholder '" + strName + "' is not allowed");
    if (!m_aPlaceholders.insert(strName).second)
      return Fail("the placeholder '" + strName + "' stands twice");
  }

  pCopy = new wxXmlNode(wxXML_ELEMENT_NODE, "object");
  // Added before its elements are checked, so that the document owns the node and frees it if a
  // later check fails.
  pending.pParentCopy->AddChild(pCopy);
  pCopy->AddAttribute("class", FromUTF8(strClass));
  if (!strName.empty())
    pCopy->AddAttribute("name", FromUTF8(strName));
  const bool bDatePicker = strClass == "wxDatePickerCtrl";
  bool bHasStyle = false;
  bool bHasLabel = false;
  for (const xmlNode* pChild = pending.pObject->children; pChild != nullptr; pChild = pChild->next)
  {
    if (pChild->type == XML_ENTITY_REF_NODE)
      return Fail("the text refers to an entity");
    // Nested objects are left to Run. The copy therefore holds an object's elements ahead of its
    // child objects, whatever their order in the text.
    if (pChild->type != XML_ELEMENT_NODE || NodeName(pChild) == "object")
      continue;
    std::string strText;
    if (!CheckElement(pChild, *pRule, strText))
      return false;
    const std::string strElement = NodeName(pChild);
    // A placeholder's colour marks it in the designer; the control that
    // takes its place shows in the form's own colours.
    if (strClass == "unknown" && strElement == "bg")
      continue;
    if (bDatePicker && strElement == "style")
    {
      std::string strStyle = "wxDP_ALLOWNONE";
      for (const std::string& strPiece : Split(strText, '|'))
        strStyle += "|" + (strPiece == "wxDP_SPIN" ? std::string("wxDP_DROPDOWN") : strPiece);
      strText = strStyle;
      bHasStyle = true;
    }
    bHasLabel = bHasLabel || (strElement == "label" && !Trim(strText).empty());
    AddElement(pCopy, strElement, strText);
  }
  if (bDatePicker)
    AddDatePickerDefaults(pCopy, bHasStyle);
  // A link needs a label or an address, and a form names no address.
  if (strClass == "wxHyperlinkCtrl" && !bHasLabel)
    AddElement(pCopy, "label", "Hyperlink");
  return true;
}

// Goes depth first with its own stack, so deep nesting in the text does not use up the call stack
// here.
bool CWalk::Run(const xmlNode* pRoot, wxXmlDocument& doc)
{
  if (!CheckRoot(pRoot))
    return false;
  wxXmlNode* pRootCopy = new wxXmlNode(wxXML_ELEMENT_NODE, "resource");
  // From here the document owns the copy, and a failed walk needs no clean-up of its own.
  doc.SetRoot(pRootCopy);
  xmlChar* pVersion = xmlGetProp(pRoot, reinterpret_cast<const xmlChar*>("version"));
  if (pVersion != nullptr)
  {
    pRootCopy->AddAttribute("version", FromUTF8(reinterpret_cast<const char*>(pVersion)));
    xmlFree(pVersion);
  }
  std::vector<TPending> aStack;
  // CheckRoot has made sure there is exactly one element, so one object starts the walk.
  for (const xmlNode* pChild = pRoot->children; pChild != nullptr; pChild = pChild->next)
    if (pChild->type == XML_ELEMENT_NODE)
      aStack.push_back({pChild, pRootCopy, nullptr, 1});
  while (!aStack.empty())
  {
    // A copy, not a reference: pop_back destroys the entry, and the pushes below may move the
    // stack's memory.
    const TPending pending = aStack.back();
    aStack.pop_back();
    wxXmlNode* pCopy = nullptr;
    const TClassRule* pRule = nullptr;
    if (!CheckObject(pending, pCopy, pRule))
      return false;
    // Children go on the stack last first, so they are copied in order.
    std::vector<const xmlNode*> aChildren;
    for (const xmlNode* pChild = pending.pObject->children; pChild != nullptr; pChild = pChild->next)
      if (pChild->type == XML_ELEMENT_NODE && NodeName(pChild) == "object")
        aChildren.push_back(pChild);
    // No row names such a control as a parent, so the child would fail anyway; stopping here gives
    // a reason that names the control holding it.
    if (!aChildren.empty() && pRule->bWindow && std::strcmp(pRule->pszClass, "wxPanel") != 0 &&
        std::strcmp(pRule->pszClass, "wxNotebook") != 0)
      return Fail(std::string("a ") + pRule->pszClass + " holds an object");
    // With children A and B, B is pushed first, then A; A comes off next and its whole subtree is
    // done before B.
    for (auto it = aChildren.rbegin(); it != aChildren.rend(); ++it)
      aStack.push_back({*it, pCopy, pRule, pending.nDepth + 1});
  }
  return true;
}

} // namespace

std::unique_ptr<wxXmlDocument> CFormTextCheck::Check(const VCM::CString& strText, VCM::CString& strReason)
{
  strReason.clear();
  // Measured in UTF-8 bytes, and before parsing, so an oversized text does not reach the parser.
  if (VCM::CXMLParser::ToUTF8(strText).size() > MAX_TEXT_BYTES)
  {
    strReason = L"the text is larger than 1 MiB";
    return nullptr;
  }
  VCM::CXMLParser parser(0);
  xmlNode* pRoot = nullptr;
  if (!parser.ParseStringToDoc(strText, pRoot) || pRoot == nullptr)
  {
    // The parser's own message is preferred; the general one stands in when it has none.
    strReason = parser.GetLastError().empty() ? VCM::CString(L"the text is not well-formed") : parser.GetLastError();
    return nullptr;
  }
  // libxml2 records a DOCTYPE as the internal subset, so one that defines nothing is refused too.
  // Built-in references such as &amp; need no declaration and still work.
  if (pRoot->doc != nullptr && (pRoot->doc->intSubset != nullptr || pRoot->doc->extSubset != nullptr))
  {
    strReason = L"the text declares a document type or entities";
    return nullptr;
  }
  std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
  CWalk walk;
  if (!walk.Run(pRoot, *doc))
  {
    strReason = VCM::CString(FromUTF8(walk.GetReason()));
    return nullptr;
  }
  return doc;
}

} // namespace VWX
} // namespace KOLVEX
