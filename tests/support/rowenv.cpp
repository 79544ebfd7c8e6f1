/*
 * Hands out its file manager, preview maker and probe pool together as one RowServices.
 */
#include "support/rowenv.h"

namespace velmora::testing {

RowServices RecordedRowServices::services()
{
    return {files, previews, probes};
}

}  // namespace velmora::testing
