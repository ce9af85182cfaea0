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

// One element's image of `width` bytes appended to `image`. `base` is the number base of a
// BINARY element. Throws CRulesError for a type without an image.
void AppendElementImage(std::string& image, const ElementValue& value, int type, int width,
                        int base);
// The value of one element from `width` bytes. `number` names the parameter in the warning
// given for an unreadable 12NC (which then reads as zero).
ElementValue DecodeElementImage(const unsigned char* data, std::size_t width, int type, int base,
                                int number);

// The image of the whole parameter number of `index` (SaveParameterExtra), at most
// kMaxExtraImageBytes; throws CRulesError when it cannot be built or would be larger.
std::string BuildParameterImage(CParamData& store, const CParamIndex& index);

// Decodes an image read from a file into staged elements (LoadParameterExtra). `type` is what
// the load's PrepareParameterLoad returned for `index`.
void StageParameterImage(CustomisationLoad& load, const CParamIndex& index, int type,
                         const unsigned char* data, std::size_t count);
