/*
 * Turns the UI items of one frame into coloured, textured triangles, held in batches until a
 * single upload. Draw picks the handler by the graphic's type; the handler chooses a texture with
 * Bind, then emits quads through Quad or Put, which files them under texture_. Bind therefore has
 * to come before the quads it concerns. At the end Flush uploads and draws the batches in order,
 * counting into stats_, which Draw has pointed at the caller's statistics. The GL context must be
 * current throughout.
 */
#include "platform/render/ui_painter.h"

#include "platform/render/gl_renderer.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/shaders.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/line_strip.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rl {

namespace {
// Becomes the first component of a vertex's fill. 0 is also what plain quads carry, so a value
// outside the enum is sent as no fill method.
float FillMethodCode(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal:
      return 1;
    case Image::FillMethod::Vertical:
      return 2;
    case Image::FillMethod::Radial90:
      return 3;
    case Image::FillMethod::Radial180:
      return 4;
    case Image::FillMethod::Radial360:
      return 5;
  }
  return 0;
}
}  // namespace

std::unique_ptr<UiPainter> UiPainter::Create(gl::GpuCache& cache, std::string& error) {
  std::unique_ptr<UiPainter> p(new UiPainter(cache));
  if (!p->program_.Build(gl::shaders::kUiVertex, gl::shaders::kUiFragment, "", error)) return nullptr;
  glGenVertexArrays(1, &p->vao_);
  glGenBuffers(1, &p->vbo_);
  glBindVertexArray(p->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, p->vbo_);
  // The vertex array records each pointer together with the buffer bound at that moment, so vbo_
  // has to be bound before these calls.
  auto attr = [](GLuint i, GLint n, size_t offset) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(Vertex, position));
  attr(1, 2, offsetof(Vertex, uv));
  attr(2, 4, offsetof(Vertex, color));
  attr(3, 2, offsetof(Vertex, local));
  attr(4, 4, offsetof(Vertex, fill));
  glBindVertexArray(0);
  return p;
}

UiPainter::~UiPainter() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

// Searches from the newest batch back for one with the bound texture, and stops at the first other
// batch this quad overlaps, since joining anything older would draw the quad beneath it. With
// batches A then B, a quad using A's texture joins A if it misses all of B's boxes, and otherwise
// starts a third batch on top. Overlap inside a batch does not matter: its triangles are drawn in
// the order added.
void UiPainter::Put(const Vertex (&quad)[6]) {
  Box box{quad[0].position, quad[0].position};
  for (const Vertex& v : quad) {
    box.min = glm::min(box.min, v.position);
    box.max = glm::max(box.max, v.position);
  }
  // A pixel's margin: quads that only touch still count as overlapping.
  box.min -= Vector2(1.0f);
  box.max += Vector2(1.0f);
  Batch* into = nullptr;
  for (auto it = batches_.rbegin(); it != batches_.rend(); ++it) {
    if (it->texture == texture_) {
      into = &*it;
      break;
    }
    // The area is a quick rejection: it can span wide gaps between quads, so a hit there still
    // needs one real box to overlap.
    if (it->area.Overlaps(box) &&
        std::any_of(it->boxes.begin(), it->boxes.end(), [&](const Box& b) { return b.Overlaps(box); }))
      break;
  }
  if (!into) {
    into = &batches_.emplace_back();
    into->texture = texture_;
    into->area = box;
  }
  into->verts.insert(into->verts.end(), std::begin(quad), std::end(quad));
  into->boxes.push_back(box);
  into->area = {glm::min(into->area.min, box.min), glm::max(into->area.max, box.max)};
}

// Draws each batch as a range of one shared buffer: with batches of 6 and 12 vertices, the second
// draw starts at vertex 6.
void UiPainter::Flush() {
  if (batches_.empty()) return;
  verts_.clear();
  for (const Batch& b : batches_) verts_.insert(verts_.end(), b.verts.begin(), b.verts.end());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(b.verts.size()));
    first += static_cast<GLint>(b.verts.size());
    ++stats_->drawCalls;
    ++stats_->stateChanges;  // the texture
    stats_->triangles += static_cast<int>(b.verts.size() / 3);
  }
  batches_.clear();
}

// Corner 0 is the rectangle's origin, corner 3 lies along its x and corner 1 along its y, so (0.5,
// 0.5) lands in the middle even when the rectangle is rotated.
void UiPainter::Quad(const UiDrawItem& item, Vector2 l0, Vector2 l1, Vector2 uv0, Vector2 uv1, Color c, Vector4 fill) {
  const auto& k = item.corners;
  auto at = [&](Vector2 l) {
    Vector3 p = k[0] + (k[3] - k[0]) * l.x + (k[1] - k[0]) * l.y;
    return Vector2(p.x, p.y);
  };
  Vertex a{at(l0), uv0, c, l0, fill};
  Vertex b{at({l1.x, l0.y}), {uv1.x, uv0.y}, c, {l1.x, l0.y}, fill};
  Vertex d{at(l1), uv1, c, l1, fill};
  Vertex e{at({l0.x, l1.y}), {uv0.x, uv1.y}, c, {l0.x, l1.y}, fill};
  Put({a, b, d, a, d, e});
}

