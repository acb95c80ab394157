/*
 * Builds the mesh of a picture or plain fill in one of three shapes: a nine-piece grid, a radial
 * fan or a single quad. Setters store a value and request only the rebuild it affects;
 * BuildGeometry later picks the shape from the fill method, the amount and the sprite's border.
 * Points are worked out as fractions of the rectangle and scaled to it last, so the same fractions
 * can serve as texture coordinates.
 */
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
// A sliced picture: four columns by four rows of points, three by three quads.
constexpr int slicedPoints = 16;
// Sizes the fixed buffers in BuildGeometry, which have no bounds checks: a new shape with more
// points or indices must raise these. Now they give 16 points and 54 indices, since a fan of 7
// points needs only 5 triangles, or 15 indices.
constexpr int maxPoints = std::max(maxFanPoints, slicedPoints);
constexpr int maxIndices = std::max(3 * (maxFanPoints - 2), 9 * 6);

struct Fan {
    // In the rectangle's fractions, (0, 0) bottom left to (1, 1) top right.
    std::array<Vector2, maxFanPoints> points;
    int count = 0;

    // Maps the square [-1, 1] to fractions [0, 1]: the corner (1, -1) becomes (1, 0), the bottom
    // right.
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
        // Corners lie at 45, 135, 225 and 315 degrees. The strict comparison leaves out a corner
        // the sweep lands on exactly, as the end point added below covers it.
        if (45.0f + 90.0f * static_cast<float>(i) < sweep) {
            fan.Add(corners[i]);
        }
    }
    const float radians = sweep * (3.14159265358979f / 180.0f);
    // Sine for x and cosine for y make angle 0 point up and growing angles turn clockwise.
    // Dividing by the larger component pushes the point out to the square's edge; that component
    // is never near zero. For an amount of 0.25 the sweep is 90 degrees, one corner is passed and
    // the end is (1, 0), the middle of the right side.
    const Vector2 direction(Scalar::Sin(radians), Scalar::Cos(radians));
    fan.Add(direction / std::max(std::fabs(direction.x), std::fabs(direction.y)));
    return fan;
}

} // namespace

void Image::SetSprite(Sprite* sprite) {
    if (sprite != _sprite) {
        // Sliced geometry depends on the sprite's border, density and size, so it is rebuilt when
        // either the old or the new sprite is sliced. Otherwise the mesh is the same for any
        // sprite and only the texture changes.
        const bool wasSliced = _sprite != nullptr && _sprite->sliced();
        _sprite = sprite;
        RequestMaterialRebuild();
        if (wasSliced || (sprite != nullptr && sprite->sliced())) {
            RequestGeometryRebuild();
        }
    }
}

