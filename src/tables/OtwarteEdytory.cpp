#include "tables/OtwarteEdytory.h"

namespace velmo {

OtwarteEdytory &otwarteEdytory()
{
    static OtwarteEdytory flags;
    return flags;
}

} // namespace velmo
