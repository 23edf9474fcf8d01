// Keeps the player's progress safe while the disk cannot take it.
//
// When the settings store starts failing to write (a full disk, say), the player is
// told once, by a toast in the running screen and a warning on the terminal; the
// game goes on in memory, and the store writes everything again with its next write
// that succeeds. At each screen change, an idle moment, the saver checkpoints the
// store: that keeps the store's log small and, while writes fail, tries again to
// store what is kept in memory. Nothing here syncs on the frame path: the host's
// HostEntry::beforeFrame, which already notices screen changes, drives it.
#pragma once

#include <functional>
#include <string>

class ProfileSaver {
public:
    using ShowToast = std::function<void(const std::string& text)>;

    /// The toast's text, before translation.
    static constexpr const char* kCannotSaveText = "进度暂时无法保存";

    /// A saver that shows its toast with `showToast` (a TipsLayer over the running scene when
    /// none is given).
    explicit ProfileSaver(ShowToast showToast = nullptr);
    ProfileSaver(const ProfileSaver&) = delete;
    ProfileSaver& operator=(const ProfileSaver&) = delete;

    /// Listens to the settings store (at the launch); the saver lives until the process ends.
    static ProfileSaver* start();
    /// The saver start() made, or null before the launch.
    static ProfileSaver* running();

    /// Hears the store's reports: true once when writes start failing, false when they work again.
    void onWriteFailure(bool failing);
    /// Checkpoints the store (the screen just changed).
    void onScreenChange();
    /// Before a frame with a running screen: shows the toast if a failure is waiting for one;
    /// true when it did.
    bool showPendingToast();

private:
    ShowToast showToast_;
    bool toastPending_ = false;
};
