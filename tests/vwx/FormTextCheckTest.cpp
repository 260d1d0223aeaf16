// Forms from a server, refused before the toolkit sees them: one hostile
// text per rule, each with its reason and no document; a form as the
// designer writes it with every class a form may hold passes. And the
// rich-text documents the form's rich-text controls would load.

#include "VWXFormTextCheck.h"
#include "VWXRichTextSafety.h"

#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

using VCM::CString;
using VWX::CFormTextCheck;
using VWX::CRichTextSafety;

const std::string HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The opening tag as a string of its own, so that cases about the root element can leave it out or
// replace it.
const std::string OPEN = "<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">";
const std::string CLOSE = "</resource>";

// A panel holding the body in a vertical box sizer.
std::string Form(const std::string& strBody)
{
  // The panel and its box sizer are two levels of objects and count as two objects themselves. The
  // limit cases below rely on that, as the body starts at the third level.
  return HEAD + OPEN + "<object class=\"wxPanel\" name=\"ID_DIALOG_BUG\"><object class=\"wxBoxSizer\">" +
         "<orient>wxVERTICAL</orient>" + strBody + "</object></object>" + CLOSE;
}

// Sizer settings come before the object. A case about flags, borders or options replaces strItem,
// while other cases keep the valid default, so that the rule under test is the one broken.
std::string Item(const std::string& strObject, const std::string& strItem = "<flag>wxALL</flag><border>5</border>")
{
  return "<object class=\"sizeritem\">" + strItem + strObject + "</object>";
}

// Each step opens two objects, a sizer item and a box sizer, so the depth added is twice nDepth.
// The tags are balanced, which keeps the text well-formed.
std::string Nested(int nDepth)
{
  std::string strText;
  for (int i = 0; i < nDepth; ++i)
    strText += "<object class=\"sizeritem\"><object class=\"wxBoxSizer\">";
  for (int i = 0; i < nDepth; ++i)
    strText += "</object></object>";
  return strText;
}

CString Wide(const std::string& strText)
{
  // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so the texts in these tests
  // have to be valid.
  return CString(wxString::FromUTF8(strText));
}

// Every class, element and style a form may hold, as the designer writes
// them.
std::string EveryClass()
{
  // Besides the classes this covers spellings a strict reader could trip over: an empty part
  // between two bars in a style, a style that begins with a bar, an empty growablerows element,
  // sizes of -1, a colon in a name, and a placeholder with or without child elements. Both
  // placeholders stand once, as a second use of one is refused.
  return Form(
    Item("<object class=\"wxStaticText\" name=\"SummaryLabel\"><label>Summary:</label></object>", "<flag>wxALIGN_LEFT|wxALL</flag><border>5</border>") +
    Item("<object class=\"wxTextCtrl\" name=\"Summary\"><style>wxSUNKEN_BORDER||wxTE_MULTILINE</style>"
         "<value>x</value><tooltip>t</tooltip><bg>#ECE9D8</bg><size>-1,-1</size></object>") +
    Item("<object class=\"wxRichTextCtrl\" name=\"Details\"><size>200,80</size></object>", "<option>1</option><flag>wxGROW|wxALL</flag><border>0</border>") +
    Item("<object class=\"wxCheckBox\" name=\"Done\"><style>wxCHK_2STATE</style><label>Done</label>"
         "<checked>0</checked></object>") +
    Item("<object class=\"wxComboBox\" name=\"Severity\"><style>|wxCB_READONLY</style><size>-1,-1</size></object>") +
    Item("<object class=\"wxListCtrl\" name=\"Owner\"><style>wxLC_REPORT|wxLC_SINGLE_SEL</style></object>") +
    Item("<object class=\"wxDatePickerCtrl\" name=\"Due\"><style>wxDP_SPIN|wxDP_SHOWCENTURY</style></object>") +
    Item("<object class=\"wxButton\" name=\"btn:Owner\"><label>...</label></object>") +
    Item("<object class=\"wxHyperlinkCtrl\" name=\"hyperlink:Summary\"><label>Link</label></object>") +
    Item("<object class=\"unknown\" name=\"ID_FOREIGN_HISTORY\"><bg>#0000FF</bg><size>-1,-1</size></object>") +
    Item("<object class=\"unknown\" name=\"ID_FOREIGN_FILES\"/>") +
    Item("<object class=\"wxFlexGridSizer\"><cols>2</cols><rows>0</rows><vgap>0</vgap><hgap>0</hgap>"
         "<growablecols>1</growablecols><growablerows></growablerows>" +
         Item("<object class=\"wxStaticText\" name=\"a\"><label>a</label></object>") + "</object>") +
    Item("<object class=\"wxNotebook\" name=\"book\"><style>wxNB_BOTTOM</style>"
         "<object class=\"notebookpage\"><label>One</label><object class=\"wxPanel\" name=\"p1\">"
         "<object class=\"wxBoxSizer\"><orient>wxHORIZONTAL</orient></object></object></object></object>"));
}

