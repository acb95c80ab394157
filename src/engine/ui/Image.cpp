#include "engine/ui/Image.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::Image, "Image");
ENGINE_ENUM_NAMES(Engine::ImageFill, {{"None", Engine::ImageFill::None},
                                      {"Horizontal", Engine::ImageFill::Horizontal},
                                      {"Radial", Engine::ImageFill::Radial}});

namespace {

// At most: the centre, the start at the top, four corners and the end.
constexpr int maxFanPoints = 7;

struct Fan {
    // In the rectangle's fractions, (0, 0) bottom left to (1, 1) top right.
    std::array<Vector2, maxFanPoints> points;
    int count = 0;

    void Add(Vector2 squarePoint) {
        points[static_cast<std::size_t>(count++)] = (squarePoint + Vector2(1.0f)) * 0.5f;
    }
};

// The sector swept clockwise from the top by `amount` of a turn, in the square [-1, 1]^2, as a
// fan around the centre: the start, every corner passed, and where the sweep ends on the edge.
Fan RadialFan(float amount) {
    Fan fan;
    fan.Add(Vector2(0.0f));
    fan.Add(Vector2(0.0f, 1.0f));
    const Vector2 corners[] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}};
    const float sweep = amount * 360.0f;
    for (int i = 0; i < 4; ++i) {
        if (45.0f + 90.0f * static_cast<float>(i) < sweep) {
            fan.Add(corners[i]);
        }
    }
    const float radians = sweep * (3.14159265358979f / 180.0f);
    const Vector2 direction(Scalar::Sin(radians), Scalar::Cos(radians));
    fan.Add(direction / std::max(std::fabs(direction.x), std::fabs(direction.y)));
    return fan;
}

} // namespace

void Image::SetSprite(Sprite* sprite) {
    if (sprite != _sprite) {
        _sprite = sprite;
        RequestMaterialRebuild();
    }
}

void Image::SetFillMethod(ImageFill method) {
    if (method != _fillMethod) {
        _fillMethod = method;
        RequestGeometryRebuild();
    }
}

void Image::SetFillAmount(float amount) {
    amount = Scalar::Clamp01(amount);
    if (amount != _fillAmount) {
        _fillAmount = amount;
        if (_fillMethod != ImageFill::None) {
            RequestGeometryRebuild();
        }
    }
}

const Texture* Image::mainTexture() const {
    return _sprite != nullptr ? _sprite->texture() : nullptr;
}

void Image::BuildGeometry(Mesh& mesh) {
    const RectTransform* rect = rectTransform();
    const float amount = _fillMethod == ImageFill::None ? 1.0f : _fillAmount;
    mesh.Clear();
    if (rect == nullptr || amount <= 0.0f) {
        return;
    }
    const Rect area = rect->rect();
    const Color tint = color();
    std::array<Vector3, maxFanPoints> vertices;
    std::array<Vector2, maxFanPoints> uv;
    std::array<Color, maxFanPoints> colors;
    std::array<int, 3 * (maxFanPoints - 2)> triangles;
    int vertexCount = 0;
    int indexCount = 0;
    const auto place = [&](Vector2 fraction) {
        vertices[static_cast<std::size_t>(vertexCount)] =
            Vector3(area.x + fraction.x * area.width, area.y + fraction.y * area.height, 0.0f);
        uv[static_cast<std::size_t>(vertexCount)] = fraction;
        colors[static_cast<std::size_t>(vertexCount)] = tint;
        ++vertexCount;
    };
    const auto triangle = [&](int a, int b, int c) {
        triangles[static_cast<std::size_t>(indexCount++)] = a;
        triangles[static_cast<std::size_t>(indexCount++)] = b;
        triangles[static_cast<std::size_t>(indexCount++)] = c;
    };

    if (_fillMethod == ImageFill::Radial && amount < 1.0f) {
        const Fan fan = RadialFan(amount);
        for (int i = 0; i < fan.count; ++i) {
            place(fan.points[static_cast<std::size_t>(i)]);
        }
        for (int i = 1; i + 1 < fan.count; ++i) {
            triangle(0, i, i + 1);
        }
    } else {
        const float right = _fillMethod == ImageFill::Horizontal ? amount : 1.0f;
        place({0.0f, 0.0f});
        place({0.0f, 1.0f});
        place({right, 1.0f});
        place({right, 0.0f});
        triangle(0, 1, 2);
        triangle(2, 3, 0);
    }
    mesh.SetVertices(std::span(vertices.data(), static_cast<std::size_t>(vertexCount)));
    mesh.SetUVs(std::span(uv.data(), static_cast<std::size_t>(vertexCount)));
    mesh.SetColors(std::span(colors.data(), static_cast<std::size_t>(vertexCount)));
    mesh.SetTriangles(std::span(triangles.data(), static_cast<std::size_t>(indexCount)));
}

void Image::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor("_sprite", _sprite);
    visitor("_fillMethod", _fillMethod);
    visitor("_fillAmount", _fillAmount);
}

void Image::OnAfterLoad() {
    _fillAmount = Scalar::Clamp01(_fillAmount);
}

} // namespace Engine
