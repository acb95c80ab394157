#include "engine/backend/GlShaderSources.h"

#include "engine/render/ShaderNames.h"

namespace Engine::Backend {
namespace {

// Shared by every program: gamma/linear conversions and fog.
#define CHUTE_GLSL_HEADER                                                                          \
    "#version 300 es\n"                                                                            \
    "precision highp float;\n"

#define CHUTE_GLSL_COMMON                                                                          \
    "vec3 toLinear(vec3 c) {\n"                                                                    \
    "    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));\n"          \
    "}\n"                                                                                          \
    "vec3 toGamma(vec3 c) {\n"                                                                     \
    "    c = clamp(c, 0.0, 1.0);\n"                                                                \
    "    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));\n"    \
    "}\n"                                                                                          \
    "uniform vec4 _FogColor;\n"                                                                    \
    "uniform float _FogDensity;\n"                                                                 \
    "uniform vec3 u_cameraPosition;\n"                                                             \
    "vec3 applyFog(vec3 linearColor, vec3 worldPosition) {\n"                                      \
    "    float distance = length(worldPosition - u_cameraPosition);\n"                             \
    "    float kept = exp(-max(_FogDensity, 0.0) * distance);\n"                                   \
    "    return mix(_FogColor.rgb, linearColor, kept);\n"                                          \
    "}\n"

// What every vertex stage that draws a mesh starts with: the vertex streams at the locations
// GlMeshCache binds them to, and the renderer's matrices. A stage that leaves some of them unused
// declares them all the same; unused ones are simply inactive.
#define CHUTE_GLSL_VERTEX_PRELUDE                                                                  \
    "layout(location = 0) in vec3 a_position;\n"                                                   \
    "layout(location = 1) in vec3 a_normal;\n"                                                     \
    "layout(location = 2) in vec2 a_uv;\n"                                                         \
    "layout(location = 3) in vec4 a_color;\n"                                                      \
    "uniform mat4 u_model;\n"                                                                      \
    "uniform mat4 u_viewProjection;\n"

// What the mesh vertex stage hands on: `out` there, `in` in the fragment stages drawn with it.
#define CHUTE_GLSL_MESH_VARYINGS(direction)                                                        \
    direction " vec3 v_worldPosition;\n"                                                           \
    direction " vec3 v_normal;\n"                                                                  \
    direction " vec2 v_uv;\n"                                                                      \
    direction " vec4 v_color;\n"

// The mesh vertex stage most programs share: world position, normal, uv and colour.
// Vertex colours are authored in sRGB and handed on linear: turned once a vertex, not a pixel.
const char* const meshVertex =
    CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_VERTEX_PRELUDE CHUTE_GLSL_MESH_VARYINGS("out") R"(
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = mat3(u_model) * a_normal;
    v_uv = a_uv;
    v_color = vec4(toLinear(a_color.rgb), a_color.a);
    gl_Position = u_viewProjection * world;
}
)";

// Sunlight and a soft sky-and-ground ambient on a linear base colour, so faces turned away from
// the light keep their shape; fogged, opaque.
#define CHUTE_GLSL_LIT                                                                             \
    CHUTE_GLSL_MESH_VARYINGS("in")                                                                 \
    "uniform vec3 u_lightDirection;\n"                                                             \
    "uniform vec3 u_lightColor;\n"                                                                 \
    "out vec4 fragColor;\n"                                                                        \
    "vec4 litColor(vec3 base) {\n"                                                                 \
    "    vec3 n = normalize(v_normal);\n"                                                          \
    "    float direct = max(dot(n, -u_lightDirection), 0.0);\n"                                    \
    "    vec3 ambient = mix(vec3(0.18, 0.17, 0.16), vec3(0.32, 0.36, 0.42), n.y * 0.5 + 0.5);\n"   \
    "    vec3 lit = base * v_color.rgb * (ambient + direct * u_lightColor);\n"                     \
    "    return vec4(toGamma(applyFog(lit, v_worldPosition)), 1.0);\n"                            \
    "}\n"

const char* const litFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_LIT R"(
uniform vec4 _ColorLinear;
void main() {
    fragColor = litColor(_ColorLinear.rgb);
}
)";

// The flash colour covers the base colour as far as its alpha says.
const char* const flashFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_LIT R"(
uniform vec4 _BaseColor;
uniform vec4 _Color;
void main() {
    fragColor = litColor(toLinear(mix(_BaseColor.rgb, _Color.rgb, clamp(_Color.a, 0.0, 1.0))));
}
)";