TEST(FormTextCheckTest, AFormOfEveryAllowedClassPassesAndAPickerAllowsNoDate)
{
  CString strReason;
  std::unique_ptr<wxXmlDocument> doc = CFormTextCheck::Check(Wide(EveryClass()), strReason);
  // The document is dereferenced below, so the test stops here on a null one and prints the
  // reason.
  ASSERT_TRUE(doc) << strReason.ToUTF8String();
  EXPECT_TRUE(strReason.empty());
  // The picker's spin style is the drop-down one, and no date is allowed.
  std::vector<wxXmlNode*> aStack{doc->GetRoot()};
  wxString strPickerStyle;
  // Walks the tree with a stack of its own instead of recursion. The node pointers belong to doc,
  // which stays alive to the end of the test.
  while (!aStack.empty())
  {
    wxXmlNode* pNode = aStack.back();
    aStack.pop_back();
    if (pNode->GetAttribute("class") == "wxDatePickerCtrl")
      for (wxXmlNode* pChild = pNode->GetChildren(); pChild != nullptr; pChild = pChild->GetNext())
        if (pChild->GetName() == "style")
          strPickerStyle = pChild->GetNodeContent();
    // Children are pushed for every node, since the picker lies several objects down, inside the
    // panel, the box sizer and a sizer item.
    for (wxXmlNode* pChild = pNode->GetChildren(); pChild != nullptr; pChild = pChild->GetNext())
      aStack.push_back(pChild);
  }
  // The form gave wxDP_SPIN|wxDP_SHOWCENTURY. The check does not just pass or refuse here but
  // rewrites the style in the document: the spin flag gives way to the drop-down one, the flag for
  // no date is added, and the century flag stays. The order of the flags is compared too.
  EXPECT_EQ(strPickerStyle.utf8_string(), "wxDP_ALLOWNONE|wxDP_DROPDOWN|wxDP_SHOWCENTURY");
}

