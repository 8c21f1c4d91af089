/*
 * Holds the component's one method, whose body is empty.
 */
#include "platform/batching/quillmesh.h"

void Tessel::Quillmesh::DoThis() {}  // PENDING
