/*
 * Lays the operations for a form's controls over a general XML writer. A caller opens the resource
 * once, nests Start operations to follow the control hierarchy and emits leaf controls with Write
 * operations. Output order is call order, so a sizer item or notebook page has to be open before
 * the object it holds, and open elements are closed innermost first. The private operations take
 * the class name as an argument, so that kinds with the same attributes can share them.
 */
#pragma once
// Writes an issue form as XRC text, one operation per object class. Start
// operations leave their object open for its children (closed with
// EndElement); Write operations close what they open.

#include "VCMArray.h"
#include "VCMString.h"
#include "VCMXMLFileWriter.h"

#include <wx/gdicmn.h>

namespace KOLVEX {
namespace VSR {

class CXRCFileWriter : public VCM::CXMLFileWriter
{
public:
  typedef VCM::CString CString;

  CXRCFileWriter() {}
  ~CXRCFileWriter() override {}

  // "resource" is left open.
  void CreateXRCBuffer();
  // Check the result before writing any element: unlike the buffer variant, this one can report
  // failure.
  bool CreateXRCFile(const CString& strPath);

  // An XRC sizeritem wraps one child object: call this, start or write the child, then close the
  // item after the child. The option is the share of spare space along the sizer's direction, so
  // neighbours with 1 and 2 get a third and two thirds of it.
  void StartSizerItemElement(const CString& strFlags, unsigned int nBorder, unsigned int nOption);
  void StartNotebookPageElement(const CString& strLabel);
  void WriteElementIfNotEmpty(const char* pszElement, const CString& strText);
  void WriteSizeElement(const wxSize& tSize);
  void StartBoxSizerElement(bool bVertical);
  // Growable indexes count from zero, as in wxFlexGridSizer: three columns have 0, 1 and 2.
  void StartFlexGridElement(unsigned int nCols, VCM::CArray<unsigned int> anGrowableCols,
                            VCM::CArray<unsigned int> anGrowableRows);
  void StartPanelElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                         const CString& strBg);
  void StartNotebookElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                            const CString& strBg);
  void WriteStaticTextElement(const CString& strName, const CString& strLabel, const CString& strToolTip,
                              const CString& strBg);
  // Here the style comes before the value, but a button's label comes before its style. All are
  // CString, so the compiler accepts them swapped.
  void WriteTextCtrlElement(const CString& strName, const CString& strStyle, const CString& strValue,
                            const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  void WriteRichTextCtrlElement(const CString& strName, const CString& strStyle, const CString& strValue,
                                const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  void WriteCheckboxElement(const CString& strName, const CString& strLabel, bool bChecked, const CString& strToolTip,
                            const CString& strBg, const wxSize& tSize);
  void WriteComboElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                         const CString& strBg, const wxSize& tSize);
  void WriteListCtrlElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                            const CString& strBg, const wxSize& tSize);
  void WriteDatePickerCtrlElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                                  const CString& strBg, const wxSize& tSize);
  void WriteButtonElement(const CString& strName, const CString& strLabel, const CString& strStyle,
                          const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  void WriteHyperLinkElement(const CString& strName, const CString& strLabel, const CString& strStyle,
                             const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  // In XRC an unknown object only reserves a place; the program attaches the real window after
  // loading and finds the place by this name.
  void WriteUnknownControl(const CString& strName, const CString& strToolTip, const CString& strBg,
                           const wxSize& tSize);
  void WriteCalendarCtrlElement(const CString& strName, const CString& strStyle, const wxSize& tSize);
  void WriteTreeCtrlElement(const CString& strName, const wxSize& tSize, const CString& strStyle);
  // The sash position is unsigned, so the toolkit's negative form, counted from the right or
  // bottom edge, cannot be passed.
  void StartSplitterElement(const CString& strName, const wxSize& tSize, const CString& strStyle, bool bVertical,
                            unsigned int nSashPos);
  void StartDialogElement(const CString& strName, const CString& strStyle, const CString& strExStyle,
                          const wxSize& tSize, const CString& strTitle, bool bCentered);
  void WriteFilesCtrl();
  void WriteHistoryCtrl();

  // The index list "0,2"; empty for an empty array.
  static CString IndexList(const VCM::CArray<unsigned int>& anIndexes);

private:
  void StartObject(const char* pszClass, const CString* pStrName);
  void WriteElement(const char* pszElement, const CString& strText);
  void WriteElement(const char* pszElement, unsigned int nNumber);
  void WriteFixedPlaceholder(const char* pszName);
  // The parameters after the class name are those of the button and hyperlink operations, in the
  // same order.
  void WriteLinkLike(const char* pszClass, const CString& strName, const CString& strLabel, const CString& strStyle,
                     const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  void WriteStyledEdit(const char* pszClass, const CString& strName, const CString& strStyle, const CString& strValue,
                       const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  // Matches the parameters of the combo, list and date picker operations, which have a style but
  // no label or value.
  void WriteStyledChoice(const char* pszClass, const CString& strName, const CString& strStyle,
                         const CString& strToolTip, const CString& strBg, const wxSize& tSize);
  void StartContainer(const char* pszClass, const CString& strName, const CString& strStyle,
                      const CString& strToolTip, const CString& strBg);
};

} // namespace VSR
} // namespace KOLVEX