TEST(FormTextCheckTest, EachBrokenRuleRefusesTheWholeTextWithItsReason)
{
  const std::string strLabel = "<object class=\"wxStaticText\" name=\"L\"><label>x</label></object>";
  std::string strMany;
  // Each item is two objects, a sizer item and a static text, so this makes MAX_OBJECTS of them,
  // and the two that Form adds take it over the bound: 4002 against 4000. At 134 characters an
  // item the text comes to about 268,000, so the size limit is not what refuses it.
  for (int i = 0; i < CFormTextCheck::MAX_OBJECTS / 2; ++i)
    strMany += Item(strLabel);
  // Many rows go one step past a limit: a name of 256 characters against 255, a label of 4097
  // bytes against 4096, a border of 101, an option of -1. Nested(16) gives 32 levels, which with
  // the two of Form makes 34. A few texts break two rules and so fix the order of the checks: the
  // 1 MiB label is also over 4 KiB but is refused for the whole text's size, and the external
  // entity comes in a resource without an object but is refused for its document type.
  const struct
  {
    const char* pszRule;
    std::string strText;
    // The beginning of the expected reason. The row for text that is not well-formed gives only
    // the start, as what follows is left open.
    const char* pszReason;
  } aCases[] = {
    {"over 1 MiB", Form(Item("<object class=\"wxStaticText\"><label>" + std::string(1024 * 1024, 'x') +
                             "</label></object>")),
     "the text is larger than 1 MiB"},
    {"not well-formed", Form("<object class=\"sizeritem\">"), "line "},
    {"a DTD", HEAD + "<!DOCTYPE resource [<!ENTITY e \"x\">]>" + OPEN + "<object class=\"wxPanel\"/>" + CLOSE,
     "the text declares a document type or entities"},
    {"an external entity", HEAD + "<!DOCTYPE resource SYSTEM \"file:///etc/passwd\">" + OPEN + CLOSE,
     "the text declares a document type or entities"},
    {"another root", HEAD + "<panel/>", "the root element is not 'resource'"},
    {"an attribute of the root", HEAD + "<resource version=\"1\" other=\"x\"><object class=\"wxPanel\"/></resource>",
     "the resource has the attribute 'other'"},
    {"two objects", HEAD + OPEN + "<object class=\"wxPanel\"/><object class=\"wxPanel\"/>" + CLOSE,
     "the resource does not hold exactly one object"},
    {"no object", HEAD + OPEN + CLOSE, "the resource does not hold exactly one object"},
    {"a dialog at the root", HEAD + OPEN + "<object class=\"wxDialog\"/>" + CLOSE,
     "the class 'wxDialog' is not allowed"},
    {"a text control at the root", HEAD + OPEN + "<object class=\"wxTextCtrl\"/>" + CLOSE,
     "a wxTextCtrl may not stand in the resource"},
    {"past 32 levels", Form(Nested(16)), "objects are nested more than 32 deep"},
    {"past the bound of objects", Form(strMany), "the form holds more than 4000 objects"},
    {"an unknown class", Form(Item("<object class=\"wxHtmlWindow\"/>")), "the class 'wxHtmlWindow' is not allowed"},
    {"a bitmap", Form(Item("<object class=\"wxStaticBitmap\"><bitmap>/etc/x.png</bitmap></object>")),
     "the class 'wxStaticBitmap' is not allowed"},
    {"a subclass", Form(Item("<object class=\"wxTextCtrl\" subclass=\"wxFrame\"/>")),
     "an object has the attribute 'subclass'"},
    {"a reference", Form(Item("<object class=\"wxTextCtrl\" ref=\"other\"/>")), "an object has the attribute 'ref'"},
    {"an object reference", Form(Item("<object_ref ref=\"x\"/>")), "the element 'object_ref' is not allowed"},
    {"a long name", Form(Item("<object class=\"wxTextCtrl\" name=\"" + std::string(256, 'n') + "\"/>")),
     "the name of a wxTextCtrl is longer than 255 characters"},
    {"a font", Form(Item("<object class=\"wxStaticText\"><font><size>9</size></font></object>")),
     "the element 'font' is not allowed"},
    {"an address", Form(Item("<object class=\"wxHyperlinkCtrl\"><url>file:///etc/passwd</url></object>")),
     "the element 'url' is not allowed"},
    {"an icon", Form(Item("<object class=\"wxButton\"><bitmap stock_id=\"wxART_ERROR\"/></object>")),
     "the element 'bitmap' is not allowed"},
    {"an element in a label", Form(Item("<object class=\"wxStaticText\"><label><b>x</b></label></object>")),
     "the element 'label' holds an element"},
    {"a long text", Form(Item("<object class=\"wxStaticText\"><label>" + std::string(4097, 'x') + "</label></object>")),
     "the text of 'label' is longer than 4 KiB"},
    {"a virtual list", Form(Item("<object class=\"wxListCtrl\"><style>wxLC_REPORT|wxLC_VIRTUAL</style></object>")),
     "the style 'wxLC_VIRTUAL' is not one a wxListCtrl takes"},
    {"a sorted list", Form(Item("<object class=\"wxListCtrl\"><style>wxLC_SORT_ASCENDING</style></object>")),
     "the style 'wxLC_SORT_ASCENDING' is not one a wxListCtrl takes"},
    {"another class's style", Form(Item("<object class=\"wxTextCtrl\"><style>wxCB_READONLY</style></object>")),
     "the style 'wxCB_READONLY' is not one a wxTextCtrl takes"},
    {"an unknown flag", Form(Item(strLabel, "<flag>wxALL|wxRESERVE_SPACE_EVEN_IF_HIDDEN</flag>")),
     "the flag 'wxRESERVE_SPACE_EVEN_IF_HIDDEN' is not a sizer's"},
    {"a huge size", Form(Item("<object class=\"wxTextCtrl\"><size>5000,-1</size></object>")),
     "the size '5000,-1' is out of bounds"},
    {"a size in dialog units", Form(Item("<object class=\"wxTextCtrl\"><size>10d,-1</size></object>")),
     "the size '10d,-1' is out of bounds"},
    {"a wide border", Form(Item(strLabel, "<flag>wxALL</flag><border>101</border>")),
     "the border '101' is out of bounds"},
    {"a negative option", Form(Item(strLabel, "<option>-1</option>")), "the option '-1' is out of bounds"},
    {"65 columns", Form(Item("<object class=\"wxFlexGridSizer\"><cols>65</cols></object>")),
     "the cols '65' is out of bounds"},
    {"a third placeholder", Form(Item("<object class=\"unknown\" name=\"ID_OTHER\"/>")),
     "the placeholder 'ID_OTHER' is not allowed"},
    {"a placeholder twice",
     Form(Item("<object class=\"unknown\" name=\"ID_FOREIGN_FILES\"/>") +
          Item("<object class=\"unknown\" name=\"ID_FOREIGN_FILES\"/>")),
     "the placeholder 'ID_FOREIGN_FILES' stands twice"},
    {"a window in a text control",
     Form(Item("<object class=\"wxTextCtrl\"><object class=\"wxButton\"/></object>")),
     "a wxTextCtrl holds an object"},
    {"a page outside a notebook", Form(Item("<object class=\"notebookpage\"/>")),
     "a notebookpage may not stand in a sizeritem"},
  };
  for (const auto& tCase : aCases)
  {
    // A new string for each row, so a reason left from the row before cannot satisfy this one.
    CString strReason;
    std::unique_ptr<wxXmlDocument> doc = CFormTextCheck::Check(Wide(tCase.strText), strReason);
    // A refusal is a null document together with a reason; nothing of a form that broke a rule is
    // handed on.
    EXPECT_FALSE(doc) << tCase.pszRule;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix: 0 if the reason begins with the text, npos otherwise.
    EXPECT_EQ(strReason.ToUTF8String().rfind(tCase.pszReason, 0), 0u)
      << tCase.pszRule << ": " << strReason.ToUTF8String();
  }
}

