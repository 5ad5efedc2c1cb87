#pragma once

// The progress window a device operation shows while its call or its loop runs, as the device
// operations use it; the program's window (CDlgProgress) implements it and the host creates it.
// Destroying the object closes the window.

class CProgressDialog
{
public:
    // Animation resources: receiving from the device, sending to it, recorder downloads and
    // deletions.
    static constexpr int ANIMATION_RECEIVE = 244;
    static constexpr int ANIMATION_SEND = 246;
    static constexpr int ANIMATION_RECORDER = 248;

    virtual ~CProgressDialog() = default;

    // Shows (true) or hides the Cancel button; called before CreateDialog.
    virtual void SetParamFlag(bool showCancel) = 0;
    // Opens the modeless window, with the progress bar and its percentage text or without them.
    virtual void CreateDialog(bool showProgressBar) = 0;
    // Moves the progress bar (0 to 100).
    virtual void SetPos(int percent) = 0;
    // Whether the user pressed Cancel.
    virtual bool IsCancelled() const = 0;
};
