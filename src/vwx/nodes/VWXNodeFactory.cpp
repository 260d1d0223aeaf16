#include "VWXNodeFactory.h"

namespace KOLVEX {
namespace VWX {

wxIMPLEMENT_ABSTRACT_CLASS(CNodeFactory, wxObject);

CNodeFactory::~CNodeFactory() {}

} // namespace VWX
} // namespace KOLVEX