void Image::SetFillMethod(ImageFill method) {
    if (method != _fillMethod) {
        _fillMethod = method;
        RequestGeometryRebuild();
    }
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so pushing further past an end, say from 1.2 to 1.5, requests
    // nothing.
    amount = Scalar::Clamp01(amount);
    if (amount != _fillAmount) {
        _fillAmount = amount;
        // Without a fill method the amount does not shape the mesh; it is kept, and SetFillMethod
        // requests the rebuild that first uses it.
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
    // Cleared before the early return, so a zero amount or a missing rectangle leaves an empty
    // mesh, not the previous one.
    mesh.Clear();
    if (rect == nullptr || amount <= 0.0f) {
        return;
    }
    const Rect area = rect->rect();
    const Color tint = color();
    std::array<Vector3, maxPoints> vertices;
    std::array<Vector2, maxPoints> uv;
    std::array<Color, maxPoints> colors;
    std::array<int, maxIndices> triangles;
    int vertexCount = 0;
    int indexCount = 0;
    const auto placeAt = [&](Vector2 fraction, Vector2 texture) {
        vertices[static_cast<std::size_t>(vertexCount)] =
            Vector3(area.x + fraction.x * area.width, area.y + fraction.y * area.height, 0.0f);
        uv[static_cast<std::size_t>(vertexCount)] = texture;
        colors[static_cast<std::size_t>(vertexCount)] = tint;
        ++vertexCount;
    };
    // Using one fraction for both position and texture makes a partial fill crop the picture
    // instead of squeezing it.
    const auto place = [&](Vector2 fraction) { placeAt(fraction, fraction); };
    const auto triangle = [&](int a, int b, int c) {
        triangles[static_cast<std::size_t>(indexCount++)] = a;
        triangles[static_cast<std::size_t>(indexCount++)] = b;
        triangles[static_cast<std::size_t>(indexCount++)] = c;
    };

    // Both sides must be positive because cuts divides by them; an empty rectangle takes the plain
    // quad below.
    if (_fillMethod == ImageFill::None && _sprite != nullptr && _sprite->sliced() && area.width > 0.0f &&
        area.height > 0.0f) {
        // The cuts across each axis: in the rectangle's fractions and in the texture's.
        const Vector4 border = _sprite->border();
        // Works out one axis. With borders of 20 pixels at each end, density 1, a size of 30 and
        // 100 texture pixels, fit is 0.75, both inner cuts meet at 0.5 and the texture cuts stay
        // at 0.2 and 0.8. The small floor under the divisor covers two zero borders.
        const auto cuts = [&](float low, float high, float size, int pixels, float (&at)[4], float (&texture)[4]) {
            const float lowSize = low / _sprite->density();
            const float highSize = high / _sprite->density();
            // Corners too big for the rectangle shrink together, keeping their shape's proportions.
            const float fit = std::min(1.0f, size / std::max(lowSize + highSize, 1e-6f));
            at[0] = 0.0f;
            at[1] = lowSize * fit / size;
            at[2] = 1.0f - highSize * fit / size;
            at[3] = 1.0f;
            texture[0] = 0.0f;
            texture[1] = low / static_cast<float>(pixels);
            texture[2] = 1.0f - high / static_cast<float>(pixels);
            texture[3] = 1.0f;
        };
        float xs[4];
        float us[4];
        float ys[4];
        float vs[4];
        cuts(border.x, border.z, area.width, _sprite->width(), xs, us);
        cuts(border.y, border.w, area.height, _sprite->height(), ys, vs);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                placeAt({xs[column], ys[row]}, {us[column], vs[row]});
            }
        }
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Points are stored row by row from the bottom, four to a row, so corner + 4 is
                // the point above. Row 1, column 2 gives corner 6 and triangles 6, 10, 11 and 11,
                // 7, 6.
                const int corner = row * 4 + column;
                triangle(corner, corner + 4, corner + 5);
                triangle(corner + 5, corner + 1, corner);
            }
        }
    } else if (_fillMethod == ImageFill::Radial && amount < 1.0f) {
        const Fan fan = RadialFan(amount);
        for (int i = 0; i < fan.count; ++i) {
            place(fan.points[static_cast<std::size_t>(i)]);
        }
        // Each triangle joins the centre, point 0, to two neighbouring edge points: four points
        // give 0, 1, 2 and 0, 2, 3.
        for (int i = 1; i + 1 < fan.count; ++i) {
            triangle(0, i, i + 1);
        }
    } else {
        // A horizontal amount of 0.3 keeps the left 30 percent of rectangle and picture. A full
        // radial fill also ends here as a whole quad.
        const float right = _fillMethod == ImageFill::Horizontal ? amount : 1.0f;
        place({0.0f, 0.0f});
        place({0.0f, 1.0f});
        place({right, 1.0f});
        place({right, 0.0f});
        triangle(0, 1, 2);
        triangle(2, 3, 0);
    }
    // Only the filled part of each buffer is passed on; the rest was never set.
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
    // Loading can write the field without SetFillAmount, so the range is restored here; above 1, a
    // horizontal fill would reach past the rectangle.
    _fillAmount = Scalar::Clamp01(_fillAmount);
}

} // namespace Engine
