// A linked GLSL program with its uniforms looked up by name (GL side of the renderer only).
#pragma once

#include "platform/scene/math.h"

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace rl::gl {

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Compiles and links; `defines` goes right after the version line. False with `error` set.
  bool Build(const char* vertex, const char* fragment, const std::string& defines, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);

  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, Vector2 v) { glUniform2f(Uniform(name), v.x, v.y); }
  void Set(const char* name, Vector3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const char* name, Vector4 v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, Color c) { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
  void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint id_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace rl::gl
