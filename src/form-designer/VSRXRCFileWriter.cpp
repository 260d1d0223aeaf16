#include "VSRXRCFileWriter.h"

#include <string>

namespace KOLVEX {
namespace VSR {

namespace {

typedef VCM::CString CString;

CString SizeText(const wxSize& tSize)
{
  return CString(wxString(std::to_wstring(tSize.x) + L"," + std::to_wstring(tSize.y)));
}

bool IsRealSize(const wxSize& tSize)
{
  return tSize.x >= 1 && tSize.y >= 1;
}

CString Prefixed(const wchar_t* pszPrefix, const CString& strName)
{
  return CString(wxString(pszPrefix) + strName);
}

} // namespace

void CXRCFileWriter::CreateXRCBuffer()
{
  CreateBuffer(true);
  StartElement("resource");
  WriteAttribute("version", "2.3.0.1");
  WriteAttribute("xmlns", "http://www.wxwidgets.org/wxxrc");
}

bool CXRCFileWriter::CreateXRCFile(const CString& strPath)
{
  const bool bCreated = CreateFile(strPath.wc_str(), true, false);
  StartElement("resource");
  WriteAttribute("version", "2.3.0.1");
  WriteAttribute("xmlns", "http://www.wxwidgets.org/wxxrc");
  return bCreated;
}

void CXRCFileWriter::StartObject(const char* pszClass, const CString* pStrName)
{
  StartElement("object");
  WriteAttribute("class", pszClass);
  if (pStrName != nullptr)
    WriteAttribute("name", *pStrName);
}

void CXRCFileWriter::WriteElement(const char* pszElement, const CString& strText)
{
  StartElement(pszElement);
  WriteValue(strText);
  EndElement();
}

void CXRCFileWriter::WriteElement(const char* pszElement, unsigned int nNumber)
{
  StartElement(pszElement);
  WriteValue(nNumber);
  EndElement();
}

void CXRCFileWriter::WriteElementIfNotEmpty(const char* pszElement, const CString& strText)
{
  if (!strText.empty())
    WriteElement(pszElement, strText);
}

void CXRCFileWriter::WriteSizeElement(const wxSize& tSize)
{
  WriteElementIfNotEmpty("size", SizeText(tSize));
}

void CXRCFileWriter::StartSizerItemElement(const CString& strFlags, unsigned int nBorder, unsigned int nOption)
{
  StartObject("sizeritem", nullptr);
  WriteElement("flag", strFlags);
  WriteElement("border", nBorder);
  if (nOption != 0)
    WriteElement("option", nOption);
}

void CXRCFileWriter::StartNotebookPageElement(const CString& strLabel)
{
  StartObject("notebookpage", nullptr);
  WriteElement("label", strLabel);
}

void CXRCFileWriter::StartBoxSizerElement(bool bVertical)
{
  StartObject("wxBoxSizer", nullptr);
  WriteElement("orient", CString(bVertical ? L"wxVERTICAL" : L"wxHORIZONTAL"));
}

CString CXRCFileWriter::IndexList(const VCM::CArray<unsigned int>& anIndexes)
{
  std::wstring strText;
  for (int i = 0; i < anIndexes.GetCount(); ++i)
  {
    if (i > 0)
      strText += L',';
    strText += std::to_wstring(static_cast<int>(anIndexes.GetAt(i)));
  }
  return CString(wxString(strText));
}

void CXRCFileWriter::StartFlexGridElement(unsigned int nCols, VCM::CArray<unsigned int> anGrowableCols,
                                          VCM::CArray<unsigned int> anGrowableRows)
{
  StartObject("wxFlexGridSizer", nullptr);
  WriteElement("cols", nCols);
  WriteElementIfNotEmpty("growablecols", IndexList(anGrowableCols));
  WriteElementIfNotEmpty("growablerows", IndexList(anGrowableRows));
}

void CXRCFileWriter::StartContainer(const char* pszClass, const CString& strName, const CString& strStyle,
                                    const CString& strToolTip, const CString& strBg)
{
  StartObject(pszClass, &strName);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElementIfNotEmpty("style", strStyle);
  WriteElementIfNotEmpty("bg", strBg);
}

void CXRCFileWriter::StartPanelElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                                       const CString& strBg)
{
  StartContainer("wxPanel", strName, strStyle, strToolTip, strBg);
}

void CXRCFileWriter::StartNotebookElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                                          const CString& strBg)
{
  StartContainer("wxNotebook", strName, strStyle, strToolTip, strBg);
}

void CXRCFileWriter::WriteStaticTextElement(const CString& strName, const CString& strLabel,
                                            const CString& strToolTip, const CString& strBg)
{
  StartObject("wxStaticText", &strName);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElement("label", strLabel);
  WriteElementIfNotEmpty("bg", strBg);
  EndElement();
}

