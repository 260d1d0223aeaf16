/*
 * Serves the list columns of file and folder items. Header and alignment come from one table,
 * while each cell's text comes from a virtual method that GetListColTxt picks by column number.
 * Table and column constants share the same numbering and must be changed together.
 */
#include "VWXFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int FORMAT_LEFT = 0;
const int FORMAT_RIGHT = 1;
const int FORMAT_CENTRE = 2;

struct TColumn
{
  const wchar_t* pszHeader;
  int nFormat;
};

// The position is the column number: entry 2 is Size, right-aligned, and matches N_SIZE_COL.
const TColumn COLUMNS[] = {
  {L"Name", FORMAT_LEFT},    {L"Revision", FORMAT_RIGHT}, {L"Size", FORMAT_RIGHT},
  {L"Modified", FORMAT_CENTRE}, {L"Used By", FORMAT_LEFT}, {L"File Type", FORMAT_LEFT},
};
const int COLUMN_COUNT = static_cast<int>(sizeof(COLUMNS) / sizeof(COLUMNS[0]));

bool IsColumn(int nColumn)
{
  // Guards the indexing of COLUMNS: 0 to 5 pass, -1 and 6 do not.
  return nColumn >= 0 && nColumn < COLUMN_COUNT;
}

} // namespace

CFolderItemNode::CFolderItemNode(TNodeType nType, CNodeFactory* pFactory, const VCM::CFilePath& path,
                                 unsigned int nStreamID, EImageId nFirstImage, EImageId nTreeImage,
                                 unsigned int nStyle)
  : CNode(nType, pFactory, nFirstImage, nTreeImage, path.GetLastItem(), nStyle), m_tPath(path), m_nStreamID(nStreamID)
{
}

CFolderItemNode::~CFolderItemNode() {}

VCM::CString CFolderItemNode::GetTreeTxt() const
{
  // Read from the path and not from the name given to CNode at construction, so it follows
  // SetPath.
  return m_tPath.GetLastItem();
}

int CFolderItemNode::GetListColCount() const
{
  return COLUMN_COUNT;
}

VCM::CString CFolderItemNode::GetListColHeader(int nColumn) const
{
  return IsColumn(nColumn) ? VCM::CString(COLUMNS[nColumn].pszHeader) : VCM::CString();
}

int CFolderItemNode::GetListColFormat(int nColumn) const
{
  return IsColumn(nColumn) ? COLUMNS[nColumn].nFormat : FORMAT_LEFT;
}

VCM::CString CFolderItemNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
    case N_NAME_COL: return GetNameColTxt();
    case N_REVN_COL: return GetRevisionColTxt();
    case N_SIZE_COL: return GetSizeColTxt();
    case N_DATE_COL: return GetDateColTxt();
    case N_LOCKED_COL: return GetLockedByColTxt();
    case N_MIME_COL: return GetFileTypeColTxt();
    default: return VCM::CString();
  }
}

// This and the five methods below return blank text, so a derived class overrides just the columns
// it can fill.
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
