#pragma once
// Where saved files really live. On a desktop a durable write (fsync, rename) is already on disk; in
// the browser the data folder is an in-memory file system that must be copied to the page's
// persistent storage. Every durable writer calls `storageWritten()` after a write succeeded.
// Each target defines it (targets/<target>/storage_sync.cpp).

namespace sl {

// A durable write to the data folder completed; the target makes it persistent soon.
void storageWritten();

}  // namespace sl
