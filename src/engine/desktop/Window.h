#pragma once
// A GLFW window with an OpenGL 3.3 core context. Mouse and Escape go to Input as the primary
// touch and the back key; the framebuffer size goes to Screen.
#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {

struct WindowOptions;

class Window {
  public:
    // Null, after one error line, when GLFW or the context cannot start (no display, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending window events (input is queued for the next frame start).
    void PollEvents();
    bool shouldClose() const;
    void SwapBuffers();

    // Drawable size in pixels (a HiDPI window has more pixels than screen units).
    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }

  private:
    explicit Window(GLFWwindow* window);
    void OnFramebufferSize(int width, int height);
    void OnCursor(double x, double y);
    void OnMouseButton(int button, int action);
    void OnKey(int key, int action);

    GLFWwindow* window_;
    int fbWidth_ = 0, fbHeight_ = 0;
    bool pressed_ = false;
};

}  // namespace engine
