/*
 * Maps the address of a mesh or texture to GL objects and refills them when the stored version no
 * longer matches. Each entry holds a weak_ptr, so the cache never keeps an asset alive, and
 * Collect later frees the entries whose owner has died. Every mesh's vertex array also points at
 * one shared instance buffer, which SetInstances refills. A GL context must be current for the
 * whole life of the cache, the constructor and destructor included.
 */
#include "platform/render/gpu_cache.h"

#include <cstddef>

namespace rl::gl {

void UploadRgba(GLuint id, int width, int height, const void* pixels, bool smooth, bool repeat) {
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With an alignment of 8 left set elsewhere, a row 3 pixels wide (12
  // bytes) would be read as 16 and the image would skew.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (smooth) {
    // The mip chain is built from level 0, so this has to follow glTexImage2D; the mipmapped
    // filter below samples nothing useful without a complete chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps. With only level 0 uploaded, the texture would
    // be incomplete until this is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
}

GpuCache::GpuCache() {
  glGenBuffers(1, &instances_);
  glGenTextures(1, &white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  UploadRgba(white_, 1, 1, px, false, false);
}

GpuCache::~GpuCache() {
  for (auto& [k, e] : meshes_) {
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vbo);
    glDeleteBuffers(1, &e.gpu.ibo);
  }
  for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instances_);
}

void GpuCache::SetInstances(const std::vector<MeshInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // glBufferData replaces the storage but keeps the buffer name, so the vertex arrays built in
  // MeshFor stay valid however many instances arrive.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
               GL_STREAM_DRAW);
}

const GpuMesh& GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  MeshEntry& e = meshes_[mesh.get()];
  // The version alone is not enough: a new mesh at a dead one's address could carry the same
  // number. An expired owner therefore forces an upload, which reuses the GL names already in the
  // entry.
  if (e.gpu.vao && e.version == mesh->version() && !e.owner.expired()) return e.gpu;
  if (!e.gpu.vao) {
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vbo);
    glGenBuffers(1, &e.gpu.ibo);
  }
  e.owner = mesh;
  e.version = mesh->version();
  // The vertex array must be bound first, because it records the element buffer binding and the
  // attribute pointers set below.
  glBindVertexArray(e.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The model matrix (four columns), colour, texture placement and outline with emission, from
  // the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, hence
  // instances_ is bound just before. A divisor of 1 advances the attribute once per instance
  // instead of once per vertex.
  auto perInstance = [](GLuint attribute, GLint size, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(attribute, 1);
  };
  // An attribute holds at most four floats, so the matrix takes locations 3 to 6; column c = 2
  // goes to location 5, two Vector4s into the model.
  for (GLuint c = 0; c < 4; ++c) perInstance(3 + c, 4, offsetof(MeshInstance, model) + c * sizeof(Vector4));
  perInstance(7, 4, offsetof(MeshInstance, color));
  perInstance(8, 4, offsetof(MeshInstance, textureST));
  // Two floats read from outline onwards also take in emission, so the two fields must stay
  // adjacent and in this order.
  perInstance(9, 2, offsetof(MeshInstance, outline));
  glBindVertexArray(0);
  // The reference points into a std::map node: later insertions leave it valid, but Collect ends
  // it if it erases this entry.
  return e.gpu;
}

GLuint GpuCache::TextureFor(const std::shared_ptr<Texture2D>& texture) {
  // Returning before the lookup keeps null from becoming a key.
  if (!texture) return white_;
  TextureEntry& e = textures_[texture.get()];
  if (e.id && e.version == texture->version() && !e.owner.expired()) return e.id;
  if (!e.id) glGenTextures(1, &e.id);
  e.owner = texture;
  e.version = texture->version();
  UploadRgba(e.id, texture->width(), texture->height(), texture->pixels().data(), texture->smooth, texture->repeat);
  return e.id;
}

void GpuCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.gpu.vao);
      glDeleteBuffers(1, &it->second.gpu.vbo);
      glDeleteBuffers(1, &it->second.gpu.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rl::gl
