// Keeps the player's progress safe while the disk cannot take it.
//
// When the settings store starts failing to write (a full disk, say), the player is
// told once, by a toast in the running screen and a warning on the terminal; the
// game goes on in memory, and the store writes everything again with its next write
// that succeeds. At each screen change, an idle moment, the saver checkpoints the
// store: that keeps the store's log small and, while writes fail, tries again to
// store what is kept in memory. Nothing here syncs on the frame path.
#pragma once

#include <functional>
#include <string>

#include "reef/base/Ref.h"

namespace reef {
class Scene;
}

class ProfileSaver : public reef::Ref {
public:
    using ShowToast = std::function<void(const std::string& text)>;

    /// The toast's text, before translation.
    static constexpr const char* kCannotSaveText = "进度无法保存，游戏继续，有空间后自动保存";

    /// A saver that shows its toast with `showToast` (a TipsLayer over the running scene when
    /// none is given).
    explicit ProfileSaver(ShowToast showToast = nullptr);
    ~ProfileSaver() override;

    /// Listens to the settings store and watches for screen changes every frame; the saver lives
    /// until the process ends.
    static ProfileSaver* start();

    /// Hears the store's reports: true once when writes start failing, false when they work again.
    void onWriteFailure(bool failing);
    /// Checkpoints the store (the screen just changed).
    void onScreenChange();
    /// Every frame: notices a screen change, and shows a pending toast once a screen runs.
    void tick(float dt);
    /// Shows the toast if a failure is waiting for one; true when it did.
    bool showPendingToast();

private:
    ShowToast showToast_;
    const reef::Scene* lastScene_ = nullptr;  // compared only, never used
    bool toastPending_ = false;
};
