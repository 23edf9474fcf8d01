package com.Kelmar.yj.Tarno.Fishing;

/**
 * The Java host of the fishing game: loads the native library, hands it the
 * drawing surface and the frames, and answers the two questions the game asks.
 */
public final class Fishing {
    private static volatile String userId = "";
    private static volatile String netTime = "";
    private static int userIdRequests = 0;
    private static int netTimeRequests = 0;
    private static int exitRequests = 0;

    private Fishing() {}

    /** Loads libfishing.so from the given path; JNI_OnLoad runs now. */
    public static void load(String libraryPath) {
        System.load(libraryPath);
    }

    /** What the host answers for the user id and the network time (seconds since 1970). */
    public static void setAnswers(String user, String time) {
        userId = user;
        netTime = time;
    }

    public static synchronized int userIdRequests() {
        return userIdRequests;
    }

    public static synchronized int netTimeRequests() {
        return netTimeRequests;
    }

    /** Called by the game through JNI. */
    public static synchronized String getYJUserId() {
        ++userIdRequests;
        return userId;
    }

    /** Called by the game through JNI. */
    public static synchronized String getNetTime() {
        ++netTimeRequests;
        return netTime;
    }

    /** The host SDK's exit routine, called by the game before its own exit dialog. */
    public static synchronized void sdkExit() {
        ++exitRequests;
    }

    public static synchronized int exitRequests() {
        return exitRequests;
    }

    /** The renderer initialisation entry: each time the surface is (re)created. */
    public static native void nativeInit(int width, int height);

    /** One frame of 1/60 s. */
    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeBackKey();

    /** A touch: phase 0 began, 1 moved, 2 ended, 3 cancelled; pixels from the top left. */
    public static native void nativeTouch(int phase, float x, float y);

    /** A line describing the native side, for the host's diagnostics and tests. */
    public static native String nativeStatus();
}
