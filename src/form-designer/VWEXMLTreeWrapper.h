#pragma once
// A cursor over a parsed XML tree: the current element, a position among
// its children (text nodes skipped) and one among its attributes. Names and
// texts come out as wide strings; the tree belongs to whoever parsed it.

#include "VCMString.h"

class wxColour;
typedef struct _xmlNode xmlNode;
typedef struct _xmlAttr xmlAttr;

namespace KOLVEX {
namespace VWE {

class CXMLTreeWrapper
{
public:
  typedef VCM::CString CString;

  // The child cursor starts on the very first child, text or not.
  explicit CXMLTreeWrapper(xmlNode* pNode);
  ~CXMLTreeWrapper() {}

  bool GetFirstChild();
  bool GetNextChild();
  bool GetChildByName(const CString& strName);
  bool GetFirstProperty();
  bool GetNextProperty();
  bool GetPropertyByName(const CString& strName);
  void MakeCurrent();
  bool MakeFirstChildCurrent();
  void MakeParentCurrent();
  bool MoveNext();
  void SetNode(xmlNode* pNode);

  CString GetName() const;
  CString GetChildName() const;
  CString GetPropertyName() const;
  // A node's text only when the text is its one and only child.
  CString GetValue() const;
  CString GetChildValue() const;
  CString GetPropertyValue() const;
  // 0 for anything but an optionally signed decimal number.
  int GetChildValueAsInt() const;
  bool GetChildValueAsBool() const;
  // "#RRGGBB" (either case) as a new colour the caller owns; else null.
  wxColour* GetChildValueAsColour() const;

  // The child cursor rests on an element of that name.
  bool ChildIs(const char* pszName) const;

  xmlNode* GetNode() const { return m_pNode; }
  xmlNode* GetChild() const { return m_pChild; }

  // The rules on their own, for texts taken elsewhere.
  static int ToInt(const CString& strText);
  static wxColour* ToColour(const CString& strText);

private:
  static xmlNode* SkipText(xmlNode* pNode);

  xmlNode* m_pNode;
  xmlNode* m_pChild;
  xmlAttr* m_pProperty;
};

} // namespace VWE
} // namespace KOLVEX
