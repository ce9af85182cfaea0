#pragma once
// Extra-type images: a parameter in the byte layout in which the radio holds it. Every record of
// a .cst file is one, and a record of type TYPE_EXTRA in any file is decoded through them. An
// image holds a single element, every element of a one-dimensional list, or the rows and
// columns of one of the multi-dimensional lists named in the layout table; the talk-group rows
// (3300 to 3309) carry their fields 9 and 10 inside fields 5 and 1.

#include <cstddef>
#include <string>

#include "model/CustomisationFileLimits.h"
#include "model/ElementValue.h"
#include "model/ParamIndex.h"

class CParamData;
class CustomisationLoad;

// The image width of the element at `index` of `type`: the packed size of the type, or from
// the element's rule size for NUMERIC (size), STRING (size + 1) and BINARY ((size + 7) / 8).
int ExtraImageWidth(CParamData& store, const CParamIndex& index, int type);

// How the digit text of a NUMERIC or BINARY element is written: the number base of a BINARY
// and the rule's width= of a NUMERIC (the least number of digits, zero-filled; 0 for none).
struct DigitForm {
  int base = 10;
  int numericWidth = 0;
};
// The digit form of the element at `index` of `type`, from its rule.
DigitForm DigitFormOf(CParamData& store, const CParamIndex& index, int type);

// One element's image of `width` bytes appended to `image`. `base` is the number base of a
// BINARY element. Throws CRulesError for a type without an image.
void AppendElementImage(std::string& image, const ElementValue& value, int type, int width,
                        int base);
// The value of one element from `width` bytes. A NUMERIC or BINARY value reads back in the
// form the rule defaults and the radio's codec give it, so that a store holding such values
// opens again unchanged: a NUMERIC in decimal without the image's zero fill (but zero-filled
// to its rule's width), a BINARY of base 16 in upper-case digits, two to a byte, any other
// BINARY without leading zeros. `number` names the parameter in the warning given for an
// unreadable 12NC (which then reads as zero).
ElementValue DecodeElementImage(const unsigned char* data, std::size_t width, int type,
                                DigitForm form, int number);

// The image of the whole parameter number of `index` (SaveParameterExtra), at most
// kMaxExtraImageBytes; throws CRulesError when it cannot be built or would be larger, and,
// naming the element, when an element's image would read back as another value (a text longer
// than its size, digits beyond its bits, a talk group's field beyond the bits that carry it).
std::string BuildParameterImage(CParamData& store, const CParamIndex& index);

// Decodes an image read from a file into staged elements (LoadParameterExtra). `type` is what
// the load's PrepareParameterLoad returned for `index`.
void StageParameterImage(CustomisationLoad& load, const CParamIndex& index, int type,
                         const unsigned char* data, std::size_t count);