// The material colour times the vertex colour, fogged, as opaque as `coverage` says; each program
// built on it gives its own `coverage`.
#define CHUTE_GLSL_TINTED                                                                          \
    CHUTE_GLSL_MESH_VARYINGS("in")                                                                 \
    "uniform vec4 _ColorLinear;\n"                                                                 \
    "out vec4 fragColor;\n"                                                                        \
    "float coverage(vec4 color);\n"                                                                \
    "void main() {\n"                                                                              \
    "    vec4 color = _ColorLinear * v_color;\n"                                                   \
    "    vec3 fogged = applyFog(color.rgb, v_worldPosition);\n"                                    \
    "    fragColor = vec4(toGamma(fogged), coverage(color));\n"                                    \
    "}\n"

const char* const transparentFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_TINTED R"(
float coverage(vec4 color) {
    return color.a;
}
)";

// A flowing pattern along the piece (uv.y in metres, continued from "_distanceOffset") in the
// track colours of the current colour scheme, shaded towards the walls, with a highlight from
// "_HighlightLightingNormal". Without track colours the material's "_Color" is used.
const char* const waterFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_MESH_VARYINGS("in") R"(
uniform vec4 _ColorLinear;
uniform float _distanceOffset;
uniform vec4 _TrackColor0;
uniform vec4 _TrackColor1;
uniform vec4 _TrackShadowColor0;
uniform vec4 _TrackShadowColor1;
uniform float _TrackColorBlend;
uniform vec4 _HighlightLightingNormal;
uniform float u_time;
uniform vec3 u_lightDirection;
out vec4 fragColor;
void main() {
    vec3 n = normalize(v_normal);
    vec3 surface = mix(_TrackColor0.rgb, _TrackColor1.rgb, _TrackColorBlend);
    vec3 shadow = mix(_TrackShadowColor0.rgb, _TrackShadowColor1.rgb, _TrackColorBlend);
    if (dot(surface, surface) + dot(shadow, shadow) == 0.0) {
        surface = _ColorLinear.rgb;
        shadow = surface * 0.55;
    }
    float along = v_uv.y + _distanceOffset;
    float across = v_uv.x;
    // Two bands of ripples drifting down the chute at different speeds.
    float ripple = 0.5 + 0.25 * sin(along * 2.1 - u_time * 5.0 + sin(across * 9.0) * 1.4)
                       + 0.25 * sin(along * 0.7 + across * 5.0 - u_time * 2.3);
    float edge = smoothstep(0.25, 0.0, min(across, 1.0 - across));
    vec3 color = mix(surface, shadow, clamp(edge * 0.8 + (1.0 - ripple) * 0.35, 0.0, 1.0));
    vec3 viewDirection = normalize(v_worldPosition - u_cameraPosition);
    float highlight = 0.0;
    if (dot(_HighlightLightingNormal.xyz, _HighlightLightingNormal.xyz) > 0.0) {
        vec3 h = normalize(_HighlightLightingNormal.xyz);
        // The 24th power by squaring: the same curve as pow, without its log and exp.
        float s = max(dot(reflect(viewDirection, n), h), 0.0);
        float s3 = s * s * s;
        float s6 = s3 * s3;
        float s12 = s6 * s6;
        highlight = s12 * s12 * (0.4 + 0.6 * ripple);
    }
    float direct = 0.75 + 0.25 * max(dot(n, -u_lightDirection), 0.0);
    color = color * direct + vec3(highlight * 0.6);
    fragColor = vec4(toGamma(applyFog(color, v_worldPosition)), 1.0);
}
)";

