// Compiled as a reading layer: PROBE_WRITE names a write to a table or flow
// record and must not compile.
#include "records/flow_state.h"
#include "records/table_state.h"

int main() {
    PROBE_WRITE;
    return 0;
}
