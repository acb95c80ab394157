/*
 * Builds a tile in two stages, a grid of heights and then the faces laid over it. Each inner grid
 * point takes the highest hill that covers it, and faces reaching above the sea go to a
 * FlatMeshBuilder, followed by trees and rocks, the sea and the cliffs. The random draws share one
 * stream seeded from the variant, so adding, removing or moving a draw changes the layout after
 * it. Hills are placed in coordinates from 0 to size, while faces are shifted by half a tile to
 * centre them on the origin.
 */
#include "game/scenery/LandTileMesh.h"

#include "engine/core/RandomStream.h"
#include "engine/math/Trigonometry.h"
#include "game/scenery/FlatMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game {

using Engine::Color;
using Engine::Vector3;

namespace {

constexpr float fullTurn = 6.2831853f;

struct Hill {
    float x;
    float z;
    float radius;
    float height;
};

// Alpha is kept, and a factor above 1 brightens without a clamp.
Color Shade(const Color& color, float factor) {
    return Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

// The colour of a land face by how high its middle stands above the sea and how steep it is.
Color GroundColor(const LandTileStyle& style, float height, float steepness) {
    // Tested first, so a steep face at the shore is still sand.
    if (height < 0.6f) {
        return style.sand;
    }
    // Steepness is 0 on flat ground and 1 on a wall; 0.55 is a slope of about 63 degrees. With a
    // greatest hill height of 14, rock also takes over above 9.8.
    if (steepness > 0.55f || height > style.hillHeight.max * 0.7f) {
        return style.rock;
    }
    return style.grass;
}

// A five-sided cone on a square trunk. At height 8 the cone has radius 2.24 and starts 2 above the
// foot.
void Tree(FlatMeshBuilder& builder, const LandTileStyle& style, const Vector3& foot, float height,
          Engine::RandomStream& random) {
    constexpr int sides = 5;
    const float radius = height * 0.28f;
    const float start = random.Range(0.0f, fullTurn);
    const Vector3 apex = foot + Vector3(0.0f, height, 0.0f);
    const Vector3 base = foot + Vector3(0.0f, height * 0.25f, 0.0f);
    const Color leaves = Shade(style.foliage, random.Range(0.85f, 1.1f));
    for (int i = 0; i < sides; ++i) {
        const float a0 = start + fullTurn * static_cast<float>(i) / sides;
        const float a1 = start + fullTurn * static_cast<float>(i + 1) / sides;
        const Vector3 p0 = base + Vector3(Engine::Scalar::Cos(a0) * radius, 0.0f, Engine::Scalar::Sin(a0) * radius);
        const Vector3 p1 = base + Vector3(Engine::Scalar::Cos(a1) * radius, 0.0f, Engine::Scalar::Sin(a1) * radius);
        const Vector3 middle = (p0 + p1) * 0.5f;
        // The hint points away from the trunk and a little upwards, as the cone's sides do.
        builder.Triangle(p0, p1, apex, leaves, middle - base + Vector3(0.0f, radius * 0.4f, 0.0f));
        builder.Triangle(p0, p1, base, leaves, Vector3(0.0f, -1.0f, 0.0f));
    }
    const float trunkHalf = radius * 0.18f;
    // The trunk starts 0.5 below the foot, so that it still meets the ground on a slope, and ends
    // level with the cone's base.
    const Vector3 bottom[4] = {foot + Vector3(-trunkHalf, -0.5f, -trunkHalf), foot + Vector3(trunkHalf, -0.5f, -trunkHalf),
                               foot + Vector3(trunkHalf, -0.5f, trunkHalf), foot + Vector3(-trunkHalf, -0.5f, trunkHalf)};
    Vector3 top[4];
    for (int i = 0; i < 4; ++i) {
        top[i] = bottom[i] + Vector3(0.0f, height * 0.25f + 0.5f, 0.0f);
    }
    builder.Sides(bottom, top, style.trunk);
}

void Rock(FlatMeshBuilder& builder, const LandTileStyle& style, const Vector3& centre, float size,
          Engine::RandomStream& random) {
    // A squat, jittered octahedron.
    const Vector3 top = centre + Vector3(0.0f, size * random.Range(0.7f, 1.1f), 0.0f);
    // The lower tip goes half a size below the centre, which sinks the rock into the ground it is
    // placed on.
    const Vector3 bottom = centre - Vector3(0.0f, size * 0.5f, 0.0f);
    Vector3 ring[4];
    const float start = random.Range(0.0f, fullTurn);
    for (int i = 0; i < 4; ++i) {
        const float angle = start + fullTurn * static_cast<float>(i) / 4.0f;
        const float reach = size * random.Range(0.8f, 1.3f);
        ring[i] = centre + Vector3(Engine::Scalar::Cos(angle) * reach, random.Range(-0.2f, 0.2f) * size, Engine::Scalar::Sin(angle) * reach);
    }
    const Color stone = Shade(style.rock, random.Range(0.8f, 1.05f));
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = ring[i];
        const Vector3& b = ring[(i + 1) % 4];
        const Vector3 out = (a + b) * 0.5f - centre;
        // The upper and lower faces share the same ring edge, so the hint's vertical part is what
        // tells them apart.
        builder.Triangle(a, b, top, stone, out + Vector3(0.0f, size * 0.5f, 0.0f));
        builder.Triangle(a, b, bottom, stone, out - Vector3(0.0f, size * 0.5f, 0.0f));
    }
}

} // namespace