// Painted fibreglass: "_Color" tinted towards the scheme's track colour by "_TrackTint", lit by
// the sun over a sky-and-ground ambient with a glossy highlight ("_Gloss"). Along the chain (uv.y
// in metres, continued from "_distanceOffset") a thin joint every "_JointSpacing" metres.
const char* const trackWallFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_LIT R"(
uniform vec4 _ColorLinear;
uniform float _distanceOffset;
uniform float _TrackTint;
uniform float _JointSpacing;
uniform float _Gloss;
uniform vec4 _TrackColor0;
uniform vec4 _TrackColor1;
uniform vec4 _TrackShadowColor0;
uniform vec4 _TrackShadowColor1;
uniform float _TrackColorBlend;
void main() {
    vec3 n = normalize(v_normal);
    vec3 paint = _ColorLinear.rgb;
    vec3 track = mix(_TrackColor0.rgb, _TrackColor1.rgb, _TrackColorBlend);
    vec3 shadow = mix(_TrackShadowColor0.rgb, _TrackShadowColor1.rgb, _TrackColorBlend);
    if (dot(track, track) + dot(shadow, shadow) == 0.0) {
        track = paint;
        shadow = paint * 0.4;
    }
    paint = mix(paint, track, clamp(_TrackTint, 0.0, 1.0));
    vec3 joint = mix(paint, shadow, 0.35);

    float along = v_uv.y + _distanceOffset;
    if (_JointSpacing > 0.0) {
        float phase = fract(along / _JointSpacing);
        float gap = min(phase, 1.0 - phase) * _JointSpacing;
        float blur = fwidth(along);
        paint = mix(paint, joint, 1.0 - smoothstep(0.025, 0.025 + blur + 0.01, gap));
    }

    vec3 toLight = -u_lightDirection;
    float direct = max(dot(n, toLight), 0.0);
    vec3 ambient = mix(vec3(0.18, 0.17, 0.16), vec3(0.32, 0.36, 0.42), n.y * 0.5 + 0.5);
    vec3 toCamera = normalize(u_cameraPosition - v_worldPosition);
    // The 60th power by squaring (32 + 16 + 8 + 4): pow's curve without its log and exp.
    float g4 = max(dot(n, normalize(toLight + toCamera)), 0.0);
    g4 *= g4;
    g4 *= g4;
    float g8 = g4 * g4;
    float g16 = g8 * g8;
    float highlight = g16 * g16 * g16 * g8 * g4 * _Gloss * step(0.0, dot(n, toLight));
    vec3 lit = paint * (ambient + direct * u_lightColor) + highlight * u_lightColor;
    fragColor = vec4(toGamma(applyFog(lit, v_worldPosition)), 1.0);
}
)";

// ---- Outline: a dark shell around a mesh, drawn with its front faces culled ------------------
// The shell is pushed out on the screen rather than in the world: each vertex moves
// "_OutlinePixels" pixels (on a screen 720 pixels across its short side; more on a larger one) in
// the direction its normal points on the screen, so the ring keeps one width however far the mesh
// is and never thins into gaps between pixels, and a vertex whose normal is bent far off (a dent)
// moves no farther than any other instead of shooting out a whisker. It keeps the depth of its
// vertex pushed "_OutlineDepth" metres away from the camera, so what lies that close in front of
// the mesh's own edge (the water the tube floats in) hides it instead of being crossed by it.
// Without "_OutlinePixels" the shell is pushed "_OutlineWidth" metres out along the normals.
const char* const outlineVertex = CHUTE_GLSL_HEADER CHUTE_GLSL_VERTEX_PRELUDE R"(
uniform float _OutlineWidth;
uniform float _OutlinePixels;
uniform float _OutlineDepth;
uniform vec3 u_cameraPosition;
uniform vec2 u_viewportSize;
out vec3 v_worldPosition;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 normal = normalize(mat3(u_model) * a_normal);
    if (_OutlinePixels <= 0.0) {
        world.xyz += normal * _OutlineWidth;
        v_worldPosition = world.xyz;
        gl_Position = u_viewProjection * world;
        return;
    }
    vec3 away = world.xyz - u_cameraPosition;
    world.xyz += away * (_OutlineDepth / max(length(away), 1e-4));
    v_worldPosition = world.xyz;
    vec4 clip = u_viewProjection * world;
    vec4 ahead = u_viewProjection * vec4(world.xyz + normal * 0.01, 1.0);
    vec2 screen = (ahead.xy / max(ahead.w, 1e-4) - clip.xy / max(clip.w, 1e-4)) * u_viewportSize;
    float length2 = dot(screen, screen);
    if (clip.w > 1e-4 && ahead.w > 1e-4 && length2 > 1e-12) {
        float pixels = _OutlinePixels * min(u_viewportSize.x, u_viewportSize.y) / 720.0;
        clip.xy += screen * inversesqrt(length2) * pixels * 2.0 / u_viewportSize * clip.w;
    }
    gl_Position = clip;
}
)";

