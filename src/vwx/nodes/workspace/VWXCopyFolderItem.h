#pragma once
// One item waiting in a paste onto a workspace folder: the item and where
// it goes.

#include "VCMFilePath.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

struct TCopyFolderItem
{
  // The controlled file or folder to copy.
  CNodePtr m_tNode;
  // Workspace path of the folder that receives it.
  VCM::CFilePath m_tDestFolder;
  // Local directory that receives it.
  VCM::CFilePath m_tDestLocalFolder;
};

} // namespace VWX
} // namespace KOLVEX
