/* Test helper: an offscreen GL ES 2.0 context (EGL pbuffer) current on the calling thread,
 * made and read back for the Java test host, which plays the phone's GLSurfaceView. Static
 * natives of org.tinypuzzles.test.Egl. */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>
#include <stdlib.h>

static EGLDisplay g_display = EGL_NO_DISPLAY;
static EGLSurface g_surface = EGL_NO_SURFACE;
static EGLContext g_context = EGL_NO_CONTEXT;
static int g_width = 0, g_height = 0;

static void destroy(void) {
    if (g_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
    if (g_surface != EGL_NO_SURFACE) eglDestroySurface(g_display, g_surface);
    g_context = EGL_NO_CONTEXT;
    g_surface = EGL_NO_SURFACE;
}

/* The surface attributes the game asks for: RGBA 8888, depth 24, stencil 8, no multisampling. */
JNIEXPORT jboolean JNICALL Java_org_tinypuzzles_test_Egl_create(JNIEnv* env, jclass cls, jint w,
                                                                jint h) {
    (void)env;
    (void)cls;
    destroy();
    if (g_display == EGL_NO_DISPLAY) {
        /* No window system here: Mesa's surfaceless platform, which still has pbuffers. */
        PFNEGLGETPLATFORMDISPLAYEXTPROC platformDisplay =
            (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
        if (platformDisplay)
            g_display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
        if (g_display == EGL_NO_DISPLAY) g_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (g_display == EGL_NO_DISPLAY || !eglInitialize(g_display, NULL, NULL)) return JNI_FALSE;
    }
    const EGLint config_attrs[] = {EGL_SURFACE_TYPE,
                                   EGL_PBUFFER_BIT,
                                   EGL_RENDERABLE_TYPE,
                                   EGL_OPENGL_ES2_BIT,
                                   EGL_RED_SIZE,
                                   8,
                                   EGL_GREEN_SIZE,
                                   8,
                                   EGL_BLUE_SIZE,
                                   8,
                                   EGL_ALPHA_SIZE,
                                   8,
                                   EGL_DEPTH_SIZE,
                                   24,
                                   EGL_STENCIL_SIZE,
                                   8,
                                   EGL_SAMPLES,
                                   0,
                                   EGL_NONE};
    EGLConfig config;
    EGLint n = 0;
    if (!eglChooseConfig(g_display, config_attrs, &config, 1, &n) || n < 1) return JNI_FALSE;
    const EGLint surface_attrs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    g_surface = eglCreatePbufferSurface(g_display, config, surface_attrs);
    if (g_surface == EGL_NO_SURFACE) return JNI_FALSE;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return JNI_FALSE;
    const EGLint context_attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_context = eglCreateContext(g_display, config, EGL_NO_CONTEXT, context_attrs);
    if (g_context == EGL_NO_CONTEXT) return JNI_FALSE;
    if (!eglMakeCurrent(g_display, g_surface, g_surface, g_context)) return JNI_FALSE;
    g_width = w;
    g_height = h;
    return JNI_TRUE;
}

/* The frame just drawn: RGBA bytes, rows from the top. */
JNIEXPORT jbyteArray JNICALL Java_org_tinypuzzles_test_Egl_readPixels(JNIEnv* env, jclass cls) {
    (void)cls;
    if (g_context == EGL_NO_CONTEXT) return NULL;
    PFNGLREADPIXELSPROC readPixels = (PFNGLREADPIXELSPROC)eglGetProcAddress("glReadPixels");
    PFNGLPIXELSTOREIPROC pixelStore = (PFNGLPIXELSTOREIPROC)eglGetProcAddress("glPixelStorei");
    if (!readPixels || !pixelStore) return NULL;
    size_t row = (size_t)g_width * 4, size = row * (size_t)g_height;
    unsigned char* px = malloc(size);
    if (!px) return NULL;
    pixelStore(GL_PACK_ALIGNMENT, 1);
    readPixels(0, 0, g_width, g_height, GL_RGBA, GL_UNSIGNED_BYTE, px);
    jbyteArray out = (*env)->NewByteArray(env, (jsize)size);
    if (out) {
        for (int y = 0; y < g_height; ++y) /* GL's rows start at the bottom */
            (*env)->SetByteArrayRegion(env, out, (jsize)((size_t)y * row), (jsize)row,
                                       (const jbyte*)(px + (size_t)(g_height - 1 - y) * row));
    }
    free(px);
    return out;
}

/* The context and its surface go, and everything made in them: a lost context. */
JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Egl_destroy(JNIEnv* env, jclass cls) {
    (void)env;
    (void)cls;
    destroy();
}