void CXRCFileWriter::WriteStyledEdit(const char* pszClass, const CString& strName, const CString& strStyle,
                                     const CString& strValue, const CString& strToolTip, const CString& strBg,
                                     const wxSize& tSize)
{
  StartObject(pszClass, &strName);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElementIfNotEmpty("style", strStyle);
  WriteElementIfNotEmpty("value", strValue);
  WriteElementIfNotEmpty("bg", strBg);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteTextCtrlElement(const CString& strName, const CString& strStyle, const CString& strValue,
                                          const CString& strToolTip, const CString& strBg, const wxSize& tSize)
{
  WriteStyledEdit("wxTextCtrl", strName, strStyle, strValue, strToolTip, strBg, tSize);
}

void CXRCFileWriter::WriteRichTextCtrlElement(const CString& strName, const CString& strStyle,
                                              const CString& strValue, const CString& strToolTip,
                                              const CString& strBg, const wxSize& tSize)
{
  WriteStyledEdit("wxRichTextCtrl", strName, strStyle, strValue, strToolTip, strBg, tSize);
}

void CXRCFileWriter::WriteCheckboxElement(const CString& strName, const CString& strLabel, bool bChecked,
                                          const CString& strToolTip, const CString& strBg, const wxSize& tSize)
{
  StartObject("wxCheckBox", &strName);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElement("style", CString(L"wxCHK_2STATE"));
  WriteElement("label", strLabel);
  WriteElement("checked", CString(bChecked ? L"1" : L"0"));
  WriteElementIfNotEmpty("bg", strBg);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteStyledChoice(const char* pszClass, const CString& strName, const CString& strStyle,
                                       const CString& strToolTip, const CString& strBg, const wxSize& tSize)
{
  StartObject(pszClass, &strName);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElementIfNotEmpty("style", strStyle);
  WriteElementIfNotEmpty("bg", strBg);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteComboElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                                       const CString& strBg, const wxSize& tSize)
{
  WriteStyledChoice("wxComboBox", strName, strStyle, strToolTip, strBg, tSize);
}

void CXRCFileWriter::WriteListCtrlElement(const CString& strName, const CString& strStyle, const CString& strToolTip,
                                          const CString& strBg, const wxSize& tSize)
{
  WriteStyledChoice("wxListCtrl", strName, strStyle, strToolTip, strBg, tSize);
}

// The date picker is the one window whose style comes before its tool tip.
void CXRCFileWriter::WriteDatePickerCtrlElement(const CString& strName, const CString& strStyle,
                                                const CString& strToolTip, const CString& strBg,
                                                const wxSize& tSize)
{
  StartObject("wxDatePickerCtrl", &strName);
  WriteElementIfNotEmpty("style", strStyle);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElementIfNotEmpty("bg", strBg);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteLinkLike(const char* pszClass, const CString& strName, const CString& strLabel,
                                   const CString& strStyle, const CString& strToolTip, const CString& strBg,
                                   const wxSize& tSize)
{
  StartObject(pszClass, &strName);
  WriteElementIfNotEmpty("label", strLabel);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElementIfNotEmpty("style", strStyle);
  WriteElementIfNotEmpty("bg", strBg);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteButtonElement(const CString& strName, const CString& strLabel, const CString& strStyle,
                                        const CString& strToolTip, const CString& strBg, const wxSize& tSize)
{
  WriteLinkLike("wxButton", Prefixed(L"btn:", strName), strLabel, strStyle, strToolTip, strBg, tSize);
}

void CXRCFileWriter::WriteHyperLinkElement(const CString& strName, const CString& strLabel, const CString& strStyle,
                                           const CString& strToolTip, const CString& strBg, const wxSize& tSize)
{
  WriteLinkLike("wxHyperlinkCtrl", Prefixed(L"hyperlink:", strName), strLabel, strStyle, strToolTip, strBg, tSize);
}

void CXRCFileWriter::WriteUnknownControl(const CString& strName, const CString& strToolTip, const CString& strBg,
                                         const wxSize& tSize)
{
  StartObject("unknown", &strName);
  WriteElementIfNotEmpty("tooltip", strToolTip);
  WriteElementIfNotEmpty("bg", strBg);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteCalendarCtrlElement(const CString& strName, const CString& strStyle, const wxSize& tSize)
{
  StartObject("wxCalendarCtrl", &strName);
  WriteElementIfNotEmpty("style", strStyle);
  WriteSizeElement(tSize);
  EndElement();
}

void CXRCFileWriter::WriteTreeCtrlElement(const CString& strName, const wxSize& tSize, const CString& strStyle)
{
  StartObject("wxTreeCtrl", &strName);
  WriteSizeElement(tSize);
  WriteElementIfNotEmpty("style", strStyle);
  EndElement();
}

void CXRCFileWriter::StartSplitterElement(const CString& strName, const wxSize& tSize, const CString& strStyle,
                                          bool bVertical, unsigned int nSashPos)
{
  StartObject("wxSplitterWindow", &strName);
  if (IsRealSize(tSize))
    WriteElement("size", SizeText(tSize));
  WriteElementIfNotEmpty("style", strStyle);
  WriteElement("orientation", CString(bVertical ? L"vertical" : L"horizontal"));
  WriteElement("sashpos", nSashPos);
}

void CXRCFileWriter::StartDialogElement(const CString& strName, const CString& strStyle, const CString& strExStyle,
                                        const wxSize& tSize, const CString& strTitle, bool bCentered)
{
  StartObject("wxDialog", &strName);
  WriteAttribute("subclass", "MyDialog");
  WriteElement("style", strStyle);
  WriteElement("exstyle", strExStyle);
  if (IsRealSize(tSize))
    WriteElement("size", SizeText(tSize));
  WriteElement("title", strTitle);
  if (bCentered)
    WriteElement("centered", CString(L"1"));
}

void CXRCFileWriter::WriteFixedPlaceholder(const char* pszName)
{
  StartSizerItemElement(L"wxGROW|wxALL", 5, 1);
  const CString strName(wxString::FromUTF8(pszName));
  StartObject("unknown", &strName);
  EndElement();
  EndElement();
}

void CXRCFileWriter::WriteFilesCtrl()
{
  WriteFixedPlaceholder("ID_FOREIGN_FILES");
}

void CXRCFileWriter::WriteHistoryCtrl()
{
  WriteFixedPlaceholder("ID_FOREIGN_HISTORY");
}

} // namespace VSR
} // namespace KOLVEX