const char* const outlineFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON R"(
in vec3 v_worldPosition;
uniform vec4 _OutlineColorLinear;
out vec4 fragColor;
void main() {
    fragColor = vec4(toGamma(applyFog(_OutlineColorLinear.rgb, v_worldPosition)), 1.0);
}
)";
// ---- end of Outline ---------------------------------------------------------------------------

// ---- Wake: foam ribbons ----------------------------------------------------------------------
// Vertex colours (alpha falls off along the ribbon, at its head and its tail) over a foam pattern
// worked out from uv (u from -1 on one edge to +1 on the other, v in metres along it): a soft
// band across, thinning out towards both edges, broken into drifting clumps and bubbles of value
// noise that also fray the edges, so no straight polygon edge shows.
// The ribbon lies on the water, whose waves rise and fall through it: each vertex is drawn pulled
// "_FoamLift" metres towards the camera, so the waves pass under the foam instead of cutting
// straight edges into it.
const char* const wakeVertex =
    CHUTE_GLSL_HEADER CHUTE_GLSL_VERTEX_PRELUDE CHUTE_GLSL_MESH_VARYINGS("out") R"(
uniform vec3 u_cameraPosition;
uniform float _FoamLift;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = mat3(u_model) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    vec3 toCamera = u_cameraPosition - world.xyz;
    world.xyz += toCamera * (_FoamLift / max(length(toCamera), 1e-4));
    gl_Position = u_viewProjection * world;
}
)";
const char* const wakeFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_TINTED R"(
float foamHash(vec2 p) {
    return fract(sin(dot(p, vec2(41.3, 289.1))) * 15731.743);
}
float foamNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(foamHash(i), foamHash(i + vec2(1.0, 0.0)), f.x),
               mix(foamHash(i + vec2(0.0, 1.0)), foamHash(i + vec2(1.0, 1.0)), f.x), f.y);
}
float coverage(vec4 color) {
    float across = abs(v_uv.x);
    vec2 p = vec2(v_uv.x * 2.2, v_uv.y * 1.4);
    float clumps = foamNoise(p) * 0.6 + foamNoise(p * 2.9 + vec2(3.7, 1.3)) * 0.4;
    float frayed = 1.0 - smoothstep(0.15, 1.0, across + (clumps - 0.5) * 0.4);
    float band = frayed * (1.0 - smoothstep(0.6, 1.0, across));
    float foam = smoothstep(0.3, 0.75, clumps * band + band * 0.25);
    return clamp(color.a * foam, 0.0, 1.0);
}
)";
// ---- end of Wake ------------------------------------------------------------------------------

// Particles: camera-facing quads built on the CPU; uv spans the quad, so the fragment stage
// rounds it off into a soft disc.
const char* const particleVertex = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_VERTEX_PRELUDE R"(
out vec3 v_worldPosition;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_worldPosition = a_position;
    v_uv = a_uv;
    v_color = vec4(toLinear(a_color.rgb), a_color.a);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const particleFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON R"(
in vec3 v_worldPosition;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float alpha = v_color.a * smoothstep(1.0, 0.6, r);
    if (alpha <= 0.0) {
        discard;
    }
    fragColor = vec4(toGamma(applyFog(v_color.rgb, v_worldPosition)), alpha);
}
)";

// The sky: a gradient by height above the horizon, mixing the colour pairs 0/1 and 2/3 of the
// colour schemes by "_SkyboxColorBlend". As a material it colours a mesh by the direction from
// the camera; as the background it covers the screen behind everything.
#define CHUTE_GLSL_SKY                                                                             \
    "uniform vec4 _SkyboxColor0;\n"                                                                \
    "uniform vec4 _SkyboxColor1;\n"                                                                \
    "uniform vec4 _SkyboxColor2;\n"                                                                \
    "uniform vec4 _SkyboxColor3;\n"                                                                \
    "uniform float _SkyboxColorBlend;\n"                                                           \
    "vec3 skyColor(vec3 direction) {\n"                                                            \
    "    float height = clamp(normalize(direction).y, 0.0, 1.0);\n"                                \
    "    float t = sqrt(height);\n"                                                                \
    "    vec3 from = mix(_SkyboxColor0.rgb, _SkyboxColor1.rgb, t);\n"                              \
    "    vec3 to = mix(_SkyboxColor2.rgb, _SkyboxColor3.rgb, t);\n"                                \
    "    return mix(from, to, _SkyboxColorBlend);\n"                                               \
    "}\n"