std::string RichText(const std::string& strBody)
{
  // Gives the root and the layout element that the body stands in; both count as levels of the
  // document in addition to the body's own.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
         "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>" +
         strBody + "</paragraphlayout></richtext>";
}

TEST(FormTextCheckTest, RichTextReachesTheHandlerOnlyWhenSafe)
{
  // One hundred nested text boxes with matching end tags. The text is well-formed, and with the
  // paragraph, the layout and the root around them the elements go 103 deep.
  std::string strDeep;
  for (int i = 0; i < 100; ++i)
    strDeep += "<textbox>";
  for (int i = 0; i < 100; ++i)
    strDeep += "</textbox>";
  // IsSafe answers yes or no without a reason, so each refused row is built around one fault and
  // the case name is what tells them apart. The first row, a paragraph with a bold and a plain
  // run, is the one that must pass; without it a check that refused everything would satisfy the
  // table.
  const struct
  {
    const char* pszCase;
    // Complete documents, as the entity row needs a document type before the root, which RichText
    // has no place for.
    std::string strText;
    bool bSafe;
  } aCases[] = {
    {"a bold run", RichText("<paragraph><text fontweight=\"700\">bold</text><text>plain</text></paragraph>"), true},
    {"an image", RichText("<paragraph><image imagetype=\"15\"><data>89504E47</data></image></paragraph>"), false},
    {"an entity declaration",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE richtext [<!ENTITY a \"aaaa\">]><richtext><paragraphlayout>"
     "<paragraph><text>&a;</text></paragraph></paragraphlayout></richtext>",
     false},
    {"100 levels", RichText("<paragraph>" + strDeep + "</paragraph>"), false},
    {"2 MiB", RichText("<paragraph><text>" + std::string(2 * 1024 * 1024, 'x') + "</text></paragraph>"), false},
    {"another element", RichText("<script>x</script>"), false},
    {"not well-formed", RichText("<paragraph>"), false},
  };
  // The table is run with EXPECT, so one wrong answer does not hide those of the rows after it.
  for (const auto& tCase : aCases)
    EXPECT_EQ(CRichTextSafety::IsSafe(Wide(tCase.strText)), tCase.bSafe) << tCase.pszCase;
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
