/*
 * Gets a GL program from a cached driver binary or by compiling and linking its two stages, then
 * remembers its uniform locations. The constructor tries the cache first, builds afresh when
 * nothing usable comes back, and stores the new binary after a successful link. All of it needs a
 * current GL context.
 */
#include "app/window/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace window {

namespace {
GLuint compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the log is still a valid empty string when the driver
        // reports no length.
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        // Nothing else owns the shader, so it is deleted before the throw.
        glDeleteShader(s);
        throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log.data());
    }
    return s;
}

bool linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}
}  // namespace

std::string ShaderProgram::driverIdentity() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return {};
    std::string id;
    for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        // A null string counts as empty; the newline still keeps the three fields apart.
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        id += s ? s : "";
        id += '\n';
    }
    return id;
}

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource, const ProgramCache* cache)
    : name_(name) {
    const bool caching = cache && cache->enabled();
    // Loading and storing must use the same key, so it is built once, and only when there is a
    // cache.
    const std::string sources = caching ? ShaderProgram::sources(vertexSource, fragmentSource) : std::string();
    if (caching && loadFrom(*cache, sources)) return;
    const GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    program_ = GlProgramName(glCreateProgram());
    // The hint has to be set before the link to count for it.
    if (caching) glProgramParameteri(program_.get(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program_.get(), vs);
    glAttachShader(program_.get(), fs);
    glLinkProgram(program_.get());
    // Attached shaders are only marked for deletion here and go once the program lets go of them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!linked(program_.get())) {
        char log[2048] = {};
        glGetProgramInfoLog(program_.get(), sizeof log, nullptr, log);
        throw std::runtime_error("shader " + name_ + " (link): " + log);
    }
    if (caching) keep(*cache, sources);
}

bool ShaderProgram::loadFrom(const ProgramCache& cache, const std::string& sources) {
    const auto binary = cache.load(name_, sources);
    if (!binary) return false;
    program_ = GlProgramName(glCreateProgram());
    glProgramBinary(program_.get(), binary->format, binary->data.data(), static_cast<GLsizei>(binary->data.size()));
    while (glGetError() != GL_NO_ERROR) {}  // a refused binary is compiled afresh instead
    // The link status decides: false sends the constructor on to compile, which replaces this
    // program_.
    loaded_ = linked(program_.get());
    return loaded_;
}

void ShaderProgram::keep(const ProgramCache& cache, const std::string& sources) const {
    GLint length = 0;
    glGetProgramiv(program_.get(), GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    ProgramCache::Binary b;
    b.data.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(program_.get(), length, &got, &format, b.data.data());
    // Giving up is silent: the program is already linked and usable, only the cache entry is
    // missed.
    if (glGetError() != GL_NO_ERROR || got <= 0) return;
    b.data.resize(static_cast<std::size_t>(got));
    b.format = format;
    cache.store(name_, sources, b);
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // An unknown name gives -1, which is remembered too; GL ignores values set at location -1.
    const GLint loc = glGetUniformLocation(program_.get(), name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace window
