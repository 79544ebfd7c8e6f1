#include "app/runstate.h"

namespace velmora {

void RunState::start_fresh(bool zip_after)
{
    _zip_after = zip_after;
    _converted_paths.clear();
    _done_count = 0;
    _fail_count = 0;
    _cancel_count = 0;
    // Jobs of an earlier run keep the flag they were given.
    _cancelled_all = std::make_shared<std::atomic_bool>(false);
    _claims.reset();
}

}  // namespace velmora
