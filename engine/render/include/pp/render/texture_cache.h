// GPU copies of the scene's pictures and the sampler objects for the
// materials' filter and wrap settings. A picture is uploaded once, with its
// mipmaps, and dropped when the scene no longer holds it; the same picture
// can be drawn with different filters because the filters live in samplers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "pp/gl.h"

#include "pp/engine/material.h"

namespace pp::render {

// A texture object owned by its holder.
class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // 8-bit RGBA rows, first row at t = 0; mipmaps built.
  //
  // The mipmaps are built on the processor, the way the driver would, and
  // uploaded with the picture. glGenerateMipmap on Mesa's llvmpipe draws
  // them: the first call in a process compiles its blit shaders (about
  // 90 ms of every start of the game here), and the driver goes on
  // treating a texture it has drawn into as written, so every later frame
  // that samples it flushes and waits for the rasteriser halfway through
  // (about a fifth of the factory's frame time in bench/render).
  static GlTexture FromRgba(int width, int height, const std::uint8_t* rgba);
  // One coverage byte per pixel, read by the shaders as white with that
  // alpha; first row at t = 0; no mipmaps.
  static GlTexture FromCoverage(int width, int height, const std::uint8_t* coverage);

  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
};

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture's texture; 0 (draw untextured) for a malformed picture.
  GLuint Texture(const std::shared_ptr<const engine::Image>& image);
  GLuint Sampler(engine::MinFilter minFilter, engine::MagFilter magFilter,
                 engine::TextureWrap wrap) const;
  // Forgets the textures of pictures that no one holds any more.
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<const engine::Image> image;
    GlTexture texture;
  };
  std::unordered_map<const engine::Image*, Entry> textures_;
  std::array<GLuint, 12> samplers_{};
};

}  // namespace pp::render