const char* const skyFragment =
    CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON CHUTE_GLSL_SKY CHUTE_GLSL_MESH_VARYINGS("in") R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(toGamma(skyColor(v_worldPosition - u_cameraPosition)), 1.0);
}
)";

// A triangle over the whole screen at the far plane; the view ray of each pixel comes from the
// inverse view-projection.
// The sky's colours hang on uniforms alone, so they are worked out here, once a vertex, and reach
// the pixels unchanged (flat) instead of once a pixel.
const char* const skyBackgroundVertex = CHUTE_GLSL_HEADER CHUTE_GLSL_SKY R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
flat out vec3 v_horizon;
flat out vec3 v_zenith;
flat out vec3 v_sun;
flat out vec3 v_glow;
flat out vec3 v_cloud;
flat out float v_sunSize;
void main() {
    v_horizon = mix(_SkyboxColor0.rgb, _SkyboxColor2.rgb, _SkyboxColorBlend);
    v_zenith = mix(_SkyboxColor1.rgb, _SkyboxColor3.rgb, _SkyboxColorBlend);
    float daylight = clamp(dot(v_horizon + v_zenith, vec3(0.2126, 0.7152, 0.0722)) * 1.1, 0.0, 1.0);
    v_sun = mix(vec3(0.75, 0.8, 0.9), vec3(1.0, 0.9, 0.7) * 1.6, daylight);
    v_glow = v_sun * mix(0.12, 0.5, daylight);
    v_cloud = mix(v_horizon, vec3(1.0), 0.55) * mix(0.06, 1.0, daylight * daylight);
    v_sunSize = mix(0.9996, 0.9990, daylight);
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = u_inverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
    v_direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// ---- Sky background: the sun (or the moon), clouds, and the horizon into the fog -------------
// The sun stands where the scene light comes from; how bright the scheme's sky is says whether it
// is the sun or a pale moon. Clouds are flat low-poly puffs on a plane high above, drifting with
// time, fading out towards the horizon, where the sky turns into the fog's colour so the land
// far off melts into it.
const char* const skyBackgroundFragment = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON R"(
in vec3 v_direction;
flat in vec3 v_horizon;
flat in vec3 v_zenith;
flat in vec3 v_sun;
flat in vec3 v_glow;
flat in vec3 v_cloud;
flat in float v_sunSize;
uniform vec3 u_lightDirection;
uniform float u_time;
out vec4 fragColor;
// Value noise: a random value in [0, 1) at each whole point, blended smoothly between them. The
// values come from integer multiplies and shifts, all four corners of a cell at once: a sine per
// corner made the clouds a fifth of the sky pass.
// Fragment stages default to mediump integers, which may be 16 bits: the hash needs all 32.
precision highp int;
vec4 cloudCornerValues(vec2 cell) {
    ivec2 i = ivec2(cell) + ivec2(17, 5); // the pattern's seed
    uvec4 x = uvec4(ivec4(i.x, i.x + 1, i.x, i.x + 1));
    uvec4 y = uvec4(ivec4(i.y, i.y, i.y + 1, i.y + 1));
    uvec4 h = (x * 0x8da6b343u) ^ (y * 0xd8163841u);
    h = (h ^ (h >> 16u)) * 0x7feb352du;
    h = (h ^ (h >> 15u)) * 0x846ca68bu;
    h ^= h >> 16u;
    return vec4(h >> 8u) * (1.0 / 16777216.0);
}
float cloudNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    vec4 v = cloudCornerValues(i);
    return mix(mix(v.x, v.y, f.x), mix(v.z, v.w, f.x), f.y);
}
void main() {
    vec3 d = normalize(v_direction);
    // The gradient skyColor gives, its two blends folded into the horizon and zenith colours.
    vec3 color = mix(v_horizon, v_zenith, sqrt(clamp(d.y, 0.0, 1.0)));

    float facing = dot(d, -u_lightDirection);
    color += v_sun * smoothstep(v_sunSize, v_sunSize + 0.0003, facing);
    // The glow round the sun, facing^48 by squaring (pow is an exp and a log a pixel).
    float toward = max(facing, 0.0);
    float toward2 = toward * toward;
    float toward4 = toward2 * toward2;
    float toward8 = toward4 * toward4;
    float toward16 = toward8 * toward8;
    color += v_glow * (toward16 * toward16 * toward16);

    if (d.y > 0.02) {
        vec2 p = d.xz / (d.y + 0.08) * 3.0 + vec2(u_time * 0.02, u_time * 0.006);
        float n = cloudNoise(p) * 0.8 + cloudNoise(p * 2.3 + 5.1) * 0.2;
        float cover = smoothstep(0.58, 0.62, n) * smoothstep(0.02, 0.3, d.y);
        vec3 cloud = v_cloud * (0.9 + 0.1 * smoothstep(0.6, 0.75, n));
        color = mix(color, cloud, cover * 0.85);
    }
    color = mix(_FogColor.rgb, color, smoothstep(0.0, 0.16, d.y));
    fragColor = vec4(toGamma(color), 1.0);
}
)";
// ---- end of Sky background -------------------------------------------------------------------

