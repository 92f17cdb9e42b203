/*
 * Turns a recipe of primitive shapes into one vertex and index list. FromRecipe calls Build for
 * the full mesh, then again on recipes with fewer segments. Build walks the material slots, and
 * for each matching part BuildPart picks a shape function that emits through a PartBuilder into
 * the mesh's own lists. Shape functions need not wind triangles outward, but their normals must
 * point out: FaceOutward runs last and turns triangles by them. Ranges and bounds come from the
 * list sizes around a part, so parts must be emitted one at a time.
 */
#include "platform/render/Mesh.h"

#include "platform/math/QuaternionMath.h"
#include "platform/render/MeshRecipe.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <numeric>

namespace platform {
namespace {

constexpr float Pi = glm::pi<float>();

// Collects one part's triangles in its own space, then places them.
class PartBuilder {
public:
    // Keeps references to the mesh's lists, so the indices Vertex returns count from the start of
    // the whole mesh and need no offset when parts are joined.
    PartBuilder(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, const MeshPart& part)
        : _vertices(vertices), _indices(indices), _first(vertices.size()), _color(part.color) {
        _rotation = Euler(part.rotation);
        _scale = part.scale;
        _position = part.position;
    }

    // Scales, then rotates, then moves. With scale (2, 1, 1) the normal (0.71, 0.71, 0) becomes
    // (0.35, 0.71, 0) and is brought back to length 1 as about (0.45, 0.89, 0), leaning away from
    // the stretched axis.
    std::uint32_t Vertex(const Vector3& position, const Vector3& normal) {
        const Vector3 placed = _position + _rotation * (position * _scale);
        // Normals take the inverse scale so squashed shapes still light right.
        Vector3 turned = _rotation * (normal / SafeScale());
        const float length = glm::length(turned);
        turned = length > 0.0f ? turned / length : Vector3(0.0f, 1.0f, 0.0f);
        _vertices.push_back({placed, turned, _color});
        return static_cast<std::uint32_t>(_vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat quad from four corners with one normal.
    void Face(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal) {
        // C++ leaves the order of these four Vertex calls open, so the corners may land in the
        // list in another order; each index still names its own corner.
        Quad(Vertex(a, normal), Vertex(b, normal), Vertex(c, normal), Vertex(d, normal));
    }

private:
    Vector3 SafeScale() const {
        // A scale of 0 flattens positions in Vertex, which uses the real scale, while a normal is
        // divided by 1e-6, so any component along the flattened axis outweighs the others.
        auto safe = [](float s) { return std::abs(s) < 1e-6f ? 1e-6f : s; };
        return {safe(_scale.x), safe(_scale.y), safe(_scale.z)};
    }

    std::vector<MeshVertex>& _vertices;
    std::vector<std::uint32_t>& _indices;
    std::size_t _first;
    Color _color;
    Quaternion _rotation;
    Vector3 _scale;
    Vector3 _position;
};

int Segments(int authored) { return std::clamp(authored, 3, 64); }
// The finite test is needed because std::max(NaN, 0.0f) returns its first argument, NaN. Infinity
// becomes 0 too, which flattens the shape instead of giving unbounded vertices.
float NonNegative(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

void BuildBox(PartBuilder& b, const Vector3& size) {
    // Half extents: size (2, 1, 1) gives x from -1 to 1. Each face adds its own four corners, 24
    // in all, because a shared corner could hold only one normal and the edges would shade as if
    // rounded.
    const Vector3 h = glm::max(size, Vector3(0.0f)) * 0.5f;
    b.Face({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    b.Face({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    b.Face({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    b.Face({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    b.Face({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    b.Face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
}

void BuildPlane(PartBuilder& b, const Vector3& size) {
    const float x = NonNegative(size.x) * 0.5f;
    const float z = NonNegative(size.z) * 0.5f;
    b.Face({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
}

// A ring of latitude bands between two polar angles, with a centre offset in
// y (a capsule's hemispheres sit at the ends of its straight part).
void BuildSphereBand(PartBuilder& b, float radius, int segments, float fromPolar, float toPolar, int bands,
                     float yOffset) {
    std::vector<std::uint32_t> previous;
    // One ring more than there are bands. At a pole the sine is 0 or close to it, so the whole
    // ring meets in one point and one triangle of each quad there has next to no area.
    for (int band = 0; band <= bands; ++band) {
        const float polar = fromPolar + (toPolar - fromPolar) * static_cast<float>(band) / static_cast<float>(bands);
        std::vector<std::uint32_t> ring;
        for (int s = 0; s <= segments; ++s) {
            const float around = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 normal(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
            ring.push_back(b.Vertex(normal * radius + Vector3(0.0f, yOffset, 0.0f), normal));
        }
        if (!previous.empty()) {
            for (int s = 0; s < segments; ++s) {
                b.Quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
            }
        }
        previous = std::move(ring);
    }
}

// The side of a cylinder or cone: radius r0 at y0 to r1 at y1.
void BuildSide(PartBuilder& b, int segments, float r0, float y0, float r1, float y1) {
    // The normal tilts up by the fall in radius per unit of height: a cone of radius 0.5 and
    // height 1 has slope 0.5, a cylinder 0. The floor avoids dividing by 0 when the height is 0.
    const float slope = (r0 - r1) / std::max(y1 - y0, 1e-6f);
    std::uint32_t lastLow = 0;
    std::uint32_t lastHigh = 0;
    for (int s = 0; s <= segments; ++s) {
        const float around = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 out(std::cos(around), 0.0f, std::sin(around));
        const Vector3 normal = glm::normalize(out + Vector3(0.0f, slope, 0.0f));
        const std::uint32_t low = b.Vertex(out * r0 + Vector3(0.0f, y0, 0.0f), normal);
        const std::uint32_t high = b.Vertex(out * r1 + Vector3(0.0f, y1, 0.0f), normal);
        if (s > 0) {
            b.Quad(lastLow, low, high, lastHigh);
        }
        lastLow = low;
        lastHigh = high;
    }
}

void BuildDisc(PartBuilder& b, int segments, float radius, float y, float facing) {
    const Vector3 normal(0.0f, facing, 0.0f);
    const std::uint32_t centre = b.Vertex({0.0f, y, 0.0f}, normal);
    std::uint32_t last = 0;
    for (int s = 0; s <= segments; ++s) {
        const float around = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        const std::uint32_t rim = b.Vertex({std::cos(around) * radius, y, std::sin(around) * radius}, normal);
        if (s > 0) {
            b.Triangle(centre, last, rim);
        }
        last = rim;
    }
}

bool InsideTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    auto cross = [](const Vector2& o, const Vector2& u, const Vector2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    // Works for a triangle given counter-clockwise. A point exactly on an edge counts as inside,
    // so Triangulate won't cut an ear whose edge another corner touches.
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple polygon given counter-clockwise; gives index triples.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vector2>& points) {
    std::vector<std::array<std::size_t, 3>> triangles;
    std::vector<std::size_t> left(points.size());
    std::iota(left.begin(), left.end(), std::size_t{0});
    std::size_t guard = 0;
    // Each pass cuts one corner or leaves the loop, so n points give at most n - 2 triangles. For
    // the square (0,0), (1,0), (1,1), (0,1) the first pass cuts 3, 0, 1 and the remaining 1, 2, 3
    // is added after the loop.
    while (left.size() > 3 && guard++ < points.size() * points.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()];
            const std::size_t ib = left[i];
            const std::size_t ic = left[(i + 1) % left.size()];
            const Vector2 a = points[ia], b = points[ib], c = points[ic];
            // Twice the signed area of the corner. Zero is refused as well, so a point on a
            // straight run is not cut as an empty triangle.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) {
                continue;  // a reflex corner is no ear
            }
            bool empty = true;
            for (const std::size_t other : left) {
                if (other != ia && other != ib && other != ic && InsideTriangle(points[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.push_back({ia, ib, ic});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            break;  // not a simple polygon: keep what was clipped
        }
    }
    if (left.size() == 3) {
        triangles.push_back({left[0], left[1], left[2]});
    }
    return triangles;
}

void BuildExtrusion(PartBuilder& b, std::vector<Vector2> outline, float depth) {
    if (outline.size() < 3) {
        return;
    }
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2& p = outline[i];
        const Vector2& q = outline[(i + 1) % outline.size()];
        // Shoelace sum, twice the signed area: the unit square gives 2 counter-clockwise and -2
        // clockwise. Triangulate and the wall normals below both depend on counter-clockwise
        // order, hence the reversal.
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0.0f) {
        std::reverse(outline.begin(), outline.end());
    }
    const float z = NonNegative(depth) * 0.5f;
    // Both caps use the same triples, so the one at -z is wound inwards until FaceOutward turns it
    // by its normal.
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<std::uint32_t> cap;
        for (const Vector2& p : outline) {
            cap.push_back(b.Vertex({p.x, p.y, side * z}, {0.0f, 0.0f, side}));
        }
        for (const auto& t : Triangulate(outline)) {
            b.Triangle(cap[t[0]], cap[t[1]], cap[t[2]]);
        }
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2& p = outline[i];
        const Vector2& q = outline[(i + 1) % outline.size()];
        const Vector2 edge = q - p;
        const float length = glm::length(edge);
        // A repeated point makes an edge of length 0, which has no normal and would divide by 0.
        if (length <= 0.0f) {
            continue;
        }
        // With the outline counter-clockwise the inside lies to the left of each edge, so this
        // right-hand perpendicular points out: edge (1, 0) gives (0, -1).
        const Vector3 normal(edge.y / length, -edge.x / length, 0.0f);
        b.Face({p.x, p.y, -z}, {q.x, q.y, -z}, {q.x, q.y, z}, {p.x, p.y, z}, normal);
    }
}

void BuildPart(PartBuilder& b, const MeshPart& part) {
    const int segments = Segments(part.segments);
    const float radius = NonNegative(part.radius);
    const float height = NonNegative(part.height);
    switch (part.shape) {
        case MeshShape::Box: BuildBox(b, part.size); break;
        case MeshShape::Plane: BuildPlane(b, part.size); break;
        case MeshShape::Sphere: BuildSphereBand(b, radius, segments, 0.0f, Pi, std::max(segments / 2, 2), 0.0f); break;
        case MeshShape::Capsule: {
            // Half the straight part, since height counts the round ends. Height 2 and radius 0.5
            // give 0.5; a height under two radii gives 0, leaving a sphere.
            const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
            const int bands = std::max(segments / 4, 2);
            BuildSphereBand(b, radius, segments, 0.0f, Pi * 0.5f, bands, straight);
            BuildSide(b, segments, radius, -straight, radius, straight);
            BuildSphereBand(b, radius, segments, Pi * 0.5f, Pi, bands, -straight);
            break;
        }
        case MeshShape::Cylinder:
            BuildSide(b, segments, radius, -height * 0.5f, radius, height * 0.5f);
            BuildDisc(b, segments, radius, height * 0.5f, 1.0f);
            BuildDisc(b, segments, radius, -height * 0.5f, -1.0f);
            break;
        case MeshShape::Cone:
            BuildSide(b, segments, radius, -height * 0.5f, 0.0f, height * 0.5f);
            BuildDisc(b, segments, radius, -height * 0.5f, -1.0f);
            break;
        case MeshShape::Extrusion: BuildExtrusion(b, part.outline, part.depth); break;
    }
}

Bounds BoundsOf(const std::vector<MeshVertex>& vertices, std::size_t first) {
    if (first >= vertices.size()) {
        return {};
    }
    Vector3 low = vertices[first].position;
    Vector3 high = low;
    for (std::size_t i = first; i < vertices.size(); ++i) {
        low = glm::min(low, vertices[i].position);
        high = glm::max(high, vertices[i].position);
    }
    return Bounds::FromMinMax(low, high);
}

bool IsRound(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule || shape == MeshShape::Cylinder ||
           shape == MeshShape::Cone;
}

// How far a round part's flat facets lie inside its true curve: the sag of
// the widest angle one facet spans, at the part's radius times its largest scale.
float PartRoundingError(const MeshPart& part) {
    if (!IsRound(part.shape)) {
        return 0.0f;
    }
    const int segments = Segments(part.segments);
    float step = 2.0f * Pi / static_cast<float>(segments);
    if (part.shape == MeshShape::Sphere) {
        // Whole division can make bands wider than segments: 5 segments give 2 bands of 90 degrees
        // against steps of 72, so the wider angle decides.
        step = std::max(step, Pi / static_cast<float>(std::max(segments / 2, 2)));
    } else if (part.shape == MeshShape::Capsule) {
        step = std::max(step, Pi * 0.5f / static_cast<float>(std::max(segments / 4, 2)));
    }
    const float scale = std::max({std::abs(part.scale.x), std::abs(part.scale.y), std::abs(part.scale.z)});
    // Radius 0.5 with 16 segments and scale 1 gives 0.5 * (1 - cos(11.25 degrees)), about 0.0096
    // units.
    return NonNegative(part.radius) * NonNegative(scale) * (1.0f - std::cos(step * 0.5f));
}

// A mesh small on screen is drawn with its round parts at these fractions of
// their segments, never fewer than DetailFloor: silhouettes stay round, and
// the choice by size keeps the facets under a pixel or so.
constexpr float DetailFractions[] = {0.75f, 0.5f};
constexpr int DetailFloor = 6;

}  // namespace

std::shared_ptr<Mesh> Mesh::FromRecipe(const MeshRecipe& recipe) {
    std::shared_ptr<Mesh> mesh = Build(recipe);
    MeshRecipe coarser = recipe;
    for (const float fraction : DetailFractions) {
        bool fewer = false;
        for (std::size_t i = 0; i < recipe.parts.size(); ++i) {
            const int authored = Segments(recipe.parts[i].segments);
            // Taken from the authored count, not the last detail's: 16 gives 12, then 8. With 8
            // the floor holds the second step at 6, and 5 stays 5, since a detail must not gain
            // segments.
            const int segments = std::min(authored, std::max(DetailFloor, static_cast<int>(std::lround(
                                                                              static_cast<float>(authored) * fraction))));
            if (IsRound(recipe.parts[i].shape) && segments < Segments(coarser.parts[i].segments)) {
                coarser.parts[i].segments = segments;
                fewer = true;
            }
        }
        if (fewer) {
            mesh->_coarser.push_back(Build(coarser));
        }
    }
    return mesh;
}

const Mesh& Mesh::ForScale(float pixelsPerUnit, float tolerance) const {
    const Mesh* chosen = this;
    for (const std::shared_ptr<const Mesh>& detail : _coarser) {
        // Written as a negated <= so that a NaN stops at the finer mesh. With errors 0.017 and
        // 0.038 at 20 pixels per unit, a tolerance of 0.5 passes the first (0.34) and stops at the
        // second (0.76).
        if (!(detail->_roundingError * pixelsPerUnit <= tolerance)) {
            break;
        }
        chosen = detail.get();
    }
    return *chosen;
}

std::shared_ptr<Mesh> Mesh::Build(const MeshRecipe& recipe) {
    auto mesh = std::make_shared<Mesh>();
    const int slots = std::max(recipe.MaterialSlotCount(), 1);
    mesh->_subMeshes.resize(static_cast<std::size_t>(slots));
    // Parts are laid out slot by slot so each slot's triangles are one range.
    for (int slot = 0; slot < slots; ++slot) {
        SubMesh& sub = mesh->_subMeshes[static_cast<std::size_t>(slot)];
        sub.firstIndex = static_cast<std::uint32_t>(mesh->_indices.size());
        for (const MeshPart& part : recipe.parts) {
            // Negative slots count as 0 here, or such a part would match no slot and be left out.
            // Entries in _parts therefore follow slot order, and recipe order only within a slot.
            if (std::max(part.material, 0) != slot) {
                continue;
            }
            PartRange range;
            range.firstIndex = static_cast<std::uint32_t>(mesh->_indices.size());
            range.slot = slot;
            range.bone = part.bone;
            const std::size_t firstVertex = mesh->_vertices.size();
            PartBuilder builder(mesh->_vertices, mesh->_indices, part);
            BuildPart(builder, part);
            range.indexCount = static_cast<std::uint32_t>(mesh->_indices.size()) - range.firstIndex;
            range.bounds = BoundsOf(mesh->_vertices, firstVertex);
            mesh->_parts.push_back(range);
            mesh->_skinned = mesh->_skinned || part.bone >= 0;
            mesh->_roundingError = std::max(mesh->_roundingError, PartRoundingError(part));
        }
        sub.indexCount = static_cast<std::uint32_t>(mesh->_indices.size()) - sub.firstIndex;
    }
    mesh->_bounds = BoundsOf(mesh->_vertices, 0);
    // Needs the finished lists. It swaps only inside an index triple, so the ranges set above stay
    // valid.
    mesh->FaceOutward();
    return mesh;
}

void Mesh::FaceOutward() {
    // Each triangle turns so that (b - a) x (c - a) points the way its
    // normals do; the window then culls the faces turned away from the eye.
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const MeshVertex& a = _vertices[_indices[i]];
        const MeshVertex& b = _vertices[_indices[i + 1]];
        const MeshVertex& c = _vertices[_indices[i + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A negative scale can mirror a part and reverse its winding, which this corrects too.
        // Triangles without area give 0 and stay as they are.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) {
            std::swap(_indices[i + 1], _indices[i + 2]);
        }
    }
}

}  // namespace platform
