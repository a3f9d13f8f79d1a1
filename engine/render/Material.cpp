/*
 * Keeps a material's colours and texture ids in two separate lists, searched from the front by
 * property name. Setters overwrite an existing entry or append a new one, and raise revision_
 * either way, even when the value is unchanged. Getters fall back when the name is absent.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

// List deduces as const or not, so setters get an iterator they can write through.
template <typename List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.name == name; });
}

const std::string& EmptyTexture() {
    // Static, so the reference GetTexture returns for a missing property stays valid.
    static const std::string empty;
    return empty;
}

}  // namespace

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    ++revision_;
    auto it = FindNamed(colors_, property);
    if (it != colors_.end()) {
        it->value = value;
    } else {
        colors_.push_back({std::string(property), value});
    }
}

glm::vec4 Material::GetColor(std::string_view property, const glm::vec4& fallback) const {
    auto it = FindNamed(colors_, property);
    return it != colors_.end() ? it->value : fallback;
}

bool Material::HasColor(std::string_view property) const {
    return FindNamed(colors_, property) != colors_.end();
}

void Material::SetTexture(std::string_view property, std::string_view textureId) {
    ++revision_;
    auto it = FindNamed(textures_, property);
    if (it != textures_.end()) {
        it->textureId.assign(textureId);
    } else {
        textures_.push_back({std::string(property), std::string(textureId)});
    }
}

const std::string& Material::GetTexture(std::string_view property) const {
    auto it = FindNamed(textures_, property);
    // The reference points into the list, so a later SetTexture may change or invalidate it.
    return it != textures_.end() ? it->textureId : EmptyTexture();
}

bool Material::HasTexture(std::string_view property) const {
    return FindNamed(textures_, property) != textures_.end();
}

}  // namespace engine
