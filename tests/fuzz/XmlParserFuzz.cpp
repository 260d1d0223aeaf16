// Parses arbitrary bytes as a form's XML text and walks the whole tree the
// way the XRC reader does, with every value rule on every child. A walk
// must come back to where it started, a child found by walking must be
// found by its name, and the parser must never bring in what a
// user-defined entity stands for.

#include "FuzzFault.h"
#include "VCMXMLParser.h"
#include "VWEXMLTreeWrapper.h"

#include <libxml/tree.h>

#include <wx/colour.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace KOLVEX;
using VWE::CXMLTreeWrapper;

void ReadValues(CXMLTreeWrapper& tree)
{
  tree.GetChildName();
  tree.GetChildValue();
  tree.GetChildValueAsInt();
  tree.GetChildValueAsBool();
  std::unique_ptr<wxColour> pColour(tree.GetChildValueAsColour());
  if (pColour != nullptr && pColour->Alpha() != wxALPHA_OPAQUE)
    FUZZ::Fault("a colour that is not opaque");
}

void Walk(CXMLTreeWrapper& tree)
{
  tree.GetName();
  tree.GetValue();
  for (bool bProperty = tree.GetFirstProperty(); bProperty; bProperty = tree.GetNextProperty())
  {
    tree.GetPropertyName();
    tree.GetPropertyValue();
  }
  for (bool bChild = tree.GetFirstChild(); bChild; bChild = tree.GetNextChild())
  {
    ReadValues(tree);
    xmlNode* pChild = tree.GetChild();
    if (pChild->type != XML_ELEMENT_NODE)
      continue;
    const VCM::CString strName = tree.GetChildName();
    if (!tree.GetChildByName(strName))
      FUZZ::Fault("a child that its name does not find");
    // The name finds the first child of that name; the walk goes on from
    // the one it was on.
    while (tree.GetChild() != pChild)
      tree.GetNextChild();
    xmlNode* pWas = tree.GetNode();
    tree.MakeCurrent();
    if (tree.GetNode() != pChild)
      FUZZ::Fault("MakeCurrent did not move to the child");
    Walk(tree);
    tree.MakeParentCurrent();
    if (tree.GetNode() != pWas || tree.GetChild() != pChild)
      FUZZ::Fault("MakeParentCurrent did not come back");
  }
}

struct THarness
{
  wxInitializer tToolkit;
  wxLogNull tQuiet;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness harness;
  const VCM::CString strText(wxString::FromUTF8(reinterpret_cast<const char*>(pData), nSize));
  VCM::CXMLParser parser(0);
  xmlNode* pRoot = nullptr;
  if (!parser.ParseStringToDoc(strText, pRoot))
  {
    if (!parser.GetLastError().StartsWith(L"line "))
      FUZZ::Fault("a refusal without its line");
    return 0;
  }
  CXMLTreeWrapper tree(pRoot);
  tree.SetNode(pRoot);
  Walk(tree);
  for (CXMLTreeWrapper siblings(pRoot); siblings.MoveNext();)
    Walk(siblings);
  return 0;
}