void UiPainter::DrawImage(const UiDrawItem& item, const Image& image) {
  std::shared_ptr<Texture2D> tex;
  if (image.sprite) tex = Resources::Load<Texture2D>(image.sprite.name);
  Bind(cache_.TextureFor(tex));
  const Vector4 noFill{0, 1, 0, 1};
  Vector2 l0{0, 0}, l1{1, 1};
  float w = glm::length(item.corners[3] - item.corners[0]);
  float h = glm::length(item.corners[1] - item.corners[0]);
  if (image.preserveAspect && tex && w > 0 && h > 0) {
    // Shrink one side so the picture keeps its proportions, centred.
    float pictureAspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    // A 200 by 100 picture in a square rectangle has aspects 2 and 1, so s is 0.5 and the picture
    // covers heights 0.25 to 0.75 at full width.
    float rectAspect = w / h;
    if (pictureAspect > rectAspect) {
      float s = rectAspect / pictureAspect;
      l0.y = 0.5f - s * 0.5f;
      l1.y = 0.5f + s * 0.5f;
    } else {
      float s = pictureAspect / rectAspect;
      l0.x = 0.5f - s * 0.5f;
      l1.x = 0.5f + s * 0.5f;
    }
  }
  if (image.type == Image::Type::Filled) {
    Vector4 fill{FillMethodCode(image.fillMethod), image.fill(), static_cast<float>(image.fillOrigin),
                 image.fillClockwise ? 1.0f : 0.0f};
    Quad(item, l0, l1, {0, 0}, {1, 1}, item.color, fill);
    return;
  }
  const Vector4& border = image.sprite.border;  // left, bottom, right, top in sprite pixels
  if (image.type != Image::Type::Sliced || !tex || w <= 0 || h <= 0 ||
      (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
    Quad(item, l0, l1, {0, 0}, {1, 1}, item.color, noFill);
    return;
  }
  // Nine pieces: the corners keep their pixel size, the edges and middle stretch. Borders wider
  // than the rectangle shrink together so the corners still meet.
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  Vector4 px{border.x * item.pixelScale.x, border.y * item.pixelScale.y, border.z * item.pixelScale.x,
             border.w * item.pixelScale.y};
  // Two 30 pixel borders across a width of 40 give sx = 40/60, so both cuts land at 0.5, leaving
  // the middle column no width to draw. The 1e-3 floor avoids dividing by zero when neither side
  // has a border.
  float sx = std::min(1.0f, w / std::max(px.x + px.z, 1e-3f));
  float sy = std::min(1.0f, h / std::max(px.y + px.w, 1e-3f));
  const float xs[4] = {0, px.x * sx / w, 1 - px.z * sx / w, 1};
  const float ys[4] = {0, px.y * sy / h, 1 - px.w * sy / h, 1};
  const float us[4] = {0, border.x / tw, 1 - border.z / tw, 1};
  const float vs[4] = {0, border.y / th, 1 - border.w / th, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        Quad(item, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, item.color, noFill);
}

void UiPainter::DrawText(const UiDrawItem& item, const Text& text) {
  float w = glm::length(item.corners[3] - item.corners[0]);
  float h = glm::length(item.corners[1] - item.corners[0]);
  if (w <= 0 || h <= 0) return;
  std::vector<TextRun> styled = text.runs(item.color);
  if (styled.empty()) return;
  const float scale = item.pixelScale.y;
  const float vf = VerticalFractionFromTop(text.alignment);
  const LayoutOptions options{.boxWidth = w,
                              .wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap,
                              .lineSpacing = text.lineSpacing,
                              .align = HorizontalFraction(text.alignment)};

  auto runsAt = [&](int size) {
    std::vector<LayoutRun> runs;
    for (const TextRun& run : styled) {
      // A run with its own size keeps it whatever the candidate, so best fit only resizes the runs
      // that have none.
      const int canvasSize = run.size > 0 ? run.size : size;
      runs.push_back({run.text, TextStyle{.font = text.font,
                                          .pixelSize = std::max(
                                              1, static_cast<int>(std::lround(static_cast<float>(canvasSize) * scale))),
                                          .bold = run.bold || text.fontStyle == FontStyle::Bold ||
                                                  text.fontStyle == FontStyle::BoldAndItalic,
                                          .italic = run.italic || text.fontStyle == FontStyle::Italic ||
                                                    text.fontStyle == FontStyle::BoldAndItalic}});
    }
    return runs;
  };

  int size = text.fontSize;
  if (text.resizeTextForBestFit) {
    // The largest size between the limits whose block fits the rectangle: its width, and its height
    // where the text may not run over.
    auto fits = [&](int candidate) {
      const TextBlock& block = text_.LayOut(runsAt(candidate), options, frame_);
      return block.width <= w + 0.5f &&
             (text.verticalOverflow == VerticalWrapMode::Overflow || block.height <= h + 0.5f);
    };
    // The maximum is tried first, then the range below it is halved: limits 10 and 40 with 40 too
    // large go on to 24, then 32 if that fits or 16 if not. The size stays at the minimum when
    // nothing fits. If the limits are swapped, the maximum alone is used.
    int lo = std::min(text.resizeTextMinSize, text.resizeTextMaxSize), hi = text.resizeTextMaxSize;
    size = lo;
    if (fits(hi)) {
      size = hi;
    } else {
      --hi;
      while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
          size = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
    }
  }

  const std::vector<LayoutRun> runs = runsAt(size);
  const TextBlock& block = text_.LayOut(runs, options, frame_);
  // Here y runs up from the rectangle's bottom: a block 40 high in a rectangle of 100 with vf 0.5
  // has its top at 70.
  const float top = h - (h - block.height) * vf;
  for (const PlacedPiece& piece : block.pieces) {
    const TextCache::Entry& e = text_.Piece(runs, piece, frame_);
    if (!e.texture) continue;
    const float ew = static_cast<float>(e.width), eh = static_cast<float>(e.height);
    // The baseline counts down from the block's top, and the piece's upper edge is its ascent
    // above that.
    float y1 = top - (piece.baseline - static_cast<float>(text_.Metrics(runs, piece).ascent)), y0 = y1 - eh;
    float v0 = 1.0f, v1 = 0.0f;  // the surface's rows run from the top
    // Cuts the quad and its texture part together. A piece 20 high from y0 = -5 to y1 = 15 gets v0
    // = 0.75 and y0 = 0, losing its lowest quarter without being squashed. A piece wholly outside
    // ends with y1 at or below y0 and is skipped.
    if (text.verticalOverflow == VerticalWrapMode::Truncate) {
      if (y0 < 0) {
        v0 = y1 / eh;
        y0 = 0;
      }
      if (y1 > h) {
        v1 = (y1 - h) / eh;
        y1 = h;
      }
      if (y1 <= y0) continue;
    }
    Bind(e.texture);
    Quad(item, {piece.x / w, y0 / h}, {(piece.x + ew) / w, y1 / h}, {0, v0}, {1, v1}, styled[piece.run].color,
         {0, 1, 0, 1});
  }
}

void UiPainter::DrawLine(const UiDrawItem& item, const LineStrip& line) {
  if (line.points.size() < 2) return;
  Bind(cache_.TextureFor(nullptr));
  const auto& k = item.corners;
  auto at = [&](Vector2 l) {
    Vector3 p = k[0] + (k[3] - k[0]) * l.x + (k[1] - k[0]) * l.y;
    return Vector2(p.x, p.y);
  };
  const float half = 0.5f * line.thickness * item.pixelScale.y;
  const Vector4 noFill{0, 1, 0, 1};
  const Color c = item.color;
  for (size_t i = 1; i < line.points.size(); ++i) {
    Vector2 a = at(line.points[i - 1]), b = at(line.points[i]);
    const float length = glm::length(b - a);
    if (!(length > 1e-4f)) continue;  // also skips points that are not numbers
    const Vector2 along = (b - a) / length;
    const Vector2 across{-along.y * half, along.x * half};
    // Square ends half a width long close the notches where two segments meet at an angle.
    a -= along * half;
    b += along * half;
    Vertex v0{a - across, {0, 0}, c, {0, 0}, noFill};
    Vertex v1{b - across, {1, 0}, c, {1, 0}, noFill};
    Vertex v2{b + across, {1, 1}, c, {1, 1}, noFill};
    Vertex v3{a + across, {0, 1}, c, {0, 1}, noFill};
    Put({v0, v1, v2, v0, v2, v3});
  }
}

void UiPainter::Draw(const std::vector<UiDrawItem>& items, int screenWidth, int screenHeight, RenderStats& stats) {
  stats_ = &stats;
  ++frame_;
  glEnable(GL_BLEND);
  // Colour mixes by source alpha, while the alpha channel adds the source in full, so drawing at
  // alpha 0.5 over an opaque target leaves its alpha at 1 (0.5 + 1 times 0.5).
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  ++stats.stateChanges;
  program_.Set("uScreen", Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
  program_.Set("uTex", 0);
  texture_ = 0;
  for (const UiDrawItem& item : items) {
    // Skipped before any batch is touched, so an invisible item cannot stand between two quads of
    // one texture.
    if (item.color.a <= 0.0f) continue;
    if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
      DrawText(item, *text);
    } else if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
      DrawImage(item, *image);
    } else if (auto* line = dynamic_cast<const LineStrip*>(item.graphic)) {
      DrawLine(item, *line);
    }
  }
  Flush();
  // Runs after Flush, because until then the batches may still name textures that belong to the
  // cache.
  if (frame_ % 120 == 0) text_.Collect(frame_);
}

}  // namespace rl
