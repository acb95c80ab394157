#pragma once

namespace Engine {

// The display the game draws on: its size in pixels and its density. The platform backend sets
// them when the window opens or changes; headless runs and tests set them directly.
class Screen {
public:
    // Used when the device cannot tell its density and reports 0 (some Android devices do): the
    // platform's baseline density, at which one density-independent pixel is one pixel. It keeps
    // density-scaled input and layout in a sensible range instead of dividing by zero.
    static constexpr float fallbackDpi = 160.0f;

    static int width() { return _width; }
    static int height() { return _height; }
    // Dots per inch: the reported density, or fallbackDpi when the device reported none (0, a
    // negative or a non-finite value).
    static float dpi();
    // The density exactly as the device reported it.
    static float reportedDpi() { return _dpi; }

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    // A portrait phone screen of unknown density until the backend says otherwise.
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 0.0f;
};

} // namespace Engine
