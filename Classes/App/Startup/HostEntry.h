// What a host calls: the renderer initialisation entry and the lifecycle
// calls. The Java host reaches these through JNI, the desktop host directly,
// so both take the same path.
#pragma once

namespace HostEntry {

/// The largest side of a drawing surface the game takes, in pixels.
inline constexpr int kMaxSurfaceSide = 16384;

/// Whether a surface of this size can be drawn on: each side 1 to kMaxSurfaceSide pixels.
bool isUsableSurfaceSize(int width, int height);

/// Called each time the host's drawing surface is (re)created, with its size in
/// pixels. The first call creates the one GameApp and launches it; later calls
/// restore what a new surface needs and post "event_come_to_foreground". A size that is
/// zero, negative or absurd (a surface not made yet) is refused with a warning and changes
/// nothing: the game waits for a call with a real size. Returns false when the size was
/// refused or the launch failed (the assets are missing or broken; logged).
bool rendererInit(int width, int height);

/// Whether the application has been created.
bool isLaunched();
/// How many application objects were created (one in a sound run).
int applicationCount();
/// How many times the surface was re-created after the launch.
int surfaceRecreations();

void enterBackground();
void enterForeground();

/// Called before each frame. Once a screen has replaced another, the pictures only the old
/// one showed (a stage's background, its fish) are let go, so a long session does not keep
/// every stage it visited.
void beforeFrame();

}  // namespace HostEntry
