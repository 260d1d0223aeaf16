// Checks arbitrary bytes as an issue type's form from a server, and as the
// rich text of one of its fields. A text the check passes must keep the
// bounds it promises in the document it hands the toolkit: one panel under
// the resource, at most 2000 objects nested at most 32 deep.

#include "FuzzFault.h"
#include "VWXFormTextCheck.h"
#include "VWXRichTextSafety.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace KOLVEX;

void CheckBounds(const wxXmlDocument& doc)
{
  const wxXmlNode* pRoot = doc.GetRoot();
  if (pRoot == nullptr || pRoot->GetName() != "resource")
    FUZZ::Fault("a passed form without its resource");
  int nObjects = 0;
  std::vector<std::pair<const wxXmlNode*, int>> aStack{{pRoot, 0}};
  while (!aStack.empty())
  {
    const std::pair<const wxXmlNode*, int> at = aStack.back();
    aStack.pop_back();
    for (const wxXmlNode* pChild = at.first->GetChildren(); pChild != nullptr; pChild = pChild->GetNext())
    {
      if (pChild->GetType() != wxXML_ELEMENT_NODE || pChild->GetName() != "object")
        continue;
      if (at.second == 0 && pChild->GetAttribute("class") != "wxPanel")
        FUZZ::Fault("a passed form whose root object is no panel");
      if (++nObjects > VWX::CFormTextCheck::MAX_OBJECTS || at.second + 1 > VWX::CFormTextCheck::MAX_OBJECT_DEPTH)
        FUZZ::Fault("a passed form beyond its bounds");
      aStack.emplace_back(pChild, at.second + 1);
    }
  }
  if (nObjects == 0)
    FUZZ::Fault("a passed form without an object");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  wxInitialize();
  wxLog::EnableLogging(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  const VCM::CString strText(wxString::FromUTF8(reinterpret_cast<const char*>(pData), nSize));
  VCM::CString strReason;
  std::unique_ptr<wxXmlDocument> doc = VWX::CFormTextCheck::Check(strText, strReason);
  if (doc)
    CheckBounds(*doc);
  else if (strReason.empty())
    FUZZ::Fault("a refused form without a reason");
  VWX::CRichTextSafety::IsSafe(strText);
  return 0;
}
