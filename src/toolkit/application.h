#pragma once

// Dispatches every window message that is pending and returns as soon as the queue
// is empty, without waiting for new ones.
void ProcessMessages();
