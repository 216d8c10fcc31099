/*
 * Builds the one shared RunState on the first call and hands out a reference to it.
 */
#include "shared/RunState.h"

RunState& runState() {
    static RunState state;
    return state;
}
