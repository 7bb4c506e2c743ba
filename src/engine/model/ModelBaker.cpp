/*
 * Walks a model's part tree depth first and draws each shaped part into one mesh builder, handing
 * transform, colour, slot, joint and mirror state down to the children. Seeded choices hash a
 * fixed key with the seed instead of drawing from a running generator, so one choice does not
 * depend on how many were made before it. Colour and slot names are looked up without a check, so
 * the model must have come through ModelFile::Read.
 */
#include "engine/model/ModelBaker.h"

#include <glm/gtc/matrix_transform.hpp>
#include <span>

#include "engine/base/MathUtil.h"
#include "engine/model/ModelMeshBuilder.h"
#include "engine/model/ModelShapes.h"

namespace engine {

namespace {

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

uint32_t Hash(std::string_view key, uint32_t seed) {
    uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return Mix(h ^ Mix(seed + 0x9e3779b9u));
}

// A share in [0, 1] for the key; a half for seed 0.
float Share(std::string_view key, uint32_t seed) {
    // The remainder runs from 0 to 10000, so both ends can be reached; a remainder of 2500 gives
    // 0.25.
    return seed == 0 ? 0.5f : static_cast<float>(Hash(key, seed) % 10001u) / 10000.0f;
}

size_t Choice(std::string_view key, uint32_t seed, size_t count) {
    return seed == 0 || count == 0 ? 0 : Hash(key, seed) % count;
}

struct Baker {
    const ModelFile& model;
    uint32_t seed;
    std::string_view joint;  // only the parts of this joint; empty: every part
    ModelDetail detail;
    ModelMeshBuilder builder;

    struct Inherited {
        Color color;
        uint32_t slot;
        std::string joint;
        bool mirrored;  // an odd number of mirrors above
    };

    void Walk(std::span<const ModelPart> parts, const Matrix4x4& parent, const Inherited& from,
              const std::string& path) {
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            Draw(parts[i], parent, from, false, at);
            // The reflection goes between the parent's matrix and the part's own, so a part at x
            // 0.4 gets its copy at x -0.4. Both share one path and so take the same pick.
            if (parts[i].mirror)
                Draw(parts[i], parent * glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1)), from, true, at);
        }
    }

    void Draw(const ModelPart& part, const Matrix4x4& parent, const Inherited& from, bool mirrorCopy,
              const std::string& path) {
        const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), part.position) *
                                glm::mat4_cast(Euler(part.rotation)) *
                                glm::scale(Matrix4x4(1.0f), part.scale);
        const Matrix4x4 m = parent * local;
        Inherited own{from.color, from.slot, JointOf(part, from.joint, from.mirrored, mirrorCopy),
                      from.mirrored != mirrorCopy};
        if (part.hasColor) {
            own.color = part.color;
        } else if (!part.colorName.empty()) {
            const auto& choices = model.colors.find(part.colorName)->second;
            own.color = choices[Choice(part.colorName, seed, choices.size())];
        }
        if (!part.slot.empty()) own.slot = static_cast<uint32_t>(model.SlotIndex(part.slot));
        // A part of another joint is only left undrawn; its children are still walked, since they
        // may name the wanted joint.
        if (part.shape != ModelShape::Group && (joint.empty() || own.joint == joint)) {
            builder.SetBrush({m, own.color, own.slot, part.decal ? part.size : Vector3(0.0f)});
            BuildModelShape(builder, part, CutOf(part, m, detail));
        }
        Walk(part.parts, m, own, path);
        if (!part.pick.empty()) {
            const size_t k = Choice(path, seed, part.pick.size());
            // The chosen part is walked as a list of one; the "?" keeps its path apart from that
            // of the first child in `parts`.
            Walk(std::span(part.pick).subspan(k, 1), m, own, path + "?");
        }
    }
};

}  // namespace

Mesh BakeModel(const ModelFile& model, uint32_t seed, std::string_view joint, ModelDetail detail) {
    Baker baker{model, seed, joint, detail, ModelMeshBuilder(static_cast<uint32_t>(model.slots.size()))};
    const float height = model.height.x + (model.height.y - model.height.x) * Share("height", seed);
    const float build = model.build.x + (model.build.y - model.build.x) * Share("build", seed);
    // Height scales y and build scales x and z, outside every part, so positions stretch along
    // with sizes.
    baker.Walk(model.parts, glm::scale(Matrix4x4(1.0f), Vector3(build, height, build)),
               {Color(1.0f), 0, "", false}, "");
    return baker.builder.Finish();
}

}  // namespace engine
