#pragma once

class QGuiApplication;

// Qt's Wayland platform asks the compositor for an activation token each time the
// focus object changes (the compositor activated the window, or another), to have the
// window activated that already is; before Qt 6.8 the token's object never destroys
// its Wayland proxy, and every activation change leaks one. The window has nothing
// that takes the focus: where the Qt that runs leaks, the platform's handler goes, on
// the application object, nothing else.
void StopActivationTokenLeak(QGuiApplication& application);
