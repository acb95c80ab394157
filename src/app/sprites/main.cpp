// chute_sprites [content-folder [page-folder]]
//
// Draws the interface's pictures in code and writes them as PNG files under sprites/ of the
// content folder (by default ./content): white shapes with soft edges, to be tinted by the
// images that show them. It also draws the web page's app icons (192 and 512 pixels, opaque, in
// the page's colours) into the page folder (by default ./src/app/web/page). Run it after changing
// a shape here, and commit the pictures.
//
// Exit status: 0 when every picture was written, 1 when one could not be, 2 for a wrong command
// line.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Point {
    float x;
    float y;
};

Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
float Length(Point p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}
float Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

// Signed distances in pixels: negative inside.
using Shape = std::function<float(Point)>;

Shape Union(Shape a, Shape b) {
    return [=](Point p) { return std::min(a(p), b(p)); };
}

// A convex polygon, corners counter-clockwise.
Shape Convex(std::vector<Point> corners) {
    return [=](Point p) {
        float distance = -1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % corners.size()];
            const Point edge = b - a;
            const Point outward{edge.y / Length(edge), -edge.x / Length(edge)};
            distance = std::max(distance, Dot(p - a, outward));
        }
        return distance;
    };
}

// A stroke with round ends from a to b.
Shape Stroke(Point a, Point b, float width) {
    return [=](Point p) {
        const Point ab = b - a;
        const float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
        return Length(p - Point{a.x + ab.x * t, a.y + ab.y * t}) - width * 0.5f;
    };
}

// An arc of a circle, `aperture` degrees either side of the +x axis, stroked with round ends.
Shape Arc(Point centre, float radius, float aperture, float width) {
    const float limit = aperture * 3.14159265f / 180.0f;
    const Point top{centre.x + radius * std::cos(limit), centre.y + radius * std::sin(limit)};
    const Point bottom{centre.x + radius * std::cos(limit), centre.y - radius * std::sin(limit)};
    return [=](Point p) {
        const Point d = p - centre;
        if (std::fabs(std::atan2(d.y, d.x)) <= limit) {
            return std::fabs(Length(d) - radius) - width * 0.5f;
        }
        return std::min(Length(p - top), Length(p - bottom)) - width * 0.5f;
    };
}

Shape Disc(Point centre, float radius) {
    return [=](Point p) { return Length(p - centre) - radius; };
}

Shape Ring(Point centre, float radius, float width) {
    return [=](Point p) { return std::fabs(Length(p - centre) - radius) - width * 0.5f; };
}

