#pragma once
// The properties of one designed control. The set owns its nodes: a copy
// gets duplicates of its own, so the undo history can keep sets that
// outlive the control they came from.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWEPropertyNode.h"

namespace KOLVEX {
namespace VWE {

class CProperties
{
public:
  CProperties() : m_bAddingSizerItem(false) {}
  CProperties(const CProperties& other);
  CProperties& operator=(const CProperties& other);
  ~CProperties();

  // A property of a name already present reuses that node where it stands.
  void AddStringProperty(const VCM::CString& strCategory, const VCM::CString& strName,
                         const VCM::CString& strHelp, const VCM::CString& strValue);

  // Walks the nodes in set order; null past the end.
  CPropertyNode* GetFirstProperty(int& nCursor) const;
  CPropertyNode* GetNextProperty(int& nCursor) const;

private:
  CPropertyNode* FindNode(const VCM::CString& strName) const;
  static VCM::CArray<CPropertyNode*> Duplicates(const VCM::CArray<CPropertyNode*>& apNodes);
  static void DeleteNodes(VCM::CArray<CPropertyNode*>& apNodes);

  VCM::CArray<CPropertyNode*> m_apNodes;
  bool m_bAddingSizerItem;
};

} // namespace VWE
} // namespace KOLVEX
