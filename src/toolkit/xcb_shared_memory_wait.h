#pragma once

// On X11 Qt's shared-memory path (MIT-SHM) waits for the server to take each image
// before the next paint may write: for the small strips of a slide that wait costs
// more than sending the pixels (docs/benchmarks.md gives both figures). Turned off,
// before the application object exists, unless the user has set QT_XCB_NO_MITSHM.
void AvoidSharedMemoryWaitOnX11();
