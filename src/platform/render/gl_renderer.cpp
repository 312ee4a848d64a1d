/*
 * Draws the active cameras, in order of depth, into one offscreen colour texture with a depth
 * buffer, then lays the screen canvases on top; Present copies that picture to the window and
 * ReadPixels to memory. A camera's view is built from meshes, then trails and particles, then
 * world canvases, with the sky under the first camera only. The blur passes come after the cameras
 * and before the screen canvases, so the UI stays sharp. The passes share one Impl, and those that
 * switch the depth test or depth writes off switch them on again for the next.
 */
#include "platform/render/gl_renderer.h"

#include "platform/render/gl_program.h"
#include "platform/render/edge_blur.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/motion_blur.h"
#include "platform/render/particle_system.h"
#include "platform/render/shaders.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace rl {

namespace {
// Create describes this layout to GL field by field, so a changed or added field needs its
// attribute pointer changed there too.
struct EffectVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

// Blends alpha along with the colour and does not clamp t, so callers pass 0 to 1: from red 1 to
// red 0 at t = 0.25 gives 0.75.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

struct GlRenderer::Impl {
  // Indexed by the ShaderKind value, so the order here, the enum and the KIND defines in Create
  // must agree.
  std::array<gl::Program, 3> mesh;  // lit, unlit, emissive
  gl::Program sky, effect, blit, edgeBlur;
  std::unique_ptr<gl::GpuCache> cache;
  // Declared after the cache it is created with, so it is destroyed before it.
  std::unique_ptr<UiPainter> ui;
  GLuint fbo = 0, color = 0, depth = 0, history = 0, blurSource = 0;
  int width = 0, height = 0;
  // True only while the history texture holds a picture of the current size from the motion blur
  // pass before; otherwise that pass has nothing to mix in.
  bool hasHistory = false;
  // The core profile draws nothing without a bound vertex array, so the full-screen triangles,
  // which have no attributes, bind the empty one.
  GLuint emptyVao = 0, effectVao = 0, effectVbo = 0;
  // Filled by AddQuad and emptied by FlushEffects; its capacity is kept from frame to frame.
  std::vector<EffectVertex> effectVerts;
  std::vector<gl::MeshInstance> instances;
  // What DrawBatch bound last. It holds only within one DrawMeshes call, since the other passes
  // bind programs and textures without recording it here.
  gl::Program* boundProgram = nullptr;
  GLuint boundTexture = 0;
  RenderStats stats;

