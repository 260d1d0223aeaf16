/*
 * Checks cheap conditions first: the size, then a full parse, then a walk over the tree that ends
 * at the first node it refuses. The walk admits elements by a list of names, so an element unknown
 * to the list fails the whole document.
 */
#include "VWXRichTextSafety.h"

#include "VCMXMLParser.h"

#include <libxml/tree.h>

#include <cstring>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The handler's elements for text, paragraphs, styles, boxes, tables and
// fields; its "image" (and the picture "data" inside one) is left out.
const char* const ELEMENTS[] = {"richtext",      "paragraphlayout", "paragraph", "text",     "symbol",
                                "properties",    "property",        "stylesheet", "style",   "characterstyle",
                                "paragraphstyle", "liststyle",      "boxstyle",  "textbox",  "table",
                                "cell",          "field",           "fieldtype", "object"};

bool IsHandlersElement(const xmlNode* pNode)
{
  if (pNode->name == nullptr)
    return false;
  // The comparison is exact and case-sensitive, and looks at the local name without a namespace
  // prefix.
  for (const char* pszName : ELEMENTS)
    if (std::strcmp(reinterpret_cast<const char*>(pNode->name), pszName) == 0)
      return true;
  return false;
}

} // namespace

bool CRichTextSafety::IsSafe(const VCM::CString& strText)
{
  // Counts UTF-8 bytes, not characters, and does so before the parser has any work: 1048576 bytes
  // pass, one more is refused.
  if (VCM::CXMLParser::ToUTF8(strText).size() > MAX_TEXT_BYTES)
    return false;
  VCM::CXMLParser parser(0);
  xmlNode* pRoot = nullptr;
  if (!parser.ParseStringToDoc(strText, pRoot) || pRoot == nullptr)
    return false;
  if (pRoot->doc != nullptr && (pRoot->doc->intSubset != nullptr || pRoot->doc->extSubset != nullptr))
    return false;
  // An explicit stack keeps deep nesting off the call stack. The root counts as depth 1, so an
  // element at depth 64 passes and an element child of it, pushed with 65, is refused when popped.
  std::vector<std::pair<const xmlNode*, int>> aStack{{pRoot, 1}};
  while (!aStack.empty())
  {
    const std::pair<const xmlNode*, int> at = aStack.back();
    aStack.pop_back();
    if (at.second > MAX_DEPTH || !IsHandlersElement(at.first))
      return false;
    for (const xmlNode* pChild = at.first->children; pChild != nullptr; pChild = pChild->next)
    {
      if (pChild->type == XML_ENTITY_REF_NODE || pChild->type == XML_DTD_NODE || pChild->type == XML_ENTITY_DECL)
        return false;
      // Text and other remaining node types are passed over; they add no depth.
      if (pChild->type == XML_ELEMENT_NODE)
        aStack.emplace_back(pChild, at.second + 1);
    }
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
