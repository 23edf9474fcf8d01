package com.Kelmar.yj.Tarno.Fishing;

/**
 * Runs the game on the JVM through the real JNI entry points and checks what
 * crossed: JNI_OnLoad ran, the game asked the host for the user id and the
 * network time and used the answers, the pictures and the text came through the
 * host's decoder and rasterizer, and a second surface did not launch a second
 * application.
 */
public final class FishingJniTest {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(boolean condition, String what) {
        if (condition) {
            ++passed;
            System.out.println("ok: " + what);
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static String field(String status, String name) {
        for (String part : status.split(" ")) {
            if (part.startsWith(name + "=")) {
                return part.substring(name.length() + 1);
            }
        }
        return "";
    }

    public static void main(String[] args) {
        String netTime = "1767225600";
        Fishing.setAnswers("java-user-42", netTime);
        Fishing.load(args[0]);

        Fishing.nativeInit(1280, 720);
        for (int i = 0; i < 120; ++i) {
            Fishing.nativeRender();
        }
        String status = Fishing.nativeStatus();
        System.out.println("after launch: " + status);
        check(field(status, "onLoad").equals("1"), "JNI_OnLoad ran once");
        check(field(status, "launched").equals("1"), "the first surface launched the game");
        check(Fishing.netTimeRequests() >= 1, "the game asked the host for the network time");
        check(Fishing.userIdRequests() >= 1, "the game asked the host for the user id");
        check(field(status, "userId").equals("java-user-42"), "the game shows the host's user id");
        long clock = Long.parseLong(field(status, "netTime"));
        check(clock >= Long.parseLong(netTime) && clock <= Long.parseLong(netTime) + 5,
              "the profile's clock runs from the host's time");
        check(field(status, "designSize").equals("1024x576"), "design size follows the frame");
        // The library links no SDL: the title's pictures and labels come through HostCodecs.
        check(Integer.parseInt(field(status, "pictures")) > 0,
              "the Java host decoded the title's pictures");
        check(Integer.parseInt(field(status, "textLines")) > 0,
              "the Java host drew the title's text");

        Fishing.nativeInit(1280, 720);
        Fishing.nativeRender();
        status = Fishing.nativeStatus();
        System.out.println("after a new surface: " + status);
        check(field(status, "apps").equals("1"), "a new surface creates no second application");
        check(field(status, "recreations").equals("1"), "a new surface takes the re-created branch");

        int before = Fishing.netTimeRequests();
        Fishing.nativeOnPause();
        Fishing.nativeOnResume();
        check(Fishing.netTimeRequests() > before, "coming back asks for the network time again");

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