  // GL skips the name 0 in these calls, so this also works for a renderer whose Create failed or
  // that has drawn no frame. The context must still be current.
  ~Impl() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteTextures(1, &history);
    glDeleteTextures(1, &blurSource);
    glDeleteRenderbuffers(1, &depth);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &effectVao);
    glDeleteBuffers(1, &effectVbo);
  }

  // Makes the GL objects on first use, then only gives them new storage when the size changes; the
  // names stay the same.
  void EnsureFrame(int w, int h) {
    if (fbo && w == width && h == height) return;
    width = w;
    height = h;
    // The new storage has undefined contents, so the old history must not be blended into the next
    // frame.
    hasHistory = false;
    if (!fbo) {
      glGenFramebuffers(1, &fbo);
      glGenTextures(1, &color);
      glGenTextures(1, &history);
      glGenTextures(1, &blurSource);
      glGenRenderbuffers(1, &depth);
    }
    for (GLuint t : {color, history, blurSource}) {
      glBindTexture(GL_TEXTURE_2D, t);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      // GL's default minifying filter expects mipmaps; with none uploaded the texture would be
      // incomplete and not sample properly.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Without clamping, a linear sample at the border would mix in the opposite edge of the
      // picture.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }

  // Needs a skybox material, which Render checks first. With the depth test off nothing is written
  // to the depth buffer either, so whatever follows draws over the sky.
  void DrawSky(const Matrix4x4& viewProj) {
    const auto& m = RenderSettings::skybox;
    glDisable(GL_DEPTH_TEST);
    sky.Use();
    ++stats.stateChanges;
    sky.Set("uInvViewProj", glm::inverse(viewProj));
    sky.Set("uTop", m->GetColor("_TopColor"));
    sky.Set("uHorizon", m->GetColor("_HorizonColor"));
    sky.Set("uBottom", m->GetColor("_BottomColor"));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.triangles += 1;
    glEnable(GL_DEPTH_TEST);
  }

  // glUniform calls write to the program in use, so Use has to come before the first Set.
  // DrawMeshes runs this for its three programs before any batch, which lets DrawBatch switch
  // between them freely.
  void SetSceneUniforms(gl::Program& p, const Matrix4x4& viewProj, Vector3 cameraPos) {
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uCameraPos", cameraPos);
    p.Set("uFog", RenderSettings::fog ? 1 : 0);
    const Color& f = RenderSettings::fogColor;
    p.Set("uFogColor", Vector3(f.r, f.g, f.b));
    p.Set("uFogRange", Vector2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    const Color& a = RenderSettings::ambientLight;
    p.Set("uAmbient", Vector3(a.r, a.g, a.b));
    // Stands when there is no main light: a grey light from above and to one side, its direction
    // about (0.27, 0.89, -0.36) once normalised.
    Vector3 toLight = Normalized(Vector3(0.3f, 1.0f, -0.4f));
    Vector3 lightColor{0.6f, 0.6f, 0.6f};
    if (Light* l = Light::main()) {
      // The light shines along its forward axis, so the way towards it is the opposite.
      toLight = -l->transform().forward();
      lightColor = Vector3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }
    p.Set("uToLight", toLight);
    p.Set("uLightColor", lightColor);
    // This is the number of a texture unit, not a texture name; it pairs with
    // glActiveTexture(GL_TEXTURE0) in DrawMeshes.
    p.Set("uTex", 0);
  }

  // One sub-mesh of one renderer, with all that is needed to sort and draw it. The raw mesh
  // pointer serves the sort key, while meshRef keeps the mesh alive and is what the GPU cache is
  // asked with.
  struct MeshDraw {
    Mesh* mesh;
    std::shared_ptr<Mesh> meshRef;
    int subMesh;
    ShaderKind shader;
    std::shared_ptr<Texture2D> texture;
    bool mirrored;  // a negative scale turns the winding over
    // Measured from the camera to the object's origin, not to its nearest surface, so the order of
    // large or overlapping objects is approximate.
    float distance;
    gl::MeshInstance instance;
  };

  // Gathers the sub-meshes to draw, splits them into opaque and see-through, sorts both lists and
  // then draws the opaque ones first, so that the see-through ones blend over a finished picture
  // and are hidden by nearer solid surfaces.
  void DrawMeshes(const Matrix4x4& viewProj, Vector3 cameraPos) {
    std::vector<MeshDraw> opaque, blended;
    for (MeshRenderer* r : MeshRenderer::all()) {
      if (!r->isActiveAndEnabled() || r->forceRenderingOff || r->sharedMaterials.empty()) continue;
      auto* filter = r->GetComponent<MeshFilter>();
      if (!filter || !filter->sharedMesh || filter->sharedMesh->indices.empty()) continue;
      const auto& mesh = filter->sharedMesh;
      const Matrix4x4 model = r->transform().localToWorldMatrix();
      // One negative axis turns the winding over, two cancel out: scale (-1, 1, 1) has determinant
      // -1, scale (-1, -1, 1) has +1.
      const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
      const float distance = Distance(Vector3(model[3]), cameraPos);
      for (int i = 0; i < mesh->subMeshCount(); ++i) {
        // Sub-meshes beyond the last material reuse it: with 2 materials, four sub-meshes take 0,
        // 1, 1, 1. The subtraction cannot wrap, as renderers without materials were skipped above.
        size_t mi = std::min(static_cast<size_t>(i), r->sharedMaterials.size() - 1);
        Material* m = r->sharedMaterials[mi].get();
        // The sky kind has no program in the mesh array, so letting it through would index past
        // the end.
        if (!m || m->shader == ShaderKind::Sky) continue;
        (m->transparent() ? blended : opaque)
            .push_back({mesh.get(), mesh, i, m->shader, m->mainTexture(), mirrored, distance,
                        {model, m->color(), Vector4(m->mainTextureScale, m->mainTextureOffset),
                         m->GetFloat("_Outline"), m->emission}});
      }
    }
    // Opaque draws sharing a mesh, a kind of material, a texture and a winding go in one
    // instanced call, whatever their colours; see-through ones keep their back-to-front order, one
    // by one.
    auto key = [](const MeshDraw& d) { return std::tuple(d.shader, d.texture.get(), d.mesh, d.subMesh, d.mirrored); };
    // Near to far, within a batch and from batch to batch (by each batch's nearest copy): the
    // software rasteriser then skips shading what a nearer surface already covers, which in a
    // close-up saves many layers of shading.
    std::stable_sort(opaque.begin(), opaque.end(), [&](const MeshDraw& a, const MeshDraw& b) {
      // Comparing the key first puts equal keys side by side, which the batch loop relies on, and
      // the distance puts the nearest copy first in its batch, where the next sort looks for it.
      return key(a) < key(b) || (key(a) == key(b) && a.distance < b.distance);
    });
    // A half-open range of indices into the sorted opaque list.
    struct Batch {
      size_t first, last;
    };
    std::vector<Batch> batches;
    // Cuts the sorted list wherever the key changes: keys A, A, B give the ranges [0, 2) and [2,
    // 3). An empty list gives no batch.
    for (size_t i = 0; i < opaque.size();) {
      size_t j = i + 1;
      while (j < opaque.size() && key(opaque[j]) == key(opaque[i])) ++j;
      batches.push_back({i, j});
      i = j;
    }
    std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) {
      return opaque[a.first].distance < opaque[b.first].distance;
    });
    // Farthest first, because each blended surface mixes with what is already in the frame.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    for (auto& p : mesh) SetSceneUniforms(p, viewProj, cameraPos);
    // Setting the uniforms left the last program in use, and earlier passes bound textures of
    // their own, so the first batch must bind both afresh.
    boundProgram = nullptr;
    boundTexture = 0;
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    for (const Batch& b : batches) DrawBatch(opaque, b.first, b.last);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the depth of solid ones but write none, so
    // they do not cut holes in each other.
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < blended.size(); ++i) DrawBatch(blended, i, i + 1);
    // glClear obeys this mask too, so with writes left off the next camera could not clear the
    // depth.
    glDepthMask(GL_TRUE);
    // Trail and particle quads are drawn after this and should show from both sides. The front
    // face is reset as well, since the last batch may have been a mirrored one.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
  }

  /// Draws draws[first..last), which share their mesh, sub-mesh, kind of material, texture and
  /// winding; binds only what differs from the batch before.
  void DrawBatch(const std::vector<MeshDraw>& draws, size_t first, size_t last) {
    const MeshDraw& d = draws[first];
    gl::Program* p = &mesh[static_cast<int>(d.shader)];
    if (p != boundProgram) {
      p->Use();
      boundProgram = p;
      ++stats.stateChanges;
    }
    const GLuint texture = cache->TextureFor(d.texture);
    if (texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture = texture;
      ++stats.stateChanges;
    }
    glFrontFace(d.mirrored ? GL_CW : GL_CCW);
    instances.clear();
    for (size_t i = first; i < last; ++i) instances.push_back(draws[i].instance);
    cache->SetInstances(instances);
    const gl::GpuMesh& g = cache->MeshFor(d.meshRef);
    glBindVertexArray(g.vao);
    Mesh::SubMesh s = d.mesh->subMesh(d.subMesh);
    // The index offset is given in bytes, not in indices: firstIndex 300 becomes 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(s.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
    // Counts all copies: 36 indices drawn 10 times make 120 triangles.
    stats.triangles += static_cast<int>(s.indexCount / 3 * instances.size());
  }

  // Takes the corners in order around the outline and splits the quad along a to c into two
  // triangles. They are only queued; FlushEffects draws them.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd) {
    effectVerts.insert(
        effectVerts.end(),
        {{a, ca, {0, 0}}, {b, cb, {1, 0}}, {c, cc, {1, 1}}, {a, ca, {0, 0}}, {c, cc, {1, 1}}, {d, cd, {0, 1}}});
  }

  // Draws and empties the queue. The effect program must already be in use, because uSoft is set
  // on it, and one flag covers everything queued, so trails and particles need separate flushes.
  void FlushEffects(bool soft) {
    if (effectVerts.empty()) return;
    effect.Set("uSoft", soft ? 1 : 0);
    glBindVertexArray(effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
    // Giving the buffer new storage on each flush lets the driver leave data of an earlier draw
    // alone instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVerts.size() * sizeof(EffectVertex)),
                 effectVerts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effectVerts.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(effectVerts.size() / 3);
    effectVerts.clear();
  }

  // Draws all trails, then all particles, tested against the depth the meshes left but writing
  // none. The quads are not sorted by distance, so they blend in the order they are queued.
  void DrawEffects(const Matrix4x4& viewProj, const Transform& cam) {
    effect.Use();
    ++stats.stateChanges;
    effect.Set("uViewProj", viewProj);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const float now = Time::time;
    std::vector<TrailRenderer::Point> pts;
    for (TrailRenderer* t : TrailRenderer::all()) {
      if (!t->isActiveAndEnabled()) continue;
      // A copy, so that the head point added below lasts for this frame only and is not laid into
      // the trail.
      pts.assign(t->points().begin(), t->points().end());
      // The ribbon reaches the object itself, not only the last point it laid.
      if (t->emitting && !pts.empty()) {
        Vector3 head = t->transform().position();
        // A head almost on the last point is left out, as it would add a segment too short to give
        // a direction.
        if (Distance(head, pts.back().position) > 1e-3f) pts.push_back({head, now});
      }
      // Gives half the width at a point and hands back its age for the colour. With a lifetime of
      // 2 s, a point laid 1.5 s ago has age 0.75; from width 1 to 0 that is 0.25, so the half is
      // 0.125. A lifetime of zero counts as fully aged.
      auto halfWidth = [&](const TrailRenderer::Point& p, float& age) {
        age = t->time > 0.0f ? Mathf::Clamp01((now - p.born) / t->time) : 1.0f;
        return Mathf::LerpUnclamped(t->startWidth, t->endWidth, age) * 0.5f;
      };
      const Vector3 lift{0.0f, 0.01f, 0.0f};  // above the road it lies on
      // Written as i + 1 < size so that a trail of no points or one point draws nothing, without
      // an unsigned subtraction wrapping.
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector3 dir = pts[i + 1].position - pts[i].position;
        // The segment's direction turned a quarter in the ground plane, so the ribbon lies flat:
        // along (0, 0, 1) it widens along (1, 0, 0).
        Vector3 across = Normalized(Vector3(dir.z, 0.0f, -dir.x));
        float age0 = 0, age1 = 0;
        float w0 = halfWidth(pts[i], age0), w1 = halfWidth(pts[i + 1], age1);
        Color c0 = Mix(t->startColor, t->endColor, age0), c1 = Mix(t->startColor, t->endColor, age1);
        AddQuad(pts[i].position - across * w0 + lift, pts[i].position + across * w0 + lift,
                pts[i + 1].position + across * w1 + lift, pts[i + 1].position - across * w1 + lift, c0, c0, c1, c1);
      }
    }
    FlushEffects(false);
    // Building the quads on the camera's own axes turns each particle to face it.
    Vector3 right = cam.right(), up = cam.up();
    for (ParticleSystem* ps : ParticleSystem::all()) {
      if (!ps->isActiveAndEnabled()) continue;
      for (const auto& p : ps->particles()) {
        // Particles kept in local space move with their system, so their positions go through its
        // transform first.
        Vector3 pos = ps->main.worldSpace ? p.position : ps->transform().TransformPoint(p.position);
        float h = ps->SizeAt(p) * 0.5f;
        Color c = ps->ColorAt(p);
        AddQuad(pos - right * h - up * h, pos + right * h - up * h, pos + right * h + up * h, pos - right * h + up * h,
                c, c, c, c);
      }
    }
    FlushEffects(true);
    glDepthMask(GL_TRUE);
  }

  // World-space canvases (labels over cars, signs): their corners projected to the screen and
  // drawn as screen widgets over the world, farthest canvas first.
  std::vector<UiDrawItem> WorldCanvasItems(const Matrix4x4& viewProj, Vector3 cameraPos) {
    // Works on copies of the draw items: they come out in screen pixels, counted from the lower
    // left, in the form the UI painter takes for screen canvases.
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::RootCanvases(true))
      if (c->renderMode == Canvas::RenderMode::WorldSpace) canvases.push_back(c);
    // Orders whole canvases by their own positions; the items within a canvas keep the order in
    // which it listed them.
    std::stable_sort(canvases.begin(), canvases.end(), [&](Canvas* a, Canvas* b) {
      return Distance(a->transform().position(), cameraPos) > Distance(b->transform().position(), cameraPos);
    });
    std::vector<UiDrawItem> out;
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    for (Canvas* c : canvases) {
      std::vector<UiDrawItem> items;
      c->CollectDrawList(items);
      for (UiDrawItem& item : items) {
        std::array<Vector3, 4> screen{};
        bool visible = true;
        for (int i = 0; i < 4; ++i) {
          glm::vec4 clip = viewProj * glm::vec4(item.corners[i], 1.0f);
          // A corner at or behind the eye cannot be divided by w sensibly, so the whole item is
          // dropped rather than clipped.
          if (clip.w <= 1e-3f) visible = false;
          if (!visible) break;
          Vector2 ndc = Vector2(clip) / clip.w;
          // Takes -1..1 to pixels: x = 0.5 on a frame 800 wide gives (0.25 + 0.5) * 800 = 600.
          screen[i] = Vector3((ndc * 0.5f + 0.5f) * size, 0.0f);
        }
        if (!visible) continue;
        // Screen pixels per canvas unit, from the projected size against the size in units.
        float worldW = glm::length(item.corners[3] - item.corners[0]);
        float worldH = glm::length(item.corners[1] - item.corners[0]);
        // The old scale is world size per unit: a width of 2 at scale 0.01 is 200 units, and if it
        // covers 100 pixels the new scale is 0.5. A size or scale of zero falls back to 1 instead
        // of dividing by zero.
        float unitsW = item.pixelScale.x > 0 ? worldW / item.pixelScale.x : 0.0f;
        float unitsH = item.pixelScale.y > 0 ? worldH / item.pixelScale.y : 0.0f;
        item.pixelScale = {unitsW > 0 ? glm::length(screen[3] - screen[0]) / unitsW : 1.0f,
                           unitsH > 0 ? glm::length(screen[1] - screen[0]) / unitsH : 1.0f};
        item.corners = screen;
        out.push_back(item);
      }
    }
    return out;
  }

  // Works on the finished picture of all cameras and expects the offscreen framebuffer to be
  // bound, since it both copies from it and draws to it.
  void EdgeBlurPass(Camera* cam) {
    auto* blur = cam ? cam->GetComponent<EdgeBlur>() : nullptr;
    // Written as a negated comparison so that a strength that is not a number skips the pass too.
    if (!blur || !blur->isActiveAndEnabled() || !(blur->strength > 0.0f)) return;
    // The pass reads the picture it overwrites: from a copy.
    glBindTexture(GL_TEXTURE_2D, blurSource);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    edgeBlur.Use();
    edgeBlur.Set("uTex", 0);
    edgeBlur.Set("uStrength", Mathf::Clamp01(blur->strength));
    edgeBlur.Set("uClear", Mathf::Clamp(blur->clearShare, 0.0f, 0.99f));
    edgeBlur.Set("uReach", Mathf::Clamp(blur->reach, 0.0f, 0.5f));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.stateChanges += 2;
    glEnable(GL_DEPTH_TEST);
  }

  // Mixes the picture kept from the frame before over the new one, then keeps the result for the
  // next frame.
  void MotionBlurPass(Camera* cam) {
    auto* blur = cam ? cam->GetComponent<MotionBlur>() : nullptr;
    if (!blur || !blur->isActiveAndEnabled()) {
      // Forgetting the picture here keeps a stale one from flashing up when the blur is switched
      // on again.
      hasHistory = false;
      return;
    }
    if (hasHistory) {
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      blit.Use();
      blit.Set("uTex", 0);
      // Capped below 1 so that the old picture does not get full weight over the new one.
      blit.Set("uAlpha", Mathf::Clamp(blur->amount, 0.0f, 0.95f));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, history);
      glBindVertexArray(emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats.drawCalls;
      stats.stateChanges += 2;
      glEnable(GL_DEPTH_TEST);
    }
    // Copied after the mix, so the history carries traces of several earlier frames. On the first
    // frame there is nothing to mix and this copy just starts it.
    glBindTexture(GL_TEXTURE_2D, history);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    hasHistory = true;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

// Stops at the first program that fails, leaving its message in error; the half-built renderer is
// then freed by its unique_ptr.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
  // The constructor is private, out of reach of make_unique.
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& m = *r->impl_;
  namespace s = gl::shaders;
  // One pair of mesh sources makes three programs, told apart by this define.
  static const char* kKinds[] = {"#define KIND 0", "#define KIND 1", "#define KIND 2"};
  for (int i = 0; i < 3; ++i)
    if (!m.mesh[i].Build(s::kMeshVertex, s::kMeshFragment, kKinds[i], error)) return nullptr;
  if (!m.sky.Build(s::kSkyVertex, s::kSkyFragment, "", error)) return nullptr;
  if (!m.effect.Build(s::kEffectVertex, s::kEffectFragment, "", error)) return nullptr;
  if (!m.blit.Build(s::kBlitVertex, s::kBlitFragment, "", error)) return nullptr;
  if (!m.edgeBlur.Build(s::kBlitVertex, s::kEdgeBlurFragment, "", error)) return nullptr;
  m.cache = std::make_unique<gl::GpuCache>();
  m.ui = UiPainter::Create(*m.cache, error);
  if (!m.ui) return nullptr;
  glGenVertexArrays(1, &m.emptyVao);
  glGenVertexArrays(1, &m.effectVao);
  glGenBuffers(1, &m.effectVbo);
  // The vertex array records the buffer and the layout set below, so FlushEffects only has to bind
  // it and refill the buffer. Locations 0, 1 and 2 must match the inputs of the effect vertex
  // shader.
  glBindVertexArray(m.effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.effectVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
  glBindVertexArray(0);
  return r;
}

// Sets the GL state the passes count on at the start of each frame, so nothing depends on what
// Present or other GL users left behind.
void GlRenderer::Render() {
  Impl& m = *impl_;
  m.stats = {};
  m.EnsureFrame(Screen::width, Screen::height);
  glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
  glViewport(0, 0, m.width, m.height);
  // Meshes wind clockwise seen from outside in our left-handed world, which the mirror into GL's
  // right-handed eye space turns anticlockwise: GL's default front faces.
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  // Lets a surface at exactly the same depth pass, so the later of two equal ones shows.
  glDepthFunc(GL_LEQUAL);

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Cameras of lower depth draw first and end up underneath; equal ones keep their listed order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  // Without a camera the frame is still cleared, or the last picture would stay under the screen
  // canvases.
  if (cameras.empty()) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < cameras.size(); ++i) {
    Camera* cam = cameras[i];
    Matrix4x4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    if (i == 0) {
      const Color& bg = cam->backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      if (RenderSettings::skybox) m.DrawSky(viewProj);
    } else {
      // Later cameras keep the colours drawn so far and clear only the depth, so their view lies
      // over the earlier ones whatever the distances.
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    m.DrawMeshes(viewProj, cam->transform().position());
    m.DrawEffects(viewProj, cam->transform());
    std::vector<UiDrawItem> world = m.WorldCanvasItems(viewProj, cam->transform().position());
    if (!world.empty()) {
      // World canvases have been flattened to the screen and carry no depth, so they show even
      // over meshes that stand nearer.
      glDisable(GL_DEPTH_TEST);
      m.ui->Draw(world, m.width, m.height, m.stats);
      glEnable(GL_DEPTH_TEST);
    }
  }
  // Both blurs take their settings from the main camera and run once for the whole frame, not once
  // per camera.
  m.EdgeBlurPass(Camera::main());
  m.MotionBlurPass(Camera::main());

  glDisable(GL_DEPTH_TEST);
  m.ui->Draw(Canvas::ScreenDrawList(), m.width, m.height, m.stats);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  // Runs at frames 0, 120, 240 and so on, which spares the other frames the cost of the cache's
  // clean-up.
  if (Time::frameCount % 120 == 0) m.cache->Collect();
}

// Changes nothing before the first Render, as there is no frame to show. The picture is scaled to
// the viewport with linear filtering.
void GlRenderer::Present(const IntRect& viewport, int drawableWidth, int drawableHeight) {
  Impl& m = *impl_;
  if (!m.fbo) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only a viewport smaller than the drawable leaves bars to blacken, and that must happen before
  // the copy or it would wipe the picture.
  if (viewport.width < drawableWidth || viewport.height < drawableHeight) {
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
  // The frame was drawn at the screen's size; a resize between drawing and showing stretches it once.
  glBlitFramebuffer(0, 0, m.width, m.height, viewport.x, viewport.y, viewport.x + viewport.width,
                    viewport.y + viewport.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gives an empty buffer before the first Render. glReadPixels waits for the GPU to finish the
// frame, so calling this often is slow.
PixelBuffer GlRenderer::ReadPixels() const {
  const Impl& m = *impl_;
  PixelBuffer out;
  if (!m.fbo) return out;
  out.width = m.width;
  out.height = m.height;
  out.rgba.resize(static_cast<size_t>(m.width) * m.height * 4);
  std::vector<uint8_t> rows(out.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL counts rows from the bottom; pictures count them from the top.
  const size_t stride = static_cast<size_t>(m.width) * 4;
  // With a height of 3, output row 0 comes from GL row 2 and row 2 from GL row 0.
  for (int y = 0; y < m.height; ++y)
    std::copy_n(&rows[static_cast<size_t>(m.height - 1 - y) * stride], stride,
                &out.rgba[static_cast<size_t>(y) * stride]);
  // Blending changes the frame's alpha as well: a layer of alpha 0.5 over 1 leaves 0.75, which
  // would make the saved picture partly see-through.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

// The reference stays valid as long as the renderer, but the next Render resets the counts behind
// it.
const RenderStats& GlRenderer::stats() const {
  return impl_->stats;
}

}  // namespace rl