void LandTileMesh::Build(const LandTileStyle& style, std::uint32_t variant, Engine::Mesh& mesh) {
    // The multiplier is odd and the product wraps at 32 bits, so different variants get different
    // seeds.
    Engine::RandomStream random(0x5eed1a2du ^ (variant * 2654435761u));
    // Two cells a side is the least that leaves a grid point off the rim.
    const int grid = std::max(style.grid, 2);
    const float size = std::max(style.size, 1.0f);
    const float step = size / static_cast<float>(grid);

    // Islands keep clear of the edges, so every tile's rim lies under the sea.
    std::vector<Hill> hills;
    const int hillCount = random.Range(0, std::max(style.maxHills, 0) + 1);
    for (int i = 0; i < hillCount; ++i) {
        const float radius = random.Range(size * 0.14f, size * 0.3f);
        // The margin keeps the hill's circle a whole cell away from the edge. With size 64 and
        // grid 8 the widest margin is 19.2 + 8 = 27.2, which fits; with grid 2 the step is 32 and
        // every hill is skipped.
        const float margin = radius + step;
        if (margin * 2.0f >= size) {
            continue;
        }
        // Braces evaluate from left to right, which fixes the order of these draws.
        hills.push_back({random.Range(margin, size - margin), random.Range(margin, size - margin), radius,
                         style.hillHeight.Lerp(random.value())});
    }

    const int side = grid + 1;
    std::vector<float> heights(static_cast<std::size_t>(side * side));
    // Row by row: with a side of 9, point (2, 3) is at index 29. It returns a reference because
    // the loop below writes through it.
    auto heightAt = [&](int i, int j) -> float& { return heights[static_cast<std::size_t>(j * side + i)]; };
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const float x = static_cast<float>(i) * step;
            const float z = static_cast<float>(j) * step;
            float h = -style.seaDepth;
            const bool rim = i == 0 || j == 0 || i == grid || j == grid;
            if (!rim) {
                for (const Hill& hill : hills) {
                    const float d = std::sqrt((x - hill.x) * (x - hill.x) + (z - hill.z) * (z - hill.z)) / hill.radius;
                    if (d < 1.0f) {
                        const float rise = (1.0f - d * d);
                        // The squared falloff meets the sea bed smoothly at the hill's edge. A
                        // hill of height 10 over a depth of 3 gives, halfway out, a rise of 0.75
                        // and a height of -3 + 13 * 0.5625 = 4.3. Taking the maximum lets
                        // overlapping hills merge instead of piling up.
                        h = std::max(h, -style.seaDepth + (hill.height + style.seaDepth) * rise * rise);
                    }
                }
                // Only dry points are roughened, by up to 0.6 either way at a step of 8.
                if (h > 0.0f) {
                    h += random.Range(-0.25f, 0.25f) * step * 0.3f;
                }
            }
            heightAt(i, j) = h;
        }
    }

    // The tile's middle is its origin, so a quarter turn keeps it on its square.
    const float half = size * 0.5f;
    FlatMeshBuilder builder;
    builder.Reserve(static_cast<std::size_t>(grid * grid * 2 + 16 + style.maxTrees * 14 + style.maxRocks * 8));
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // The land: only the faces that reach above the sea; the sea covers the rest.
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            const float x0 = static_cast<float>(i) * step - half;
            const float x1 = x0 + step;
            const float z0 = static_cast<float>(j) * step - half;
            const float z1 = z0 + step;
            const Vector3 p00(x0, heightAt(i, j), z0);
            const Vector3 p10(x1, heightAt(i + 1, j), z0);
            const Vector3 p01(x0, heightAt(i, j + 1), z1);
            const Vector3 p11(x1, heightAt(i + 1, j + 1), z1);
            // Both faces share the diagonal from p00 to p11, so the cell has no gap.
            const Vector3 faces[2][3] = {{p00, p10, p11}, {p00, p11, p01}};
            for (const auto& face : faces) {
                const float highest = std::max({face[0].y, face[1].y, face[2].y});
                if (highest <= 0.0f) {
                    continue;
                }
                const Vector3 normal = Engine::Vec::Normalize(Engine::Vec::Cross(face[1] - face[0], face[2] - face[0]));
                // For this corner order the normal points down, so only the size of its y counts.
                const float steepness = 1.0f - std::abs(normal.y);
                const float middle = (face[0].y + face[1].y + face[2].y) / 3.0f;
                builder.Triangle(face[0], face[1], face[2], GroundColor(style, middle, steepness), up);
            }
        }
    }
    // Trees and rocks stand on land well above the sea.
    int trees = 0;
    int rocks = 0;
    // The cap on attempts ends the loop on a tile with little or no land, so a tile may hold fewer
    // trees and rocks than the style allows.
    for (int attempt = 0; attempt < 40 && (trees < style.maxTrees || rocks < style.maxRocks); ++attempt) {
        const int i = random.Range(1, grid);
        const int j = random.Range(1, grid);
        const float h = heightAt(i, j);
        // The spot is shifted sideways but keeps the grid point's height.
        const Vector3 foot(static_cast<float>(i) * step - half + random.Range(-0.3f, 0.3f) * step, h,
                           static_cast<float>(j) * step - half + random.Range(-0.3f, 0.3f) * step);
        if (h < 1.0f) {
            continue;
        }
        // Trees stop at the height where the ground turns to rock. Rocks take the higher ground,
        // and lower spots too once the trees are used up.
        if (trees < style.maxTrees && h < style.hillHeight.max * 0.7f) {
            // Sunk by 0.3 to help hide the difference between the grid point's height and the
            // ground at the shifted spot.
            Tree(builder, style, Vector3(foot.x, h - 0.3f, foot.z), random.Range(5.0f, 9.0f), random);
            ++trees;
        } else if (rocks < style.maxRocks) {
            Rock(builder, style, Vector3(foot.x, h, foot.z), random.Range(1.5f, 3.0f), random);
            ++rocks;
        }
    }
    // The sea last: where the land stands over it, its pixels are already hidden.
    const Vector3 corners[4] = {{-half, 0.0f, -half}, {half, 0.0f, -half}, {half, 0.0f, half}, {-half, 0.0f, half}};
    builder.Quad(corners[0], corners[1], corners[2], corners[3], style.sea, up);
    // The cliffs, a waterfall from the sea's edge: hidden under a neighbour at the same level.
    const Vector3 centre(0.0f);
    const Vector3 down(0.0f, -style.cliffDepth, 0.0f);
    for (int k = 0; k < 4; ++k) {
        const Vector3& a = corners[k];
        const Vector3& b = corners[(k + 1) % 4];
        const Vector3 out = (a + b) * 0.5f - centre;
        const Vector3 lip(0.0f, -2.0f, 0.0f);
        // A band 2 deep in the top colour, then the rest of the drop in the bottom colour: from -2
        // to -80 with a cliff depth of 80.
        builder.Quad(a, b, b + lip, a + lip, style.fallTop, out);
        builder.Quad(a + lip, b + lip, b + down, a + down, style.fallBottom, out);
    }
    builder.Into(mesh);
}

} // namespace Game
