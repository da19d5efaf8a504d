#include "shapes.h"

#include "errors.h"
#include "numtext.h"

#include <limits>

namespace morvane {

std::int32_t toThousandths(double value, long double factor)
{
    const std::int64_t rounded = roundEven(static_cast<long double>(value) * factor);
    if (rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        throw RangeError("The value is too large to draw: " + std::to_string(value));
    return static_cast<std::int32_t>(rounded);
}

} // namespace morvane
