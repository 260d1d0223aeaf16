#include "VWXClobberChangesetDlgNode.h"

#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CClobberChangesetDlgNode::CClobberChangesetDlgNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_CLOBBER_CHANGESET_DLG, pFactory, IMG_APPLICATION, IMG_APPLICATION,
          VCM::CString(L"Synchronise Stream"), STYLE_CAN_OPEN)
{
}

CClobberChangesetDlgNode::~CClobberChangesetDlgNode() = default;

void CClobberChangesetDlgNode::Update(const unsigned int& nNumber, const VCM::CString& strFirst,
                                      const VCM::CString& strSecond, const VCM::CString& strThird)
{
  m_tStored.nNumber = nNumber;
  m_tStored.strFirst = strFirst;
  m_tStored.strSecond = strSecond;
  m_tStored.strThird = strThird;
}

void CClobberChangesetDlgNode::Load()
{
  m_pLoaded = std::make_unique<TLoadedData>(m_tStored);
}

std::unique_ptr<CClobberChangesetDlgNode::TLoadedData> CClobberChangesetDlgNode::TakeLoadedData()
{
  return std::move(m_pLoaded);
}

} // namespace VWX
} // namespace KOLVEX
