#pragma once
// Reads an issue form's XRC text into the design canvas: each object class
// the designer writes becomes its control, each element it knows becomes a
// property. Other classes are passed over with everything inside them, and
// an object where the form may not hold it is passed over with a warning.
// Parsing and reading are two steps, so the canvas can keep its form when
// a text does not parse.

#include "VCMString.h"
#include "VCMXMLParser.h"
#include "VWECtrlBase.h"

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;
class CProperties;
class CXMLTreeWrapper;

class CXRCReader : public VCM::CXMLParser
{
public:
  typedef VCM::CString CString;

  explicit CXRCReader(CDisplayPanel* pDisplayPanel);
  ~CXRCReader() override;

  // Parse and Read in one.
  bool ParseXRC(const CString& strXrc);
  // False, with GetError, for a text that is not well-formed, whose root is
  // not "resource" or that holds no "object" under it.
  bool Parse(const CString& strXrc);
  // The form Parse found, into the canvas's root, then laid out.
  void Read();
  // "line %d: %s".
  const CString& GetError() const { return m_strError; }

  CCtrlBase* ProcessObject(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessDialog(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessBoxSizer(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessSizeritem(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessNotebook(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessNotebookpage(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessPanel(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessCheckBox(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessStaticText(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessTextCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessRichTextCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessFlexGridSizer(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessButton(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessHyperLink(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessForeignCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessComboBox(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessListCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  CCtrlBase* ProcessDatePickerCtrl(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  void CheckwxWindowProps(CXMLTreeWrapper& tree, CProperties& properties);

  CDisplayPanel* m_pDisplayPanel;

private:
  // How a window class reads its children: one element it passes over, and
  // whether "value" is the control's text.
  struct TWindowRule
  {
    const char* pszSkipped;
    bool bValueIsLabel;
    bool bPrefixedName;
  };

  CCtrlBase* Append(CCtrlBase* pParent, CCtrlBase::TCtrlType eKind, const CString& strClass);
  CCtrlBase* ProcessWindow(CXMLTreeWrapper& tree, CCtrlBase* pParent, CCtrlBase::TCtrlType eKind,
                           const char* pszClass, const TWindowRule& rule);
  CCtrlBase* ProcessContainer(CXMLTreeWrapper& tree, CCtrlBase* pCtrl);
  void ReadNameAndField(CXMLTreeWrapper& tree, CCtrlBase* pCtrl, CProperties& properties, bool bPrefixedName);
  CCtrlBase* ReadChildObject(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  void ReadObjectsOnly(CXMLTreeWrapper& tree, CCtrlBase* pParent);
  bool Fail(xmlNode* pAt, const wchar_t* pszMessage);
  static void KeepUnstored(CProperties& properties);
  static void KeepNaturalSize(CProperties& properties);

  xmlNode* m_pForm;
  CString m_strError;
};

} // namespace VWE
} // namespace KOLVEX
