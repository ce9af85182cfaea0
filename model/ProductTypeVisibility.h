#pragma once
// Which parameters a product type (the three characters of 901.1) does not have: the
// product-type rules of visibility, apart from the rules that depend on the user, the view or
// other values.

#include <string_view>

#include "model/ParamIndex.h"

bool IsHiddenForProductType(const CParamIndex& index, std::string_view productType);
