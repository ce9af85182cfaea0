/*
 * Classes a hardware code as portable whenever its product type is not mobile.
 */
#include "alignment/AlignRadioKind.h"

#include "model/HardwareCode.h"
#include "model/ProductType.h"

bool IsPortableHardwareCode(const std::string& hardwareCode) {
  return !IsMobileType(ProductTypeOfCode(hardwareCode));
}
