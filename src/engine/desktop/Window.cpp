#include "engine/desktop/Window.h"

#include "engine/gl/GlApi.h"
// GLFW after the GL header, so it does not pull in the system one.
#include <GLFW/glfw3.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/desktop/PointerMapping.h"
#include "engine/desktop/RunWindowed.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

std::string& lastGlfwError() {
    static std::string e;
    return e;
}

void OnGlfwError(int, const char* description) {
    lastGlfwError() = description ? description : "unknown error";
}

Window* Self(GLFWwindow* w) {
    return static_cast<Window*>(glfwGetWindowUserPointer(w));
}

// GLFW (with the display connection and the GL driver) starts with the first window and stays
// for the life of the process: loading the driver again for every window costs time, and a
// driver unloaded before exit leaves leak reports that no one can read.
bool StartGlfw() {
    static bool started = false;
    if (started) return true;
    glfwSetErrorCallback(OnGlfwError);
    started = glfwInit() == GLFW_TRUE;
    return started;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    lastGlfwError().clear();
    if (!StartGlfw()) {
        Log::Error("Could not open a window: {0}", lastGlfwError());
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* w = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!w) {
        Log::Error("Could not open a window: {0}", lastGlfwError());
        return nullptr;
    }
    glfwMakeContextCurrent(w);
    glfwSwapInterval(0);  // paced by the run loop, at the target frame rate

    std::unique_ptr<Window> window(new Window(w));
    glfwSetWindowUserPointer(w, window.get());
    glfwSetFramebufferSizeCallback(w,
                                   [](GLFWwindow* g, int fw, int fh) { Self(g)->OnFramebufferSize(fw, fh); });
    glfwSetCursorPosCallback(w, [](GLFWwindow* g, double x, double y) { Self(g)->OnCursor(x, y); });
    glfwSetMouseButtonCallback(w, [](GLFWwindow* g, int b, int a, int) { Self(g)->OnMouseButton(b, a); });
    glfwSetKeyCallback(w, [](GLFWwindow* g, int k, int, int a, int) { Self(g)->OnKey(k, a); });
    glfwSetWindowFocusCallback(w, [](GLFWwindow*, int focused) { Input::InjectFocus(focused == GLFW_TRUE); });
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(w, &fw, &fh);
    window->OnFramebufferSize(fw, fh);
    return window;
}

Window::Window(GLFWwindow* window) : window_(window) {}

Window::~Window() {
    glfwDestroyWindow(window_);
}

void Window::PollEvents() {
    glfwPollEvents();
}
bool Window::shouldClose() const {
    return glfwWindowShouldClose(window_);
}
void Window::SwapBuffers() {
    glfwSwapBuffers(window_);
}

void Window::OnFramebufferSize(int width, int height) {
    if (width < 1 || height < 1) return;  // minimised: keep the last size
    fbWidth_ = width;
    fbHeight_ = height;
    Screen::SetSize(width, height);
}

void Window::OnCursor(double x, double y) {
    if (!pressed_) return;  // a hovering mouse is not a touch
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    const Vector2 p = CursorToScreenPixels(x, y, ww, wh, fbWidth_, fbHeight_);
    Input::InjectMove(p.x, p.y);
}

void Window::OnMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    int ww = 0, wh = 0;
    glfwGetCursorPos(window_, &x, &y);
    glfwGetWindowSize(window_, &ww, &wh);
    const Vector2 p = CursorToScreenPixels(x, y, ww, wh, fbWidth_, fbHeight_);
    if (action == GLFW_PRESS) {
        pressed_ = true;
        Input::InjectDown(p.x, p.y);
    } else if (action == GLFW_RELEASE && pressed_) {
        pressed_ = false;
        Input::InjectUp(p.x, p.y);
    }
}

void Window::OnKey(int key, int action) {
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) Input::InjectBack();
}

}  // namespace engine
