#pragma once
#include <string>
#include <unordered_map>

#include "app/window/GlHandle.h"
#include "app/window/ProgramCache.h"
#include "engine/core/Math.h"

namespace window {

// A linked vertex + fragment program with its uniforms looked up once.
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not build. With a
    // cache, a program linked before is loaded back instead, and one built here is kept.
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource, const ProgramCache* cache = nullptr);
    // The current context's driver as a program cache tells drivers apart; empty when it cannot
    // hand programs back.
    static std::string driverIdentity();
    // The two stages' sources as the cache knows a program by.
    static std::string sources(const char* vertex, const char* fragment) { return std::string(vertex) + '\0' + fragment; }
    bool loaded() const { return loaded_; }  // from the cache

    void use() const { glUseProgram(program_.get()); }
    GLint uniform(const char* name);
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const engine::Vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const engine::Vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const engine::Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
    void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    bool loadFrom(const ProgramCache& cache, const std::string& sources);
    void keep(const ProgramCache& cache, const std::string& sources) const;

    std::string name_;
    GlProgramName program_;
    bool loaded_ = false;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace window
