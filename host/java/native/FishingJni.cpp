// The native entry points the Java host calls.
#include <jni.h>

#include <string>

#include "App/Startup/HostEntry.h"
#include "App/Startup/HostStatus.h"
#include "JavaCall.h"
#include "JavaFontRasterizer.h"
#include "JavaPictureDecoder.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/jni/JniBridge.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;
int onLoadCalls = 0;

reef::Touch& finger() {
    // The same object serves every phase, so a move is applied to the touch that an earlier Began
    // placed. Only one finger is followed.
    static reef::Touch* touch = new reef::Touch(0);  // lives as long as the library
    return *touch;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    ++onLoadCalls;
    // Must come first: getEnv below, and each later lookup of a Java method, goes through the VM
    // installed here.
    reef::JniBridge::install(vm);
    // The pictures and the text through the Java host: the library links no SDL. Sound plays
    // through the engine's silent backend.
    static JavaPictureDecoder decoder;
    // Static because the engine is handed the addresses of both objects and uses them long after
    // this function has returned.
    static JavaFontRasterizer rasterizer;
    // Both are installed or neither. Without an environment or the Java class the library still
    // loads, and the engine keeps whatever decoder and rasterizer it had.
    if (JNIEnv* env = reef::JniBridge::getEnv(); env && java_call::findCodecs(env)) {
        reef::ImageDecoder::install(&decoder);
        reef::FontRasterizer::install(&rasterizer);
    }
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeInit(JNIEnv*, jclass,
                                                                           jint width,
                                                                           jint height) {
    HostEntry::rendererInit(width, height);
}

JNIEXPORT void JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeRender(JNIEnv*, jclass) {
    HostEntry::beforeFrame();
    // The loop gets the same 1/60 s on each call, whatever time has really passed, so 60 calls
    // make one second of game time and the pace follows how often Java calls.
    reef::Director::getInstance()->mainLoop(kFrameTime);
}

JNIEXPORT void JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeOnPause(JNIEnv*, jclass) {
    HostEntry::enterBackground();
}

JNIEXPORT void JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeOnResume(JNIEnv*, jclass) {
    HostEntry::enterForeground();
}

JNIEXPORT void JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeBackKey(JNIEnv*, jclass) {
    reef::Director::getInstance()->getTouchDispatcher()->dispatchBackKey();
}

JNIEXPORT void JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeTouch(JNIEnv*, jclass,
                                                                            jint phase, jfloat x,
                                                                            jfloat y) {
    // Checked before the cast below, which would accept any number: 0 to 3 pass, while -1 or 4 is
    // dropped. The numbers Java sends must keep to the order of reef::TouchPhase.
    if (phase < 0 || phase > 3)
        return;
    reef::Director* director = reef::Director::getInstance();
    reef::Point location = director->convertFrameToDesign({x, y});
    auto touchPhase = static_cast<reef::TouchPhase>(phase);
    if (touchPhase == reef::TouchPhase::Began) {
        // Began places the touch afresh; the other phases move it from where it was. Either way
        // the position is updated before the dispatcher sees it.
        finger().begin(location);
    } else {
        finger().moveTo(location);
    }
    director->getTouchDispatcher()->dispatch(touchPhase, {&finger()});
}

JNIEXPORT jstring JNICALL Java_com_Kelmar_yj_Tarno_Fishing_Fishing_nativeStatus(JNIEnv* env,
                                                                                jclass) {
    // The picture and text counts grow only on successful calls through Java, so zeros here mean
    // that nothing has been drawn that way yet.
    std::string status = "onLoad=" + std::to_string(onLoadCalls) + " " + HostStatus::describe() +
                         " pictures=" + std::to_string(JavaPictureDecoder::decodedCount()) +
                         " textLines=" + std::to_string(JavaFontRasterizer::drawnLines());
    return env->NewStringUTF(status.c_str());
}

}  // extern "C"