Shape RoundedBox(Point centre, Point half, float radius) {
    return [=](Point p) {
        const Point q{std::fabs(p.x - centre.x) - (half.x - radius), std::fabs(p.y - centre.y) - (half.y - radius)};
        const Point outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// `a` with `b` cut out of it.
Shape Subtract(Shape a, Shape b) {
    return [=](Point p) { return std::max(a(p), -b(p)); };
}

// The cog of the settings button: a wheel with eight teeth and a hole.
Shape Cog(Point centre) {
    Shape cog = Disc(centre, 38);
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 4.0f;
        const Point along{std::cos(angle), std::sin(angle)};
        const Point across{-along.y, along.x};
        auto at = [&](float out, float side) {
            return Point{centre.x + along.x * out + across.x * side, centre.y + along.y * out + across.y * side};
        };
        cog = Union(cog, Convex({at(30, -9), at(54, -7), at(54, 7), at(30, 9)}));
    }
    return Subtract(cog, Disc(centre, 17));
}

// The speaker of the sound button: a box and its cone.
Shape Speaker() {
    return Union(Convex({{18, 46}, {44, 46}, {44, 82}, {18, 82}}), Convex({{44, 46}, {70, 22}, {70, 106}, {44, 82}}));
}

// The mark of the hole count: the tube seen from above, punctured, air bursting out of the hole.
Shape Puncture(Point centre) {
    const float radius = 38.0f;
    const float along = 0.25f * 3.14159265f; // the hole, up and to the right
    const Point hole{centre.x + radius * std::cos(along), centre.y + radius * std::sin(along)};
    Shape mark = Subtract(Ring(centre, radius, 26), Disc(hole, 10));
    for (int i = -1; i <= 1; ++i) {
        const float angle = along + static_cast<float>(i) * 0.55f;
        const Point out{std::cos(angle), std::sin(angle)};
        mark = Union(mark, Stroke({hole.x + out.x * 17, hole.y + out.y * 17}, {hole.x + out.x * 29, hole.y + out.y * 29}, 7));
    }
    return mark;
}

// The mark of the air gauge: a pressure dial, its ticks round the top and its needle at high.
Shape Dial(Point centre) {
    Shape dial = Union(Ring(centre, 52, 10), Disc(centre, 11));
    for (int i = 0; i < 5; ++i) {
        const float angle = (210.0f - 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const Point out{std::cos(angle), std::sin(angle)};
        dial = Union(dial, Stroke({centre.x + out.x * 30, centre.y + out.y * 30}, {centre.x + out.x * 40, centre.y + out.y * 40}, 7));
    }
    const float needle = 40.0f * 3.14159265f / 180.0f;
    return Union(dial, Stroke(centre, {centre.x + 34 * std::cos(needle), centre.y + 34 * std::sin(needle)}, 9));
}

struct Rgb {
    float r;
    float g;
    float b;
};

// A stroked wave across the picture: height + amplitude * sin(x * 2 pi / length).
Shape Wave(float height, float amplitude, float length, float width) {
    return [=](Point p) {
        const float k = 2.0f * 3.14159265f / length;
        const float offset = p.y - (height + amplitude * std::sin(p.x * k));
        const float slope = amplitude * k * std::cos(p.x * k);
        return std::fabs(offset) / std::sqrt(1.0f + slope * slope) - width * 0.5f;
    };
}

// The app icon: the tube riding a wave, white on the page's blue, drawn on a 128-pixel grid.
Shape Icon() {
    const Shape tube = Ring({64, 70}, 24, 15);
    const Shape wave = Wave(34, 6, 64, 9);
    return Union(tube, Subtract(wave, Disc({64, 70}, 36)));
}

// Writes the shape, `size` pixels square, with y up; false with the reason on stderr. The shape
// is drawn on a grid of `grid` pixels, scaled to `size`: white with soft edges over `background`,
// or over nothing when there is no background.
bool Write(const std::filesystem::path& file, int size, const Shape& shape, int grid = 0,
           const Rgb* background = nullptr) {
    const float scale = grid > 0 ? static_cast<float>(grid) / static_cast<float>(size) : 1.0f;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u);
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x) {
            const Point p{(static_cast<float>(x) + 0.5f) * scale, (static_cast<float>(size - row) - 0.5f) * scale};
            const float coverage = std::clamp(0.5f - shape(p) / scale, 0.0f, 1.0f);
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                                            static_cast<std::size_t>(x)) *
                                           4u];
            if (background == nullptr) {
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = static_cast<unsigned char>(std::lround(coverage * 255.0f));
                continue;
            }
            const auto over = [coverage](float base) {
                return static_cast<unsigned char>(std::lround((base + (1.0f - base) * coverage) * 255.0f));
            };
            pixel[0] = over(background->r);
            pixel[1] = over(background->g);
            pixel[2] = over(background->b);
            pixel[3] = 255;
        }
    }
    if (stbi_write_png(file.string().c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "%s: cannot write the picture\n", file.string().c_str());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 || (argc >= 2 && argv[1][0] == '-') || (argc == 3 && argv[2][0] == '-')) {
        std::fprintf(stderr, "usage: chute_sprites [content-folder [page-folder]]\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argc >= 2 ? argv[1] : "content") / "sprites";
    const std::filesystem::path page = argc == 3 ? argv[2] : "src/app/web/page";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    std::filesystem::create_directories(page, failure);

    const Point centre{64, 64};
    const Shape waves = Union(Arc({70, 64}, 22, 45, 8), Arc({70, 64}, 40, 45, 8));
    const Shape cross = Union(Stroke({86, 46}, {116, 82}, 9), Stroke({86, 82}, {116, 46}, 9));
    bool written = true;
    written &= Write(folder / "SoundOn.png", 128, Union(Speaker(), waves));
    written &= Write(folder / "SoundOff.png", 128, Union(Speaker(), cross));
    written &= Write(folder / "Circle.png", 128, Disc(centre, 62));
    written &= Write(folder / "Ring.png", 128, Ring(centre, 56, 12));
    // Every button's shape, sliced (its border is in Button.json): drawn at twice the size its
    // corners are shown at, so its round ends stay sharp on screens that scale it up to twice.
    written &= Write(folder / "Button.png", 128, RoundedBox(centre, {63, 63}, 44));
    written &= Write(folder / "Puncture.png", 96, Puncture(centre), 128);
    written &= Write(folder / "Dial.png", 96, Dial(centre), 128);
    written &= Write(folder / "Cog.png", 128, Cog(centre));
    // The page's theme colour, #1d6fa5.
    const Rgb pageBlue{29.0f / 255.0f, 111.0f / 255.0f, 165.0f / 255.0f};
    written &= Write(page / "icon-192.png", 192, Icon(), 128, &pageBlue);
    written &= Write(page / "icon-512.png", 512, Icon(), 128, &pageBlue);
    return written ? 0 : 1;
}
