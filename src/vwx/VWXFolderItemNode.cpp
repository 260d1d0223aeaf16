/*
 * Answers the list and tree queries for a file or folder node from its path and a fixed table of
 * columns. GetListColTxt turns a column number into a call of one virtual text method; these
 * return empty text here, so a derived node overrides just the columns it fills.
 */
#include "VWXFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

struct TColumn
{
  const wchar_t* pszHeader;
  int nFormat;
};

// Formats are the list control's: 0 left, 1 right, 2 centred.
const TColumn s_aColumns[] = {
  {L"Name", 0}, {L"Revision", 1}, {L"Size", 1}, {L"Modified", 2}, {L"Used By", 0}, {L"File Type", 0}};
// A row's position in the table is its column number, so the rows must keep the order of the
// N_..._COL constants: row 4 is N_LOCKED_COL, headed "Used By".
const int s_nColumns = static_cast<int>(sizeof(s_aColumns) / sizeof(s_aColumns[0]));

bool IsColumn(int nColumn)
{
  return nColumn >= 0 && nColumn < s_nColumns;
}

} // namespace

CFolderItemNode::CFolderItemNode(TNodeType nType, CNodeFactory* pFactory, const VCM::CFilePath& path,
                                 unsigned int nStreamID, EImageId nStateImage, EImageId nImage, unsigned int nStyle)
  : CNode(nType, pFactory, nStateImage, nImage, path.GetLastItem(), nStyle), m_tPath(path), m_nStreamID(nStreamID)
{
}

CFolderItemNode::~CFolderItemNode() = default;

VCM::CString CFolderItemNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case N_NAME_COL:
    return GetNameColTxt();
  case N_REVN_COL:
    return GetRevisionColTxt();
  case N_SIZE_COL:
    return GetSizeColTxt();
  case N_DATE_COL:
    return GetDateColTxt();
  case N_LOCKED_COL:
    return GetLockedByColTxt();
  case N_MIME_COL:
    return GetFileTypeColTxt();
  default:
    return VCM::CString();
  }
}

VCM::CString CFolderItemNode::GetTreeTxt() const
{
  // Read from the path on each call, so it follows SetPath, while the name given to CNode is taken
  // once at construction.
  return m_tPath.GetLastItem();
}

int CFolderItemNode::GetListColCount() const
{
  return s_nColumns;
}

VCM::CString CFolderItemNode::GetListColHeader(int nColumn) const
{
  // A number outside 0 to 5 gives an empty header, just as GetListColTxt gives an empty text for
  // it.
  return IsColumn(nColumn) ? VCM::CString(s_aColumns[nColumn].pszHeader) : VCM::CString();
}

int CFolderItemNode::GetListColFormat(int nColumn) const
{
  return IsColumn(nColumn) ? s_aColumns[nColumn].nFormat : 0;
}

VCM::CString CFolderItemNode::GetNameColTxt()
{
  return VCM::CString();
}

VCM::CString CFolderItemNode::GetRevisionColTxt()
{
  return VCM::CString();
}

VCM::CString CFolderItemNode::GetSizeColTxt()
{
  return VCM::CString();
}

VCM::CString CFolderItemNode::GetDateColTxt()
{
  return VCM::CString();
}

VCM::CString CFolderItemNode::GetLockedByColTxt()
{
  return VCM::CString();
}

VCM::CString CFolderItemNode::GetFileTypeColTxt()
{
  return VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