// Interface elements: screen pixels, vertex colours times an optional texture, faded by the
// canvas groups above them.
const char* const uiVertex = CHUTE_GLSL_HEADER CHUTE_GLSL_VERTEX_PRELUDE R"(
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

const char* const uiFragment = CHUTE_GLSL_HEADER R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alpha;
out vec4 fragColor;
void main() {
    vec4 color = v_color * texture(u_texture, v_uv);
    fragColor = vec4(color.rgb, color.a * u_alpha);
}
)";

// ---- Land: the world below the chute ------------------------------------------------------
// Everything is worked out per vertex (its faces are large and flat-shaded, and the fragment
// stage then costs next to nothing): the sun scaled by how bright the scheme's sky is, an ambient
// of the sky's colours by how far the face turns up, then the fog, thinner than the chute's so the
// land far below keeps its colours near by and still fades out into the distance.
const char* const landVertex = CHUTE_GLSL_HEADER CHUTE_GLSL_COMMON R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec4 _SkyboxColor0;
uniform vec4 _SkyboxColor1;
uniform vec4 _SkyboxColor2;
uniform vec4 _SkyboxColor3;
uniform float _SkyboxColorBlend;
out vec3 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_model) * a_normal);
    vec3 horizon = mix(_SkyboxColor0.rgb, _SkyboxColor2.rgb, _SkyboxColorBlend);
    vec3 zenith = mix(_SkyboxColor1.rgb, _SkyboxColor3.rgb, _SkyboxColorBlend);
    float daylight = clamp(dot(horizon + zenith, vec3(0.2126, 0.7152, 0.0722)) * 1.1, 0.06, 1.0);
    vec3 ambient = mix(horizon, zenith, n.y * 0.5 + 0.5) * 0.55 + vec3(0.04);
    float direct = max(dot(n, -u_lightDirection), 0.0) * daylight;
    vec3 lit = toLinear(a_color.rgb) * (ambient + direct * u_lightColor);
    float kept = exp(-max(_FogDensity, 0.0) * 0.35 * length(world.xyz - u_cameraPosition));
    v_color = toGamma(mix(_FogColor.rgb, lit, kept));
    gl_Position = u_viewProjection * world;
}
)";

const char* const landFragment = CHUTE_GLSL_HEADER R"(
in vec3 v_color;
out vec4 fragColor;
void main() {
    fragColor = vec4(v_color, 1.0);
}
)";
// ---- end of Land ---------------------------------------------------------------------------

const GlShaderSource sources[] = {
    {ShaderNames::water, meshVertex, waterFragment},
    {ShaderNames::trackWall, meshVertex, trackWallFragment},
    {ShaderNames::lit, meshVertex, litFragment},
    {ShaderNames::flash, meshVertex, flashFragment},
    {ShaderNames::transparent, meshVertex, transparentFragment},
    {ShaderNames::sky, meshVertex, skyFragment},
    {ShaderNames::particles, particleVertex, particleFragment},
    {ShaderNames::wake, wakeVertex, wakeFragment},
    {ShaderNames::outline, outlineVertex, outlineFragment},
    {ShaderNames::ui, uiVertex, uiFragment},
    {ShaderNames::land, landVertex, landFragment},
    {skyBackgroundProgram, skyBackgroundVertex, skyBackgroundFragment},
};

} // namespace

std::span<const GlShaderSource> ShaderSources() {
    return sources;
}

} // namespace Engine::Backend
