#pragma once

#include "rows/optionsprobe.h"
#include "rows/previewmaker.h"
#include "rows/rowservices.h"
#include "support/recorders.h"

namespace velmora::testing {

// What a row reaches outside itself, for a test: a recording file manager, and a preview maker
// and a probe pool of the test's own. Make it before the rows and dialogs it serves and free it
// after them (a member of the test object, or a local declared first); going, it stops the
// maker's and the pool's workers.
class RecordedRowServices final
{
public:
    RowServices services();

    RecordingFileManager files;
    ProbePool probes;
    PreviewMaker previews;
};

}  // namespace velmora::testing
