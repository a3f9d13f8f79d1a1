#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What a renderer draws a surface with, as named properties: colours ("_Color") and textures
// ("_MainTex", a texture id the app's renderer resolves from the content's texture recipes).
// Colours and textures are separate namespaces. A renderer holds its own copies, so changing
// one object's material never changes another's.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;

    void SetColor(std::string_view property, const glm::vec4& value);
    // The colour, or fallback when the material has no such colour.
    glm::vec4 GetColor(std::string_view property,
                       const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasColor(std::string_view property) const;

    // Reuses the stored id's room, so setting ids again allocates nothing once warm.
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
        std::string name;
        glm::vec4 value;
    };
    struct TextureProperty {
        std::string name;
        std::string textureId;
    };
    const std::vector<ColorProperty>& colors() const { return colors_; }
    const std::vector<TextureProperty>& textures() const { return textures_; }

private:
    std::vector<ColorProperty> colors_;
    std::vector<TextureProperty> textures_;
    unsigned revision_ = 0;
};

}  // namespace engine
