/*
 * Keeps the process-wide bridge pointer; it is stored, never deleted here.
 */
#include "engine/platform/JavaBridge.h"

namespace eng::java {
namespace {
Bridge* gBridge = nullptr;
}

Bridge* Current() { return gBridge; }
void Install(Bridge* bridge) { gBridge = bridge; }

}  // namespace eng::java
