#pragma once

#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/CompactList.h"
#include "engine/scene/SharedText.h"

namespace engine {

// What a renderer draws a surface with, as named properties: colours ("_Color") and textures
// ("_MainTex", a texture id the app's renderer resolves from the content's texture recipes).
// Colours and textures are separate namespaces. A renderer holds its own copies, so changing
// one object's material never changes another's. A level holds hundreds of thousands of
// materials naming the same few properties and textures, so those names are shared texts and
// each list holds exactly what was set.
class Material {
public:
    Material() = default;
    explicit Material(std::string_view materialName) : name(materialName) {}

    SharedText name;

    void SetColor(std::string_view property, const glm::vec4& value);
    // The colour, or fallback when the material has no such colour.
    glm::vec4 GetColor(std::string_view property,
                       const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasColor(std::string_view property) const;

    // Setting an id the process has seen before allocates nothing.
    void SetTexture(std::string_view property, std::string_view textureId);
    // The texture id, or an empty string when the material has no such texture.
    const std::string& GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;

    // A colour or a texture of that name.
    bool HasProperty(std::string_view property) const {
        return HasColor(property) || HasTexture(property);
    }

    // Bumped by every Set, so a renderer can tell when to rebuild what it cached.
    unsigned revision() const { return revision_; }

    struct ColorProperty {
        SharedText name;
        glm::vec4 value;
    };
    struct TextureProperty {
        SharedText name;
        SharedText textureId;
    };
    std::span<const ColorProperty> colors() const { return colors_.view(); }
    std::span<const TextureProperty> textures() const { return textures_.view(); }

private:
    // Most materials hold one colour: it sits in the list itself, and the revision in the list's
    // tail padding.
    [[no_unique_address]] InlineFirstList<ColorProperty> colors_;
    unsigned revision_ = 0;
    CompactList<TextureProperty> textures_;
};

}  // namespace engine
