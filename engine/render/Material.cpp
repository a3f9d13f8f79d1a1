/*
 * Keeps a material's colours and textures in two unsorted lists, searched from the front by
 * property name. Setters overwrite the entry they find or append one, so a name occurs at most
 * once per list.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

// Compares texts, so a look-up interns nothing.
template <typename List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [name](const auto& p) { return p.name.view() == name; });
}

const std::string& EmptyTexture() {
    // Static because GetTexture returns a reference, which must outlive the call.
    static const SharedText empty;
    return empty;
}

}  // namespace

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    // Counts every call, even one that sets an equal value.
    ++revision_;
    auto it = FindNamed(colors_, property);
    if (it != colors_.end()) {
        it->value = value;
    } else {
        colors_.push_back({SharedText(property), value});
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
        // An unchanged id skips building a new SharedText, though the revision has already moved.
        if (it->textureId.view() != textureId) it->textureId = SharedText(textureId);
    } else {
        textures_.push_back({SharedText(property), SharedText(textureId)});
    }
}

const std::string& Material::GetTexture(std::string_view property) const {
    auto it = FindNamed(textures_, property);
    return it != textures_.end() ? it->textureId.str() : EmptyTexture();
}

// Also true for a texture set to an empty id, which GetTexture alone can't tell from a missing
// one.
bool Material::HasTexture(std::string_view property) const {
    return FindNamed(textures_, property) != textures_.end();
}

}  // namespace engine
